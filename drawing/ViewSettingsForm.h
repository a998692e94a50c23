#pragma once
// "View Settings": one view's settings record on three pages: what is shown
// (axes, legend, grid and its size), the direction (a pre-defined view or
// three angles, with a small preview that a drag turns) and the scale and
// offsets. Every showing starts from the caller's record; OK converts every
// field and writes the record back only when all are numbers and the scale
// is above 0.
#include "drawing/ViewSettings.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TGLBox;
class TRotationUpDown;

class TViewSettingsForm : public QDialog {
    Q_OBJECT
public:
    // showSolid: whether the solid-model box is shown.
    TViewSettingsForm(QWidget* owner, bool showSolid);

    // The record the next showing edits (not owned).
    void SetSettings(TViewSettings* settings) { settings_ = settings; }
    const TViewSettings& Working() const { return working_; }

    QTabWidget* PageControl;
    QWidget* DisplayTabSheet;
    QWidget* RotationTabSheet;
    QWidget* ScaleTabSheet;
    QCheckBox* SolidCheckBox;
    QCheckBox* ShowAxesCheckBox;
    QCheckBox* ShowLegendCheckBox;
    QCheckBox* ShowGridCheckBox;
    QLineEdit* GridSizeXEdit;
    QLineEdit* GridSizeYEdit;
    TGLBox* PreviewBox;
    TRotationUpDown* XRotationUpDown;
    TRotationUpDown* YRotationUpDown;
    TRotationUpDown* ZRotationUpDown;
    QLineEdit* XRotationEdit;
    QLineEdit* YRotationEdit;
    QLineEdit* ZRotationEdit;
    QComboBox* ViewComboBox;
    QLineEdit* ScaleFactorEdit;
    QLineEdit* XOffsetEdit;
    QLineEdit* YOffsetEdit;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

public slots:
    void FormShow();
    void OkBtnClick();
    void HelpBtnClick();
    void ViewComboBoxChange();
    void PreviewBoxMouseActionFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum Field { fGridX, fGridY, fRotX, fRotY, fRotZ, fScale, fOffsetX, fOffsetY, kFieldCount };
    QLineEdit* FieldEdit(Field field) const;
    // Converts one field into the working copy (the scale from percent);
    // false after the report when it cannot.
    bool StoreField(Field field);
    void FieldExit(Field field);
    void RotationEditChange();
    bool RotationUpDownChanging(Field field);
    void ShowRotations(bool rounded);
    void RefreshPreview();
    void SwitchToCustom3D();

    TViewSettings* settings_ = nullptr;
    TViewSettings working_;
    bool updating_ = false;
};
