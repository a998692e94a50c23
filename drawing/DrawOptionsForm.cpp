/*
 * Edits the display switches and the colour and line type of each drawing element. The selected
 * row of ElementListBox is the index into the working copy colors_: selecting a row shows its
 * entry, and the grid, the line type list and the colour dialog write to it. The switches live in
 * the check boxes until OkBtnClick stores them in the drawing or the defaults and copies colors_
 * to the caller's colours.
 */
#include "drawing/DrawOptionsForm.h"

#include "drawing/ColorGrid.h"
#include "drawing/DrawDocument.h"
#include "platform/BitmapButtons.h"
#include "platform/Help.h"
#include "platform/Paths.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A name's position is the index into DrawingColors and DrawingLineTypes, so the order must match
// the element numbers the painter uses. More names than kDrawingElementCount will not compile;
// fewer leave null entries at the end.
const char* const kElements[kDrawingElementCount] = {
    "Background",     "Coordinate Axes", "Coordinate Grid", "Selected Entities", "Selected Contour", "Selected Element",
    "Manual Approach", "Auto Approach",  "Manual Escape",   "Auto Escape",       "Workpiece Zero",   "Initial Point"};
// The position is what gets stored as the line type, so moving a name changes the meaning of
// stored values: Dotted is 3.
const char* const kLineTypes[] = {"Solid", "Dashed 1", "Dashed 2", "Dotted", "Dash-Dotted 1", "Dash-Dotted 2"};

QString Swatch(platform::TColor color)
{
    return QString("background-color: %1; border: 1px solid gray;").arg(platform::ToQColor(color).name());
}

} // namespace

// The colours are taken twice: target_ refers to the caller's object and colors_ is a copy of it.
// The caller's colours and defaults must outlive the dialog, and so must the drawing when one is
// given.
TDrawOptionsForm::TDrawOptionsForm(QWidget* owner, TDrawingOptions& defaults, TDrawingColors& colors,
                                   TDrawDocument* drawing)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      defaults_(defaults),
      target_(colors),
      drawing_(drawing),
      colors_(colors)
{
    setObjectName("DrawOptionsForm");
    setWindowTitle("Drawing Options");
    PageControl = new QTabWidget(this);

    AppearanceTabSheet = new QWidget;
    ShowWorkZeroCheckBox = new QCheckBox("Display &workpiece zero", AppearanceTabSheet);
    ShowInitialPointCheckBox = new QCheckBox("Display &initial point", AppearanceTabSheet);
    ShowContourDirCheckBox = new QCheckBox("Display contour &direction", AppearanceTabSheet);
    auto* display = new QVBoxLayout(AppearanceTabSheet);
    for (QCheckBox* box : {ShowWorkZeroCheckBox, ShowInitialPointCheckBox, ShowContourDirCheckBox})
        display->addWidget(box);
    display->addStretch();

    ColorsTabSheet = new QWidget;
    ElementListBox = new QListWidget(ColorsTabSheet);
    ElementListBox->setObjectName("ElementListBox");
    for (const char* element : kElements) ElementListBox->addItem(element);
    ColorGrid = new TColorGrid(4, ColorsTabSheet);
    OtherShape = new QFrame(ColorsTabSheet);
    OtherShape->setFixedSize(16, 16);
    OtherButton = new QPushButton("&Other...", ColorsTabSheet);
    // An auto-default button becomes the dialog's default while it has the focus; switching that
    // off keeps this one from taking Enter away from OK.
    OtherButton->setAutoDefault(false);
    LineTypeListBox = new QListWidget(ColorsTabSheet);
    LineTypeListBox->setObjectName("LineTypeListBox");
    for (const char* type : kLineTypes) LineTypeListBox->addItem(type);
    auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(text, ColorsTabSheet);
        // The buddy receives the focus when the label's & shortcut is pressed.
        l->setBuddy(buddy);
        return l;
    };
    auto* colorsLayout = new QGridLayout(ColorsTabSheet);
    colorsLayout->addWidget(label("Drawing &Element:", ElementListBox), 0, 0);
    colorsLayout->addWidget(ElementListBox, 1, 0, 3, 1);
    colorsLayout->addWidget(label("&Color:", ColorGrid), 0, 1);
    colorsLayout->addWidget(ColorGrid, 1, 1);
    auto* other = new QHBoxLayout;
    other->addWidget(OtherShape);
    other->addWidget(OtherButton);
    colorsLayout->addLayout(other, 2, 1);
    colorsLayout->addWidget(label("&Line type:", LineTypeListBox), 0, 2);
    colorsLayout->addWidget(LineTypeListBox, 1, 2, 3, 1);

    PageControl->addTab(AppearanceTabSheet, "Display");
    PageControl->addTab(ColorsTabSheet, "Colors");
    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);
    OkBtn->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(platform::NewButtonRow({OkBtn, CancelBtn, HelpBtn}));

    // FormCreate
    platform::ApplyPlainButtonRule({OkBtn, CancelBtn, HelpBtn});
    // A given drawing's own switches win over the defaults, and OK writes to whichever of the two
    // was read here.
    ShowWorkZeroCheckBox->setChecked(drawing ? drawing->ShowZero : defaults.ShowWorkpieceZero);
    ShowInitialPointCheckBox->setChecked(drawing ? drawing->ShowInitialPoint : defaults.ShowInitialPoint);
    ShowContourDirCheckBox->setChecked(drawing ? drawing->ShowContourDirection : defaults.ShowContourDirection);
    // The grid, the list and Other... change the selected element: one is
    // selected from the start.
    ElementListBox->setCurrentRow(0);
    // Called directly because currentRowChanged is not connected yet; without it the grid, the
    // swatch and the line type would not show row 0.
    ElementListBoxClick();

    connect(ElementListBox, &QListWidget::currentRowChanged, this, &TDrawOptionsForm::ElementListBoxClick);
    connect(ColorGrid, &TColorGrid::Click, this, &TDrawOptionsForm::ColorGridClick);
    connect(LineTypeListBox, &QListWidget::currentRowChanged, this, &TDrawOptionsForm::LineTypeListBoxClick);
    connect(OtherButton, &QPushButton::clicked, this, &TDrawOptionsForm::OtherButtonClick);
    connect(OkBtn, &QPushButton::clicked, this, &TDrawOptionsForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TDrawOptionsForm::HelpBtnClick);
}

int TDrawOptionsForm::ColorGridIndex() const { return ColorGrid->Choice(); }

// Keeps the grid's choice and the swatch in step. The swatch takes the colour itself, so it can
// also show one that the grid does not offer.
void TDrawOptionsForm::ShowColor(platform::TColor color)
{
    ColorGrid->SetChoice(platform::ColorToColorIndex(color));
    OtherShape->setStyleSheet(Swatch(color));
}

void TDrawOptionsForm::ElementListBoxClick()
{
    const int element = ElementListBox->currentRow();
    // Qt gives row -1 when no row is current, and that must not be used as an array index.
    if (element < 0) return;
    ShowColor(colors_.DrawingColors[static_cast<std::size_t>(element)]);
    // Unblocked, setCurrentRow would emit currentRowChanged and run LineTypeListBoxClick, which
    // would write the shown type back as if the user had chosen it.
    const QSignalBlocker quiet(LineTypeListBox);
    LineTypeListBox->setCurrentRow(colors_.DrawingLineTypes[static_cast<std::size_t>(element)]);
}

void TDrawOptionsForm::ColorGridClick(int index)
{
    const int element = ElementListBox->currentRow();
    if (element < 0) return;
    // The colour value is stored, not the grid index, so entries from the grid and from the colour
    // dialog have the same form.
    colors_.DrawingColors[static_cast<std::size_t>(element)] = platform::ColorIndexToColor(index);
    ShowColor(colors_.DrawingColors[static_cast<std::size_t>(element)]);
}

void TDrawOptionsForm::LineTypeListBoxClick()
{
    const int element = ElementListBox->currentRow();
    const int type = LineTypeListBox->currentRow();
    if (element < 0 || type < 0) return;
    colors_.DrawingLineTypes[static_cast<std::size_t>(element)] = static_cast<std::uint8_t>(type);
}

void TDrawOptionsForm::TakeOtherColor(platform::TColor color)
{
    const int element = ElementListBox->currentRow();
    if (element < 0) return;
    colors_.DrawingColors[static_cast<std::size_t>(element)] = color;
    ShowColor(color);
}

void TDrawOptionsForm::OtherButtonClick()
{
    const int element = ElementListBox->currentRow();
    if (element < 0) return;
    const QColor chosen = QColorDialog::getColor(
        platform::ToQColor(colors_.DrawingColors[static_cast<std::size_t>(element)]), this, "Color");
    // A cancelled colour dialog returns an invalid colour, and the element then keeps what it had.
    if (chosen.isValid()) TakeOtherColor(platform::FromQColor(chosen));
}

void TDrawOptionsForm::OkBtnClick()
{
    const bool zero = ShowWorkZeroCheckBox->isChecked();
    const bool initial = ShowInitialPointCheckBox->isChecked();
    const bool direction = ShowContourDirCheckBox->isChecked();
    if (drawing_) {
        // The comparison must come before the assignments below, which make the values equal. A
        // change of colours alone does not lead to SetModified here.
        if (zero != drawing_->ShowZero || initial != drawing_->ShowInitialPoint ||
            direction != drawing_->ShowContourDirection)
            drawing_->SetModified(true);
        drawing_->ShowZero = zero;
        drawing_->ShowInitialPoint = initial;
        drawing_->ShowContourDirection = direction;
    } else {
        defaults_.ShowWorkpieceZero = zero;
        defaults_.ShowInitialPoint = initial;
        defaults_.ShowContourDirection = direction;
    }
    // The colours go to the caller's object with or without a drawing.
    target_ = colors_;
    accept();
}

void TDrawOptionsForm::HelpBtnClick()
{
    platform::ShowHelpTopic(platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", "DrawOptions.htm"));
}
