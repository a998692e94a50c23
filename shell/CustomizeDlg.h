#pragma once
// "Customize Environment": which tool bars are shown, the buttons of each
// tool bar and their order, flat buttons and hints, picture buttons in
// dialogs, each command's shortcut, and the automatic-update choice (only
// stored). The dialog edits copies; OK applies them to the tool bars and
// commands and writes the four options under the bar area's settings key.
// Keyboard "Default" gives the commands their default shortcuts at once.
#include <QDialog>

#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QKeySequenceEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TDockCoolBar;

class TCustomizeForm : public QDialog {
    Q_OBJECT
public:
    TCustomizeForm(QWidget* owner, const std::vector<QAction*>& actions, TDockCoolBar& coolBar,
                   std::vector<std::vector<int>> defaultButtons, std::function<void()> defaultShortcuts);

    // The working button list of a tool bar (command indices, -1 a divider).
    const std::vector<int>& ToolbarButtons(int toolbar) const { return ToolbarButtons_[std::size_t(toolbar)]; }
    bool ToolbarChanged(int toolbar) const { return ToolbarChanged_[std::size_t(toolbar)]; }

    QTabWidget* PageControl;
    QListWidget* ToolbarListBox;
    QCheckBox* FlatButtonsCheckBox;
    QCheckBox* ShowHintsCheckBox;
    QCheckBox* BitBtnCheckBox;
    QTreeWidget* AvailableCommandListView;
    QComboBox* ToolbarsComboBox;
    QTreeWidget* ToolbarCommandsListView;
    QPushButton *AddButton, *RemoveButton, *UpButton, *DownButton, *SeparatorBtn, *DefaultBtn;
    QTreeWidget* ActionListView;
    QKeySequenceEdit* HotKey;
    QPushButton* DefaultKeyboardBtn;
    QCheckBox* AutoUpdateCheckBox;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

public slots:
    void FormCreate();
    void OkBtnClick();
    void AddButtonClick();
    void RemoveButtonClick();
    void SeparatorBtnClick();
    void UpButtonClick();
    void DownButtonClick();
    void DefaultBtnClick();
    void ToolbarsComboBoxChange();
    void ActionListViewChange();
    void HotKeyExit();
    void DefaultKeyboardBtnClick();
    void AvailableCommandListViewColumnClick(int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CreateToolbarsPage();
    QWidget* CreateCommandsPage();
    QWidget* CreateKeyboardPage();
    QWidget* CreateUpdatesPage();
    void FillActionList();
    // Marks the current tool bar changed; -1 when no tool bar is chosen.
    int EditCurrentToolbar();
    int SelectedToolbarRow() const;
    void SortAvailableCommands();

    const std::vector<QAction*>& Actions_;
    TDockCoolBar& CoolBar_;
    std::vector<std::vector<int>> DefaultButtons_;
    std::function<void()> DefaultShortcuts_;
    std::vector<std::vector<int>> ToolbarButtons_;
    std::vector<bool> ToolbarChanged_;
    int CurrentToolbar_ = 0;
    bool SortByCaption_ = false;
};

// A command's caption as the dialog lists it: without "&" and "...".
QString CustomizeCaption(const QAction* action);
