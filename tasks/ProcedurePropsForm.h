#pragma once
// "Procedure Properties": name, description, state, tool and cutting
// conditions of a procedure, and the machining pattern it follows with the
// values of that pattern. The patterns are the macro-program library's
// records that name a procedure number; a record's description lists the
// pattern's values (one line each: letter, three characters, help). While
// open the dialog filters and follows the library's tables; OK writes every
// value back and rebuilds the path.
#include "tasks/TaskProgramHost.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TCuttingWizardRunner;
class TLangDefFile;
class TTask;
namespace machdata {
class DBGrid;
class Table;
}
namespace ProgEdit {
class TProgramEditModel;
}
namespace platform {
class TParamsGrid;
}
namespace Plenwork {
class TProcedure;
}

// What the dialog asks of the window it edits for; the drawing's program as
// TTaskProgramHost says.
class TProcedurePropsHost : public TTaskProgramHost {
public:
    virtual const TLangDefFile* LangDef() = 0;
    // The task's name, description or state changed: its row shows it.
    virtual void TaskChanged(TTask& task) = 0;
    // The cutting wizard behind the "&Wizard..." button; null without one.
    virtual TCuttingWizardRunner* CuttingWizard() { return nullptr; }
    // Hides the macro-program wizard when it is shown: it works on the
    // library's tables, which the dialog filters and follows.
    virtual void HideMacroWizard() {}

protected:
    ~TProcedurePropsHost() = default;
};

class TProcedurePropsForm : public QDialog {
    Q_OBJECT
public:
    TProcedurePropsForm(QWidget* owner, Plenwork::TProcedure& procedure, TProcedurePropsHost* host);
    ~TProcedurePropsForm() override;

    // Edits the procedure until its values build or the user cancels: 0
    // cancelled, 1 confirmed, 2 confirmed with the pattern box shown and
    // ticked.
    static int Edit(Plenwork::TProcedure& procedure, TProcedurePropsHost* host, QWidget* owner);

    // Whether the last OK built the path.
    bool Built() const { return built_; }
    // Whether the pattern box is shown and ticked.
    bool PatternWanted() const;
    // After a refused build: the parameters page, with the value cell of
    // row current (the first row when there is no such row).
    void ShowRefusedValue(int row);

    QTabWidget* PageControl;
    QLineEdit* ProcedureNameEdit;
    QLineEdit* ProcedureDescriptEdit;
    QComboBox* ProcedureStateComboBox;
    QCheckBox* DefaultToolCheckBox;
    QLabel* DefaultToolLabel;
    QComboBox* DefaultToolComboBox;
    QToolButton* ToolsDBButton;
    QLineEdit* DefaultFeedEdit;
    QLineEdit* DefaultSpindleEdit;
    QPushButton* CuttingWizardButton;
    machdata::DBGrid* GroupsDBGrid;
    machdata::DBGrid* MacrosDBGrid;
    QToolButton* HelpButton;
    QLabel* PreviewDBImage;
    QPlainTextEdit* HelpDBMemo;
    QLabel* ParamHelpLabel;
    // The letter in a fixed column, the value in an editor that shows
    // whenever the grid has the focus.
    platform::TParamsGrid* ProcedureParamsGrid;
    QCheckBox* UsePatternCheckBox;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    // One help text per parameter row.
    QStringList ParamHelpTexts;

public slots:
    void OkBtnClick();
    void HelpBtnClick();
    void HelpButtonClick();
    // The cutting wizard, modally: what it inserts becomes the default feed
    // rate and spindle speed shown.
    void CuttingWizardButtonClick();
    void ToolsDBButtonClick();
    void DefaultToolCheckBoxClick();
    void DefaultToolComboBoxChange();
    void DefaultFeedEditExit();
    void DefaultSpindleEditExit();
    void ProcedureParamsGridClick();
    void ProcedureParamsGridExit();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void FormCreate();
    void FormShow();
    void FormClose();
    void SelectProcedureSource();
    void FillParamsGrid();
    void FitToTexts();
    int FillToolList(int toolNumber);
    // The table whose current record is the selected pattern.
    machdata::Table& ProcedureTable() const;
    // The selected pattern's procedure number, -1 without one.
    int SelectedProcedureId() const;
    // The row of the selected pattern's diameter or feed (which 0 or 1);
    // -1 when it has none.
    int KeyRow(int which) const;
    // Offers value for the key row: set without a question when the cell is
    // empty or holds it already, else after the question.
    void ProposeKeyValue(int which, double value, const QString& text, const std::string& question);
    // The current tool's diameter in the tools database, in the unit of
    // the procedure's drawing.
    double ToolDiameter() const;
    // An empty diameter row takes the chosen tool's diameter, an empty feed
    // row the feed shown (above 0), without a question.
    void ProposeEmptyKeyValues();
    // A refusal on a page: the page shown, the message, the focus back.
    void Refuse(QWidget* page, QWidget* focus, const std::string& message);
    // The number in a field that may be empty (empty: 0); false after
    // refusing it.
    bool ReadNumber(QLineEdit* edit, bool positive, double& value);

    Plenwork::TProcedure& procedure_;
    TProcedurePropsHost* host_;
    bool built_ = false;
    bool closed_ = false;
    // The tables' after-scroll handlers from before the dialog.
    std::function<void(machdata::Table&)> savedGroupsScroll_, savedMacrosScroll_, savedGroupMacrosScroll_;
    bool hooked_ = false;
    QWidget* generalPage_ = nullptr;
    QWidget* paramsPage_ = nullptr;
};
