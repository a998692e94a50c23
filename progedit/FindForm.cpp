/*
 * Asks for a search text and the search options and stores them on OK. The constructor builds the
 * controls and ends with FormCreate, which fills them from the stored options, the history and the
 * proposed text. Leaving the box updates its history, and OKBtnClick makes up for an exit that has
 * not happened yet before it saves.
 */
#include "progedit/FindForm.h"

#include "platform/BitmapButtons.h"
#include "platform/HistoryCombo.h"
#include "platform/RadioGroup.h"
#include "platform/ScreenCentre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ProgEdit {

TFindForm::TFindForm(QWidget* owner, const std::string& initialFindText)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      initialFindText_(initialFindText)
{
    setObjectName("FindForm");
    setWindowTitle("Find Text");
    FindComboBox = NewHistoryBox("FindComboBox", this);
    FindLabel = new QLabel("&Text to find:", this);
    FindLabel->setBuddy(FindComboBox);
    Options.Create(this);
    Buttons.Create(this, "ProgFind.htm");

    auto* text = new QHBoxLayout;
    text->addWidget(FindLabel);
    text->addWidget(FindComboBox, 1);
    auto* checks = new QVBoxLayout;
    checks->addWidget(Options.CaseCheckBox);
    checks->addWidget(Options.WordCheckBox);
    auto* groups = new QHBoxLayout;
    groups->addWidget(Options.DirectionGroup);
    groups->addWidget(Options.OriginGroup);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(text);
    layout->addLayout(checks);
    layout->addLayout(groups);
    layout->addLayout(platform::NewButtonRow({Buttons.OkBtn, Buttons.CancelBtn, Buttons.HelpBtn}));

    OnBoxExit(FindComboBox, this, [this] { FindComboBoxExit(); });
    connect(Buttons.OkBtn, &QPushButton::clicked, this, &TFindForm::OKBtnClick);
    FormCreate();
}

void TFindForm::FormCreate()
{
    Options.Read();
    platform::LoadHistory(*FindComboBox, FindHistoryKey());
    // Set after the history is loaded, because adding items to an editable combo box can change
    // its text. An empty proposal leaves the box empty.
    FindComboBox->setEditText(QString::fromStdString(initialFindText_));
}

void TFindForm::FindComboBoxExit() { platform::UpdateHistory(*FindComboBox); }

void TFindForm::OKBtnClick()
{
    // A refused text returns before anything is stored, and the dialog stays open.
    if (!ProgramTextAccepted(FindComboBox, this)) return;
    // A text typed and confirmed with Return leaves the box as the dialog closes.
    if (FindComboBox->hasFocus()) FindComboBoxExit();
    Options.Write(FindComboBox->currentText().toStdString());
    // Must follow the update above, or a text confirmed with Return would be missing from the
    // saved history.
    platform::SaveHistory(*FindComboBox, FindHistoryKey());
    accept();
}

void TFindForm::showEvent(QShowEvent* event)
{
    platform::CentreOnScreen(this);
    QDialog::showEvent(event);
    FocusBox(FindComboBox);
}

} // namespace ProgEdit
