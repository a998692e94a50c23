#pragma once
// Compiling small programs in a temporary folder and reading what came out.
#include "gccomp/IsoComp.h"
#include "platform/TextUtil.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace gccomptest {

struct CompileResult {
    bool ok = false;
    GCComp::TCompileStatus status = GCComp::TCompileStatus::NotRun;
    int error = 0;          // first error number, 0 without
    std::uint32_t line = 0; // its line
    std::string errorFile;  // the file its line is in
    std::string bin, rec, dbi, asmText, alm;
    std::vector<std::string> files;   // output files left beside the source
};

inline std::vector<std::string> OutputsBeside(const std::string& source)
{
    std::vector<std::string> left;
    for (const char* ext : {".bin", ".rec", ".alm", ".asm", ".dbi", ".dba"})
        if (std::filesystem::exists(platform::ChangeFileExt(source, ext))) left.push_back(ext);
    return left;
}

inline CompileResult CompileFile(const std::string& path, bool debug = true, bool listing = true,
                                 const std::string& macroPath = {})
{
    GCComp::TCompileOptions options;
    options.DebugInfo = debug;
    options.Listing = listing;
    options.MacroPath = macroPath;
    CompileResult r;
    {
        GCComp::TIsoComp compile(path, options);
        compile.Execute();
        r.ok = compile.Finish();
        r.status = compile.Status();
        if (compile.FirstError()) {
            r.error = compile.FirstError()->Number;
            r.line = compile.FirstError()->Line;
            r.errorFile = compile.FirstError()->SourceName;
        }
    }
    auto read = [&](const char* ext) {
        const std::string p = platform::ChangeFileExt(path, ext);
        return std::filesystem::exists(p) ? testsupport::TempDir::Read(p) : std::string();
    };
    r.bin = read(".bin");
    r.rec = read(".rec");
    r.dbi = read(".dbi");
    r.asmText = read(".asm");
    r.alm = read(".alm");
    r.files = OutputsBeside(path);
    return r;
}

inline CompileResult CompileText(const testsupport::TempDir& dir, const std::string& text, bool debug = true,
                                 bool listing = true)
{
    return CompileFile(dir.Write("prog.gcd", text), debug, listing);
}

// The instructions of a listing between the program start and the closing
// END, each as "MNEMONIC operand" (no addresses, no echo), joined by ", ";
// with labels also the label lines ("M1:, PUSHV #1, ...").
inline std::string ListedCode(const std::string& listing, bool withLabels)
{
    std::string out;
    bool started = false;
    for (const auto& line : platform::SplitLines(listing)) {
        std::string text;
        if (line.size() >= 8 && line[0] == '[') text = line.substr(7);
        else if (withLabels && !line.empty() && line.back() == ':') text = line;
        else continue;
        if (text == ".START") {
            started = true;
            continue;
        }
        if (!started) continue;
        if (text == ".END") break;
        for (char& c : text)
            if (c == '\t') c = ' ';
        if (!out.empty()) out += ", ";
        out += text;
    }
    return out;
}

inline std::string Instructions(const std::string& listing) { return ListedCode(listing, false); }
inline std::string CodeAndLabels(const std::string& listing) { return ListedCode(listing, true); }

// Bytes written as hexadecimal pairs; "#" starts a comment up to the line end.
inline std::string HexBytes(const std::string& text)
{
    std::string bytes;
    for (const auto& line : platform::SplitLines(text)) {
        const std::string data = line.substr(0, line.find('#'));
        for (const auto& word : platform::Split(data, ' '))
            if (!word.empty()) bytes += static_cast<char>(std::stoi(word, nullptr, 16));
    }
    return bytes;
}

inline std::string DataFile(const std::string& name) { return testsupport::TempDir::Read(std::string(TORVANE_TEST_DATA_DIR) + "/" + name); }

} // namespace gccomptest
