// The compiler on any source text: the compile ends, with its outputs or
// with an error and its line. The same text read as CL data translates to
// G-code ending in "M02", each line naming the CL line that gave it, or is
// refused at a line of the text with no G-code.
#include "FuzzFile.h"

#include "gccomp/ClReader.h"
#include "gccomp/IsoComp.h"
#include "gccomp/SourceText.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Read as the compiler reads a CL file: lines may end in CR alone too.
    std::string text(reinterpret_cast<const char*>(data), size);
    GCComp::NormaliseLoneCarriageReturns(text);
    std::istringstream cl(text);
    const auto translator = GCComp::MakeClTranslator();
    const auto translation = GCComp::TranslateClText(cl, translator.get());
    const std::string& gcode = translation.GCode;
    if (translation.RefusedLine != 0) {
        if (!gcode.empty() || translation.RefusedLine > size + 1) std::abort();
        // Compiled as CL data, the refusal is the compile's error, with no outputs.
        const std::string clPath = fuzzfile::Write("input.cl", data, size);
        GCComp::TIsoComp compile(clPath, GCComp::TCompileOptions{});
        if (compile.Ready()) {
            compile.Execute();
            const auto& error = compile.FirstError();
            if (compile.Finish() || !error || error->Number != 18 || error->Line != translation.RefusedLine)
                std::abort();
        }
    } else if (gcode.size() < 5 || gcode.compare(gcode.size() - 5, 5, "M02\r\n") != 0) {
        std::abort();
    } else {
        // Every G-code line names the CL line that gave it, in the order of the text.
        const auto& lines = translation.ClLines;
        if (static_cast<std::size_t>(std::count(gcode.begin(), gcode.end(), '\n')) != lines.size() ||
            !std::is_sorted(lines.begin(), lines.end()) || lines.front() == 0 || lines.back() > size + 1)
            std::abort();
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
