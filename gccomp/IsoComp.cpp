#include "gccomp/IsoComp.h"

#include "gccomp/ClReader.h"
#include "gccomp/CompileObserver.h"
#include "gccomp/Instructions.h"

#include "platform/StringTable.h"
#include "platform/TextUtil.h"

#include <cstdio>
#include <fstream>

namespace GCComp {

namespace {

// CL data is known by the extension of the file itself.
bool IsClSource(const std::string& path) { return platform::LowerCase(platform::ExtractFileExt(path)) == ".cl"; }

bool ReadWholeFile(const std::string& path, std::string& text)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // Room for the whole file and the line feed put behind it.
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        if (size > 0) text.reserve(static_cast<std::size_t>(size) + 1);
        std::rewind(f);
    }
    char buf[65536];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Line ends written as a lone CR become LF, so that lines are counted the same
// in files with CR LF, LF or CR line ends.
void NormaliseLoneCarriageReturns(std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) text[i] = '\n';
}

} // namespace

std::string CompErrorText(int number) { return platform::LoadStr(10000 + number); }

std::string OutputFailureText(const std::string& path)
{
    std::string text = platform::LoadStr(11009);
    const auto at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, path);
    return text;
}

TIsoComp::TIsoComp(const std::string& sourcePath, const TCompileOptions& options, TCompErrorSink* errors)
    : FSourceName(sourcePath),
      FOptions(options),
      FErrors(errors),
      FLexer(FText),
      FGen(options.Listing),
      FFiles(sourcePath, options.Listing, options.DebugInfo)
{
    bool read = false;
    if (IsClSource(sourcePath)) {
        std::ifstream in(sourcePath, std::ios::binary);
        if (in) {
            auto translator = MakeClTranslator();
            FText = TranslateClText(in, translator.get());
            read = true;
        }
    } else {
        read = ReadWholeFile(sourcePath, FText);
    }
    if (!read) {
        FSetupMessage = platform::LoadStr(11001);
        return;
    }
    NormaliseLoneCarriageReturns(FText);
    FSourceLength = static_cast<std::uint32_t>(FText.size());
    FText += '\n';

    std::string failed;
    FOutputsTouched = true;
    if (!FFiles.Create(failed)) {
        FSetupMessage = OutputFailureText(failed);
        return;
    }
    FGen.Reserve(FText.size());
    // The main program is reached through a jump to its start, which is
    // placed when its first statement is known.
    FGen.EmitInstruction(opJmp, ".START");
    FGen.ResetLineCodeCount();
}

TIsoComp::~TIsoComp() { Finish(); }

bool TIsoComp::Finish()
{
    if (!FFinished) {
        FFinished = true;
        FFiles.CloseAll();
        if (FStatus != TCompileStatus::Success && FOutputsTouched) FFiles.RemoveAfterFailure();
    }
    return FStatus == TCompileStatus::Success;
}

void TIsoComp::Show(int stringId)
{
    if (FObserver) FObserver->ShowStatus(platform::LoadStr(stringId));
}

void TIsoComp::ReportError(int number) { ReportErrorAt(number, FLexer.TokenLine()); }

void TIsoComp::ReportErrorAt(int number, std::uint32_t line)
{
    if (FErrorReported) return;
    FErrorReported = 1;
    // The error belongs to the line where its token starts, even when the
    // scanner has already passed the line end behind it.
    FLexer.SetLine(line);
    FFirstError = TCompError{line, number, FSourceName};
    if (FErrors) FErrors->WriteCompError(*FFirstError);
}

} // namespace GCComp
