#pragma once
// Records what a compile shows (thread-safe), and can wait for a status.
#include "gccomp/CompileObserver.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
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
    }
    void ShowLine(std::uint32_t line) override { Add([&] { errorLine = line; }); }
    void ShowFinished() override { Add([&] { finished = true; }); }

    // Waits until the percentage shown reaches percent (false after 30 s).
    bool WaitForPercent(int percent)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return lastPercent >= percent || finished; }) &&
               !finished;
    }

    std::vector<std::string> statuses;
    std::uint32_t totalLines = 0;
    int progressUpdates = 0;
    std::uint32_t lastLine = 0;
    int lastPercent = -1;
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
};

} // namespace gccomptest
