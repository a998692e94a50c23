#pragma once
// "Macro-Program Wizard": builds the line that calls a macro-program of the
// library and inserts it into the active program, optionally followed by the
// macro-program's source. The user picks a group and a macro-program, reads
// its picture and description, and types the parameter values; the call is
// written in the current language definition's dialect.
//
// Made once at start-up, after the data modules, and kept for the whole run;
// the main window's command shows and hides it. While shown it owns the
// library tables' after-scroll events; every hide and its destruction give
// them back. It stays on top, so it keeps clear of the active program window
// (whose text the user works on) where the screen has room.
#include "machdata/db/Table.h"
#include "wizards/WizardHost.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QFrame;
class QPushButton;
class QToolButton;
class TMacrosDataModule;

namespace machdata {
class DBGrid;
class DBImage;
class DBMemo;
}
namespace platform {
class TParamsGrid;
}
namespace wizards {
class TProgramClearance;
}

class TMacroWizardForm : public QDialog {
    Q_OBJECT
public:
    TMacroWizardForm(TWizardHost& host, TMacrosDataModule& library, QWidget* owner = nullptr);
    ~TMacroWizardForm() override;

    machdata::DBGrid* GroupsDBGrid;
    machdata::DBGrid* MacrosDBGrid;
    QToolButton* HelpButton;
    machdata::DBImage* PreviewDBImage;
    machdata::DBMemo* HelpDBMemo;
    platform::TParamsGrid* MacroParamsGrid;
    QFrame* HelpPanel;
    QLabel* ParamHelpLabel;
    QToolButton* PinButton;
    QCheckBox* ModalCheckBox;
    QCheckBox* InsertMacroTextCheckBox;
    QPushButton* InsertBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    std::vector<std::string> ParamHints;

    // The number of the macro-program now chosen; -1 when there is none.
    int CurrentMacroNumber() const;
    // The call line for the chosen macro-program and the values typed; empty
    // when no macro-program is chosen or there is no language definition.
    std::string MacroCallText() const;
    // True while the window holds the library tables' after-scroll events.
    bool HoldsTableEvents() const { return holding_; }

public slots:
    // Another program window became active: a shown wizard that covers it
    // steps aside. Over the program it was last placed clear of, it stays
    // where the user moved it.
    void ActiveProgramChanged();
    void FormCreate();
    void FormShow();
    void InsertBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();
    void HelpButtonClick();
    void MacroParamsGridClick();
    void MacroParamsGridExit();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void BuildUi();
    void SelectMacroSource();
    void FillParams();
    void GroupChanged();
    void MacroChanged();
    machdata::Table* MacroSourceTable() const;
    void TakeTableEvents();
    void GiveTableEventsBack();
    // The main window's command: hides the window and unchecks the command.
    void ToggleOff();
    void WriteSettings();

    TWizardHost& host_;
    TMacrosDataModule& library_;
    machdata::TableEvent SavedGroupsAfterScroll;
    machdata::TableEvent SavedMacrosAfterScroll;
    machdata::TableEvent SavedGroupMacrosAfterScroll;
    bool holding_ = false;
    // Where it was left (150, 150 the first time) may lie over the program
    // the call goes into, hiding its text while the wizard is open.
    wizards::TProgramClearance* clearance_;
};

// The one window, made at start-up.
extern TMacroWizardForm* MacroWizardForm;
