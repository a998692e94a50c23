/*
 * Edits one mesh task in a modal dialog that EditMeshTask builds on the stack and runs. The
 * controls come from parts_, and the form's public pointers are only second names for them.
 * Showing the form hands the task to parts_, and OK checks the fields before the task is written.
 * The form holds the task by reference, so the task must outlive it.
 */
#include "tasks/MeshPropsForm.h"

#include "platform/Help.h"
#include "platform/Paths.h"
#include "platform/ScreenCentre.h"
#include "tasks/MeshTask.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TMeshPropsForm::TMeshPropsForm(QWidget* owner, TMeshTask& task, TTaskPropsContext context)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      task_(task),
      context_(context),
      parts_(this, "Mesh")
{
    setObjectName("MeshPropsForm");
    setWindowTitle("Mesh Properties");
    parts_.AddButtons();
    // These must be set before the connects and setFocus below, which use them.
    NameEdit = parts_.NameEdit;
    DescriptEdit = parts_.DescriptEdit;
    StateComboBox = parts_.StateComboBox;
    OkBtn = parts_.OkBtn;
    CancelBtn = parts_.CancelBtn;
    HelpBtn = parts_.HelpBtn;

    connect(OkBtn, &QPushButton::clicked, this, &TMeshPropsForm::OkBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TMeshPropsForm::HelpBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    resize(400, 190);
    NameEdit->setFocus();
}

void TMeshPropsForm::FormShow() { parts_.Show(task_); }

void TMeshPropsForm::OkBtnClick()
{
    const std::string name = NameEdit->text().toStdString();
    // Both checks stand before the first write, so a refused description leaves the name unchanged
    // too.
    if (!TaskNameAccepted(this, task_, name, context_, NameEdit)) return;
    const std::string description = DescriptEdit->text().toStdString();
    if (!TaskDescriptionAccepted(this, description, DescriptEdit)) return;
    TakeTaskName(this, task_, name, context_);
    TakeTaskState(this, task_, StateComboBox->currentIndex(), context_);
    task_.description = description;
    // Last, so that EditMeshTask returns true only once the task has been written.
    accept();
}

void TMeshPropsForm::HelpBtnClick()
{
    platform::ShowHelpTopic(platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", "TransMeshProps.htm"));
}

void TMeshPropsForm::showEvent(QShowEvent* event)
{
    FormShow();
    platform::CentreOnScreen(this);
    QDialog::showEvent(event);
    NameEdit->setFocus();
}

bool EditMeshTask(QWidget* owner, TMeshTask& task, TTaskPropsContext context)
{
    TMeshPropsForm form(owner, task, context);
    return form.exec() == QDialog::Accepted;
}
