/*
 * Asks for a first block number and a step, and keeps both in the registry between uses. The
 * constructor builds the fields and loads the stored pair through FormCreate. The caller then sets
 * MinBlock and MaxBlock, which showEvent turns into the range of the fields and a lowest proposal.
 * OKBtnClick checks both entries and stores them before it accepts; a refused entry leaves the
 * dialog open.
 */
#include "progedit/BlockNumbersForm.h"

#include "langdef/LangDefFile.h"
#include "platform/BitmapButtons.h"
#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/Registry.h"
#include "platform/ScreenCentre.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "platform/UpDownEdit.h"
#include "platform/SettingsKey.h"
#include "progedit/BlockNumbering.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ProgEdit {

namespace {

std::string BlockNumbersKey() { return platform::SettingsKey("ProgEdit\\BlockNumbersDlg"); }

} // namespace

void ReadBlockNumberSettings(int& from, int& step, int fallbackFrom, int fallbackStep)
{
    try {
        platform::Registry reg;
        // A key that cannot be opened is thrown as a RegistryError, so it takes the same path as a
        // value that cannot be read.
        if (!reg.OpenKeyReadOnly(BlockNumbersKey())) throw platform::RegistryError("no block number settings");
        from = reg.ReadInteger("From");
        step = reg.ReadInteger("Step");
    } catch (const platform::RegistryError&) {
        // Both values are replaced together: if From was read but Step was not, the stored From is
        // dropped too.
        from = fallbackFrom;
        step = fallbackStep;
    }
}

TBlockNumbersForm::TBlockNumbersForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      MaxBlock(LargestBlockNumber(TLangDefFile().MaxBlockNumber))
{
    setObjectName("BlockNumbersForm");
    setWindowTitle("Add Block Numbers");
    // This range holds until ApplyRange sets the one for the current language.
    FromEdit = new platform::TUpDownEdit(0, MaxBlock, this);
    FromEdit->setObjectName("FromEdit");
    StepEdit = new platform::TUpDownEdit(0, MaxBlock, this);
    StepEdit->setObjectName("StepEdit");
    Label2 = new QLabel("&From:", this);
    Label2->setBuddy(FromEdit);
    Label3 = new QLabel("&Step:", this);
    Label3->setBuddy(StepEdit);
    Buttons.Create(this, "ProgAddNumbers.htm");

    auto* fields = new QGridLayout;
    fields->addWidget(Label2, 0, 0);
    fields->addWidget(FromEdit, 0, 1);
    fields->addWidget(Label3, 1, 0);
    fields->addWidget(StepEdit, 1, 1);
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(bevel);
    layout->addLayout(platform::NewButtonRow({Buttons.OkBtn, Buttons.CancelBtn, Buttons.HelpBtn}));
    setTabOrder(FromEdit, StepEdit);
    // The OK button closes nothing by itself; OKBtnClick calls accept once the checks have passed.
    connect(Buttons.OkBtn, &QPushButton::clicked, this, &TBlockNumbersForm::OKBtnClick);
    // FormCreate writes into both edit fields, so it has to run after they are made.
    FormCreate();
}

void TBlockNumbersForm::FormCreate()
{
    int from = 0, step = 1;
    ReadBlockNumberSettings(from, step, 0, 1);
    FromEdit->SetPosition(from);
    StepEdit->SetPosition(step);
}

void TBlockNumbersForm::Refuse(const std::string& message, platform::TUpDownEdit* field)
{
    // The focus moves first, so the field in question already has it when the message is shown.
    field->setFocus(Qt::OtherFocusReason);
    platform::ShowMessage(message, platform::LoadStr(902), platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
}

void TBlockNumbersForm::ApplyRange()
{
    // A language whose largest number lies below its smallest still lets
    // OK take its smallest.
    const int largest = std::max(MinBlock, MaxBlock);
    // With MinBlock 100 and MaxBlock 50 the range is 0 to 100. The lower end is 0, not MinBlock,
    // because a step may be smaller than the smallest block number; OKBtnClick checks From against
    // MinBlock itself.
    FromEdit->SetRange(0, largest);
    StepEdit->SetRange(0, largest);
}

void TBlockNumbersForm::OKBtnClick()
{
    // MinBlock and MaxBlock are public and may have changed since the dialog was shown, so the
    // range is set again before anything is checked.
    ApplyRange();
    int from = 0, step = 0;
    try {
        from = platform::StrToInt(FromEdit->Text().toStdString());
    } catch (const platform::ConvertError& e) {
        return Refuse(e.what(), FromEdit);
    }
    if (MinBlock > from) {
        platform::ShowMessage(platform::Format(platform::LoadStr(919).c_str(), MinBlock), platform::LoadStr(902),
                              platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
        // Unlike the other refusals this one corrects the entry: with MinBlock 1, a From of 0
        // becomes 1, and the user can press OK again.
        FromEdit->SetPosition(MinBlock);
        return;
    }
    try {
        step = platform::StrToInt(StepEdit->Text().toStdString());
    } catch (const platform::ConvertError& e) {
        return Refuse(e.what(), StepEdit);
    }
    // A negative step would write negative block numbers, which no control reads.
    if (step < 0) return Refuse("'" + StepEdit->Text().toStdString() + "' is not a valid step: it must be 0 or more.",
                                StepEdit);
    // Nor above the language's largest number, the range the arrows keep to.
    for (platform::TUpDownEdit* edit : {FromEdit, StepEdit}) {
        try {
            // Called for the ConvertError it may throw; the number itself is already in from or
            // step.
            edit->Value();
        } catch (const platform::ConvertError& e) {
            return Refuse(e.what(), edit);
        }
    }
    {
        // Nothing is stored before both entries have passed every check, so a refused one leaves
        // the earlier pair in place.
        platform::Registry reg;
        reg.OpenKey(BlockNumbersKey(), true);
        reg.WriteInteger("From", from);
        reg.WriteInteger("Step", step);
        reg.CloseKey();
    }
    accept();
}

void TBlockNumbersForm::showEvent(QShowEvent* event)
{
    // Set before the proposal is read, so that Value and SetPosition work with the current
    // language's range.
    ApplyRange();
    platform::CentreOnScreen(this);
    // A proposal below the language's smallest number (the first use's 0)
    // would only be refused: it starts at that number instead.
    int proposed = 0;
    try {
        proposed = FromEdit->Value();
    } catch (const platform::ConvertError&) {
        // Counting as MinBlock makes the test below pass over the field, so a text that cannot be
        // read stays as it is.
        proposed = MinBlock;
    }
    if (proposed < MinBlock) FromEdit->SetPosition(MinBlock);
    QDialog::showEvent(event);
    FromEdit->setFocus(Qt::OtherFocusReason);
    FromEdit->selectAll();
}

} // namespace ProgEdit
