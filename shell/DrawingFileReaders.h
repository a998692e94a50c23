#pragma once
// The drawing file readers that the main window lends its drawing windows,
// with their progress in the main window's status bar: DXF files go through
// the DXF reader, which shows its refusals in a message box; native drawings
// through the native reader, whose outcome the drawing window reports.
#include "drawing/DrawingShell.h"

class TMainForm;

class TDrawingFileReaders : public TDrawingReaders {
public:
    explicit TDrawingFileReaders(TMainForm& main) : main_(main) {}

    // 0 when read; 1 after "Cannot open file" or "Invalid file format."
    // with what is wrong and where, the drawing left as it was.
    int ReadDxf(TDrawDocument& drawing, const std::string& fileName) override;
    // Read, or why not: the file cannot be opened, the XML parser cannot be
    // set up, or the file is refused (message and line).
    TQrxReadOutcome ReadQrx(TDrawDocument& drawing, const std::string& fileName) override;

private:
    void ShowProgress(int percent);

    TMainForm& main_;
};
