#include "shell/CustomizeDlg.h"

#include "platform/BitmapButtons.h"
#include "platform/Registry.h"
#include "platform/ScreenCentre.h"
#include "shell/DockToolBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kIndexRole = Qt::UserRole;

std::string SettingsKey(const TDockCoolBar& coolBar)
{
    const std::string& key = coolBar.SysRegistryPath;
    return key.empty() || key[0] == '\\' ? key : "\\" + key;
}

QTreeWidget* NewList(QWidget* parent, const QStringList& columns, const std::vector<int>& widths)
{
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(static_cast<int>(columns.size()));
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (std::size_t i = 0; i < widths.size(); ++i) list->setColumnWidth(static_cast<int>(i), widths[i]);
    list->setIconSize(QSize(16, 16));
    return list;
}

} // namespace

QString CustomizeCaption(const QAction* action) { return action->text().remove('&').remove("..."); }

TCustomizeForm::TCustomizeForm(QWidget* owner, const std::vector<QAction*>& actions, TDockCoolBar& coolBar,
                               std::vector<std::vector<int>> defaultButtons, std::function<void()> defaultShortcuts)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Actions_(actions), CoolBar_(coolBar), DefaultButtons_(std::move(defaultButtons)),
      DefaultShortcuts_(std::move(defaultShortcuts))
{
    setObjectName("CustomizeForm");
    setWindowTitle("Customize Environment");
    // The working copies of the bars' buttons.
    for (TDockToolBar* bar : CoolBar_.Toolbars()) {
        ToolbarButtons_.push_back(bar->ButtonIndices());
        ToolbarChanged_.push_back(false);
    }
    DefaultButtons_.resize(ToolbarButtons_.size());

    PageControl = new QTabWidget(this);
    PageControl->addTab(CreateToolbarsPage(), "Dialogs and Toolbars ");
    PageControl->addTab(CreateCommandsPage(), "Commands");
    PageControl->addTab(CreateKeyboardPage(), "Keyboard");
    PageControl->addTab(CreateUpdatesPage(), "Updates");
    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(platform::NewButtonRow({OkBtn, CancelBtn}));
    connect(OkBtn, &QPushButton::clicked, this, &TCustomizeForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
    resize(std::max(397, sizeHint().width()), std::max(298, sizeHint().height()));
    platform::CentreOnScreen(this);
}

QWidget* TCustomizeForm::CreateToolbarsPage()
{
    auto* page = new QWidget;
    ToolbarListBox = new QListWidget(page);
    FlatButtonsCheckBox = new QCheckBox("&Flat buttons", page);
    ShowHintsCheckBox = new QCheckBox("Show &hints and shortcuts", page);
    BitBtnCheckBox = new QCheckBox("&Bitmap buttons", page);
    auto* toolbars = new QGroupBox("Toolbars appearance", page);
    auto* toolbarsLayout = new QVBoxLayout(toolbars);
    toolbarsLayout->addWidget(FlatButtonsCheckBox);
    toolbarsLayout->addWidget(ShowHintsCheckBox);
    auto* dialogs = new QGroupBox("Dialogs appearance", page);
    auto* dialogsLayout = new QVBoxLayout(dialogs);
    dialogsLayout->addWidget(BitBtnCheckBox);
    auto* label = new QLabel("&Toolbars:", page);
    label->setBuddy(ToolbarListBox);
    auto* layout = new QGridLayout(page);
    layout->addWidget(label, 0, 0);
    layout->addWidget(ToolbarListBox, 1, 0, 3, 1);
    layout->addWidget(toolbars, 1, 1);
    layout->addWidget(dialogs, 2, 1);
    return page;
}

QWidget* TCustomizeForm::CreateCommandsPage()
{
    auto* page = new QWidget;
    AvailableCommandListView = NewList(page, {"Command", "Group"}, {85, 75});
    AvailableCommandListView->header()->setSectionsClickable(true);
    connect(AvailableCommandListView->header(), &QHeaderView::sectionClicked, this,
            &TCustomizeForm::AvailableCommandListViewColumnClick);
    ToolbarsComboBox = new QComboBox(page);
    ToolbarsComboBox->setMaxVisibleItems(4);
    ToolbarCommandsListView = NewList(page, {""}, {110});
    ToolbarCommandsListView->setHeaderHidden(true);
    AddButton = new QPushButton(">", page);
    RemoveButton = new QPushButton("<", page);
    UpButton = new QPushButton("Up", page);
    DownButton = new QPushButton("Down", page);
    SeparatorBtn = new QPushButton("Separator", page);
    DefaultBtn = new QPushButton("Default", page);
    for (QPushButton* b : {AddButton, RemoveButton}) b->setFixedWidth(28);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(AddButton);
    middle->addWidget(RemoveButton);
    middle->addStretch();
    auto* toolbarButtons = new QHBoxLayout;
    for (QPushButton* b : {UpButton, DownButton, SeparatorBtn}) toolbarButtons->addWidget(b);
    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel("Available commands:", page), 0, 0);
    layout->addWidget(new QLabel("Toolbar:", page), 0, 2);
    layout->addWidget(ToolbarsComboBox, 1, 2);
    layout->addWidget(AvailableCommandListView, 1, 0, 2, 1);
    layout->addLayout(middle, 1, 1, 2, 1);
    layout->addWidget(ToolbarCommandsListView, 2, 2);
    layout->addWidget(DefaultBtn, 3, 0, Qt::AlignLeft);
    layout->addLayout(toolbarButtons, 3, 2);
    connect(ToolbarsComboBox, &QComboBox::currentIndexChanged, this, &TCustomizeForm::ToolbarsComboBoxChange);
    connect(AddButton, &QPushButton::clicked, this, &TCustomizeForm::AddButtonClick);
    connect(RemoveButton, &QPushButton::clicked, this, &TCustomizeForm::RemoveButtonClick);
    connect(UpButton, &QPushButton::clicked, this, &TCustomizeForm::UpButtonClick);
    connect(DownButton, &QPushButton::clicked, this, &TCustomizeForm::DownButtonClick);
    connect(SeparatorBtn, &QPushButton::clicked, this, &TCustomizeForm::SeparatorBtnClick);
    connect(DefaultBtn, &QPushButton::clicked, this, &TCustomizeForm::DefaultBtnClick);
    return page;
}

QWidget* TCustomizeForm::CreateKeyboardPage()
{
    auto* page = new QWidget;
    ActionListView = NewList(page, {"Command", "Group", "Shortcut"}, {170, 100, 70});
    HotKey = new QKeySequenceEdit(page);
    HotKey->installEventFilter(this);
    DefaultKeyboardBtn = new QPushButton("Default", page);
    auto* label = new QLabel("Selected action &shortcut:", page);
    label->setBuddy(HotKey);
    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel("Action List:", page), 0, 0, 1, 3);
    layout->addWidget(ActionListView, 1, 0, 1, 3);
    layout->addWidget(label, 2, 0);
    layout->addWidget(HotKey, 2, 1);
    layout->addWidget(DefaultKeyboardBtn, 2, 2);
    connect(ActionListView, &QTreeWidget::itemSelectionChanged, this, &TCustomizeForm::ActionListViewChange);
    connect(HotKey, &QKeySequenceEdit::editingFinished, this, &TCustomizeForm::HotKeyExit);
    connect(DefaultKeyboardBtn, &QPushButton::clicked, this, &TCustomizeForm::DefaultKeyboardBtnClick);
    return page;
}

QWidget* TCustomizeForm::CreateUpdatesPage()
{
    auto* page = new QWidget;
    auto* text = new QLabel("Torvane software can be configured to automatically notify you when a newer version is "
                            "available. You can also check for updates manually by choosing  Help | Check for "
                            "Updates menu command.",
                            page);
    text->setWordWrap(true);
    AutoUpdateCheckBox = new QCheckBox("&Automatically check for new versions", page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(text);
    layout->addWidget(AutoUpdateCheckBox);
    layout->addStretch();
    return page;
}

void TCustomizeForm::FormCreate()
{
    // Tool bars: ungrouped ones by caption, a group once by its name.
    for (TDockToolBar* bar : CoolBar_.Toolbars()) {
        if (bar->ToolbarGroup != -1 && bar->ToolbarGroupIndex != 0) continue;
        const QString name =
            bar->ToolbarGroup == -1 ? bar->windowTitle() : QString::fromStdString(bar->ToolbarGroupName);
        auto* item = new QListWidgetItem(name, ToolbarListBox);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(bar->Active ? Qt::Checked : Qt::Unchecked);
    }
    // The options: all three take their defaults when one cannot be read.
    bool flat = true, hints = true, bitmap = false;
    int autoUpdates = 1;
    {
        platform::Registry reg;
        try {
            if (!reg.OpenKeyReadOnly(SettingsKey(CoolBar_))) throw platform::RegistryError("no key");
            bitmap = reg.ReadBool("BitmapButtons");
            flat = reg.ReadBool("FlatButtons");
            hints = reg.ReadBool("ShowHints");
        } catch (const platform::RegistryError&) {
            flat = hints = true;
            bitmap = false;
        }
        try {
            autoUpdates = reg.OpenKeyReadOnly(SettingsKey(CoolBar_)) ? reg.ReadInteger("AutoUpdates") : 1;
        } catch (const platform::RegistryError&) {
            autoUpdates = 1;
        }
    }
    FlatButtonsCheckBox->setChecked(flat);
    ShowHintsCheckBox->setChecked(hints);
    BitBtnCheckBox->setChecked(bitmap);
    platform::ApplyPlainButtonRule({OkBtn, CancelBtn});
    AutoUpdateCheckBox->setChecked(autoUpdates != 0);

    // Commands with a picture that are shown at all can go on a bar.
    for (std::size_t i = 0; i < Actions_.size(); ++i) {
        QAction* action = Actions_[i];
        if (action->icon().isNull() || !action->isVisible()) continue;
        auto* item = new QTreeWidgetItem(AvailableCommandListView,
                                         {CustomizeCaption(action), action->property("Category").toString()});
        item->setIcon(0, action->icon());
        item->setData(0, kIndexRole, static_cast<int>(i));
    }
    SortAvailableCommands();
    for (TDockToolBar* bar : CoolBar_.Toolbars()) ToolbarsComboBox->addItem(bar->windowTitle());
    ToolbarsComboBox->setCurrentIndex(0);
    ToolbarsComboBoxChange();
    FillActionList();
    if (!Actions_.empty()) HotKey->setKeySequence(Actions_.front()->shortcut());
}

void TCustomizeForm::FillActionList()
{
    ActionListView->clear();
    for (std::size_t i = 0; i < Actions_.size(); ++i) {
        QAction* action = Actions_[i];
        if (!action->isVisible()) continue;
        auto* item = new QTreeWidgetItem(ActionListView, {CustomizeCaption(action),
                                                          action->property("Category").toString(),
                                                          action->shortcut().toString(QKeySequence::PortableText)});
        item->setIcon(0, action->icon());
        item->setData(0, kIndexRole, static_cast<int>(i));
    }
}

void TCustomizeForm::ToolbarsComboBoxChange()
{
    const int current = ToolbarsComboBox->currentIndex();
    if (current < 0 || current >= static_cast<int>(ToolbarButtons_.size())) return;
    CurrentToolbar_ = current;
    ToolbarCommandsListView->clear();
    for (int entry : ToolbarButtons_[std::size_t(current)]) {
        auto* item = new QTreeWidgetItem(ToolbarCommandsListView);
        item->setData(0, kIndexRole, entry);
        if (entry == -1) {
            item->setText(0, "Separator");
        } else if (entry >= 0 && entry < static_cast<int>(Actions_.size()) &&
                   Actions_[std::size_t(entry)]->isVisible()) {
            item->setText(0, CustomizeCaption(Actions_[std::size_t(entry)]));
            item->setIcon(0, Actions_[std::size_t(entry)]->icon());
        }
    }
}

int TCustomizeForm::SelectedToolbarRow() const
{
    QTreeWidgetItem* item = ToolbarCommandsListView->currentItem();
    return item && item->isSelected() ? ToolbarCommandsListView->indexOfTopLevelItem(item) : -1;
}

int TCustomizeForm::EditCurrentToolbar()
{
    if (CurrentToolbar_ < 0 || CurrentToolbar_ >= static_cast<int>(ToolbarButtons_.size())) return -1;
    ToolbarChanged_[std::size_t(CurrentToolbar_)] = true;
    return CurrentToolbar_;
}

void TCustomizeForm::AddButtonClick()
{
    QTreeWidgetItem* available = AvailableCommandListView->currentItem();
    if (!available || !available->isSelected()) return;
    const int bar = EditCurrentToolbar();
    if (bar < 0) return;
    auto& buttons = ToolbarButtons_[std::size_t(bar)];
    const int row = SelectedToolbarRow();
    const int at = row >= 0 ? row + 1 : static_cast<int>(buttons.size());
    buttons.insert(buttons.begin() + at, available->data(0, kIndexRole).toInt());
    ToolbarsComboBoxChange();
    ToolbarCommandsListView->setCurrentItem(ToolbarCommandsListView->topLevelItem(at));
}

void TCustomizeForm::SeparatorBtnClick()
{
    const int bar = EditCurrentToolbar();
    if (bar < 0) return;
    auto& buttons = ToolbarButtons_[std::size_t(bar)];
    const int row = SelectedToolbarRow();
    const int at = row >= 0 ? row + 1 : static_cast<int>(buttons.size());
    buttons.insert(buttons.begin() + at, -1);
    ToolbarsComboBoxChange();
    ToolbarCommandsListView->setCurrentItem(ToolbarCommandsListView->topLevelItem(at));
}

void TCustomizeForm::RemoveButtonClick()
{
    const int row = SelectedToolbarRow();
    if (row < 0) return;
    const int bar = EditCurrentToolbar();
    auto& buttons = ToolbarButtons_[std::size_t(bar)];
    buttons.erase(buttons.begin() + row);
    ToolbarsComboBoxChange();
}

void TCustomizeForm::UpButtonClick()
{
    const int row = SelectedToolbarRow();
    if (row <= 0) return;
    auto& buttons = ToolbarButtons_[std::size_t(EditCurrentToolbar())];
    std::swap(buttons[std::size_t(row)], buttons[std::size_t(row - 1)]);
    ToolbarsComboBoxChange();
    ToolbarCommandsListView->setCurrentItem(ToolbarCommandsListView->topLevelItem(row - 1));
}

void TCustomizeForm::DownButtonClick()
{
    const int row = SelectedToolbarRow();
    if (row < 0 || row + 1 >= ToolbarCommandsListView->topLevelItemCount()) return;
    auto& buttons = ToolbarButtons_[std::size_t(EditCurrentToolbar())];
    std::swap(buttons[std::size_t(row)], buttons[std::size_t(row + 1)]);
    ToolbarsComboBoxChange();
    ToolbarCommandsListView->setCurrentItem(ToolbarCommandsListView->topLevelItem(row + 1));
}

void TCustomizeForm::DefaultBtnClick()
{
    for (std::size_t i = 0; i < ToolbarButtons_.size(); ++i) {
        ToolbarChanged_[i] = true;
        ToolbarButtons_[i] = DefaultButtons_[i];
    }
    ToolbarsComboBoxChange();
}

void TCustomizeForm::AvailableCommandListViewColumnClick(int column)
{
    SortByCaption_ = column == 0;
    SortAvailableCommands();
}

void TCustomizeForm::SortAvailableCommands()
{
    AvailableCommandListView->sortItems(SortByCaption_ ? 0 : 1, Qt::AscendingOrder);
}

void TCustomizeForm::ActionListViewChange()
{
    QTreeWidgetItem* item = ActionListView->currentItem();
    if (item && item->isSelected()) HotKey->setKeySequence(QKeySequence(item->text(2), QKeySequence::PortableText));
}

void TCustomizeForm::HotKeyExit()
{
    // Any key is taken, also one that another command has.
    QTreeWidgetItem* item = ActionListView->currentItem();
    if (item && item->isSelected()) item->setText(2, HotKey->keySequence().toString(QKeySequence::PortableText));
}

void TCustomizeForm::DefaultKeyboardBtnClick()
{
    if (DefaultShortcuts_) DefaultShortcuts_();
    FillActionList();
}

bool TCustomizeForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == HotKey && event->type() == QEvent::FocusOut) HotKeyExit();
    return QDialog::eventFilter(watched, event);
}

void TCustomizeForm::OkBtnClick()
{
    // Which bars the user wants: every member of a group follows its entry.
    int entry = -1;
    for (TDockToolBar* bar : CoolBar_.Toolbars()) {
        if (bar->ToolbarGroup == -1 || bar->ToolbarGroupIndex == 0) ++entry;
        QListWidgetItem* item = ToolbarListBox->item(entry);
        bar->Active = item && item->checkState() == Qt::Checked;
        bar->SetButtonOptions(FlatButtonsCheckBox->isChecked(), ShowHintsCheckBox->isChecked());
    }
    {
        platform::Registry reg;
        reg.OpenKey(SettingsKey(CoolBar_), true);
        reg.WriteBool("FlatButtons", FlatButtonsCheckBox->isChecked());
        reg.WriteBool("ShowHints", ShowHintsCheckBox->isChecked());
        reg.WriteBool("BitmapButtons", BitBtnCheckBox->isChecked());
        reg.CloseKey();
    }
    const auto& bars = CoolBar_.Toolbars();
    for (std::size_t i = 0; i < bars.size() && i < ToolbarButtons_.size(); ++i) {
        if (!ToolbarChanged_[i]) continue;
        bars[i]->Clear();
        for (int index : ToolbarButtons_[i]) {
            if (index == -1)
                bars[i]->AddDivider();
            else if (index >= 0 && index < static_cast<int>(Actions_.size()))
                bars[i]->AddButton(Actions_[std::size_t(index)]);
        }
        bars[i]->SetButtonOptions(FlatButtonsCheckBox->isChecked(), ShowHintsCheckBox->isChecked());
    }
    // Every shown command takes the key of its row, changed or not.
    int row = 0;
    for (QAction* action : Actions_) {
        if (!action->isVisible()) continue;
        if (QTreeWidgetItem* item = ActionListView->topLevelItem(row++))
            action->setShortcut(QKeySequence(item->text(2), QKeySequence::PortableText));
    }
    {
        platform::Registry reg;
        reg.OpenKey(SettingsKey(CoolBar_), true);
        reg.WriteInteger("AutoUpdates", AutoUpdateCheckBox->isChecked() ? 1 : 0);
        reg.CloseKey();
    }
    accept();
}
