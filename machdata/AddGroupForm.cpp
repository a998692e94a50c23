/*
 * Runs the dialog that adds one group record. The constructor binds the edit box to the groups
 * table's "Name" field and puts the table into insert state, so typing goes into the new record.
 * OK posts that record and closes only on success, while every way of rejecting passes through the
 * overridden reject(), which cancels it. The destructor does the same if the dialog goes without
 * an answer.
 */
#include "machdata/AddGroupForm.h"

#include "machdata/MacrosDataModule.h"
#include "machdata/dbctrls/DBEdit.h"
#include "machdata/dbctrls/RecordActions.h"
#include "platform/BitmapButtons.h"
#include "platform/Help.h"
#include "platform/Paths.h"
#include "platform/ScreenCentre.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAddGroupForm::TAddGroupForm(QWidget* owner, TMacrosDataModule& data)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      data_(data)
{
    setWindowTitle("Add Macro Group");
    GroupNameDBEdit = new machdata::DBEdit(this);
    GroupNameDBEdit->setMinimumWidth(220);
    auto* label = new QLabel("&New group name:", this);
    label->setBuddy(GroupNameDBEdit);
    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(GroupNameDBEdit);
    layout->addSpacing(6);
    layout->addLayout(platform::NewButtonRow({OkBtn, CancelBtn, HelpBtn}));

    connect(OkBtn, &QPushButton::clicked, this, &TAddGroupForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TAddGroupForm::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, [] {
        platform::ShowHelpTopic(platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", "ProgAddGroup.htm"));
    });

    GroupNameDBEdit->SetDataSource(&data_.GroupsDataSource);
    GroupNameDBEdit->SetDataField("Name");
    data_.GroupsTable->Insert();
    FormCreate();
    // Taken last, once the layout and the buttons are ready, because a fixed size does not follow
    // later changes.
    setFixedSize(sizeHint());
}

TAddGroupForm::~TAddGroupForm()
{
    // A group not stored by OK goes with the dialog.
    if (data_.GroupsTable->State() == machdata::DataSetState::Insert) data_.GroupsTable->Cancel();
}

void TAddGroupForm::FormCreate() { platform::ApplyPlainButtonRule({OkBtn, CancelBtn, HelpBtn}); }

void TAddGroupForm::OkBtnClick()
{
    // When the post fails, the dialog stays open with the record still in insert state, so the
    // name can be corrected and OK pressed again.
    if (!machdata::PostOrKeep(*data_.GroupsTable, this)) {
        GroupNameDBEdit->setFocus();
        return;
    }
    accept();
}

void TAddGroupForm::CancelBtnClick() { reject(); }

void TAddGroupForm::reject()
{
    // QDialog sends Escape and the title bar's close button here too, so the pending record is
    // dropped on those paths as well.
    data_.GroupsTable->Cancel();
    QDialog::reject();
}

void TAddGroupForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    platform::CentreOnScreen(this);
    GroupNameDBEdit->setFocus();
}
