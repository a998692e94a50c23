/*
 * Builds the dialog in code, fills its history and, on OK, turns the typed text into a checked
 * line number. The constructor makes the controls and then calls FormCreate; showEvent places the
 * dialog and puts the focus in the box. OkBtnClick has two checks that return early on failure, so
 * the history and the registry are written just before accept().
 */
#include "progedit/GotoForm.h"

#include "platform/BitmapButtons.h"
#include "platform/HistoryCombo.h"
#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/Registry.h"
#include "platform/ScreenCentre.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ProgEdit {

TGotoForm::TGotoForm(QWidget* owner, unsigned highestLine)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      highestLine_(highestLine)
{
    setObjectName("GotoForm");
    setWindowTitle("Go to Line Number");
    LineComboBox = NewHistoryBox("LineComboBox", this);
    LineComboBox->setMinimumWidth(120);
    Label1 = new QLabel("Enter new line &number:", this);
    Label1->setBuddy(LineComboBox);
    Buttons.Create(this, "ProgGoto.htm");

    auto* line = new QHBoxLayout;
    line->addWidget(Label1);
    line->addWidget(LineComboBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(line);
    layout->addLayout(platform::NewButtonRow({Buttons.OkBtn, Buttons.CancelBtn, Buttons.HelpBtn}));
    connect(Buttons.OkBtn, &QPushButton::clicked, this, &TGotoForm::OkBtnClick);
    // Runs last because it fills LineComboBox, which has to exist by then.
    FormCreate();
}

void TGotoForm::FormCreate()
{
    platform::LoadHistory(*LineComboBox, GoToHistoryKey());
    // The last number used, or an empty box without a history.
    if (LineComboBox->count() > 0)
        LineComboBox->setCurrentIndex(0);
    else
        LineComboBox->setEditText({});
}

void TGotoForm::OkBtnClick()
{
    int line = 0;
    try {
        line = platform::StrToInt(LineComboBox->currentText().toStdString());
    } catch (const platform::ConvertError& e) {
        FocusBox(LineComboBox);
        platform::ShowMessage(e.what(), platform::LoadStr(902), platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
        return;
    }
    // The signed test comes first and catches 0, which the unsigned comparison would let through.
    // With highestLine_ 50, the numbers 1 to 50 pass and 51 is refused.
    if (line <= 0 || static_cast<unsigned>(line) > highestLine_) {
        platform::ShowMessage(platform::Format(platform::LoadStr(912).c_str(), static_cast<int>(highestLine_)),
                              platform::LoadStr(911), platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
        return;
    }
    // Both checks have passed here, so refused text does not enter the history. The update comes
    // before SaveHistory so that the saved list has it.
    platform::UpdateHistory(*LineComboBox);
    {
        platform::Registry reg;
        reg.OpenKey(SearchKey(), true);
        reg.WriteInteger("Go to line", line);
        reg.CloseKey();
    }
    platform::SaveHistory(*LineComboBox, GoToHistoryKey());
    accept();
}

void TGotoForm::showEvent(QShowEvent* event)
{
    platform::CentreOnScreen(this);
    QDialog::showEvent(event);
    FocusBox(LineComboBox);
}

} // namespace ProgEdit
