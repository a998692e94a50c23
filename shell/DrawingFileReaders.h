#pragma once
// The drawing file readers that the main window lends its drawing windows:
// DXF files go through the DXF reader, with its progress in the main
// window's status bar and its refusals in a message box. The native format
// has no reader in this version.
#include "drawing/DrawingShell.h"

class TMainForm;

class TDrawingFileReaders : public TDrawingReaders {
public:
    explicit TDrawingFileReaders(TMainForm& main) : main_(main) {}

    // 0 when read; 1 after "Cannot open file" or "Invalid file format."
    // with what is wrong and where, the drawing left as it was.
    int ReadDxf(TDrawDocument& drawing, const std::string& fileName) override;
    TQrxReadOutcome ReadQrx(TDrawDocument& drawing, const std::string& fileName) override;

private:
    TMainForm& main_;
};
