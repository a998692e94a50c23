#pragma once
// What the task properties dialogs share: their general edits and buttons,
// and the steps of OK: first every check, each refusal showing its message
// over the dialog and putting the focus on the refused edit; only when all
// pass are the name, the state and the rest taken, in that order. So a
// refused OK, and a Cancel after it, leave the task and the program as they
// were.
#include "tasks/TaskNames.h"
#include "tasks/TaskProgramHost.h"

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
// Where the edited task stands: its drawing's tasks (for the names taken),
// the drawing's program (null for a new task, which has no text there) and
// the language that marks tasks in it.
struct TTaskPropsContext {
    const TTaskArray* tasks = nullptr;
    TTaskProgramHost* program = nullptr;
    const TLangDefFile* lang = nullptr;
};

// The message (exclamation icon) over the dialog, then the focus to the edit.
void RefuseTaskProps(QWidget* dialog, const std::string& message, QWidget* focus);

// False (refused) for a changed name that TaskNameFault refuses.
bool TaskNameAccepted(QWidget* dialog, const TTask& task, const std::string& name, const TTaskPropsContext& context,
                      QWidget* nameEdit);

// A changed name, accepted before: taken, with the markers of the task's
// text in the program, when no other task has it; otherwise said to be
// taken by another task, and the old name kept.
void TakeTaskName(QWidget* dialog, TTask& task, const std::string& name, const TTaskPropsContext& context);

// False (refused) for a description that TaskDescriptionFault refuses.
bool TaskDescriptionAccepted(QWidget* dialog, const std::string& description, QWidget* descriptionEdit);

// The state chosen; a translated task leaving that state while the program's
// window is open asks whether to remove its translation from the program.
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
