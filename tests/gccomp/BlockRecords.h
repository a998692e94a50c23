/*
 * Turns 16-byte block records into text that tests compare as string lists: Records cuts the file
 * up and RecordText decodes each piece, with "?" for bytes it does not know.
 */
#pragma once
// The block records of a record file, each written as one short text:
// "N<block> #<record> [skip] G<count> M<count> <present letters> [G67]".
#include "gccomp/ByteWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gccomptest {

// The caller must ensure 16 bytes from at on, since byte() checks no bounds.
inline std::string RecordText(const std::string& rec, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(rec[at + i]); };
    std::string text = "N" + std::to_string(GCComp::GetU32At(rec, at)) + " #" + std::to_string(GCComp::GetU32At(rec, at + 4));
    if (byte(8)) text += " skip";
    text += " G" + std::to_string(byte(9)) + " M" + std::to_string(byte(10)) + " ";
    const struct {
        std::size_t offset;
        const char* letters;
    } masks[] = {{11, "XYZABCUV"}, {12, "RIJK"}, {13, "FPQTSDHL"}};
    // Bit 0 is the first letter, so 0x05 at offset 11 gives "XZ".
    for (const auto& mask : masks)
        for (int bit = 0; mask.letters[bit]; ++bit)
            if (byte(mask.offset) & (1u << bit)) text += mask.letters[bit];
    // "RIJK" uses only the low four bits.
    if (byte(12) & 0xF0) text += " ?";
    if (byte(14) == 0x50) text += " G67";
    else if (byte(14) != 0) text += " ?";
    if (byte(15) != 0) text += " ?";
    return text;
}

inline std::vector<std::string> Records(const std::string& rec)
{
    std::vector<std::string> out;
    for (std::size_t at = 0; at + 16 <= rec.size(); at += 16) out.push_back(RecordText(rec, at));
    if (rec.size() % 16 != 0) out.push_back("? trailing bytes");
    return out;
}

} // namespace gccomptest
