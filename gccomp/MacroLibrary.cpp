// Called programs that the source does not hold come from the macro library:
// the file's text is put behind the source's, and the scan pass records its
// labels, so that it compiles as a part of the source.
#include "gccomp/IsoComp.h"

#include "gccomp/Instructions.h"
#include "gccomp/SourceText.h"

#include "platform/FileStamp.h"
#include "platform/Paths.h"
#include "platform/TextUtil.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace GCComp {

namespace {

bool Exists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

} // namespace

std::string TIsoComp::FindLibraryFile(std::uint16_t number) const
{
    char padded[16];
    std::snprintf(padded, sizeof padded, "O%04u.mac", static_cast<unsigned>(number));
    // The library stores its programs without the padding (O12.Mac).
    const std::string plain = "O" + std::to_string(number) + ".mac";
    for (const std::string& name : {std::string(padded), plain}) {
        const std::string path = platform::ResolvePath(FOptions.MacroPath, "macros/sources/" + name);
        if (Exists(path)) return path;
    }
    const std::string besideSource = platform::ChangeFileExt(FSourceName, ".mac");
    return Exists(besideSource) ? besideSource : std::string();
}

bool TIsoComp::AppendLibraryProgram(std::uint16_t number, std::uint32_t callLine)
{
    const std::string path = FOptions.MacroPath.empty() ? std::string() : FindLibraryFile(number);
    if (path.empty()) {
        ReportErrorAt(25, callLine);
        return false;
    }
    // A file is appended once: its labels are known already.
    const std::string key = platform::SameFileKey(path);
    if (key == platform::SameFileKey(FSourceName) ||
        std::find(FAppendedFiles.begin(), FAppendedFiles.end(), key) != FAppendedFiles.end())
        return true;
    std::string program;
    if (!ReadWholeFile(path, program)) {
        ReportErrorAt(25, callLine);
        return false;
    }
    FAppendedFiles.push_back(key);
    if (const auto label = TLabelText::Numbered('O', number)) FLoadedMacros.push_back(*label);

    NormaliseLoneCarriageReturns(program);
    const TLexerState state = FLexer.State();
    const std::size_t start = FText.size();
    if (FLibraryStart == 0) FLibraryStart = start;
    // Behind the whole text with its closing line feed, on a line of its own:
    // both passes count the library's lines on from the source's, and the
    // file's first line follows the last line counted so far.
    FPlaces.Add(FTotalLines + 1, path, 1);
    FText += "\r\n";
    FText += program;
    FText += '\n';
    FSourceLength += static_cast<std::uint32_t>(program.size() + 2);
    FLexer.SetPos(start);
    if (!ScanLabels()) return false;
    FLexer.Restore(state);
    return true;
}

void TIsoComp::CloseMainProgramAtLibrary()
{
    // A main program that does not end itself ends where the source ends: it
    // must not run on into the programs put behind it.
    if (FLibraryReached || FLibraryStart == 0 || FLexer.Pos() < FLibraryStart) return;
    FLibraryReached = true;
    if (FStartDefined && !FInSubprogram && !FGen.EndEmitted()) {
        FGen.EmitInstruction(opEnd);
        FGen.SetEndEmitted();
    }
}

} // namespace GCComp
