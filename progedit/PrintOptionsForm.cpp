#include "progedit/PrintOptionsForm.h"

#include "platform/BitmapButtons.h"
#include "progedit/PrintLayout.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace ProgEdit {

TPrintOptionsForm::TPrintOptionsForm(QWidget* owner, QPrinter& printer)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      printer_(printer)
{
    setObjectName("PrintOptionsForm");
    setWindowTitle("Print Options");
    OptionsGroupBox = new QGroupBox("Print options", this);
    ColorCheckBox = new QCheckBox("Use &syntax coloring", OptionsGroupBox);
    ColorCheckBox->setObjectName("ColorCheckBox");
    HeaderPageCheckBox = new QCheckBox("Print header/page number", OptionsGroupBox);
    HeaderPageCheckBox->setObjectName("HeaderPageCheckBox");
    auto* options = new QVBoxLayout(OptionsGroupBox);
    options->addWidget(ColorCheckBox);
    options->addWidget(HeaderPageCheckBox);
    SetupButton = new QPushButton("Setup...", this);
    SetupButton->setObjectName("SetupButton");
    SetupButton->setFixedHeight(platform::kDialogButtonHeight);
    SetupButton->setAutoDefault(false);
    Buttons.Create(this, "ProgFilePrint.htm");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(OptionsGroupBox);
    layout->addLayout(platform::NewButtonRow({SetupButton, Buttons.OkBtn, Buttons.CancelBtn, Buttons.HelpBtn}));
    connect(Buttons.OkBtn, &QPushButton::clicked, this, &TPrintOptionsForm::OKBtnClick);
    connect(SetupButton, &QPushButton::clicked, this, &TPrintOptionsForm::SetupButtonClick);
    FormCreate();
}

void TPrintOptionsForm::FormCreate()
{
    const TPrintOptions options = ReadPrintOptions();
    ColorCheckBox->setChecked(options.UseColor);
    HeaderPageCheckBox->setChecked(options.HeaderPage);
    // The setup button matches the dialog buttons' height.
    if (!platform::BitmapButtonsWanted()) SetupButton->setFixedHeight(platform::kDialogButtonHeight - 2);
}

void TPrintOptionsForm::OKBtnClick()
{
    WritePrintOptions({ColorCheckBox->isChecked(), HeaderPageCheckBox->isChecked()});
    accept();
}

void TPrintOptionsForm::SetupButtonClick()
{
    QPrintDialog dialog(&printer_, this);
    dialog.exec();
}

} // namespace ProgEdit
