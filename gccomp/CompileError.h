#pragma once
// The first error of a compile and who receives it.
#include <cstdint>
#include <string>

namespace GCComp {

// Its number (1 to 31), and the file and line (from 1) where its text stands:
// the source as given, a called program's file that the compile put behind
// it, or the CL file and the line whose statement gave the G-code.
struct TCompError {
    std::uint32_t Line = 0;
    int Number = 0;
    std::string SourceName;
};

// A WHILE or DO whose END never comes.
inline constexpr int kEndMissingError = 31;

// The message of compile error n.
std::string CompErrorText(int number);

// Receives the first error of a compile, on the compile's thread.
class TCompErrorSink {
public:
    virtual ~TCompErrorSink() = default;
    virtual void WriteCompError(const TCompError& error) = 0;
};

} // namespace GCComp
