#pragma once
// The shared error record "TorvaneCompErrorMsg" that outside programs (the CNC
// processor) read after "TorvaneCompErrorEvent" has been set: 269 bytes,
// little-endian.
//   0   u32  line of the error, from 1
//   4   u32  error number, 1 to 31 (its text: CompErrorText)
//   8   260  path of the file where the error's text stands (the source as
//            given, or a called program's file), NUL-padded; a path of 260
//            characters or more is cut at 260 and not terminated
//   268 u8   not written (zero as created)
#include <cstddef>
#include <cstdint>

namespace GCComp {

struct TCompError;

inline constexpr const char* kCompErrorRecordName = "TorvaneCompErrorMsg";
inline constexpr const char* kCompErrorEventName = "TorvaneCompErrorEvent";
inline constexpr const char* kPlenworkActiveEventName = "TorvanePlenworkActiveEvent";

inline constexpr std::size_t kCompErrorRecordSize = 269;
inline constexpr std::size_t kCompErrorPathOffset = 8;
inline constexpr std::size_t kCompErrorPathSize = 260;

void WriteCompErrorRecord(std::uint8_t* record, const TCompError& error);
TCompError ReadCompErrorRecord(const std::uint8_t* record);

} // namespace GCComp
