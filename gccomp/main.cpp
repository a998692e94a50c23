// gccomp: compiles programs of the macro-capable G-code language without a
// window, as the workbench's compiler component does.
//
//   gccomp [--debug] [--listing] FILE...
//
// Each file is compiled in turn into its outputs beside it (".bin", ".rec",
// ".alm"; ".dbi" with --debug, ".asm" with --listing). A compile error is
// printed as "file:line: error N: text", naming the file where its text stands
// (the source, or a called program's file); the exit status is 0 when every file
// compiled, 1 when one failed, 2 for a wrong command line.
#include "gccomp/GcCompiler.h"

#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/Registry.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

void Usage(std::FILE* out)
{
    std::fputs("usage: gccomp [--debug] [--listing] FILE...\n"
               "  --debug    write the debug table (.dbi)\n"
               "  --listing  write the assembler listing (.asm)\n",
               out);
}

// The macro-library folder the workbench uses for called programs.
std::string MacroLibraryPath()
{
    try {
        platform::Registry reg;
        if (reg.OpenKeyReadOnly("Software\\Brevantic\\Torvane\\4.0")) return reg.ReadString("OvraPath");
    } catch (const platform::RegistryError&) {
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    bool debug = false;
    bool listing = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--debug") debug = true;
        else if (arg == "--listing") listing = true;
        else if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "gccomp: unknown option %s\n", arg.c_str());
            Usage(stderr);
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        Usage(stderr);
        return 2;
    }

    std::string current;
    // Failures other than compile errors come as message boxes: print them.
    platform::SetMessageHandler([&current](const platform::MessageRequest& request) {
        std::fprintf(stderr, "%s: error: %s\n", current.c_str(), request.text.c_str());
        return platform::IDOK;
    });

    GCComp::TGcCompiler compiler;
    compiler.SetDebugInfo(debug);
    compiler.SetAssembler(listing);
    compiler.SetSystemPath(platform::InstallDir(), MacroLibraryPath());
    // The outside processor's users read the error here; no window is started.
    compiler.SetMainProgramStarter(nullptr);

    int status = 0;
    for (const auto& file : files) {
        current = file;
        if (compiler.Build(file)) continue;
        status = 1;
        if (const auto& error = compiler.LastError())
            std::fprintf(stderr, "%s:%u: error %d: %s\n", error->SourceName.c_str(), error->Line, error->Number,
                         GCComp::CompErrorText(error->Number).c_str());
        else if (compiler.LastFailure().empty())
            std::fprintf(stderr, "%s: error: %s\n", file.c_str(), "compile cancelled");
    }
    return status;
}
