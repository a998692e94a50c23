#pragma once
// The main window's tool bars and the bar area that holds them. A tool bar may
// belong to a group, of which at most one bar is shown at a time; Active says
// whether the user wants the bar at all. Each bar keeps its layout (shown,
// wanted, band, new row) and its buttons in the registry under
// "<AppRegistryPath>\Toolbars\<caption>"; a button is stored as the index of
// its command in the fixed command table, -1 for a divider.
//
// The bar area is the main window's top tool bar area: a band is a bar's
// place in it, in order; a new row is a tool bar break before the bar.
#include <QToolBar>

#include <string>
#include <vector>

class QAction;
class QMainWindow;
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

    // Takes the bar's stored layout (defaults: shown, wanted, band 0, new
    // row), places it on a band of its bar area and restores its buttons.
    // False when no button list could be read, so that the caller builds
    // the default buttons.
    bool Restore(const std::vector<QAction*>& actions);
    // Stores the bar's layout and buttons.
    void Store();
    void SaveButtons();
    bool LoadButtons(const std::vector<QAction*>& actions);
    // Takes every button off the bar.
    void Clear();
    // A command's button (a check button for a checkable command), and a
    // divider 8 pixels wide.
    void AddButton(QAction* action);
    void AddDivider();
    // Flat (raised only under the pointer) buttons; hints on the buttons.
    void SetButtonOptions(bool flat, bool hints);
    // Per button, its command's index in the command table, -1 a divider.
    std::vector<int> ButtonIndices() const;

protected:
    void actionEvent(QActionEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string Key() const;
    int IndexOf(QAction* action) const;

    TDockCoolBar* CoolBar_ = nullptr;
    const std::vector<QAction*>* Actions_ = nullptr;
    bool Flat_ = true;
    bool Hints_ = true;
};

class TDockCoolBar {
public:
    // window: the main window whose top area holds the bars; may be null.
    explicit TDockCoolBar(QMainWindow* window = nullptr) : Window_(window) {}
    ~TDockCoolBar();
    TDockCoolBar(const TDockCoolBar&) = delete;
    TDockCoolBar& operator=(const TDockCoolBar&) = delete;

    std::string AppRegistryPath;   // key under which each bar keeps its record
    std::string SysRegistryPath;   // key of the button options

    const std::vector<TDockToolBar*>& Toolbars() const { return Toolbars_; }
    void AddToolbar(TDockToolBar* bar);
    void RemoveToolbar(TDockToolBar* bar);
    // Shows, of the bars of the group, the active one with that group index
    // and hides the others.
    void SelectToolbar(int group, int groupIndex);

    // Bands: a new band at index (appended when index is not below the band
    // count) holding the bar, starting a row when newRow.
    void InsertBand(TDockToolBar* bar, int index, bool newRow);
    // The bar's band, -1 when it has none; and whether the band starts a row.
    int BandIndex(const TDockToolBar* bar) const;
    bool BandBreak(const TDockToolBar* bar) const;
    int BandCount() const { return static_cast<int>(Bands_.size()); }

private:
    // Takes the order the user dragged the shown bands into.
    void FollowDraggedBands();
    void LayOutBands();

    QMainWindow* Window_;
    std::vector<TDockToolBar*> Toolbars_;
    std::vector<TDockToolBar*> Bands_;
    std::vector<bool> Breaks_;
};
