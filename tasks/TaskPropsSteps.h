#pragma once
// What the task properties dialogs share: their general edits and buttons,
// and the steps of OK in the order they run (the name, the description,
// the state). A refusal shows its message over the dialog and puts the
// focus on the refused edit; what an earlier step took stays taken.
#include "tasks/TaskNames.h"

#include <QString>

#include <string>

class QComboBox;
class QDialog;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace ProgEdit {
class TProgramEditModel;
}

// Where the edited task stands: its drawing's tasks (for the names taken),
// the active program (null when no program window is open) and the
// language that marks tasks in it.
struct TTaskPropsContext {
    const TTaskArray* tasks = nullptr;
    ProgEdit::TProgramEditModel* editor = nullptr;
    const TLangDefFile* lang = nullptr;
};

// The message (exclamation icon) over the dialog, then the focus to the edit.
void RefuseTaskProps(QWidget* dialog, const std::string& message, QWidget* focus);

// A changed name: refused (false) when TaskNameFault refuses it; taken,
// with the program's markers, when no other task has it; otherwise said to be
// taken by another task and the old name kept.
bool TakeTaskName(QWidget* dialog, TTask& task, const std::string& name, const TTaskPropsContext& context,
                  QWidget* nameEdit);

// False (refused) for a description that TaskDescriptionFault refuses.
bool TaskDescriptionAccepted(QWidget* dialog, const std::string& description, QWidget* descriptionEdit);

// The state chosen; a translated task leaving that state with a program open
// asks whether to remove its translation from the program.
void TakeTaskState(QWidget* dialog, TTask& task, int chosen, const TTaskPropsContext& context);

// The "<kind> Information" group of a dialog with its name, description and
// state edits in rows 0 to 2 of its grid; a kind adds rows of its own below
// them, then the buttons.
class TTaskPropsParts {
public:
    TTaskPropsParts(QDialog* dialog, const QString& kind);
    // A label of the group for the edit, "<kind> " + caption.
    QLabel* Label(const QString& caption, QWidget* buddy) const;
    // OK, Cancel and Help under a bevel, below the group.
    void AddButtons();
    // The task in the edits; the plain-button rule on the buttons.
    void Show(const TTask& task) const;

    QGroupBox* Group;
    QGridLayout* Grid;
    QLineEdit* NameEdit;
    QLineEdit* DescriptEdit;
    QComboBox* StateComboBox;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

private:
    QDialog* dialog_;
    QString kind_;
};
