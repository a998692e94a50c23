#include "shell/DrawingFileReaders.h"

#include "drawfiles/DxfParser.h"
#include "platform/MessageService.h"
#include "shell/MainForm.h"

#include <QProgressBar>

int TDrawingFileReaders::ReadDxf(TDrawDocument& drawing, const std::string& fileName)
{
    TDxfParser parser(drawing, fileName);
    parser.SetProgress([this](int percent) {
        main_.SetProgress(percent);
        // The reading holds the event loop: the bar paints itself now.
        if (main_.ProgressBar->isVisible()) main_.ProgressBar->repaint();
    });
    if (parser.ReadFile() == 0) return 0;
    const unsigned flags = platform::MB_OK | platform::MB_ICONEXCLAMATION;
    if (parser.CannotOpen())
        platform::ShowMessage("Cannot open file", "File Error", flags, &main_);
    else
        platform::ShowMessage("Invalid file format.\r\n" + parser.ErrorText() + "\r\nFile: " + fileName, "File Error",
                              flags, &main_);
    return 1;
}

TQrxReadOutcome TDrawingFileReaders::ReadQrx(TDrawDocument&, const std::string&)
{
    return {TQrxReadOutcome::Unsupported, "", 0};
}
