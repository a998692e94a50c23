#include "shell/DockToolBar.h"

#include "platform/Registry.h"
#include "shell/CommandActions.h"

#include <QActionEvent>
#include <QFrame>
#include <QMainWindow>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kDividerWidth = 8;
const char* const kDividerName = "Divider";

std::string Absolute(const std::string& key) { return key.empty() || key[0] == '\\' ? key : "\\" + key; }

} // namespace

TDockToolBar::TDockToolBar(const QString& caption, QWidget* owner) : QToolBar(caption, owner)
{
    setObjectName(caption);
    setIconSize(QSize(16, 16));
    toggleViewAction()->setVisible(false);
}

void TDockToolBar::SetCoolBar(TDockCoolBar* coolBar)
{
    if (CoolBar_ == coolBar) return;
    if (CoolBar_) CoolBar_->RemoveToolbar(this);
    CoolBar_ = coolBar;
    if (CoolBar_) CoolBar_->AddToolbar(this);
}

std::string TDockToolBar::Key() const
{
    return Absolute(CoolBar_->AppRegistryPath) + "\\Toolbars\\" + windowTitle().toStdString();
}

bool TDockToolBar::Restore(const std::vector<QAction*>& actions)
{
    if (!CoolBar_) return true;
    Actions_ = &actions;
    bool shown = true, newRow = true;
    int band = 0;
    platform::Registry reg;
    try {
        if (!reg.OpenKeyReadOnly(Key())) throw platform::RegistryError("no record");
        const bool active = reg.ReadBool("Active");
        shown = reg.ReadInteger("Visible") != 0;
        band = reg.ReadInteger("Band");
        newRow = reg.ReadBool("NewRow");
        Active = active;
    } catch (const platform::RegistryError&) {
        // One value missing: the whole layout takes its defaults, a band of
        // its own after the bands placed so far (so that a first start shows
        // the bars in their list order).
        shown = true;
        Active = true;
        band = CoolBar_->BandCount();
        newRow = true;
    }
    reg.CloseKey();
    CoolBar_->InsertBand(this, band, newRow);

    bool flat = true, hints = true;
    try {
        if (!reg.OpenKeyReadOnly(Absolute(CoolBar_->SysRegistryPath))) throw platform::RegistryError("no key");
        flat = reg.ReadBool("FlatButtons");
        hints = reg.ReadBool("ShowHints");
    } catch (const platform::RegistryError&) {
        flat = hints = true;
    }
    reg.CloseKey();
    setVisible(shown);
    const bool restored = RestoreButtons && LoadButtons(actions);
    SetButtonOptions(flat, hints);
    return restored;
}

bool TDockToolBar::LoadButtons(const std::vector<QAction*>& actions)
{
    if (!CoolBar_) return true;
    Actions_ = &actions;
    platform::Registry reg;
    std::vector<int> buttons;
    try {
        if (!reg.OpenKeyReadOnly(Key() + "\\Buttons")) return false;
        const int count = reg.ReadInteger("ButtonCount");
        for (int i = 1; i <= count; ++i) buttons.push_back(reg.ReadInteger("Button" + std::to_string(i)));
    } catch (const platform::RegistryError&) {
        return false;
    }
    for (int index : buttons) {
        if (index == -1)
            AddDivider();
        else if (index >= 0 && index < static_cast<int>(actions.size()))
            AddButton(actions[static_cast<std::size_t>(index)]);
        // Any other number names no command: that entry is skipped.
    }
    return true;
}

void TDockToolBar::Store()
{
    if (!CoolBar_) return;
    {
        platform::Registry reg;
        reg.OpenKey(Key(), true);
        reg.WriteInteger("Visible", isHidden() ? 0 : 1);
        reg.WriteBool("Active", Active);
        if (const int band = CoolBar_->BandIndex(this); band >= 0) {
            reg.WriteInteger("Band", band);
            reg.WriteBool("NewRow", CoolBar_->BandBreak(this));
        }
        reg.CloseKey();
    }
    if (RestoreButtons) SaveButtons();
}

void TDockToolBar::SaveButtons()
{
    if (!CoolBar_) return;
    platform::Registry reg;
    reg.OpenKey(Key() + "\\Buttons", true);
    const std::vector<int> buttons = ButtonIndices();
    // Every "Button" value beyond the new list goes, however many there were.
    const std::string prefix = "Button";
    for (const std::string& name : reg.GetValueNames()) {
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string number = name.substr(prefix.size());
        if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        if (number.size() > 9 || std::stoi(number) > static_cast<int>(buttons.size())) reg.DeleteValue(name);
    }
    reg.WriteInteger("ButtonCount", static_cast<int>(buttons.size()));
    for (std::size_t i = 0; i < buttons.size(); ++i) reg.WriteInteger(prefix + std::to_string(i + 1), buttons[i]);
    reg.CloseKey();
}

std::vector<int> TDockToolBar::ButtonIndices() const
{
    std::vector<int> buttons;
    for (QAction* action : actions()) buttons.push_back(IndexOf(action));
    return buttons;
}

int TDockToolBar::IndexOf(QAction* action) const
{
    if (Actions_) {
        const auto it = std::find(Actions_->begin(), Actions_->end(), action);
        if (it != Actions_->end()) return static_cast<int>(it - Actions_->begin());
        return -1;
    }
    return action->objectName().isEmpty() ? -1 : shell::ActionIndexByName(action->objectName().toStdString());
}

void TDockToolBar::Clear()
{
    const auto all = actions();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        removeAction(*it);
        // Dividers are the bar's own.
        if ((*it)->parent() == this) delete *it;
    }
}

void TDockToolBar::AddButton(QAction* action) { addAction(action); }

void TDockToolBar::AddDivider()
{
    auto* divider = new QFrame(this);
    divider->setObjectName(kDividerName);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    divider->setFixedWidth(kDividerWidth);
    addWidget(divider);
}

void TDockToolBar::SetButtonOptions(bool flat, bool hints)
{
    Flat_ = flat;
    Hints_ = hints;
    for (QAction* action : actions())
        if (auto* button = qobject_cast<QToolButton*>(widgetForAction(action))) button->setAutoRaise(flat);
}

void TDockToolBar::actionEvent(QActionEvent* event)
{
    QToolBar::actionEvent(event);
    if (event->type() != QEvent::ActionAdded) return;
    if (QWidget* widget = widgetForAction(event->action())) {
        widget->installEventFilter(this);
        if (auto* button = qobject_cast<QToolButton*>(widget)) button->setAutoRaise(Flat_);
    }
}

bool TDockToolBar::eventFilter(QObject* watched, QEvent* event)
{
    // Without hints a button keeps its tip to itself.
    if (event->type() == QEvent::ToolTip && !Hints_) return true;
    return QToolBar::eventFilter(watched, event);
}

// --- The bar area ------------------------------------------------------------------------

TDockCoolBar::~TDockCoolBar()
{
    for (TDockToolBar* bar : std::vector<TDockToolBar*>(Toolbars_)) bar->SetCoolBar(nullptr);
}

void TDockCoolBar::AddToolbar(TDockToolBar* bar)
{
    if (std::find(Toolbars_.begin(), Toolbars_.end(), bar) == Toolbars_.end()) Toolbars_.push_back(bar);
}

void TDockCoolBar::RemoveToolbar(TDockToolBar* bar)
{
    Toolbars_.erase(std::remove(Toolbars_.begin(), Toolbars_.end(), bar), Toolbars_.end());
}

void TDockCoolBar::SelectToolbar(int group, int groupIndex)
{
    for (TDockToolBar* bar : Toolbars_)
        if (bar->ToolbarGroup == group) bar->setVisible(bar->Active && bar->ToolbarGroupIndex == groupIndex);
}

void TDockCoolBar::InsertBand(TDockToolBar* bar, int index, bool newRow)
{
    const auto old = std::find(Bands_.begin(), Bands_.end(), bar);
    if (old != Bands_.end()) {
        Breaks_.erase(Breaks_.begin() + (old - Bands_.begin()));
        Bands_.erase(old);
    }
    const std::size_t at = index >= 0 && index < BandCount() ? static_cast<std::size_t>(index) : Bands_.size();
    Bands_.insert(Bands_.begin() + static_cast<std::ptrdiff_t>(at), bar);
    Breaks_.insert(Breaks_.begin() + static_cast<std::ptrdiff_t>(at), newRow);
    LayOutBands();
}

int TDockCoolBar::BandIndex(const TDockToolBar* bar) const
{
    const_cast<TDockCoolBar*>(this)->FollowDraggedBands();
    const auto it = std::find(Bands_.begin(), Bands_.end(), bar);
    return it == Bands_.end() ? -1 : static_cast<int>(it - Bands_.begin());
}

bool TDockCoolBar::BandBreak(const TDockToolBar* bar) const
{
    const auto it = std::find(Bands_.begin(), Bands_.end(), bar);
    if (it == Bands_.end()) return false;
    if (Window_ && Window_->toolBarArea(const_cast<TDockToolBar*>(bar)) == Qt::TopToolBarArea)
        return Window_->toolBarBreak(const_cast<TDockToolBar*>(bar)) || it == Bands_.begin();
    return Breaks_[static_cast<std::size_t>(it - Bands_.begin())];
}

void TDockCoolBar::FollowDraggedBands()
{
    if (!Window_) return;
    // Shown bands in their places on screen, row by row; hidden ones keep
    // their places.
    std::vector<std::size_t> places;
    std::vector<TDockToolBar*> shown;
    for (std::size_t i = 0; i < Bands_.size(); ++i) {
        if (Bands_[i]->isHidden()) continue;
        places.push_back(i);
        shown.push_back(Bands_[i]);
    }
    std::stable_sort(shown.begin(), shown.end(), [](const TDockToolBar* a, const TDockToolBar* b) {
        const QPoint pa = a->pos(), pb = b->pos();
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    for (std::size_t k = 0; k < places.size(); ++k) Bands_[places[k]] = shown[k];
}

void TDockCoolBar::LayOutBands()
{
    if (!Window_) return;
    for (TDockToolBar* bar : Bands_) {
        Window_->removeToolBarBreak(bar);
        Window_->removeToolBar(bar);
    }
    for (std::size_t i = 0; i < Bands_.size(); ++i) {
        const bool shown = !Bands_[i]->isHidden();
        if (Breaks_[i] && i > 0) Window_->addToolBarBreak(Qt::TopToolBarArea);
        Window_->addToolBar(Qt::TopToolBarArea, Bands_[i]);
        // Taking a bar out of the window hides it; it keeps what it was.
        Bands_[i]->setVisible(shown);
    }
}
