#include "gccomp/IsoComp.h"

#include "gccomp/ClReader.h"
#include "gccomp/CompileObserver.h"
#include "gccomp/Instructions.h"
#include "gccomp/OutputList.h"
#include "gccomp/SourceText.h"

#include "platform/StringTable.h"
#include "platform/TextUtil.h"

#include <sstream>

namespace GCComp {

namespace {

// CL data is known by the name of the file itself ("part.cls", "my.class.gcd"),
// never by the folders it lies in.
bool IsClSource(const std::string& path)
{
    return platform::LowerCase(platform::ExtractFileName(path)).find(".cl") != std::string::npos;
}

} // namespace

std::string CompErrorText(int number)
{
    // The first thirty errors have the texts 10001 to 10030; later ones have their own.
    if (number == kEndMissingError) return platform::LoadStr(1560);
    return platform::LoadStr(10000 + number);
}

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
    // A compile killed while it put its outputs in place left the list of
    // the rest: finished first, the outputs are all of that compile again.
    FinishOutputList(sourcePath);
    if (!ReadWholeFile(sourcePath, FText)) {
        FSetupMessage = platform::LoadStr(11001);
        return;
    }
    NormaliseLoneCarriageReturns(FText);
    if (IsClSource(sourcePath)) {
        // The translated text is the source from here on. A refused CL text
        // leaves none: the compile reports the refusal at its CL line.
        std::istringstream in(FText);
        auto translator = MakeClTranslator();
        TClTranslation translation = TranslateClText(in, translator.get());
        FText = std::move(translation.GCode);
        FClRefusedLine = translation.RefusedLine;
        for (std::size_t i = 0; i < translation.ClLines.size(); ++i)
            FPlaces.Add(static_cast<std::uint32_t>(i + 1), sourcePath, translation.ClLines[i]);
    } else {
        FPlaces.Add(1, sourcePath, 1);
    }
    FSourceLength = static_cast<std::uint32_t>(FText.size());
    FText += '\n';

    std::string failed;
    if (!FFiles.Create(failed)) {
        FSetupMessage = OutputFailureText(failed);
        return;
    }
    FGen.Reserve(FText.size());
    FLabels.Reserve(FText.size() / 32);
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
        // Only the output pass of a good compile puts its files in place.
        FFiles.Discard();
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
    // The error belongs to the line where its token starts, even when the
    // scanner has already passed the line end behind it.
    FLexer.SetLine(line);
    ReportErrorIn(number, FPlaces.PlaceOf(line));
}

void TIsoComp::ReportErrorIn(int number, TSourcePlace place)
{
    if (FErrorReported) return;
    FErrorReported = 1;
    FFirstError = TCompError{place.Line, number, std::move(place.File)};
    if (FErrors) FErrors->WriteCompError(*FFirstError);
}

} // namespace GCComp
