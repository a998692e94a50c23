/*
 * Edits the editor options on working copies and hands them back only on OK. The constructor
 * builds the two tab pages and opens the sample program, then FormShow copies the options into the
 * controls, colors_ and font_. The handlers of the page "Colors" change the selected category's
 * record in colors_, and RefreshPreview carries the colours and the font on to the sample.
 * OkBtnClick checks the number fields before it stores anything in options_, so closing the dialog
 * any other way leaves the options as they were.
 */
#include "progedit/EditorOptionsForm.h"

#include "platform/BitmapButtons.h"
#include "platform/Colors.h"
#include "platform/Help.h"
#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/Paths.h"
#include "platform/ScreenCentre.h"
#include "platform/UpDownEdit.h"
#include "progedit/EditorOptions.h"
#include "progedit/ProgramEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ProgEdit {

namespace {

// An "&" in the caption marks the letter that works the box together with Alt. The name becomes
// the Qt object name, by which findChild can look the box up.
QCheckBox* NewCheck(const char* caption, const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// The limits matter beyond typing: OkBtnClick has no range checks of its own and relies on Value()
// to throw for a number outside them.
platform::TUpDownEdit* NewNumber(int minimum, int maximum, const char* name, QWidget* parent)
{
    auto* edit = new platform::TUpDownEdit(minimum, maximum, parent);
    edit->setObjectName(name);
    return edit;
}

// Each call replaces the whole style sheet of the label, so the border has to be given again along
// with the colour.
void Fill(QLabel* shape, std::uint32_t color)
{
    shape->setStyleSheet(QString("background-color: %1; border: 1px solid black;")
                             .arg(platform::ToQColor(color).name()));
}

} // namespace

// options is kept by reference and lang as a plain pointer, neither of them owned, so both must
// outlive the dialog. The controls are deleted by Qt through their parents.
TEditorOptionsForm::TEditorOptionsForm(QWidget* owner, TEditorOptionsStruct& options, const TLangDefFile* lang)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      options_(options),
      lang_(lang)
{
    setObjectName("EditorOptionsForm");
    setWindowTitle("Editor Options");
    PageControl = new QTabWidget(this);

    // Page "Editor".
    auto* editing = new QWidget;
    FromEdit = NewNumber(0, 32767, "FromEdit", editing);
    StepEdit = NewNumber(0, 32767, "StepEdit", editing);
    AutoNumbersCheckBox = NewCheck("&Auto block numbers", "AutoNumbersCheckBox", editing);
    auto* frame = new QGroupBox("Block Numbers", editing);
    auto* frameLayout = new QGridLayout(frame);
    auto* fromLabel = new QLabel("&From:", frame);
    fromLabel->setBuddy(FromEdit);
    auto* stepLabel = new QLabel("&Step:", frame);
    stepLabel->setBuddy(StepEdit);
    frameLayout->addWidget(fromLabel, 0, 0);
    // The field was made as a child of the page. Adding it to this layout makes the group box its
    // parent, and the same happens to the other controls put into group boxes below.
    frameLayout->addWidget(FromEdit, 0, 1);
    frameLayout->addWidget(stepLabel, 1, 0);
    frameLayout->addWidget(StepEdit, 1, 1);
    frameLayout->addWidget(AutoNumbersCheckBox, 2, 0, 1, 2);

    MarginCheckBox = NewCheck("&Visible right margin", "MarginCheckBox", editing);
    MarginEdit = NewNumber(0, 100, "MarginEdit", editing);
    auto* margin = new QGroupBox("Right Margin", editing);
    auto* marginLayout = new QGridLayout(margin);
    auto* marginLabel = new QLabel("Co&lumn:", margin);
    marginLabel->setBuddy(MarginEdit);
    marginLayout->addWidget(MarginCheckBox, 0, 0, 1, 2);
    marginLayout->addWidget(marginLabel, 1, 0);
    marginLayout->addWidget(MarginEdit, 1, 1);

    UndoAfterSaveCheckBox = NewCheck("U&ndo after save", "UndoAfterSaveCheckBox", editing);
    BackupCheckBox = NewCheck("&Create backup file", "BackupCheckBox", editing);
    SyntaxCheckBox = NewCheck("&Use syntax coloring", "SyntaxCheckBox", editing);
    TrimSpacesCheckBox = NewCheck("&Trim trailing spaces", "TrimSpacesCheckBox", editing);
    // The upper limit fits the std::int16_t of TabSize, so the cast in OkBtnClick loses nothing. A
    // limit above 32767 would need a wider field there.
    TabSizeEdit = NewNumber(1, 1024, "TabSizeEdit", editing);
    auto* editorBox = new QGroupBox("Editor", editing);
    auto* editorLayout = new QGridLayout(editorBox);
    auto* tabLabel = new QLabel("&Tab size:", editorBox);
    tabLabel->setBuddy(TabSizeEdit);
    editorLayout->addWidget(UndoAfterSaveCheckBox, 0, 0, 1, 2);
    editorLayout->addWidget(BackupCheckBox, 1, 0, 1, 2);
    editorLayout->addWidget(SyntaxCheckBox, 2, 0, 1, 2);
    editorLayout->addWidget(TrimSpacesCheckBox, 3, 0, 1, 2);
    editorLayout->addWidget(tabLabel, 4, 0);
    editorLayout->addWidget(TabSizeEdit, 4, 1);

    FontButton = platform::NewKindButton(platform::ButtonKind::Ok, "Font...", editing);
    FontButton->setObjectName("FontButton");
    FontButton->setDefault(false);
    FontStatic = new QLabel(editing);
    FontStatic->setObjectName("FontStatic");
    FontStatic->setFrameShape(QFrame::Panel);
    FontStatic->setFrameShadow(QFrame::Sunken);
    FontStatic->setAlignment(Qt::AlignCenter);
    FontStatic->setAutoFillBackground(true);
    FontStatic->setStyleSheet("background-color: white;");
    auto* editingLayout = new QGridLayout(editing);
    editingLayout->addWidget(frame, 0, 0);
    editingLayout->addWidget(margin, 1, 0);
    editingLayout->addWidget(editorBox, 0, 1, 2, 1);
    editingLayout->addWidget(FontButton, 2, 0);
    editingLayout->addWidget(FontStatic, 2, 1);
    PageControl->addTab(editing, "Editor");

    // Page "Colors".
    auto* syntax = new QWidget;
    ElementList = new QListWidget(syntax);
    ElementList->setObjectName("ElementList");
    auto* elementLabel = new QLabel("&Element:", syntax);
    elementLabel->setBuddy(ElementList);
    auto* grid = new QWidget(syntax);
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setSpacing(2);
    // A button group is exclusive by default: checking one cell unchecks the one before.
    // SetColorGridIndex has to work round this to show no choice at all.
    ColorGrid = new QButtonGroup(this);
    for (int i = 0; i < platform::kStandardColorCount; ++i) {
        auto* cell = new QToolButton(grid);
        cell->setCheckable(true);
        cell->setFixedSize(20, 20);
        cell->setStyleSheet(QString("QToolButton { background-color: %1; border: 1px solid gray; }"
                                    "QToolButton:checked { border: 2px solid black; }")
                                .arg(platform::ToQColor(platform::ColorIndexToColor(i)).name()));
        // The button id is the colour index itself, which ColorGridClick and ColorGridIndex rely
        // on. The cells run row by row, four to a row: colour 6 lies in row 6 / 4 = 1, column 6 %
        // 4 = 2.
        ColorGrid->addButton(cell, i);
        gridLayout->addWidget(cell, i / 4, i % 4);
    }
    auto* colorLabel = new QLabel("&Color:", syntax);
    colorLabel->setBuddy(grid);
    OtherShape = new QLabel(syntax);
    OtherShape->setObjectName("OtherShape");
    OtherShape->setFixedSize(20, 20);
    OtherButton = new QPushButton("&Other...", syntax);
    OtherButton->setObjectName("OtherButton");
    BoldCheckBox = NewCheck("&Bold", "BoldCheckBox", syntax);
    ItalicCheckBox = NewCheck("&Italic", "ItalicCheckBox", syntax);
    UnderlineCheckBox = NewCheck("&Underline", "UnderlineCheckBox", syntax);
    PreviewEdit = new TProgramEdit(syntax);
    PreviewEdit->setObjectName("PreviewEdit");
    PreviewEdit->setMinimumSize(420, 160);
    auto* syntaxLayout = new QGridLayout(syntax);
    syntaxLayout->addWidget(elementLabel, 0, 0);
    syntaxLayout->addWidget(ElementList, 1, 0, 4, 1);
    syntaxLayout->addWidget(colorLabel, 0, 1);
    syntaxLayout->addWidget(grid, 1, 1);
    auto* other = new QHBoxLayout;
    other->addWidget(OtherShape);
    other->addWidget(OtherButton);
    syntaxLayout->addLayout(other, 2, 1);
    auto* effects = new QVBoxLayout;
    effects->addWidget(new QLabel("Effects:", syntax));
    effects->addWidget(BoldCheckBox);
    effects->addWidget(ItalicCheckBox);
    effects->addWidget(UnderlineCheckBox);
    syntaxLayout->addLayout(effects, 1, 2);
    syntaxLayout->addWidget(new QLabel("Preview", syntax), 5, 0);
    syntaxLayout->addWidget(PreviewEdit, 6, 0, 1, 3);
    PageControl->addTab(syntax, "Colors");

    Buttons.Create(this, "ProgOptionsEditor.htm");
    // Help names the page shown.
    disconnect(Buttons.HelpBtn, nullptr, this, nullptr);
    // The disconnect above drops every connection from the button to this dialog, so it must stay
    // after Create and before this line; placed later, it would remove this connection too.
    connect(Buttons.HelpBtn, &QPushButton::clicked, this, &TEditorOptionsForm::HelpBtnClick);
    if (!platform::BitmapButtonsWanted()) platform::ApplyPlainButtonRule({FontButton});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(platform::NewButtonRow({Buttons.OkBtn, Buttons.CancelBtn, Buttons.HelpBtn}));

    connect(Buttons.OkBtn, &QPushButton::clicked, this, &TEditorOptionsForm::OkBtnClick);
    connect(FontButton, &QPushButton::clicked, this, &TEditorOptionsForm::FontButtonClick);
    // currentRowChanged also fires when code changes the row, not just on a click, which is why
    // FormShow sets filling_ while it rebuilds the list.
    connect(ElementList, &QListWidget::currentRowChanged, this, &TEditorOptionsForm::ElementListClick);
    connect(ColorGrid, &QButtonGroup::idClicked, this, &TEditorOptionsForm::ColorGridClick);
    connect(OtherButton, &QPushButton::clicked, this, &TEditorOptionsForm::OtherButtonClick);
    // clicked is emitted for the user's clicks but not for setChecked. With toggled,
    // ElementListClick setting Bold for a newly selected category would run StyleCheckBoxClick at
    // once and store the previous category's Italic and Underline in the new record.
    for (QCheckBox* box : {BoldCheckBox, ItalicCheckBox, UnderlineCheckBox})
        connect(box, &QCheckBox::clicked, this, &TEditorOptionsForm::StyleCheckBoxClick);

    // The sample program, read-only, coloured as the options say.
    TProgramEditModel& preview = PreviewEdit->Model();
    // These are fixed values for the sample and not the options being edited: the colours stay
    // visible in the preview even while the box for syntax coloring is unchecked.
    preview.SyntaxColoring = true;
    preview.VisibleRightMargin = true;
    preview.RightMargin = 80;
    preview.BlockNumberFrom = 1;
    preview.BlockNumberStep = 1;
    preview.OpenFile(platform::InstallDir() + "/Bin/Preview.GCD", false, false);
    preview.ReadOnly = true;
    // Comes last because FormShow fills the controls made above and selects a task in the sample
    // opened just before.
    FormShow();
}

// currentRow is -1 while the list has no current item; the first category then stands in, so that
// colors_ is not indexed below 0.
int TEditorOptionsForm::Selected() const { return std::max(0, ElementList->currentRow()); }

// checkedId is -1 when no cell is checked. It is turned into the index one past the last cell, as
// 0 is a real colour.
int TEditorOptionsForm::ColorGridIndex() const
{
    const int id = ColorGrid->checkedId();
    return id < 0 ? platform::kStandardColorCount : id;
}

// Checks the cell of a standard colour. An index without a button means the colour is not in the
// grid, and then no cell may stay checked.
void TEditorOptionsForm::SetColorGridIndex(int index)
{
    if (QAbstractButton* button = ColorGrid->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so exclusiveness is lifted
    // while the cells are cleared and restored afterwards for the next click.
    ColorGrid->setExclusive(false);
    for (QAbstractButton* button : ColorGrid->buttons()) button->setChecked(false);
    ColorGrid->setExclusive(true);
}

// Makes the font the working choice and shows it as its own sample: a 10 point Courier New reads
// "Courier New, 10". options_ is not touched before OK.
void TEditorOptionsForm::ShowFont(const QFont& font)
{
    font_ = font;
    FontStatic->setFont(font);
    FontStatic->setText(QString("%1, %2").arg(font.family()).arg(font.pointSize()));
}

// Loads every control and working copy from options_, so a later call discards changes not yet
// confirmed with OK.
void TEditorOptionsForm::FormShow()
{
    // Changes of the current row must not reach ElementListClick here, since colors_ is only
    // partly copied until the loop ends.
    filling_ = true;
    FromEdit->SetPosition(options_.BlockNumberFrom);
    StepEdit->SetPosition(options_.BlockNumberStep);
    MarginCheckBox->setChecked(options_.VisibleRightMargin);
    MarginEdit->SetPosition(options_.RightMarginColumn);
    AutoNumbersCheckBox->setChecked(options_.AutoBlockNumbers);
    BackupCheckBox->setChecked(options_.CreateBackup);
    SyntaxCheckBox->setChecked(options_.UseColoring);
    TabSizeEdit->SetPosition(options_.TabSize);
    TrimSpacesCheckBox->setChecked(options_.TrimSpaces);
    UndoAfterSaveCheckBox->setChecked(options_.UndoAfterSave);
    ShowFont(TProgramEdit::EditorFont(options_.Font));
    ElementList->clear();
    for (int i = 0; i < WordTypeCount; ++i) {
        ElementList->addItem(WordTypeName(static_cast<TWordType>(i)));
        colors_[i] = options_.Colors[i];
    }
    filling_ = false;
    ElementList->setCurrentRow(0);
    // Called directly because setCurrentRow emits nothing when row 0 is current already, as it may
    // have become while filling_ held the handler back.
    ElementListClick();
    PreviewEdit->Model().SetLangDefFile(lang_);
    PreviewEdit->Model().SelectTask("Contour1");
    RefreshPreview();
}

void TEditorOptionsForm::RefreshPreview()
{
    PreviewEdit->ChangeFont(font_);
    TProgramEditModel& preview = PreviewEdit->Model();
    for (int i = 0; i < WordTypeCount; ++i) preview.Colors[i] = colors_[i];
    // The colours were written straight into the model's array, so the text has to be marked for
    // painting before Redraw.
    preview.InvalidateAll();
    preview.Redraw();
}

// Shows the selected category's record in the style boxes, the grid and the colour sample; it
// changes no record.
void TEditorOptionsForm::ElementListClick()
{
    if (filling_) return;
    const TWordColor& c = colors_[Selected()];
    BoldCheckBox->setChecked(c.Bold);
    ItalicCheckBox->setChecked(c.Italic);
    UnderlineCheckBox->setChecked(c.Underline);
    SetColorGridIndex(platform::ColorToColorIndex(c.Color));
    Fill(OtherShape, c.Color);
}

// The click has already checked the cell, so only the record, the colour sample and the preview
// need to follow.
void TEditorOptionsForm::ColorGridClick(int index)
{
    colors_[Selected()].Color = platform::ColorIndexToColor(index);
    Fill(OtherShape, colors_[Selected()].Color);
    RefreshPreview();
}

void TEditorOptionsForm::StyleCheckBoxClick()
{
    // Each box adds or removes its own style only.
    TWordColor& c = colors_[Selected()];
    c.Bold = BoldCheckBox->isChecked();
    c.Italic = ItalicCheckBox->isChecked();
    c.Underline = UnderlineCheckBox->isChecked();
    RefreshPreview();
}

void TEditorOptionsForm::ChooseColor(std::uint32_t color)
{
    colors_[Selected()].Color = color;
    Fill(OtherShape, color);
    // The chosen colour may happen to be a standard one, whose cell is then checked; otherwise the
    // grid is cleared.
    SetColorGridIndex(platform::ColorToColorIndex(color));
    RefreshPreview();
}

void TEditorOptionsForm::OtherButtonClick()
{
    const QColor chosen = QColorDialog::getColor(platform::ToQColor(colors_[Selected()].Color), this);
    // A cancelled colour dialog returns an invalid colour, and the record keeps the old one.
    if (chosen.isValid()) ChooseColor(platform::FromQColor(chosen));
}

void TEditorOptionsForm::FontButtonClick()
{
    bool ok = false;
    const QFont chosen =
        QFontDialog::getFont(&ok, font_, this, "Font", QFontDialog::MonospacedFonts | QFontDialog::ScalableFonts);
    if (ok) ShowFont(chosen);
}

// Options without a control here, such as UseTabChar and AutoSave, are not assigned and keep their
// values.
void TEditorOptionsForm::OkBtnClick()
{
    // Every number is checked before anything is written: a text that is no
    // number, or a number outside its field's range, is named, its field gets
    // the focus, and the dialog stays.
    struct TField {
        platform::TUpDownEdit* edit;
        // The assignments below pick the values by position, so the order of this array and the
        // indices 0 to 3 must change together.
        int value;
    } fields[] = {{FromEdit, 0}, {StepEdit, 0}, {MarginEdit, 0}, {TabSizeEdit, 0}};
    // Reading stops at the first bad field. With 20 in FromEdit and "abc" in StepEdit, the 20 is
    // held in fields[0] only and options_ is still unchanged.
    for (TField& f : fields) {
        try {
            f.value = f.edit->Value();
        } catch (const platform::ConvertError& e) {
            f.edit->setFocus(Qt::OtherFocusReason);
            // All four number fields are on the first page, which may be hidden when OK is pressed
            // from "Colors".
            PageControl->setCurrentIndex(0);
            platform::ShowMessage(e.what(), {}, platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
            return;
        }
    }
    options_.BlockNumberFrom = fields[0].value;
    options_.BlockNumberStep = fields[1].value;
    options_.VisibleRightMargin = MarginCheckBox->isChecked();
    options_.RightMarginColumn = fields[2].value;
    options_.AutoBlockNumbers = AutoNumbersCheckBox->isChecked();
    options_.CreateBackup = BackupCheckBox->isChecked();
    options_.UseColoring = SyntaxCheckBox->isChecked();
    options_.TrimSpaces = TrimSpacesCheckBox->isChecked();
    options_.UndoAfterSave = UndoAfterSaveCheckBox->isChecked();
    options_.TabSize = static_cast<std::int16_t>(fields[3].value);
    options_.Font.Name = font_.family().toStdString();
    // pointSize is -1 for a font whose size was set in pixels; the stored size, say 10, is then
    // kept.
    options_.Font.Size = font_.pointSize() > 0 ? font_.pointSize() : options_.Font.Size;
    for (int i = 0; i < WordTypeCount; ++i) options_.Colors[i] = colors_[i];
    accept();
}

void TEditorOptionsForm::HelpBtnClick()
{
    // Index 0 is "Editor", the tab added first. Any other index counts as "Colors", so a third
    // page would need its own case.
    const char* page = PageControl->currentIndex() == 0 ? "ProgOptionsEditor.htm" : "ProgOptionsColors.htm";
    platform::ShowHelpTopic(platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", page));
}

} // namespace ProgEdit
