/*
 * Asks for a search text, its replacement and the options of a replace run, and remembers them
 * between uses. The constructor builds and connects the widgets, then FormCreate fills them from
 * the stored settings and histories. Leaving a text box updates its history in memory; only OK
 * stores the histories and settings, and it does so before accept(), so they are in place when the
 * dialog closes.
 */
#include "progedit/ReplaceForm.h"

#include "platform/BitmapButtons.h"
#include "platform/HistoryCombo.h"
#include "platform/RadioGroup.h"
#include "platform/Registry.h"
#include "platform/ScreenCentre.h"
#include "progedit/ProgramEditModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ProgEdit {

// FormCreate must come last, as it fills the widgets made here. They have the dialog as parent or
// end up in its layout, so Qt deletes them with it.
TReplaceForm::TReplaceForm(QWidget* owner, const std::string& initialFindText)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      initialFindText_(initialFindText)
{
    setObjectName("ReplaceForm");
    setWindowTitle("Replace Text");
    FindComboBox = NewHistoryBox("FindComboBox", this);
    Label1 = new QLabel("&Text to find:", this);
    Label1->setBuddy(FindComboBox);
    ReplaceComboBox = NewHistoryBox("ReplaceComboBox", this);
    Label2 = new QLabel("&Replace with:", this);
    Label2->setBuddy(ReplaceComboBox);
    Options.Create(this);
    PromptCheckBox = new QCheckBox("&Prompt on replace", this);
    PromptCheckBox->setObjectName("PromptCheckBox");
    AllCheckBox = new QCheckBox("&Replace all", this);
    AllCheckBox->setObjectName("AllCheckBox");
    Buttons.Create(this, "ProgReplace.htm");

    auto* texts = new QGridLayout;
    texts->addWidget(Label1, 0, 0);
    texts->addWidget(FindComboBox, 0, 1);
    texts->addWidget(Label2, 1, 0);
    texts->addWidget(ReplaceComboBox, 1, 1);
    texts->setColumnStretch(1, 1);
    auto* checks = new QGridLayout;
    checks->addWidget(Options.CaseCheckBox, 0, 0);
    checks->addWidget(Options.WordCheckBox, 1, 0);
    checks->addWidget(PromptCheckBox, 0, 1);
    checks->addWidget(AllCheckBox, 1, 1);
    auto* groups = new QHBoxLayout;
    groups->addWidget(Options.DirectionGroup);
    groups->addWidget(Options.OriginGroup);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addLayout(checks);
    layout->addLayout(groups);
    layout->addLayout(platform::NewButtonRow({Buttons.OkBtn, Buttons.CancelBtn, Buttons.HelpBtn}));
    setTabOrder(FindComboBox, ReplaceComboBox);

    OnBoxExit(FindComboBox, this, [this] { FindComboBoxExit(); });
    OnBoxExit(ReplaceComboBox, this, [this] { ReplaceComboBoxExit(); });
    connect(Buttons.OkBtn, &QPushButton::clicked, this, &TReplaceForm::OkBtnClick);
    FormCreate();
}

void TReplaceForm::FormCreate()
{
    Options.Read();
    platform::LoadHistory(*FindComboBox, FindHistoryKey());
    // Set after the history is loaded, so that the box shows the caller's text.
    FindComboBox->setEditText(QString::fromStdString(initialFindText_));
    platform::Registry reg;
    try {
        // Throwing sends a missing key down the same path as a RegistryError from the reads: both
        // boxes are cleared, even if the first was already set.
        if (!reg.OpenKeyReadOnly(ReplaceKey())) throw platform::RegistryError("no replace settings");
        AllCheckBox->setChecked(reg.ReadBool("Replace all"));
        PromptCheckBox->setChecked(reg.ReadBool("Prompt on replace"));
    } catch (const platform::RegistryError&) {
        AllCheckBox->setChecked(false);
        PromptCheckBox->setChecked(false);
    }
    platform::LoadHistory(*ReplaceComboBox, ReplaceHistoryKey());
    // The newest replacement, or an empty box without a history.
    if (ReplaceComboBox->count() > 0)
        ReplaceComboBox->setCurrentIndex(0);
    else
        ReplaceComboBox->setEditText({});
}

void TReplaceForm::FindComboBoxExit() { platform::UpdateHistory(*FindComboBox); }
void TReplaceForm::ReplaceComboBoxExit() { platform::UpdateHistory(*ReplaceComboBox); }

void TReplaceForm::OkBtnClick()
{
    // A refused text leaves the dialog open with nothing stored. The replacement is not checked
    // until the search text has passed.
    if (!ProgramTextAccepted(FindComboBox, this) || !ProgramTextAccepted(ReplaceComboBox, this)) return;
    // A text typed and confirmed with Return leaves its box as the dialog closes.
    if (FindComboBox->hasFocus()) FindComboBoxExit();
    if (ReplaceComboBox->hasFocus()) ReplaceComboBoxExit();
    Options.Write(FindComboBox->currentText().toStdString());
    platform::SaveHistory(*FindComboBox, FindHistoryKey());
    {
        platform::Registry reg;
        reg.OpenKey(ReplaceKey(), true);
        // FormCreate does not read this value back; the replacement box starts from its history
        // instead.
        reg.WriteString("Replace Text", ReplaceComboBox->currentText().toStdString());
        reg.WriteBool("Replace all", AllCheckBox->isChecked());
        reg.WriteBool("Prompt on replace", PromptCheckBox->isChecked());
        reg.CloseKey();
    }
    platform::SaveHistory(*ReplaceComboBox, ReplaceHistoryKey());
    accept();
}

// Runs on each showing, so the search box gets the focus again when the dialog is reopened.
void TReplaceForm::showEvent(QShowEvent* event)
{
    platform::CentreOnScreen(this);
    QDialog::showEvent(event);
    FocusBox(FindComboBox);
}

} // namespace ProgEdit
