#pragma once
// The drawing file readers that the main window lends its drawing windows,
// with their progress in the main window's status bar: DXF files go through
// the DXF reader, which shows its refusals in a message box; native drawings
// through the native reader, whose outcome the drawing window reports.
#include "drawfiles/DxfPassedOver.h"
#include "drawing/DrawingShell.h"

class QWidget;
class TMainForm;

class TDrawingFileReaders final : public TDrawingReaders {
public:
    explicit TDrawingFileReaders(TMainForm& main) : main_(main) {}

    // 0 when read; 1 after "Cannot open file" or "Invalid file format."
    // with what is wrong and where, the drawing left as it was. What the
    // drawing lacks of the file is kept for TellPassedOver.
    int ReadDxf(TDrawDocument& drawing, const std::string& fileName) override;
    // Once the drawing the last DXF file was read into is shown: one box
    // naming the entities of part geometry that it lacks, if any.
    void TellPassedOver(QWidget* owner);
    // Read, or why not: the file cannot be opened, the XML parser cannot be
    // set up, or the file is refused (message and line).
    TQrxReadOutcome ReadQrx(TDrawDocument& drawing, const std::string& fileName) override;

    // The part of the bar the reading takes, in percent. Below 100 the bar
    // stays up when a reading ends well, for the work that follows to take
    // it on from there; a reading that fails takes it down.
    void SetProgressShare(int share) { share_ = share; }

private:
    void ShowProgress(int percent);
    void EndProgress(bool read);

    TMainForm& main_;
    int share_ = 100;
    std::string passedOverFile_;
    TDxfPassedOver passedOver_;
};
