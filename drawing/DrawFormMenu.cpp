// The view's pop-up menu: the main window's own commands (captions,
// shortcuts, enabled and checked states come with them) and the
// view-direction items of the drawing window.
#include "drawing/DrawForm.h"

#include "drawing/DrawingShell.h"

#include <QAction>
#include <QMenu>

namespace {

// One view-direction item: the action's object name, its caption with the mnemonic, and the view
// type it sets.
struct TViewDirectionItem {
    const char* name;
    const char* caption;
    TViewType type;
};

// In menu order. The seven mnemonics (T, B, L, H, O, A, I) differ, so each key picks one item;
// keep them distinct when adding a direction.
constexpr TViewDirectionItem kViewDirections[] = {
    {"Top1", "&Top View", vtTop},         {"Bottom1", "&Bottom View", vtBottom},
    {"Left1", "&Left View", vtLeft},      {"Right1", "Rig&ht View", vtRight},
    {"Front1", "Fr&ont View", vtFront},   {"Back1", "B&ack View", vtBack},
    {"Isometric1", "&Isometric View", vtIsometric},
};

} // namespace

// Appends to PopupMenu without clearing it, so a second call would add every item twice.
void TDrawForm::BuildPopupMenu()
{
    PopupMenu->setObjectName("PopupMenu");
    // Each command item is the main window's action of the same command.
    auto command = [this](QMenu* menu, const char* name) {
        // The menu shows the shell's own QAction and does not own it. With no shell, or a name it
        // does not know, the item is left out, while separators and submenus are still added; the
        // View submenu then holds just the directions.
        if (QAction* action = Shell_ ? Shell_->CommandAction(name) : nullptr) menu->addAction(action);
    };
    command(PopupMenu, "NewContourAction");
    command(PopupMenu, "FinishContourAction");
    command(PopupMenu, "CancelContourAction");
    PopupMenu->addSeparator();
    command(PopupMenu, "SelectNextAction");
    command(PopupMenu, "SelectAllContourAction");
    command(PopupMenu, "UnselectPrevAction");
    PopupMenu->addSeparator();
    command(PopupMenu, "DrawingLimitsAction");
    command(PopupMenu, "WorkParamsAction");
    PopupMenu->addSeparator();
    command(PopupMenu, "ViewProgramAction");
    PopupMenu->addSeparator();

    QMenu* view = PopupMenu->addMenu("&View");
    command(view, "DisplaySettingsAction");
    view->addSeparator();
    command(view, "DrawingViewRotateAction");
    command(view, "DrawingViewShiftAction");
    command(view, "DrawingViewScaleAction");
    command(view, "ZoomWindowAction");
    command(view, "ZoomAllAction");
    view->addSeparator();
    for (const TViewDirectionItem& item : kViewDirections) {
        QAction* action = view->addAction(item.caption);
        // These actions belong to the submenu, unlike the shared commands, and can be found by
        // this name.
        action->setObjectName(item.name);
        const TViewType type = item.type;
        // Captures a copy of the type, as the handler runs long after the loop. SetViewDirection
        // turns the current viewport, or viewport 0 if there is none.
        connect(action, &QAction::triggered, this, [this, type] { SetViewDirection(type); });
    }

    QMenu* presentation = PopupMenu->addMenu("&Presentation");
    command(presentation, "SingleViewAction");
    command(presentation, "TwoViewsAction");
    command(presentation, "FourViewsAction");
    presentation->addSeparator();
    command(presentation, "ExpandViewportAction");

    QMenu* show = PopupMenu->addMenu("&Show");
    command(show, "ShowAxesAction");
    command(show, "ShowLegendAction");
    command(show, "ShowGridAction");
}
