// The compiler on any source text: the compile ends, with its outputs or
// with an error and its line.
#include "FuzzFile.h"

#include "gccomp/IsoComp.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzzfile::Write("input.gcd", data, size);
    GCComp::TIsoComp compile(path, GCComp::TCompileOptions{});
    if (!compile.Ready()) return 0;
    compile.Execute();
    compile.Finish();
    // A compile refused for its source names the error.
    if (compile.Status() == GCComp::TCompileStatus::CompileError && !compile.FirstError()) std::abort();
    return 0;
}
