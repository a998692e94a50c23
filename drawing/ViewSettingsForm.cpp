/*
 * Edits one view's settings through a working copy: showing the form copies the caller's record
 * into working_ and fills the controls, the controls change working_, and OK converts the text
 * fields once more before it writes the copy back. Text reaches working_ through StoreField,
 * whichever control started it. An angle can come from a field, an arrow, the list or a drag in
 * the preview, and the preview is then redrawn from working_. While code fills the angle fields,
 * updating_ is raised, so that their change signal does not switch the list to Custom 3D.
 * SetSettings has to come before the showing.
 */
#include "drawing/ViewSettingsForm.h"

#include "drawing/GLBox.h"
#include "drawing/NumberEdit.h"
#include "drawing/RotationUpDown.h"
#include "drawing/ViewPreview.h"
#include "platform/BitmapButtons.h"
#include "platform/Help.h"
#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/Paths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString Text(const char* picture, double value) { return QString::fromStdString(platform::FormatFloat(picture, value)); }
QString Plain(double value) { return QString::fromStdString(platform::FloatToStr(value)); }
// Halves go up for both signs: 44.5 gives 45 and -44.5 gives -44.
int Rounded(float angle) { return int(std::floor(angle + 0.5)); }

} // namespace

// Builds the three pages, sets up the preview and connects the signals, but shows no values: they
// are filled in by FormShow at each showing.
TViewSettingsForm::TViewSettingsForm(QWidget* owner, bool showSolid)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName("ViewSettingsForm");
    setWindowTitle("View Settings");
    PageControl = new QTabWidget(this);
    // The buddy receives the focus when the letter marked by & in the caption is pressed.
    auto label = [](const char* text, QWidget* buddy, QWidget* page) {
        auto* l = new QLabel(text, page);
        l->setBuddy(buddy);
        return l;
    };

    DisplayTabSheet = new QWidget;
    SolidCheckBox = new QCheckBox("&Solid Graphics model", DisplayTabSheet);
    ShowAxesCheckBox = new QCheckBox("Display coordinate a&xes", DisplayTabSheet);
    ShowLegendCheckBox = new QCheckBox("Display coordinate axes &legend", DisplayTabSheet);
    ShowGridCheckBox = new QCheckBox("Display coordinate &grid", DisplayTabSheet);
    GridSizeXEdit = new QLineEdit(DisplayTabSheet);
    GridSizeYEdit = new QLineEdit(DisplayTabSheet);
    auto* display = new QGridLayout(DisplayTabSheet);
    display->addWidget(SolidCheckBox, 0, 0, 1, 2);
    display->addWidget(ShowAxesCheckBox, 1, 0, 1, 2);
    display->addWidget(ShowLegendCheckBox, 2, 0, 1, 2);
    display->addWidget(ShowGridCheckBox, 3, 0, 1, 2);
    display->addWidget(label("Grid size &X:", GridSizeXEdit, DisplayTabSheet), 4, 0);
    display->addWidget(GridSizeXEdit, 4, 1);
    display->addWidget(label("Grid size &Y:", GridSizeYEdit, DisplayTabSheet), 5, 0);
    display->addWidget(GridSizeYEdit, 5, 1);
    display->setRowStretch(6, 1);

    RotationTabSheet = new QWidget;
    PreviewBox = new TGLBox(RotationTabSheet);
    PreviewBox->setObjectName("PreviewBox");
    PreviewBox->setFixedSize(90, 90);
    auto* rotation = new QGridLayout(RotationTabSheet);
    rotation->addWidget(PreviewBox, 0, 0, 4, 1, Qt::AlignTop);
    const char* const captions[3] = {"Around &X-axis:", "Around &Y-axis:", "Around &Z-axis:"};
    // Pointers to the members let one loop fill all three angles. Both arrays must keep the order
    // X, Y, Z, because the field is computed as fRotX + i: i = 2 gives fRotZ.
    TRotationUpDown** upDowns[3] = {&XRotationUpDown, &YRotationUpDown, &ZRotationUpDown};
    QLineEdit** edits[3] = {&XRotationEdit, &YRotationEdit, &ZRotationEdit};
    for (int i = 0; i < 3; ++i) {
        auto* upDown = new TRotationUpDown(RotationTabSheet);
        *upDowns[i] = upDown;
        *edits[i] = upDown->Edit();
        rotation->addWidget(label(captions[i], upDown, RotationTabSheet), i, 1);
        rotation->addWidget(upDown, i, 2);
        rotation->addWidget(new QLabel("deg", RotationTabSheet), i, 3);
        const Field field = Field(fRotX + i);
        // Two hooks surround an arrow step: this one takes over the typed text and can stop the
        // step by returning false, while Stepped reads the field again, so that working_ and the
        // preview get the new angle.
        upDown->Changing = [this, field] { return RotationUpDownChanging(field); };
        connect(upDown, &TRotationUpDown::Stepped, this, [this, field] {
            if (StoreField(field)) RefreshPreview();
        });
    }
    ViewComboBox = new QComboBox(RotationTabSheet);
    // The entries must stand in the order of TViewType, since the list index is cast to the type
    // and back: index 6 is Isometric and vtIsometric.
    ViewComboBox->addItems({"Top", "Bottom", "Left", "Right", "Front", "Back", "Isometric", "Custom 3D"});
    rotation->addWidget(label("Pre-defined views:", ViewComboBox, RotationTabSheet), 3, 1);
    rotation->addWidget(ViewComboBox, 3, 2, 1, 2);
    rotation->setRowStretch(4, 1);

    ScaleTabSheet = new QWidget;
    ScaleFactorEdit = new QLineEdit(ScaleTabSheet);
    XOffsetEdit = new QLineEdit(ScaleTabSheet);
    YOffsetEdit = new QLineEdit(ScaleTabSheet);
    auto* scale = new QGridLayout(ScaleTabSheet);
    scale->addWidget(label("&Scale factor:", ScaleFactorEdit, ScaleTabSheet), 0, 0);
    scale->addWidget(ScaleFactorEdit, 0, 1);
    scale->addWidget(new QLabel("%", ScaleTabSheet), 0, 2);
    scale->addWidget(label("Offset by X-axis:", XOffsetEdit, ScaleTabSheet), 1, 0);
    scale->addWidget(XOffsetEdit, 1, 1);
    scale->addWidget(label("Offset by Y-axis:", YOffsetEdit, ScaleTabSheet), 2, 0);
    scale->addWidget(YOffsetEdit, 2, 1);
    scale->setRowStretch(3, 1);

    PageControl->addTab(DisplayTabSheet, "Display");
    PageControl->addTab(RotationTabSheet, "Rotation");
    PageControl->addTab(ScaleTabSheet, "Scale");
    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);
    OkBtn->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(platform::NewButtonRow({OkBtn, CancelBtn, HelpBtn}));

    // FormCreate
    platform::ApplyPlainButtonRule({OkBtn, CancelBtn, HelpBtn});
    PreviewBox->InitViewports(1);
    SetUpPreviewView(*PreviewBox, 0);
    PreviewBox->SetViewportType(0, vtCustom3D);
    // Hiding the box does not clear the setting: the record's Solid value passes through working_
    // and is written back unchanged.
    SolidCheckBox->setVisible(showSolid);

    // The clicked signal does not come from setChecked, so filling the boxes in FormShow does not
    // run these handlers.
    connect(SolidCheckBox, &QCheckBox::clicked, this, [this](bool on) { working_.Solid = on; });
    connect(ShowAxesCheckBox, &QCheckBox::clicked, this, [this](bool on) { working_.Axes = on; });
    connect(ShowLegendCheckBox, &QCheckBox::clicked, this, [this](bool on) { working_.Legend = on; });
    connect(ShowGridCheckBox, &QCheckBox::clicked, this, [this](bool on) {
        working_.Grid = on;
        GridSizeXEdit->setEnabled(on);
        GridSizeYEdit->setEnabled(on);
    });
    for (int f = 0; f < kFieldCount; ++f)
        connect(FieldEdit(Field(f)), &QLineEdit::editingFinished, this, [this, f] { FieldExit(Field(f)); });
    // Unlike clicked, textChanged is also sent when code sets the text, which is why updating_ is
    // needed.
    for (QLineEdit* edit : {XRotationEdit, YRotationEdit, ZRotationEdit})
        connect(edit, &QLineEdit::textChanged, this, &TViewSettingsForm::RotationEditChange);
    // The activated signal comes from a choice by the user, not from setCurrentIndex. Switching
    // the list to Custom 3D from code therefore does not load standard angles over the typed ones.
    connect(ViewComboBox, &QComboBox::activated, this, &TViewSettingsForm::ViewComboBoxChange);
    connect(PreviewBox, &TGLBox::MouseActionFinished, this, &TViewSettingsForm::PreviewBoxMouseActionFinished);
    connect(OkBtn, &QPushButton::clicked, this, &TViewSettingsForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TViewSettingsForm::HelpBtnClick);
}

// Maps a field number to its edit, so that the loops over kFieldCount can treat all fields alike;
// the default branch serves fOffsetY.
QLineEdit* TViewSettingsForm::FieldEdit(Field field) const
{
    switch (field) {
    case fGridX: return GridSizeXEdit;
    case fGridY: return GridSizeYEdit;
    case fRotX: return XRotationEdit;
    case fRotY: return YRotationEdit;
    case fRotZ: return ZRotationEdit;
    case fScale: return ScaleFactorEdit;
    case fOffsetX: return XOffsetEdit;
    default: return YOffsetEdit;
    }
}

// Loading happens here and not in the constructor, so that one form can be shown again with
// another record.
void TViewSettingsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TViewSettingsForm::FormShow()
{
    // Editing a copy leaves the caller's record as it was on Cancel. Without a record, working_
    // keeps the values it had.
    if (settings_) working_ = *settings_;
    // Without the flag, filling the angle fields would move the list to Custom 3D, and a Top view
    // would be stored as a custom one at OK.
    updating_ = true;
    SolidCheckBox->setChecked(working_.Solid);
    ShowAxesCheckBox->setChecked(working_.Axes);
    ShowLegendCheckBox->setChecked(working_.Legend);
    ShowGridCheckBox->setChecked(working_.Grid);
    GridSizeXEdit->setText(Plain(working_.GridX));
    GridSizeYEdit->setText(Plain(working_.GridY));
    GridSizeXEdit->setEnabled(working_.Grid);
    GridSizeYEdit->setEnabled(working_.Grid);
    ViewComboBox->setCurrentIndex(working_.ViewType);
    ShowRotations(true);
    // A scale of 1.25 is shown as 125 percent; StoreField reverses this with the factor 0.01.
    ScaleFactorEdit->setText(Text("####0.000", working_.Scale * 100.0));
    XOffsetEdit->setText(Text("######0.000", working_.ShiftX));
    YOffsetEdit->setText(Text("######0.000", working_.ShiftY));
    updating_ = false;
    RefreshPreview();
    PreviewBox->StartRotation();
}

// Shows the angles of working_ in whole degrees or as exact numbers. The callers raise updating_
// around it, since changing the text would otherwise count as typing.
void TViewSettingsForm::ShowRotations(bool rounded)
{
    const float angles[3] = {working_.RotationX, working_.RotationY, working_.RotationZ};
    TRotationUpDown* upDowns[3] = {XRotationUpDown, YRotationUpDown, ZRotationUpDown};
    for (int i = 0; i < 3; ++i) {
        if (rounded)
            upDowns[i]->SetPosition(Rounded(angles[i]));
        else
            upDowns[i]->Edit()->setText(Plain(angles[i]));
    }
}

// Reads working_ and not the fields, so a new angle must be stored before this is called.
void TViewSettingsForm::RefreshPreview()
{
    ShowPreviewDirection(*PreviewBox, 0, working_);
    PreviewBox->Redraw();
}

void TViewSettingsForm::SwitchToCustom3D()
{
    // Moves the list only; working_.ViewType keeps its former value until OK takes it from the
    // list.
    if (!updating_ && ViewComboBox->currentIndex() != vtCustom3D) ViewComboBox->setCurrentIndex(vtCustom3D);
}

// On failure working_ keeps its former value for this field, so the preview can still be drawn
// from the last angles that converted.
bool TViewSettingsForm::StoreField(Field field)
{
    double value = 0;
    QLineEdit* edit = FieldEdit(field);
    // Angles and the scale are kept as floats: a number beyond a float's
    // range would be infinite there, and a drawing saved so could not be read.
    if ((field >= fRotX && field <= fRotZ) || field == fScale) {
        float single = 0;
        if (!ConvertNumberEdit(edit, single, this)) return false;
        value = single;
    } else if (!ConvertNumberEdit(edit, value, this)) {
        return false;
    }
    switch (field) {
    case fGridX: working_.GridX = value; break;
    case fGridY: working_.GridY = value; break;
    case fRotX: working_.RotationX = float(value); break;
    case fRotY: working_.RotationY = float(value); break;
    case fRotZ: working_.RotationZ = float(value); break;
    case fScale:
        // A scale of 0 or below would blank the view.
        if (value <= 0) {
            // The focus is set first, so that the user is back at the wrong number once the
            // message is closed.
            edit->setFocus();
            platform::ShowMessage("The scale factor must be greater than 0.", windowTitle().toStdString(),
                                  platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
            return false;
        }
        // 150 in the field becomes 1.5 in the record.
        working_.Scale = float(value * 0.01);
        break;
    case fOffsetX: working_.ShiftX = value; break;
    default: working_.ShiftY = value; break;
    }
    return true;
}

void TViewSettingsForm::FieldExit(Field field)
{
    // Only leaving the field counts: Return keeps the focus there and OK
    // converts every field anyway; closing stores nothing.
    if (!isVisible() || FieldEdit(field)->hasFocus()) return;
    // Scale, offsets and grid size do not redraw the preview, because it stays at scale 1 without
    // shift or grid.
    if (StoreField(field) && field >= fRotX && field <= fRotZ) RefreshPreview();
}

void TViewSettingsForm::RotationEditChange()
{
    // Typed angles make a view of its own; the type follows the list at OK.
    SwitchToCustom3D();
}

// Takes over an angle that was typed but not yet left, so that working_ agrees with the field
// before the arrow changes it.
bool TViewSettingsForm::RotationUpDownChanging(Field field)
{
    // Text that is no number is reported as the field reports it, and the
    // arrow does not step.
    if (!StoreField(field)) return false;
    SwitchToCustom3D();
    RefreshPreview();
    return true;
}

void TViewSettingsForm::ViewComboBoxChange()
{
    const int index = ViewComboBox->currentIndex();
    // An index of -1 means no entry; cast to the unsigned type it would become 255.
    if (index < 0) return;
    working_.ViewType = std::uint8_t(index);
    // Left, index 2, gives -90, 0, -90. Custom 3D does not keep the present angles: it loads the
    // isometric ones, -45, 0, -45.
    GetViewTypeRotation(TViewType(index), working_.RotationX, working_.RotationY, working_.RotationZ);
    updating_ = true;
    ShowRotations(false);
    updating_ = false;
    RefreshPreview();
}

void TViewSettingsForm::PreviewBoxMouseActionFinished()
{
    PreviewBox->GetRotation(0, working_.RotationX, working_.RotationY, working_.RotationZ);
    updating_ = true;
    ViewComboBox->setCurrentIndex(working_.ViewType);
    ShowRotations(true);
    updating_ = false;
    // SwitchToCustom3D did nothing while updating_ was raised, so the list and the type are set to
    // Custom 3D here.
    ViewComboBox->setCurrentIndex(vtCustom3D);
    working_.ViewType = vtCustom3D;
    RefreshPreview();
    // Starts the rotation mode again, as FormShow did, so that the next drag turns the preview
    // too.
    PreviewBox->StartRotation();
}

// Stops at the first field that cannot be converted: the form stays open and the caller's record
// is untouched, though working_ may already hold the fields before it. The grid sizes are
// converted even while the grid is off.
void TViewSettingsForm::OkBtnClick()
{
    for (int f = 0; f < kFieldCount; ++f)
        if (!StoreField(Field(f))) return;
    // With no entry selected, index -1 becomes 0, the top view.
    working_.ViewType = std::uint8_t(std::max(0, ViewComboBox->currentIndex()));
    if (settings_) *settings_ = working_;
    accept();
}

void TViewSettingsForm::HelpBtnClick()
{
    platform::ShowHelpTopic(
        platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", "DrawDisplayView.htm"));
}
