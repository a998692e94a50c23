#pragma once
// Records what a compile shows (thread-safe). It can also hold the compile's
// thread at a given percentage until the compile is told to stop, so that a
// cancel comes at a known point of the compile however busy the machine is.
#include "gccomp/CompileObserver.h"
#include "gccomp/IsoComp.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gccomptest {

class RecordingObserver : public GCComp::TCompileObserver {
public:
    void ShowStatus(const std::string& text) override { Add([&] { statuses.push_back(text); }); }
    void ShowTotalLines(std::uint32_t lines) override { Add([&] { totalLines = lines; }); }
    void ShowProgress(std::uint32_t line, int percent) override
    {
        Add([&] {
            ++progressUpdates;
            lastLine = line;
            lastPercent = percent;
        });
        if (!holding_ || percent < holdAt_ || heldPercent >= 0) return;
        Add([&] { heldPercent = percent; });
        // Until Cancel: the request is a flag without a signal of its own.
        while (!holding_->Terminated()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void ShowErrorPlace(const std::string& file, std::uint32_t line) override
    {
        Add([&] {
            errorFile = file;
            errorLine = line;
        });
    }
    void ShowFinished() override { Add([&] { finished = true; }); }

    // Holds compile's thread in its first progress report of percent or more.
    void HoldAt(int percent, const GCComp::TIsoComp& compile)
    {
        holdAt_ = percent;
        holding_ = &compile;
    }
    // Waits until the thread is held; false when the compile ended before.
    bool WaitUntilHeld()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return heldPercent >= 0 || finished; });
        return heldPercent >= 0;
    }

    std::vector<std::string> statuses;
    std::uint32_t totalLines = 0;
    int progressUpdates = 0;
    std::uint32_t lastLine = 0;
    int lastPercent = -1;
    int heldPercent = -1;
    std::string errorFile;
    std::uint32_t errorLine = 0;
    bool finished = false;

private:
    template <class F> void Add(F f)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            f();
        }
        changed_.notify_all();
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    const GCComp::TIsoComp* holding_ = nullptr;
    int holdAt_ = 0;
};

} // namespace gccomptest
