/*
 * Runs the DXF and native parsers, scaling their progress to a share of the status bar. Each read
 * ends with EndProgress; a DXF read also leaves a record of omissions that TellPassedOver later
 * reports and clears.
 */
#include "shell/DrawingFileReaders.h"

#include "drawfiles/DxfParser.h"
#include "drawfiles/QrxParser.h"
#include "platform/MessageService.h"
#include "shell/MainForm.h"

// With a share of 60, 50 percent shows as 50 * 60 / 100 = 30. A report of 100 is dropped while the
// share is below 100.
void TDrawingFileReaders::ShowProgress(int percent)
{
    // The reading holds the event loop.
    if (percent >= 0 && percent <= 99)
        main_.ShowProgressNow(percent * share_ / 100);
    else if (share_ >= 100)
        main_.ShowProgressNow(percent);
}

void TDrawingFileReaders::EndProgress(bool read)
{
    // Bypasses ShowProgress, which would drop this 100 at a partial share.
    if (!read) main_.ShowProgressNow(100);
}

int TDrawingFileReaders::ReadDxf(TDrawDocument& drawing, const std::string& fileName)
{
    TDxfParser parser(drawing, fileName);
    parser.SetProgress([this](int percent) { ShowProgress(percent); });
    const bool read = parser.ReadFile() == 0;
    // Comes before the message boxes, so a failed read's bar is gone while one is open.
    EndProgress(read);
    // Kept for failed reads too, replacing the previous file's record.
    passedOverFile_ = fileName;
    passedOver_ = parser.PassedOver();
    if (read) return 0;
    const unsigned flags = platform::MB_OK | platform::MB_ICONEXCLAMATION;
    if (parser.CannotOpen())
        platform::ShowMessage("Cannot open file", "File Error", flags, &main_);
    else
        platform::ShowMessage("Invalid file format.\r\n" + parser.ErrorText() + "\r\nFile: " + fileName, "File Error",
                              flags, &main_);
    return 1;
}

void TDrawingFileReaders::TellPassedOver(QWidget* owner)
{
    const std::string message = PassedOverMessage(passedOverFile_, passedOver_);
    // Emptied before the box opens; the message is already built.
    passedOver_ = {};
    if (!message.empty())
        platform::ShowMessage(message, platform::AppTitle(), platform::MB_OK | platform::MB_ICONWARNING, owner);
}

TQrxReadOutcome TDrawingFileReaders::ReadQrx(TDrawDocument& drawing, const std::string& fileName)
{
    TQrxParser parser(drawing, fileName, main_.LangDefFile());
    parser.SetProgress([this](int percent) { ShowProgress(percent); });
    TQrxReadOutcome outcome{TQrxReadOutcome::Read, "", 0};
    // False and both exceptions become outcome kinds, so control still reaches EndProgress.
    try {
        if (!parser.Parse()) outcome = {TQrxReadOutcome::NotRead, "", 0};
    } catch (const EQrxInitException&) {
        outcome = {TQrxReadOutcome::InitError, "", 0};
    } catch (const EQrxParseError& e) {
        outcome = {TQrxReadOutcome::SyntaxError, e.what(), int(e.Line)};
    }
    EndProgress(outcome.kind == TQrxReadOutcome::Read);
    return outcome;
}
