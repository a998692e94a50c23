#include "shell/DockToolBar.h"

#include <algorithm>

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

// Nothing is stored yet: every bar starts from its default buttons.
bool TDockToolBar::Restore(const std::vector<QAction*>&) { return CoolBar_ == nullptr; }

void TDockToolBar::Store() {}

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
