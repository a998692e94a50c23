#pragma once
// The 16-byte block record of the record file: one per EXE instruction. The
// values of the addresses are not in it; the code pops them before the EXE.
#include <cstdint>
#include <string>

namespace GCComp {

struct TIsoRecord {
    std::uint32_t BlockNumber = 0;    // the block's N word, 0 without one
    std::uint32_t RecordNumber = 0;   // 1 for the first record, the EXE operand
    std::uint8_t BlockSkip = 0;       // 1: the block began with "/"
    std::uint8_t GCount = 0;
    std::uint8_t MCount = 0;
    std::uint8_t AxisMask = 0;        // bit 0 X, 1 Y, 2 Z, 3 A, 4 B, 5 C, 6 U, 7 V
    std::uint8_t ArcMask = 0;         // bit 0 R, 1 I, 2 J, 3 K
    std::uint8_t OtherMask = 0;       // bit 0 F, 1 P, 2 Q, 3 T, 4 S, 5 D, 6 H, 7 L
    std::uint8_t ModalCancel = 0;     // 0x50 when the block holds G67
    std::uint8_t Reserved = 0;

    static constexpr std::size_t kSize = 16;
    void AppendTo(std::string& out) const;
};

} // namespace GCComp
