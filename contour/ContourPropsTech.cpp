// The Technologic commands page: the command list of one element of the
// working contour at a time, the element highlighted in the drawing.
#include "contour/Contour.h"
#include "geometry/GeomEntity.h"
#include "contour/ContourPropsForm.h"
#include "contour/ContourRowPictures.h"
#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/ProgramText.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Edits, directly in the working contour, the command list of the element at TechElementIndex. Row
// i of the tree shows command i, so adding, deleting and moving change both. TechListViewChange
// shows the fields that suit the selected command's type and loads them; StoreTechCommand writes
// back only fields that are not hidden, so hiding a field also decides what is stored. Code that
// changes rows or fields sets Updating to hold off storing, then calls TechListViewChange once it
// is cleared, because that function only hides the fields during an update. The previous and next
// buttons move the highlight and refill the list.
QString Text(double value) { return QString::fromStdString(platform::FloatToStr(value)); }

// Indexed by the command's type, so the order must follow the TTechCommand type values and there
// must be a name for each value below TypeCount.
const char* const kCommandNames[] = {"Motion",        "Aux function", "Change tool",   "Coolant",
                                     "Cutter compensation", "Canned cycle", "Dwell",   "Optional stop",
                                     "Spindle",       "Z-axis motion", "Custom command"};

// Reads prm1 in the same order as the action lists in TechListViewChange, whose combo index is
// stored as prm1. For compensation and spindle, a value other than 0 and 1 reads as the last
// choice. Types without an action give an empty text.
QString ActionText(const TTechCommand& c)
{
    switch (c.type) {
    case TTechCommand::Coolant: return c.prm1 == 0 ? "Off" : "On";
    case TTechCommand::CutComp: return c.prm1 == 0 ? "Off" : c.prm1 == 1 ? "Left" : "Right";
    case TTechCommand::Spindle: return c.prm1 == 0 ? "Off" : c.prm1 == 1 ? "CW" : "CCW";
    default: return {};
    }
}

// Coolant and optional stop carry no value, a custom command shows its text, and the rest show
// prm2.
QString ValueText(const TTechCommand& c)
{
    switch (c.type) {
    case TTechCommand::Coolant:
    case TTechCommand::OptStop: return {};
    case TTechCommand::Custom: return QString::fromStdString(c.text);
    default: return Text(c.prm2);
    }
}

} // namespace

QWidget* TContourPropsForm::BuildTechnologyPage()
{
    auto* page = new QWidget;
    page->setObjectName("TechnologyTabSheet");
    TechListView = new QTreeWidget(page);
    TechListView->setObjectName("TechListView");
    TechListView->setHeaderLabels({"Command", "Action", "Value", "New frame"});
    TechListView->setRootIsDecorated(false);
    TechListView->setSelectionMode(QAbstractItemView::SingleSelection);
    TechListView->setColumnWidth(0, 110);
    TechListView->setColumnWidth(1, 80);
    TechListView->setColumnWidth(2, 80);
    TechListView->setColumnWidth(3, 35);
    auto button = [page](const char* name, const char* text, const char* hint) {
        auto* b = new QToolButton(page);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        return b;
    };
    TechAddButton = button("TechAddButton", "Add", "Add new technologic command to the element");
    TechDeleteButton = button("TechDeleteButton", "Delete", "Remove selected technologic command from the element");
    TechUpButton = button("TechUpButton", "Up", "Move command up");
    TechDownButton = button("TechDownButton", "Down", "Move command down");
    TechPrevButton = button("TechPrevButton", "<", "Select previous element of the contour");
    TechNextButton = button("TechNextButton", ">", "Select next element of the contour");
    TechCommandComboBox = new QComboBox(page);
    TechCommandComboBox->setObjectName("TechCommandComboBox");
    // Starts at 1 to leave Motion out, so a command cannot be turned into a motion here. Combo
    // index and type therefore differ by one: index 0 is type 1.
    for (int kind = 1; kind < TTechCommand::TypeCount; ++kind) TechCommandComboBox->addItem(kCommandNames[kind]);
    TechParam1ComboBox = new QComboBox(page);
    TechParam1ComboBox->setObjectName("TechParam1ComboBox");
    TechParam2Edit = new QLineEdit(page);
    TechParam2Edit->setObjectName("TechParam2Edit");
    TechNewFrameCheckBox = new QCheckBox("&New frame", page);
    TechNewFrameCheckBox->setObjectName("TechNewFrameCheckBox");
    TechCommandLabel = new QLabel("&Command:", page);
    TechCommandLabel->setBuddy(TechCommandComboBox);
    TechParam1Label = new QLabel("&Action:", page);
    TechParam1Label->setBuddy(TechParam1ComboBox);
    TechParam2Label = new QLabel("&Value:", page);
    TechParam2Label->setBuddy(TechParam2Edit);

    auto* grid = new QGridLayout(page);
    auto* listLabel = new QLabel("&Technologic commands:", page);
    listLabel->setBuddy(TechListView);
    grid->addWidget(listLabel, 0, 0, 1, 4);
    grid->addWidget(TechListView, 1, 0, 1, 4);
    auto* buttons = new QVBoxLayout;
    for (QToolButton* b : {TechAddButton, TechDeleteButton, TechUpButton, TechDownButton, TechPrevButton, TechNextButton})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 4);
    grid->addWidget(TechCommandLabel, 2, 0);
    grid->addWidget(TechCommandComboBox, 2, 1);
    grid->addWidget(TechParam1Label, 2, 2);
    grid->addWidget(TechParam1ComboBox, 2, 3);
    grid->addWidget(TechParam2Label, 3, 0);
    grid->addWidget(TechParam2Edit, 3, 1);
    grid->addWidget(TechNewFrameCheckBox, 3, 2, 1, 2);

    connect(TechListView, &QTreeWidget::itemSelectionChanged, this, &TContourPropsForm::TechListViewChange);
    connect(TechAddButton, &QToolButton::clicked, this, &TContourPropsForm::TechAddButtonClick);
    connect(TechDeleteButton, &QToolButton::clicked, this, &TContourPropsForm::TechDeleteButtonClick);
    connect(TechUpButton, &QToolButton::clicked, this, &TContourPropsForm::TechUpButtonClick);
    connect(TechDownButton, &QToolButton::clicked, this, &TContourPropsForm::TechDownButtonClick);
    connect(TechPrevButton, &QToolButton::clicked, this, &TContourPropsForm::TechPrevButtonClick);
    connect(TechNextButton, &QToolButton::clicked, this, &TContourPropsForm::TechNextButtonClick);
    connect(TechCommandComboBox, &QComboBox::currentIndexChanged, this, &TContourPropsForm::TechCommandComboBoxChange);
    connect(TechParam1ComboBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!Updating) StoreTechCommand();
    });
    connect(TechParam2Edit, &QLineEdit::editingFinished, this, [this] {
        if (!Updating) StoreTechCommand();
    });
    // clicked comes from the user only; the setChecked call in TechListViewChange does not send
    // it.
    connect(TechNewFrameCheckBox, &QCheckBox::clicked, this, [this] {
        if (!Updating) StoreTechCommand();
    });
    // No command is selected yet, so the fields stay hidden until TechListViewChange shows those
    // that apply.
    for (QWidget* w : std::initializer_list<QWidget*>{TechCommandLabel, TechCommandComboBox, TechParam1Label,
                                                      TechParam1ComboBox, TechParam2Label, TechParam2Edit,
                                                      TechNewFrameCheckBox})
        w->hide();
    return page;
}

namespace {

// Points at the element's own list, so edits change the working contour. Gives null when there is
// no element at index, and callers test for it. It is fetched again in each handler because
// TechElementIndex changes.
TTechCommandArray* Commands(TContour& work, int index)
{
    TGeomEntity* element = work.GetElement(index);
    return element ? element->GetTechCommands(&work) : nullptr;
}

} // namespace

// Only sets the mark; the drawing shows it after a Redraw. The element is found through
// TechElementIndex, so the old mark has to be cleared before that index changes.
void TContourPropsForm::SetHighlight(bool on)
{
    if (TGeomEntity* element = WorkContour->GetElement(TechElementIndex)) element->highlighted = on ? 1 : 0;
}

// The tree must already hold an item at row. A type outside the known range is shown under the
// first name instead of reading past the table.
void TContourPropsForm::ShowTechCommand(int row, const TTechCommand& c)
{
    QTreeWidgetItem* item = TechListView->topLevelItem(row);
    SetRowImage(*item, TechImageList(), TechImageIndex(c));
    item->setText(0, kCommandNames[c.type < TTechCommand::TypeCount ? c.type : 0]);
    item->setText(1, ActionText(c));
    item->setText(2, ValueText(c));
    item->setText(3, c.nf ? "Yes" : "No");
}

void TContourPropsForm::FillTechList()
{
    const bool was = Updating;
    Updating = true;
    TechListView->clear();
    if (TTechCommandArray* commands = Commands(*WorkContour, TechElementIndex)) {
        for (std::size_t i = 0; i < commands->size(); ++i) {
            TechListView->addTopLevelItem(new QTreeWidgetItem);
            ShowTechCommand(static_cast<int>(i), *(*commands)[i]);
        }
    }
    // A newly shown element starts with no command selected, so the call at the end hides the
    // fields until the user picks a row.
    TechListView->setCurrentItem(nullptr);
    TechListView->clearSelection();
    Updating = was;
    TechListViewChange();
}

namespace {

// Gives -1 unless the current item is also selected, since Qt keeps the two apart.
int SelectedRow(QTreeWidget* list)
{
    QTreeWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? list->indexOfTopLevelItem(item) : -1;
}

void SelectRow(QTreeWidget* list, int row)
{
    QTreeWidgetItem* item = list->topLevelItem(row);
    list->setCurrentItem(item);
    if (item) item->setSelected(true);
    list->setFocus();
}

} // namespace

void TContourPropsForm::TechListViewChange()
{
    const int row = SelectedRow(TechListView);
    TTechCommandArray* commands = Commands(*WorkContour, TechElementIndex);
    const std::initializer_list<QWidget*> controls = {TechCommandLabel, TechCommandComboBox, TechParam1Label,
                                                      TechParam1ComboBox, TechParam2Label, TechParam2Edit,
                                                      TechNewFrameCheckBox};
    // Tree and list can differ in length for a moment during a change, so the row is checked
    // against the list as well before it is used.
    if (Updating || row < 0 || !commands || row >= static_cast<int>(commands->size())) {
        for (QWidget* w : controls) w->hide();
        return;
    }
    const TTechCommand& c = *(*commands)[static_cast<std::size_t>(row)];
    Updating = true;
    const bool motion = c.type == TTechCommand::Motion;
    TechCommandLabel->setVisible(!motion);
    TechCommandComboBox->setVisible(!motion);
    if (!motion) TechCommandComboBox->setCurrentIndex(c.type - 1);
    TechNewFrameCheckBox->setVisible(true);

    QStringList actions;
    if (c.type == TTechCommand::Coolant) actions = {"Off", "On"};
    if (c.type == TTechCommand::CutComp) actions = {"Off", "Left", "Right"};
    if (c.type == TTechCommand::Spindle) actions = {"Off", "CW", "CCW"};
    TechParam1Label->setVisible(!actions.isEmpty());
    TechParam1ComboBox->setVisible(!actions.isEmpty());
    // The choices depend on the type, so the combo is rebuilt each time. Clearing and filling it
    // sends index changes, which Updating keeps from being stored.
    TechParam1ComboBox->clear();
    if (!actions.isEmpty()) {
        TechParam1ComboBox->addItems(actions);
        // Keeps a prm1 left from another type inside the list: 5 on a spindle command gives min(5,
        // 2) = 2, which is CCW.
        TechParam1ComboBox->setCurrentIndex(std::clamp(c.prm1, 0, static_cast<int>(actions.size()) - 1));
    }
    const bool value = c.type != TTechCommand::Coolant && c.type != TTechCommand::OptStop;
    TechParam2Label->setVisible(value);
    TechParam2Edit->setVisible(value);
    TechParam2Label->setText(motion ? "&Feed:" : c.type == TTechCommand::Custom ? "Co&de:" : "&Value:");
    // A number shows whole, to the unit's digits; a custom command as typed.
    if (value && c.type != TTechCommand::Custom)
        ShowLength(TechParam2Edit, c.prm2);
    else
        TechParam2Edit->setText(ValueText(c));
    TechNewFrameCheckBox->setChecked(c.nf != 0);
    Updating = false;
}

// Returns false only when the value field is refused, after the user has been told; no selected
// command counts as stored. The action and the new-frame mark are written before the value is
// checked, while prm2 and text change only once it has passed.
bool TContourPropsForm::StoreTechCommand()
{
    const int row = SelectedRow(TechListView);
    TTechCommandArray* commands = Commands(*WorkContour, TechElementIndex);
    if (row < 0 || !commands || row >= static_cast<int>(commands->size())) return true;
    TTechCommand& c = *(*commands)[static_cast<std::size_t>(row)];
    // isHidden tells whether the field was hidden for this type. isVisible would also be false
    // while another page is in front, and the value would then be skipped.
    if (!TechParam1ComboBox->isHidden()) c.prm1 = TechParam1ComboBox->currentIndex();
    if (!TechNewFrameCheckBox->isHidden()) c.nf = TechNewFrameCheckBox->isChecked() ? 1 : 0;
    if (!TechParam2Edit->isHidden()) {
        if (c.type == TTechCommand::Motion && TechParam2Edit->text().isEmpty()) {
            // An emptied feed field is kept as -1 for a motion; for the other numeric types an
            // empty field goes to Number like any other text.
            c.prm2 = -1;   // no feed of its own
        } else if (c.type == TTechCommand::Custom) {
            // The code goes into the program as it stands.
            const std::string code = TechParam2Edit->text().toStdString();
            if (const std::string fault = platform::ProgramTextFault(code); !fault.empty()) {
                ConversionError(TechParam2Edit, fault);
                return false;
            }
            // A custom command lives in its text alone, so the number is reset.
            c.prm2 = 0;
            c.text = code;
        } else {
            double value = 0;
            if (!Number(TechParam2Edit, value)) return false;
            c.prm2 = value;
            // The program writes an aux function as its letter and number:
            // the number typed is that number.
            if (c.type == TTechCommand::AuxFunc) c.prm1 = static_cast<int32_t>(std::trunc(value));
        }
    }
    Updating = true;
    ShowTechCommand(row, c);
    Updating = false;
    return true;
}

// Changes the type, lays the fields out for it, then stores what they show, which fits the old
// parameters to the new type. Spindle CCW (prm1 2) turned into Coolant is clamped to index 1, so
// On is shown and prm1 is stored as 1.
void TContourPropsForm::TechCommandComboBoxChange()
{
    if (Updating) return;
    const int row = SelectedRow(TechListView);
    TTechCommandArray* commands = Commands(*WorkContour, TechElementIndex);
    if (row < 0 || !commands) return;
    (*commands)[static_cast<std::size_t>(row)]->type = static_cast<uint8_t>(TechCommandComboBox->currentIndex() + 1);
    // Must come before the store, which would otherwise read the fields laid out for the old type.
    TechListViewChange();
    StoreTechCommand();
}

void TContourPropsForm::TechAddButtonClick()
{
    TTechCommandArray* commands = Commands(*WorkContour, TechElementIndex);
    if (!commands) return;
    const int row = SelectedRow(TechListView);
    // The new command goes right below the selected one, or to the top without a selection: row 2
    // gives 3, row -1 gives 0.
    const int at = row < 0 ? 0 : row + 1;
    auto command = std::make_unique<TTechCommand>(WorkContour->defaultFeed);
    command->type = TTechCommand::AuxFunc;
    // Taken before the pointer is moved into the list; the command itself stays where it is, so
    // the reference remains good.
    const TTechCommand& added = *command;
    commands->insert(commands->begin() + at, std::move(command));
    Updating = true;
    TechListView->insertTopLevelItem(at, new QTreeWidgetItem);
    ShowTechCommand(at, added);
    SelectRow(TechListView, at);
    Updating = false;
    // Selecting the row above ran under Updating, which left the fields hidden; this call loads
    // them for the new command.
    TechListViewChange();
}

void TContourPropsForm::TechDeleteButtonClick()
{
    const int row = SelectedRow(TechListView);
    TTechCommandArray* commands = Commands(*WorkContour, TechElementIndex);
    if (row < 0 || !commands) return;
    // An element's motion cannot be deleted; the user gets a message and the list stays as it is.
    if ((*commands)[static_cast<std::size_t>(row)]->type == TTechCommand::Motion) {
        platform::ShowMessage(platform::LoadStr(240), platform::AppTitle(),
                              platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
        return;
    }
    commands->erase(commands->begin() + row);
    Updating = true;
    // takeTopLevelItem hands the item over to the caller, so it has to be deleted here.
    delete TechListView->takeTopLevelItem(row);
    Updating = false;
    const int count = TechListView->topLevelItemCount();
    // The command that moved up is selected, or the new last one: deleting row 2 of three selects
    // min(2, 1) = 1. With the list empty, the call below hides the fields.
    if (count > 0) SelectRow(TechListView, std::min(row, count - 1));
    TechListViewChange();
}

void TContourPropsForm::TechUpButtonClick()
{
    const int row = SelectedRow(TechListView);
    TTechCommandArray* commands = Commands(*WorkContour, TechElementIndex);
    // Covers both no selection (-1) and the top row (0), which has nowhere to go.
    if (row < 1 || !commands) return;
    // Only the list entries trade places. The tree items stay put and both rows are rewritten,
    // then the selection follows the moved command.
    std::swap((*commands)[static_cast<std::size_t>(row)], (*commands)[static_cast<std::size_t>(row - 1)]);
    Updating = true;
    ShowTechCommand(row, *(*commands)[static_cast<std::size_t>(row)]);
    ShowTechCommand(row - 1, *(*commands)[static_cast<std::size_t>(row - 1)]);
    SelectRow(TechListView, row - 1);
    Updating = false;
    TechListViewChange();
}

void TContourPropsForm::TechDownButtonClick()
{
    const int row = SelectedRow(TechListView);
    TTechCommandArray* commands = Commands(*WorkContour, TechElementIndex);
    // The last row cannot go down: with three commands, row 2 gives 2 + 1 >= 3.
    if (row < 0 || !commands || row + 1 >= static_cast<int>(commands->size())) return;
    std::swap((*commands)[static_cast<std::size_t>(row)], (*commands)[static_cast<std::size_t>(row + 1)]);
    Updating = true;
    ShowTechCommand(row, *(*commands)[static_cast<std::size_t>(row)]);
    ShowTechCommand(row + 1, *(*commands)[static_cast<std::size_t>(row + 1)]);
    SelectRow(TechListView, row + 1);
    Updating = false;
    TechListViewChange();
}

void TContourPropsForm::TechPrevButtonClick()
{
    const int count = WorkContour->GetElementCount();
    // An empty contour has no element to go to, and the remainder below would divide by zero.
    if (count == 0) return;
    SetHighlight(false);
    // Adding count first keeps the result from going negative, so the first element steps back to
    // the last: with five elements, (0 + 5 - 1) % 5 = 4.
    TechElementIndex = (TechElementIndex + count - 1) % count;
    SetHighlight(true);
    FillTechList();
    Redraw();
}

void TContourPropsForm::TechNextButtonClick()
{
    const int count = WorkContour->GetElementCount();
    if (count == 0) return;
    SetHighlight(false);
    // Wraps from the last element to the first: with five elements, (4 + 1) % 5 = 0.
    TechElementIndex = (TechElementIndex + 1) % count;
    SetHighlight(true);
    FillTechList();
    Redraw();
}
