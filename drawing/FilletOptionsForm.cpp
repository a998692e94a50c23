/*
 * Asks for the one number a fillet or chamfer needs, and for a layer, and hands the number back
 * through a reference the caller supplies. The flag given to the constructor picks the captions,
 * the refusal text and the help page; the rest is shared. The constructor builds the controls and
 * then has FormCreate fill them. OK writes the caller's value once both checks pass; the chosen
 * layer is not stored, so it has to be read from LayerComboBox.
 */
#include "drawing/FilletOptionsForm.h"

#include "drawing/DrawDocument.h"
#include "drawing/LayerBox.h"
#include "platform/BitmapButtons.h"
#include "platform/Help.h"
#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/Paths.h"
#include "platform/ScreenCentre.h"
#include "platform/StringTable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


TFilletOptionsForm::TFilletOptionsForm(QWidget* owner, bool fillet, const std::string& layerName,
                                       const TDrawDocument* drawing, double& value)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      layerName_(layerName),
      fillet_(fillet),
      drawing_(drawing),
      value_(value)
{
    setObjectName("FilletOptionsForm");
    setWindowTitle(QString::fromStdString(platform::LoadStr(fillet ? 253 : 252)));
    ParamEdit = new QLineEdit(this);
    ParamLabel = new QLabel(QString::fromStdString(platform::LoadStr(fillet ? 255 : 254)), this);
    ParamLabel->setBuddy(ParamEdit);
    LayerComboBox = new QComboBox(this);
    AddToLayerLabel = new QLabel("Add to la&yer:", this);
    AddToLayerLabel->setBuddy(LayerComboBox);
    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);

    auto* fields = new QGridLayout;
    fields->addWidget(ParamLabel, 0, 0);
    fields->addWidget(ParamEdit, 0, 1);
    fields->addWidget(AddToLayerLabel, 1, 0);
    fields->addWidget(LayerComboBox, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addLayout(platform::NewButtonRow({OkBtn, CancelBtn, HelpBtn}));
    setMinimumWidth(270);

    connect(OkBtn, &QPushButton::clicked, this, &TFilletOptionsForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TFilletOptionsForm::HelpBtnClick);
    // Must follow the creation of the controls, since it fills ParamEdit and LayerComboBox and
    // uses the three buttons.
    FormCreate();
    ParamEdit->setFocus();
}

void TFilletOptionsForm::FormCreate()
{
    ParamEdit->setText(QString::fromStdString(platform::FloatToStr(value_)));
    // Emptied before the test for a drawing, so that without one the list offers nothing, even
    // when this slot is called again.
    LayerComboBox->clear();
    if (!drawing_) return;
    FillLayerBox(LayerComboBox, *drawing_, layerName_);
    platform::ApplyPlainButtonRule({OkBtn, CancelBtn, HelpBtn});
}

void TFilletOptionsForm::Refuse(const std::string& message)
{
    platform::ShowMessage(message, platform::AppTitle(), platform::MB_OK | platform::MB_ICONWARNING, this);
    ParamEdit->setFocus();
}

void TFilletOptionsForm::OkBtnClick()
{
    const std::string text = ParamEdit->text().toStdString();
    // Parsed into a local, so a refused text leaves the caller's value alone: "abc" fails the
    // parse, while "-2" parses and is stopped by the test for 0 or below.
    double value = 0;
    if (!platform::TryStrToFloat(text, value))
        return Refuse("'" + text + "' is not a valid floating point value");
    if (value <= 0) return Refuse(platform::LoadStr(fillet_ ? 257 : 256));
    // Writes straight into the caller's variable, which must therefore outlive the dialog.
    value_ = value;
    accept();
}

void TFilletOptionsForm::HelpBtnClick()
{
    platform::ShowHelpTopic(platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm",
                                                       fillet_ ? "DrawModifyFillet.htm" : "DrawModifyChamfer.htm"));
}

void TFilletOptionsForm::showEvent(QShowEvent* event)
{
    platform::CentreOnScreen(this);
    QDialog::showEvent(event);
}
