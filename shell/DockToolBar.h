#pragma once
// The main window's tool bars and the bar area that holds them. A tool bar may
// belong to a group, of which at most one bar is shown at a time; Active says
// whether the user wants the bar at all.
#include <QToolBar>

#include <string>
#include <vector>

class QAction;
class TDockCoolBar;

class TDockToolBar : public QToolBar {
    Q_OBJECT
public:
    TDockToolBar(const QString& caption, QWidget* owner);

    bool RestoreButtons = true;
    int ToolbarGroup = -1;        // -1: in no group
    int ToolbarGroupIndex = 0;    // place within the group
    std::string ToolbarGroupName;
    bool Active = true;

    TDockCoolBar* CoolBar() const { return CoolBar_; }
    void SetCoolBar(TDockCoolBar* coolBar);

    // Takes the bar's stored layout and buttons; false when there are none,
    // so that the caller builds the default buttons.
    bool Restore(const std::vector<QAction*>& actions);
    // Stores the bar's layout and buttons.
    void Store();

private:
    TDockCoolBar* CoolBar_ = nullptr;
};

class TDockCoolBar {
public:
    std::string AppRegistryPath;   // key under which each bar keeps its record
    std::string SysRegistryPath;   // key of the button options

    const std::vector<TDockToolBar*>& Toolbars() const { return Toolbars_; }
    void AddToolbar(TDockToolBar* bar);
    void RemoveToolbar(TDockToolBar* bar);
    // Shows, of the bars of the group, the active one with that group index
    // and hides the others.
    void SelectToolbar(int group, int groupIndex);

private:
    std::vector<TDockToolBar*> Toolbars_;
};
