// The language definition reader on any bytes: the file is read or refused
// with a message and its line.
#include "FuzzFile.h"

#include "langdef/LangDefFile.h"
#include "langdef/LdfParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzzfile::Write("input.ldf", data, size);
    TLangDefFile langDef(path);
    try {
        TLdfParser parser(&langDef, path);
        parser.Parse();
    } catch (const ELdfParseError&) {
    }
    return 0;
}
