// The compiler on any source text: the compile ends, with its outputs or
// with an error and its line. The same text read as CL data translates to
// G-code ending in "M02".
#include "FuzzFile.h"

#include "gccomp/ClReader.h"
#include "gccomp/IsoComp.h"

#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::istringstream cl(std::string(reinterpret_cast<const char*>(data), size));
        const auto translator = GCComp::MakeClTranslator();
        const std::string gcode = GCComp::TranslateClText(cl, translator.get());
        if (gcode.size() < 5 || gcode.compare(gcode.size() - 5, 5, "M02\r\n") != 0) std::abort();
    }
    const std::string path = fuzzfile::Write("input.gcd", data, size);
    GCComp::TIsoComp compile(path, GCComp::TCompileOptions{});
    if (!compile.Ready()) return 0;
    compile.Execute();
    compile.Finish();
    // A compile refused for its source names the error.
    if (compile.Status() == GCComp::TCompileStatus::CompileError && !compile.FirstError()) std::abort();
    return 0;
}
