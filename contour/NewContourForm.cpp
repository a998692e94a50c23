/*
 * Builds a modal-style dialog with two text fields and keeps it open until the entered name and
 * description pass every check. Each text change runs NameEditChange, which switches the OK button
 * by whether a name is present. A click on OK reads both fields afresh and tests the name before
 * the description; the first failure goes through Refuse, and only a full pass reaches accept().
 * The dialog stores nothing of the entry itself, so the fields are the result.
 */
#include "contour/NewContourForm.h"

#include "platform/BitmapButtons.h"
#include "platform/Help.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/ScreenCentre.h"
#include "platform/StringTable.h"
#include "tasks/TaskNames.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// tasks is kept as a reference and lang as a plain pointer, so both must outlive the dialog; the
// name checks read them at each click on OK.
TNewContourForm::TNewContourForm(QWidget* owner, const std::vector<std::unique_ptr<TTask>>& tasks,
                                 const TLangDefFile* lang)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      tasks_(tasks),
      lang_(lang)
{
    setObjectName("NewContourForm");
    setWindowTitle("New Contour Name");
    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName("NameEdit");
    DescriptionEdit = new QLineEdit(this);
    DescriptionEdit->setObjectName("DescriptionEdit");
    ContourNameLabel = new QLabel("Contour &name:", this);
    ContourNameLabel->setBuddy(NameEdit);
    Label1 = new QLabel("&Description:", this);
    Label1->setBuddy(DescriptionEdit);
    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);

    auto* fields = new QGridLayout;
    fields->addWidget(ContourNameLabel, 0, 0);
    fields->addWidget(NameEdit, 0, 1);
    fields->addWidget(Label1, 1, 0);
    fields->addWidget(DescriptionEdit, 1, 1);
    NameEdit->setMinimumWidth(220);
    auto* buttons = platform::NewButtonRow({OkBtn, CancelBtn, HelpBtn});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    connect(NameEdit, &QLineEdit::textChanged, this, &TNewContourForm::NameEditChange);
    connect(DescriptionEdit, &QLineEdit::textChanged, this, &TNewContourForm::NameEditChange);
    connect(OkBtn, &QPushButton::clicked, this, &TNewContourForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TNewContourForm::HelpBtnClick);
    // The buttons must exist by now, since FormCreate passes all three on.
    FormCreate();
    // No textChanged signal has come for the fields' initial empty state, so this call is what
    // disables OK at the start.
    NameEditChange();
    NameEdit->setFocus();
}

void TNewContourForm::FormCreate() { platform::ApplyPlainButtonRule({OkBtn, CancelBtn, HelpBtn}); }

// Only emptiness counts here: a single space enables OK, and the other rules wait for the click.
// Edits of the description arrive here too but cannot change the outcome.
void TNewContourForm::NameEditChange() { OkBtn->setEnabled(!NameEdit->text().isEmpty()); }

void TNewContourForm::Refuse(const std::string& message, QLineEdit* field)
{
    platform::ShowMessage(message, platform::AppTitle(), platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
    field->setFocus();
}

void TNewContourForm::OkBtnClick()
{
    const std::string name = NameEdit->text().toStdString();
    // The slot is public and can be called while the button is disabled, so the empty name is
    // tested here as well.
    if (name.empty()) return Refuse(platform::LoadStr(236), NameEdit);
    if (name.find('&') != std::string::npos) return Refuse(platform::LoadStr(272), NameEdit);
    // A name that would break its own marker comments could never be found
    // in the program again.
    if (const std::string fault = TaskNameFault(name, lang_); !fault.empty()) return Refuse(fault, NameEdit);
    // FindTask gives -1 when no task has the name; any other result, 0 included, means it is
    // taken.
    if (FindTask(tasks_, name) != -1) return Refuse(platform::LoadStr(237), NameEdit);
    if (const std::string fault = TaskDescriptionFault(DescriptionEdit->text().toStdString()); !fault.empty())
        return Refuse(fault, DescriptionEdit);
    accept();
}

void TNewContourForm::HelpBtnClick()
{
    platform::ShowHelpTopic(platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", "TransContNew.htm"));
}

void TNewContourForm::showEvent(QShowEvent* event)
{
    platform::CentreOnScreen(this);
    QDialog::showEvent(event);
}
