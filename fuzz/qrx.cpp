// The native drawing reader on any bytes, as the drawing window calls it:
// the file is read, or refused with a message.
#include "FuzzFile.h"

#include "drawfiles/QrxParser.h"
#include "drawing/DrawDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzzfile::Write("input.qrx", data, size);
    TDrawDocument drawing;
    try {
        TQrxParser parser(drawing, path, nullptr);
        parser.Parse();
    } catch (const EQrxParseError&) {
    }
    return 0;
}
