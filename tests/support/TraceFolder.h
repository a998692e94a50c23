#pragma once
// A fresh folder named as the trace-file folder (TORVANE_TRACE_DIR) for the
// object's life; the variable is taken away again when it goes.
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <string>

namespace testsupport {

class TraceFolder {
public:
    TraceFolder() { ::setenv("TORVANE_TRACE_DIR", dir_.Path().c_str(), 1); }
    ~TraceFolder() { ::unsetenv("TORVANE_TRACE_DIR"); }
    TraceFolder(const TraceFolder&) = delete;
    TraceFolder& operator=(const TraceFolder&) = delete;

    std::string Read(const std::string& name) const { return TempDir::Read(dir_.File(name)); }
    const TempDir& Dir() const { return dir_; }

private:
    TempDir dir_;
};

} // namespace testsupport
