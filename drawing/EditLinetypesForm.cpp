/*
 * Edits a drawing's line types (name, description, scale and a 16-bit dash pattern) on copies that
 * replace the drawing's own on OK. Row i of the list and working_[i] belong together and are added
 * and removed together. A selected row fills the fields, and leaving a field or clicking a pattern
 * box writes to the selected copy. Layers refer to a line type by name, so one that a layer uses
 * can be neither renamed nor deleted. OK finally passes the edited patterns and scales on to the
 * layers.
 */
#include "drawing/EditLinetypesForm.h"

#include "drawing/DrawDocument.h"
#include "platform/BitmapButtons.h"
#include "platform/Help.h"
#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TEditLinetypesForm::TEditLinetypesForm(QWidget* owner, TDrawDocument& drawing)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      drawing_(drawing)
{
    setObjectName("EditLinetypesForm");
    setWindowTitle("Edit Line Types");
    for (const auto& type : drawing.LineTypes) working_.push_back(std::make_unique<TLineTypeStruct>(*type));

    AddSpeedButton = new QToolButton(this);
    AddSpeedButton->setText("Add");
    AddSpeedButton->setToolTip("Add new line type");
    // The button takes no focus, so clicking it does not end the edit in a field;
    // AddSpeedButtonClick stores the fields itself for that reason.
    AddSpeedButton->setFocusPolicy(Qt::NoFocus);
    DeleteSpeedButton = new QToolButton(this);
    DeleteSpeedButton->setText("Delete");
    DeleteSpeedButton->setToolTip("Delete selected line type");
    DeleteSpeedButton->setFocusPolicy(Qt::NoFocus);
    LinetypeListView = new QTreeWidget(this);
    LinetypeListView->setObjectName("LinetypeListView");
    LinetypeListView->setHeaderLabels({"Name", "Description"});
    LinetypeListView->setRootIsDecorated(false);
    LinetypeListView->setColumnWidth(0, 180);
    LinetypeListView->setColumnWidth(1, 236);
    LineTypeNameEdit = new QLineEdit(this);
    ScaleEdit = new QLineEdit(this);
    DescriptionEdit = new QLineEdit(this);
    // The buddy is the widget that gets the focus when the label's underlined letter is pressed
    // with Alt.
    auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    auto* listLabel = label("&Line Types:", LinetypeListView);
    LinePatternLabel = new QLabel("Line Pattern:", this);
    auto* pattern = new QGridLayout;
    pattern->setSpacing(0);
    // Column i stands for bit i of the pattern, the lowest bit at the left; loading and storing
    // both rely on this order.
    for (int i = 0; i < 16; ++i) {
        PatternBoxes[std::size_t(i)] = new QCheckBox(this);
        PatternMarks[std::size_t(i)] = new QLabel(this);
        PatternMarks[std::size_t(i)]->setFixedWidth(14);
        pattern->addWidget(PatternBoxes[std::size_t(i)], 0, i);
        pattern->addWidget(PatternMarks[std::size_t(i)], 1, i);
        // clicked comes only from the user, unlike toggled, so setting the boxes from code does
        // not store a pattern.
        connect(PatternBoxes[std::size_t(i)], &QCheckBox::clicked, this, &TEditLinetypesForm::CheckBoxClick);
    }
    OKBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);
    OKBtn->setDefault(true);

    auto* head = new QHBoxLayout;
    head->addWidget(listLabel, 1);
    head->addWidget(AddSpeedButton);
    head->addWidget(DeleteSpeedButton);
    auto* fields = new QGridLayout;
    fields->addWidget(label("&Name:", LineTypeNameEdit), 0, 0);
    fields->addWidget(LineTypeNameEdit, 0, 1);
    fields->addWidget(label("&Scale:", ScaleEdit), 0, 2);
    fields->addWidget(ScaleEdit, 0, 3);
    fields->addWidget(label("&Description:", DescriptionEdit), 1, 0);
    fields->addWidget(DescriptionEdit, 1, 1);
    fields->addWidget(LinePatternLabel, 1, 2);
    fields->addLayout(pattern, 1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(LinetypeListView);
    layout->addLayout(fields);
    layout->addLayout(platform::NewButtonRow({OKBtn, CancelBtn, HelpBtn}));
    platform::ApplyPlainButtonRule({OKBtn, CancelBtn, HelpBtn});

    updating_ = true;
    for (const auto& type : working_)
        LinetypeListView->addTopLevelItem(
            new QTreeWidgetItem({QString::fromStdString(type->name), QString::fromStdString(type->description)}));
    updating_ = false;
    UpdateControls();

    connect(LinetypeListView, &QTreeWidget::itemSelectionChanged, this, &TEditLinetypesForm::LinetypeListViewChange);
    connect(AddSpeedButton, &QToolButton::clicked, this, &TEditLinetypesForm::AddSpeedButtonClick);
    connect(DeleteSpeedButton, &QToolButton::clicked, this, &TEditLinetypesForm::DeleteSpeedButtonClick);
    connect(LineTypeNameEdit, &QLineEdit::editingFinished, this, &TEditLinetypesForm::LineTypeNameEditExit);
    connect(DescriptionEdit, &QLineEdit::editingFinished, this, &TEditLinetypesForm::DescriptionEditExit);
    connect(ScaleEdit, &QLineEdit::editingFinished, this, &TEditLinetypesForm::ScaleEditExit);
    connect(OKBtn, &QPushButton::clicked, this, &TEditLinetypesForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TEditLinetypesForm::HelpBtnClick);
}

TEditLinetypesForm::~TEditLinetypesForm() = default;

// Looks at the drawing's layers, which stay unchanged while the dialog is open. Names are compared
// exactly, case included.
bool TEditLinetypesForm::IsLineTypeUsed(const std::string& name) const
{
    for (const auto& layer : drawing_.Layers)
        if (layer->lineTypeName == name) return true;
    return false;
}

// Gives -1 unless the current item is also selected; the current item alone may remain without a
// selection.
int TEditLinetypesForm::SelectedRow() const
{
    QTreeWidgetItem* item = LinetypeListView->currentItem();
    return item && item->isSelected() ? LinetypeListView->indexOfTopLevelItem(item) : -1;
}

void TEditLinetypesForm::SelectRow(int row)
{
    QTreeWidgetItem* item = LinetypeListView->topLevelItem(row);
    LinetypeListView->setCurrentItem(item);
    if (item) item->setSelected(true);
}

// Without a selection the fields are emptied as well as disabled, so that they do not go on
// showing a line type that is no longer there.
void TEditLinetypesForm::UpdateControls()
{
    const bool selected = SelectedRow() >= 0;
    for (QWidget* w : std::initializer_list<QWidget*>{LineTypeNameEdit, DescriptionEdit, ScaleEdit, LinePatternLabel})
        w->setEnabled(selected);
    for (QLineEdit* e : {LineTypeNameEdit, DescriptionEdit, ScaleEdit}) {
        e->setEnabled(selected);
        if (!selected) e->clear();
    }
    for (QCheckBox* box : PatternBoxes) {
        box->setEnabled(selected);
        if (!selected) box->setChecked(false);
    }
}

// Fills the fields from the selected copy. Nothing happens while updating_ is set, so callers that
// select a row under the flag call this once they have lowered it.
void TEditLinetypesForm::LinetypeListViewChange()
{
    const int row = SelectedRow();
    if (updating_ || row < 0) return;
    updating_ = true;
    const TLineTypeStruct& type = *working_[std::size_t(row)];
    LineTypeNameEdit->setText(QString::fromStdString(type.name));
    DescriptionEdit->setText(QString::fromStdString(type.description));
    ScaleEdit->setText(QString::number(type.scale));
    for (int i = 0; i < 16; ++i) {
        // Pattern 0x00FF, for example, ticks boxes 0 to 7 and puts a dash mark under each, and
        // leaves 8 to 15 clear.
        const bool on = (type.pattern >> i) & 1;
        PatternBoxes[std::size_t(i)]->setChecked(on);
        PatternMarks[std::size_t(i)]->setText(on ? "__" : "");
    }
    updating_ = false;
    UpdateControls();
}

// Builds the whole pattern anew from the 16 boxes instead of flipping one bit, so it need not know
// which box was clicked. Boxes 0, 1 and 3 give 1 + 2 + 8 = 0x000B.
void TEditLinetypesForm::CheckBoxClick()
{
    const int row = SelectedRow();
    if (updating_ || row < 0) return;
    std::uint16_t pattern = 0;
    for (int i = 0; i < 16; ++i) {
        const bool on = PatternBoxes[std::size_t(i)]->isChecked();
        PatternMarks[std::size_t(i)]->setText(on ? "__" : "");
        if (on) pattern = static_cast<std::uint16_t>(pattern | (1u << i));
    }
    working_[std::size_t(row)]->pattern = pattern;
}

// Stores the typed name unless one of two rules refuses it, in which case the result is false and
// the copy keeps its name. With no row selected there is nothing to check and the result is true.
bool TEditLinetypesForm::LineTypeNameEditExit()
{
    const int row = SelectedRow();
    if (updating_ || row < 0) return true;
    TLineTypeStruct& type = *working_[std::size_t(row)];
    const std::string text = LineTypeNameEdit->text().toStdString();
    const unsigned warning = platform::MB_OK | platform::MB_ICONWARNING;
    // Layers find their type by name, so renaming a used one would cut them off from it. The old
    // name goes back into the field before the message appears: a further call while the message
    // is up then finds the name unchanged and passes this test.
    if (text != type.name && IsLineTypeUsed(type.name)) {
        LineTypeNameEdit->setText(QString::fromStdString(type.name));
        platform::ShowMessage(platform::LoadStr(230), platform::AppTitle(), warning, this);
        return false;
    }
    // Here the refused text stays in the field, with the focus, so that the user can correct it;
    // the type's own row is left out of the comparison.
    for (std::size_t i = 0; i < working_.size(); ++i)
        if (int(i) != row && working_[i]->name == text) {
            platform::ShowMessage(platform::LoadStr(246), platform::AppTitle(), warning, this);
            LineTypeNameEdit->setFocus();
            return false;
        }
    type.name = text;
    LinetypeListView->topLevelItem(row)->setText(0, LineTypeNameEdit->text());
    return true;
}

// Any text is accepted, so the result is true on every path; it has the form of the other two so
// that OK can test all three alike.
bool TEditLinetypesForm::DescriptionEditExit()
{
    const int row = SelectedRow();
    if (updating_ || row < 0) return true;
    working_[std::size_t(row)]->description = DescriptionEdit->text().toStdString();
    LinetypeListView->topLevelItem(row)->setText(1, DescriptionEdit->text());
    return true;
}

// Stores the scale if the text is a whole number from 1 to 255: 255 is taken, 256 and "1.5" are
// refused. On refusal the copy keeps its old scale, and the field keeps the text and gets the
// focus.
bool TEditLinetypesForm::ScaleEditExit()
{
    const int row = SelectedRow();
    if (updating_ || row < 0) return true;
    const unsigned warning = platform::MB_OK | platform::MB_ICONWARNING;
    int value = 0;
    try {
        // StrToInt reports text that is not a whole number by throwing; the exception's own
        // message is shown to the user.
        value = platform::StrToInt(ScaleEdit->text().toStdString());
    } catch (const platform::ConvertError& e) {
        platform::ShowMessage(e.what(), platform::AppTitle(), warning, this);
        ScaleEdit->setFocus();
        return false;
    }
    // The stipple factor is 8 bits: a value outside 1..255 would be cut to
    // another one (256 to 0, 300 to 44).
    if (value < 1 || value > 255) {
        platform::ShowMessage("The scale must be a whole number from 1 to 255.", platform::AppTitle(), warning, this);
        ScaleEdit->setFocus();
        return false;
    }
    working_[std::size_t(row)]->scale = static_cast<std::uint8_t>(value);
    return true;
}

void TEditLinetypesForm::AddSpeedButtonClick()
{
    // Edits still open in a field belong to the row selected now, so they are stored before the
    // new row takes over the selection.
    ScaleEditExit();
    DescriptionEditExit();
    LineTypeNameEditExit();
    auto type = std::make_unique<TLineTypeStruct>();
    type->name = "New Linetype";
    type->scale = 1;
    // The new type starts with no bit set, so all its boxes are clear until the user ticks some.
    type->pattern = 0;
    working_.push_back(std::move(type));
    // The new row is selected under the flag, and its fields are loaded by the direct call below,
    // after the flag is lowered.
    updating_ = true;
    LinetypeListView->addTopLevelItem(new QTreeWidgetItem({"New Linetype", ""}));
    SelectRow(LinetypeListView->topLevelItemCount() - 1);
    updating_ = false;
    LinetypeListViewChange();
}

void TEditLinetypesForm::DeleteSpeedButtonClick()
{
    const int row = SelectedRow();
    if (row < 0) return;
    // Testing the copy's name against the drawing's layers works because a type in use cannot have
    // been renamed here.
    if (IsLineTypeUsed(working_[std::size_t(row)]->name)) {
        platform::ShowMessage(platform::LoadStr(230), platform::AppTitle(), platform::MB_OK | platform::MB_ICONWARNING,
                              this);
        return;
    }
    working_.erase(working_.begin() + row);
    // The copy has been erased but its row has not, so a selection signal in between would pair
    // rows with the wrong copies.
    updating_ = true;
    delete LinetypeListView->takeTopLevelItem(row);
    updating_ = false;
    const int count = LinetypeListView->topLevelItemCount();
    if (count > 0) {
        updating_ = true;
        // Keeps the same position, or takes the last row if the deleted one was last: with two
        // rows, deleting row 1 selects min(1, 0) = 0.
        SelectRow(std::min(row, count - 1));
        updating_ = false;
        LinetypeListViewChange();
    } else {
        updating_ = true;
        LinetypeListView->setCurrentItem(nullptr);
        // An empty list has no row for LinetypeListViewChange to load, so the fields are cleared
        // and disabled directly.
        UpdateControls();
        updating_ = false;
    }
}

void TEditLinetypesForm::OKBtnClick()
{
    // The field that has the focus is stored first: Return from it would
    // otherwise drop what was typed there.
    QWidget* focused = focusWidget();
    // At most one of the three tests applies, as only one field can have the focus. A refused
    // value keeps the dialog open and the drawing untouched.
    if (focused == ScaleEdit && !ScaleEditExit()) return;
    if (focused == DescriptionEdit && !DescriptionEditExit()) return;
    if (focused == LineTypeNameEdit && !LineTypeNameEditExit()) return;
    drawing_.LineTypes.clear();
    for (const auto& type : working_) drawing_.LineTypes.push_back(std::make_unique<TLineTypeStruct>(*type));
    // Each layer holds its own pattern and scale, so it would keep the old ones after an edit. The
    // lookup by name refreshes them and must come after the drawing's list has been filled again.
    for (const auto& layer : drawing_.Layers)
        drawing_.FindLineType(layer->lineTypeName, layer->stipplePattern, layer->stippleScale);
    accept();
}

// Every way of closing passes through here. The flag goes up before the dialog hides, because a
// field losing the focus then emits editingFinished, and its handler would otherwise check and
// store, even after Cancel.
void TEditLinetypesForm::done(int result)
{
    // Closing stores and checks nothing more.
    updating_ = true;
    QDialog::done(result);
}

void TEditLinetypesForm::HelpBtnClick()
{
    platform::ShowHelpTopic(
        platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", "DrawModifyLinetype.htm"));
}
