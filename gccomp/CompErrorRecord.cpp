/*
 * Converts a compile error to and from the fixed byte layout of the shared record, with numbers
 * stored low byte first whatever the machine's own order.
 */
#include "gccomp/CompErrorRecord.h"

#include "gccomp/CompileError.h"

#include <algorithm>
#include <cstring>

namespace GCComp {

namespace {

void PutU32(std::uint8_t* at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t GetU32(const std::uint8_t* at)
{
    return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

} // namespace

void WriteCompErrorRecord(std::uint8_t* record, const TCompError& error)
{
    PutU32(record, error.Line);
    PutU32(record + 4, static_cast<std::uint32_t>(error.Number));
    std::uint8_t* path = record + kCompErrorPathOffset;
    std::memset(path, 0, kCompErrorPathSize);
    // The field was cleared first, so a short path leaves no rest of an earlier, longer one behind
    // it.
    std::memcpy(path, error.SourceName.data(), std::min(error.SourceName.size(), kCompErrorPathSize));
}

TCompError ReadCompErrorRecord(const std::uint8_t* record)
{
    TCompError error;
    error.Line = GetU32(record);
    error.Number = static_cast<int>(GetU32(record + 4));
    const char* path = reinterpret_cast<const char*>(record + kCompErrorPathOffset);
    // A path that fills the field has no zero, so the search stops at the field's size.
    error.SourceName.assign(path, strnlen(path, kCompErrorPathSize));
    return error;
}

} // namespace GCComp
