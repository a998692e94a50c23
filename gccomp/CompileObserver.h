#pragma once
// What a compile shows while it runs: the progress dialog in the workbench,
// nothing (or a console) in the command-line driver and the tests. The compile
// thread calls these on its own thread; a window forwards them to its thread.
#include <cstdint>
#include <string>

namespace GCComp {

class TCompileObserver {
public:
    virtual ~TCompileObserver() = default;
    virtual void ShowStatus(const std::string& text) = 0;
    virtual void ShowTotalLines(std::uint32_t lines) = 0;
    // The current line and the percentage done (0 to 100).
    virtual void ShowProgress(std::uint32_t line, int percent) = 0;
    // The file and line where the text of the error that stopped the compile stands.
    virtual void ShowErrorPlace(const std::string& file, std::uint32_t line) = 0;
    // The compile has ended: OK replaces Cancel.
    virtual void ShowFinished() = 0;
    // One output has been put in place (or removed: the alarm file of a
    // compile without alarms). Nothing shows this; a test stops the compile
    // here as a kill would.
    virtual void OutputPlaced(const std::string& /*path*/) {}
};

} // namespace GCComp
