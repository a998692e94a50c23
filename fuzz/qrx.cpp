// The native drawing reader on any bytes, as the drawing window calls it:
// the file is read, or refused with a message.
#include "FuzzFile.h"

#include "drawfiles/QrxParser.h"
#include "drawing/DrawDocument.h"

#include <xercesc/util/PlatformUtils.hpp>

namespace {

// The XML library stays set up for the whole run, as in a program that
// reads many files: each reading then only counts itself in and out,
// instead of building the library's character tables afresh every time.
struct TXmlLibrary {
    TXmlLibrary() { xercesc::XMLPlatformUtils::Initialize(); }
    ~TXmlLibrary() { xercesc::XMLPlatformUtils::Terminate(); }
} xmlLibrary;

} // namespace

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
