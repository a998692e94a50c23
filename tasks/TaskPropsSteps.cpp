/*
 * Builds the widgets that the task properties dialogs share, then checks and stores what the user
 * entered. A dialog constructs TTaskPropsParts, adds its own rows, and calls AddButtons before
 * Show, because the button pointers are null until then. The Accepted functions leave the task
 * alone and answer with a bool, while the Take functions write to it and reach the program through
 * the context's host.
 */
#include "tasks/TaskPropsSteps.h"

#include "platform/BitmapButtons.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/Task.h"
#include "tasks/TaskText.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TTaskPropsParts::TTaskPropsParts(QDialog* dialog, const QString& kind) : dialog_(dialog), kind_(kind)
{
    NameEdit = new QLineEdit(dialog);
    DescriptEdit = new QLineEdit(dialog);
    StateComboBox = new QComboBox(dialog);
    // The order of the items must match the numeric task states, because Show uses task.state as
    // the index and TakeTaskState casts the chosen number back.
    StateComboBox->addItems({"Not Marked", "Marked for Translation", "Translated to Program"});
    Group = new QGroupBox(kind + " Information", dialog);
    Grid = new QGridLayout(Group);
    Grid->addWidget(Label("&name:", NameEdit), 0, 0);
    Grid->addWidget(NameEdit, 0, 1);
    Grid->addWidget(Label("&description:", DescriptEdit), 1, 0);
    Grid->addWidget(DescriptEdit, 1, 1);
    Grid->addWidget(Label("&state:", StateComboBox), 2, 0);
    Grid->addWidget(StateComboBox, 2, 1);
}

QLabel* TTaskPropsParts::Label(const QString& caption, QWidget* buddy) const
{
    // Group must already exist here, as the constructor ensures. The "&" in a caption makes the
    // next letter a shortcut that moves the focus to the buddy.
    auto* label = new QLabel(kind_ + " " + caption, Group);
    label->setBuddy(buddy);
    return label;
}

void TTaskPropsParts::AddButtons()
{
    // Made after the kind's own edits, so that Tab reaches them first.
    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", dialog_);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", dialog_);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", dialog_);
    auto* bevel = new QFrame(dialog_);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(dialog_);
    layout->addWidget(Group);
    layout->addWidget(bevel);
    layout->addLayout(platform::NewButtonRow({OkBtn, CancelBtn, HelpBtn}));
}

void TTaskPropsParts::Show(const TTask& task) const
{
    NameEdit->setText(QString::fromStdString(task.name));
    DescriptEdit->setText(QString::fromStdString(task.description));
    StateComboBox->setCurrentIndex(task.state);
    platform::ApplyPlainButtonRule({OkBtn, CancelBtn, HelpBtn});
}

void RefuseTaskProps(QWidget* dialog, const std::string& message, QWidget* focus)
{
    platform::ShowMessage(message, platform::AppTitle(), platform::MB_OK | platform::MB_ICONEXCLAMATION, dialog);
    focus->setFocus();
}

bool TaskNameAccepted(QWidget* dialog, const TTask& task, const std::string& name, const TTaskPropsContext& context,
                      QWidget* nameEdit)
{
    // An unchanged name passes unchecked, so a task already holding a name that would now be
    // refused can still have its other properties edited.
    if (name == task.name) return true;
    // A name that would break the task's markers stays out, as '&' does.
    const std::string fault = TaskNameFault(name, context.lang);
    if (fault.empty()) return true;
    RefuseTaskProps(dialog, fault, nameEdit);
    return false;
}

void TakeTaskName(QWidget* dialog, TTask& task, const std::string& name, const TTaskPropsContext& context)
{
    if (name == task.name) return;
    // The task still has its old name here, so a match is another task. Without a task list the
    // name is taken untested.
    if (!context.tasks || FindTask(*context.tasks, name) == -1) {
        // The program comes first: once task.name is assigned, the old name its markers are found
        // by would be lost.
        if (context.program) context.program->RenameTaskText(task.name, name);
        task.name = name;
    } else {
        platform::ShowMessage(platform::Format(platform::LoadStr(239).c_str(), name.c_str()), platform::AppTitle(),
                              platform::MB_OK | platform::MB_ICONEXCLAMATION, dialog);
    }
}

bool TaskDescriptionAccepted(QWidget* dialog, const std::string& description, QWidget* descriptionEdit)
{
    // Unlike the name, the description is checked even when it has not changed.
    const std::string fault = TaskDescriptionFault(description);
    if (fault.empty()) return true;
    RefuseTaskProps(dialog, fault, descriptionEdit);
    return false;
}

void TakeTaskState(QWidget* dialog, TTask& task, int chosen, const TTaskPropsContext& context)
{
    // A missing host and a closed program window both give null, and the state then changes
    // without a question.
    ProgEdit::TProgramEditModel* editor = context.program ? context.program->ProgramEditor() : nullptr;
    // The question comes last in the condition, so it appears only when there is an open program
    // to remove from. Answering No keeps the text, but the state still changes below.
    if (task.state == TTask::StateTranslated && chosen != TTask::StateTranslated && editor &&
        platform::ShowMessage(platform::LoadStr(258), platform::AppTitle(), platform::MB_YESNO | platform::MB_ICONQUESTION,
                              dialog) == platform::IDYES)
        RemoveTaskText(*editor, TaskTextNames(task, context.tasks));
    // Assigned after the removal, because TaskTextNames reads the state: for a task with no
    // writtenName it returns no names once the state is not translated, and the text would stay.
    task.state = static_cast<int8_t>(chosen);
}
