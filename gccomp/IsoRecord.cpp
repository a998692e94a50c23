/*
 * Writes a block record out as two 32-bit numbers and eight single bytes, in the struct's field
 * order.
 */
#include "gccomp/IsoRecord.h"

#include "gccomp/ByteWriter.h"

namespace GCComp {

void TIsoRecord::AppendTo(std::string& out) const
{
    PutU32(out, BlockNumber);
    PutU32(out, RecordNumber);
    for (const std::uint8_t b : {BlockSkip, GCount, MCount, AxisMask, ArcMask, OtherMask, ModalCancel, Reserved})
        PutU8(out, b);
}

} // namespace GCComp
