#pragma once
// "Drawing Options": the display switches of the active drawing (or, with no
// drawing window, the defaults new drawings take) and a colour and line type
// for each of the twelve drawing elements. Works on copies; OK writes them
// back, Cancel drops them.
#include "drawing/DrawingSettings.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QFrame;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class TColorGrid;
class TDrawDocument;

class TDrawOptionsForm : public QDialog {
    Q_OBJECT
public:
    // drawing: the active drawing window's, or null.
    TDrawOptionsForm(QWidget* owner, TDrawingOptions& defaults, TDrawingColors& colors, TDrawDocument* drawing);

    QTabWidget* PageControl;
    QWidget* AppearanceTabSheet;
    QWidget* ColorsTabSheet;
    QCheckBox* ShowWorkZeroCheckBox;
    QCheckBox* ShowInitialPointCheckBox;
    QCheckBox* ShowContourDirCheckBox;
    QListWidget* ElementListBox;
    TColorGrid* ColorGrid;
    QFrame* OtherShape;
    QPushButton* OtherButton;
    QListWidget* LineTypeListBox;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    // The colours and line types as the dialog holds them.
    const TDrawingColors& Colors() const { return colors_; }
    // The standard colour chosen in the grid; 16 when none is.
    int ColorGridIndex() const;

public slots:
    void ElementListBoxClick();
    void ColorGridClick(int index);
    void LineTypeListBoxClick();
    void OtherButtonClick();
    void OkBtnClick();
    void HelpBtnClick();

    // Sets the element's colour, as a confirmed colour dialog does.
    void TakeOtherColor(platform::TColor color);

private:
    void ShowColor(platform::TColor color);

    TDrawingOptions& defaults_;
    TDrawingColors& target_;
    TDrawDocument* drawing_;
    TDrawingColors colors_;
};
