#pragma once
// The first error of a compile and who receives it.
#include <cstdint>
#include <string>

namespace GCComp {

// Its line (from 1), number (1 to 30) and the source path as given.
struct TCompError {
    std::uint32_t Line = 0;
    int Number = 0;
    std::string SourceName;
};

// The message of compile error n.
std::string CompErrorText(int number);

// Receives the first error of a compile, on the compile's thread.
class TCompErrorSink {
public:
    virtual ~TCompErrorSink() = default;
    virtual void WriteCompError(const TCompError& error) = 0;
};

} // namespace GCComp
