#pragma once
// "Pocket Properties": name, description, state, tool, machining values and
// cutting conditions of one pocket, and which of the drawing's contours are
// its boundary and its islands. The dialog works on copies of every task of
// the drawing: contours moved into the pocket leave the available ones and
// come back when they are removed from it. OK checks everything first and
// then replaces the drawing's tasks by fresh copies of the working ones;
// Cancel leaves the drawing as it was.
#include "tasks/TaskNames.h"
#include "tasks/TaskProgramHost.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TContour;
class TCuttingWizardRunner;
class TLangDefFile;
class TPocket;
class TTask;
namespace ProgEdit {
class TProgramEditModel;
}

// What the dialog asks of the window it edits for; the drawing's program as
// TTaskProgramHost says.
class TPocketPropsHost : public TTaskProgramHost {
public:
    virtual const TLangDefFile* LangDef() = 0;
    // The drawing shows what changed in its shown tasks.
    virtual void Redraw() = 0;
    // The drawing's tasks were replaced: the task list shows them, the row
    // at index selected.
    virtual void TasksReplaced(int index) = 0;
    // The cutting wizard behind the "W&izard..." button; null without one.
    virtual TCuttingWizardRunner* CuttingWizard() { return nullptr; }

protected:
    ~TPocketPropsHost() = default;
};

class TPocketPropsForm : public QDialog {
    Q_OBJECT
public:
    // The pocket must belong to a drawing (its drawing's tasks hold it).
    TPocketPropsForm(QWidget* owner, TPocket& pocket, TPocketPropsHost* host);
    ~TPocketPropsForm() override;

    // Runs the dialog modally; true when it closed with OK. After OK the
    // pocket is gone: the drawing's shown pocket is its successor.
    static bool Edit(TPocket& pocket, TPocketPropsHost* host, QWidget* owner);

    // The position of the first task of that name (exact), -1 when none.
    static int FindWorkingTask(const TTaskArray& tasks, const std::string& name);
    // Fills the tool list from the tools database; the position of the tool
    // (0 when it is not there).
    int FillToolList(int toolNumber);

    // The copy of the pocket that the controls edit, and the copies of the
    // drawing's tasks (a kind without a copy stays null and is kept).
    TPocket& WorkingPocket() const { return *workingPocket_; }
    const TTaskArray& WorkingTasks() const { return working_; }
    // The help topic of the page shown.
    std::string HelpTopic() const;

    QTabWidget* PageControl;
    QWidget* GeneralTabSheet;
    QWidget* ContentsTabSheet;
    // General
    QLineEdit* PocketNameEdit;
    QLineEdit* PocketDescriptEdit;
    QComboBox* PocketStateComboBox;
    QLineEdit* ToolDiameterEdit;
    QComboBox* ToolNumComboBox;
    QToolButton* ToolsDBButton;
    QLineEdit* CutWidthEdit;
    QLineEdit* CutFeedEdit;
    QLineEdit* SpindleSpeedEdit;
    QPushButton* CuttingWizardButton;
    QLineEdit* ZAxisFeedEdit;
    QLineEdit* FinishAllowanceEdit;
    QLineEdit* SafetyLevelEdit;
    QLineEdit* PocketDepthEdit;
    QLineEdit* PocketTopEdit;
    QLineEdit* BottomFinishingEdit;
    QLineEdit* DepthPerPassEdit;
    QLabel* CuttingDirectionLabel;
    QRadioButton* UniDirectRadioButton;
    QRadioButton* BiDirectRadioButton;
    QCheckBox* LoweringCheckBox;
    // Contents
    QTreeWidget* ContourListView;
    QTreeWidget* ExternalListView;
    QTreeWidget* InternalListView;
    QPushButton* CopyExternalButton;
    QPushButton* MoveExternalButton;
    QPushButton* CopyInternalButton;
    QPushButton* MoveInternalButton;
    QToolButton* ExternalDeleteButton;
    QToolButton* ExternalPropsButton;
    QToolButton* InternalPropsButton;
    QToolButton* InternalDeleteButton;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

public slots:
    void ListViewSelectItem(QTreeWidget* list);
    void CopyInternalButtonClick();
    void MoveInternalButtonClick();
    void InternalDeleteButtonClick();
    void CopyExternalButtonClick();
    void MoveExternalButtonClick();
    void ExternalDeleteButtonClick();
    void OkBtnClick();
    void ExternalPropsButtonClick();
    void InternalPropsButtonClick();
    void UniDirectRadioButtonClick();
    void BiDirectRadioButtonClick();
    void HelpBtnClick();
    // The cutting wizard, modally: what it inserts becomes the cutting feed
    // rate and spindle speed shown.
    void CuttingWizardButtonClick();
    void CutFeedEditExit();
    void SpindleSpeedEditExit();
    void ToolsDBButtonClick();
    void ToolNumComboBoxChange();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class ContourEditor;
    struct Values;

    void BuildGeneralPage();
    void BuildContentsPage();
    void FillGeneralPage();
    void AskForMissingTool();
    void FormCreate();
    // A row standing for the contour.
    QTreeWidgetItem* AddRow(QTreeWidget* list, TContour& contour);
    static TContour* RowContour(const QTreeWidgetItem* item);
    static QTreeWidgetItem* SelectedRow(const QTreeWidget* list);
    // A copy of the contour for the pocket (state 0, a pocket member), or
    // one returned to the available contours.
    std::unique_ptr<TContour> ContourCopy(const TContour& source, bool member) const;
    // The working contour of the available row, null when there is none.
    TContour* AvailableWorkingContour(QTreeWidgetItem*& row);
    // The contour comes back to the available ones, unless a working task
    // of its name is there.
    void ReturnContour(const TContour& contour);
    // The available row and its working task go (after a move).
    void DropAvailable(QTreeWidgetItem* row, const TContour& working);
    bool CopyToIslands(bool move);
    bool CopyToBoundary(bool move);
    void EditContourRow(QTreeWidget* list, TContour* contour);
    // The tool diameter from the tools database's current record, after
    // the question when it differs from the edit's.
    void ProposeDiameter();
    // Reads and checks every value; false after refusing one.
    bool ReadValues(Values& values);
    // A refusal on the General page: the message, the focus to the edit.
    void Refuse(QWidget* focus, const std::string& message);
    // The number in the edit (empty: 0 where allowed); false after refusing.
    bool ReadReal(QLineEdit* edit, double& value, bool emptyIsZero = false);
    bool LeaveNumberEdit(QLineEdit* edit, bool positive);
    void Commit();

    TPocket& edited_;
    TPocketPropsHost* host_;
    TTaskArray working_;
    // The drawing's task each working task stands for; null for a contour
    // returned from the pocket.
    std::vector<TTask*> originals_;
    TPocket* workingPocket_ = nullptr;
    std::unique_ptr<ContourEditor> contourEditor_;
    bool leaving_ = false;  // a leaving edit is being checked
};
