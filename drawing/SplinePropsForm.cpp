/*
 * Builds the dialog in code and moves values between its widgets and the caller's settings, which
 * are held by reference and so must outlive the dialog. The constructor makes and wires the
 * widgets, then has FormShow load them; two click handlers keep the visible and enabled fields in
 * step with the choices. OkBtnClick edits a copy and assigns it back just before closing, so a
 * refused entry or Cancel leaves the caller's settings as they were.
 */
#include "drawing/SplinePropsForm.h"

#include "contour/ContourNames.h"
#include "drawing/DrawDocument.h"
#include "drawing/DrawingSettings.h"
#include "drawing/LayerBox.h"
#include "platform/BitmapButtons.h"
#include "platform/Help.h"
#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/Paths.h"
#include "platform/ScreenCentre.h"
#include "platform/StringTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>


namespace {

// A label and its field on the next row of the grid.
template <class Field>
Field* Row(QGridLayout* grid, QLabel*& label, const char* caption, Field* field)
{
    label = new QLabel(caption);
    label->setBuddy(field);
    // The row number is taken before the label goes in: adding the label grows the grid, and a
    // count read afterwards would put the field one row lower.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    return field;
}

} // namespace

TSplinePropsForm::TSplinePropsForm(QWidget* owner, TSplineProperties& settings, const TDrawDocument* drawing,
                                   const std::string& layerName, bool sourceIsTask, const TLangDefFile* lang)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      settings_(settings),
      drawing_(drawing),
      layerName_(layerName),
      sourceIsTask_(sourceIsTask),
      lang_(lang)
{
    setObjectName("SplinePropsForm");
    setWindowTitle("Spline Properties");

    auto* typeBox = new QGroupBox("Spline type", this);
    auto* typeLayout = new QVBoxLayout(typeBox);
    auto* group = new QButtonGroup(this);
    const char* types[] = {"&NURBS", "&Tension"};
    for (int i = 0; i < 2; ++i) {
        // The index doubles as the button id and as the stored Type: 0 for NURBS, 1 for tension.
        TypeRadioGroup[i] = new QRadioButton(types[i], typeBox);
        group->addButton(TypeRadioGroup[i], i);
        typeLayout->addWidget(TypeRadioGroup[i]);
    }

    NurbsGroupBox = new QGroupBox("NURBS spline parameters", this);
    auto* nurbs = new QGridLayout(NurbsGroupBox);
    NurbsSegmentsEdit = Row(nurbs, NurbsSegmentsLabel, "Nu&mber of segments:", new QLineEdit);
    OrderComboBox = Row(nurbs, OrderLabel, "Spline &order:", new QComboBox);
    OrderComboBox->addItems({"Two", "Three"});
    // Hidden explicitly, so the pair stays out of sight even when its group box is shown again.
    OrderLabel->hide();
    OrderComboBox->hide();
    TensionGroupBox = new QGroupBox("Tension spline parameters", this);
    auto* tension = new QGridLayout(TensionGroupBox);
    TensionSegmentsEdit = Row(tension, TensionSegmentsLabel, "Nu&mber of segments:", new QLineEdit);
    FactorEdit = Row(tension, LabelFactor, "Tension &factor:", new QLineEdit);

    NewContourCheckBox = new QCheckBox("&Create new contour", this);
    NewContourCheckBox->setChecked(true);
    auto* options = new QGridLayout;
    options->addWidget(NewContourCheckBox, 0, 0, 1, 2);
    ContourNameEdit = Row(options, ContourNameLabel, "Contour &name:", new QLineEdit);
    ContourDescriptEdit = Row(options, ContourDescriptLabel, "Contour &description:", new QLineEdit);
    LayerComboBox = Row(options, LayerLabel, "Add to &layer:", new QComboBox);
    DeleteCheckBox = new QCheckBox("D&elete original entities", this);
    options->addWidget(DeleteCheckBox, options->rowCount(), 0, 1, 2);

    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);

    auto* top = new QHBoxLayout;
    top->addWidget(typeBox);
    top->addWidget(NurbsGroupBox, 1);
    top->addWidget(TensionGroupBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(options);
    layout->addSpacing(6);
    layout->addLayout(platform::NewButtonRow({OkBtn, CancelBtn, HelpBtn}));
    setMinimumWidth(352);

    // These signals come from user clicks alone, not from setChecked, which is why FormShow calls
    // both handlers itself after loading.
    connect(group, &QButtonGroup::idClicked, this, &TSplinePropsForm::TypeRadioGroupClick);
    connect(NewContourCheckBox, &QCheckBox::clicked, this, &TSplinePropsForm::NewContourCheckBoxClick);
    connect(OkBtn, &QPushButton::clicked, this, &TSplinePropsForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TSplinePropsForm::HelpBtnClick);
    FormShow();
}

void TSplinePropsForm::FormShow()
{
    // Any Type other than 0 shows as tension, and OK would then store it as 1.
    TypeRadioGroup[settings_.Type == 0 ? 0 : 1]->setChecked(true);
    FactorEdit->setText(QString::fromStdString(platform::FloatToStr(settings_.Factor)));
    // Both boxes start from the one stored count, so switching the type keeps the number in view
    // until one of them is edited; OK reads only the box of the chosen type.
    const QString segments = QString::number(settings_.NumberOfSegments);
    NurbsSegmentsEdit->setText(segments);
    TensionSegmentsEdit->setText(segments);
    NewContourCheckBox->setChecked(settings_.NewContour);
    ContourNameEdit->setText(QString::fromStdString(settings_.ContourName));
    // The description starts empty whatever the settings hold, so OK replaces a former one with
    // what is typed now.
    ContourDescriptEdit->clear();
    DeleteCheckBox->setChecked(settings_.DeleteOriginal);
    OrderComboBox->setCurrentIndex(0);
    // Without a drawing the list stays empty, and OK stores an empty layer name.
    if (drawing_) FillLayerBox(LayerComboBox, *drawing_, layerName_);
    TypeRadioGroupClick();
    platform::ApplyPlainButtonRule({OkBtn, CancelBtn, HelpBtn});
    if (sourceIsTask_) {
        // Must come after the box was loaded from the settings: it clears a stored true, and as
        // the box is then disabled, OK stores DeleteOriginal as false.
        DeleteCheckBox->setChecked(false);
        DeleteCheckBox->setEnabled(false);
    }
    NewContourCheckBoxClick();
}

void TSplinePropsForm::TypeRadioGroupClick()
{
    const bool nurbs = TypeRadioGroup[0]->isChecked();
    NurbsGroupBox->setVisible(nurbs);
    TensionGroupBox->setVisible(!nurbs);
}

void TSplinePropsForm::NewContourCheckBoxClick()
{
    const bool on = NewContourCheckBox->isChecked();
    // Disabled fields keep their text, and OK still copies it into the settings, though it is
    // checked only for a new contour.
    for (QWidget* w : {static_cast<QWidget*>(ContourNameLabel), static_cast<QWidget*>(ContourNameEdit),
                       static_cast<QWidget*>(ContourDescriptLabel), static_cast<QWidget*>(ContourDescriptEdit)})
        w->setEnabled(on);
}

void TSplinePropsForm::Refuse(const std::string& message, QWidget* field)
{
    platform::ShowMessage(message, platform::AppTitle(), platform::MB_OK | platform::MB_ICONWARNING, this);
    field->setFocus();
}

void TSplinePropsForm::OkBtnClick()
{
    // Everything is checked before anything is stored.
    TSplineProperties next = settings_;
    next.Type = TypeRadioGroup[0]->isChecked() ? 0 : 1;
    // Fixed at 3: the hidden order list is not read.
    next.Order = 3;
    QLineEdit* segmentsEdit = next.Type == 0 ? NurbsSegmentsEdit : TensionSegmentsEdit;
    const std::string segments = segmentsEdit->text().toStdString();
    // The number is parsed straight into the copy, so whatever a failed parse leaves there is
    // dropped with it.
    if (!platform::TryStrToInt(segments, next.NumberOfSegments))
        return Refuse("'" + segments + "' is not a valid integer value", segmentsEdit);
    // No segment at all would divide the curve by zero.
    if (next.NumberOfSegments < 1) return Refuse(platform::LoadStr(274), segmentsEdit);
    // With NURBS chosen the factor field is hidden and not read: next keeps the factor it was
    // copied with, and an invalid text there cannot block OK.
    if (next.Type == 1) {
        const std::string factor = FactorEdit->text().toStdString();
        if (!platform::TryStrToFloat(factor, next.Factor))
            return Refuse("'" + factor + "' is not a valid floating point value", FactorEdit);
        // Written as a negated comparison so that a NaN is refused along with zero and negative
        // values.
        if (!(next.Factor > 0)) return Refuse(platform::LoadStr(274), FactorEdit);
    }
    next.NewContour = NewContourCheckBox->isChecked();
    next.ContourName = ContourNameEdit->text().toStdString();
    next.ContourDescription = ContourDescriptEdit->text().toStdString();
    next.DeleteOriginal = DeleteCheckBox->isChecked();
    next.LayerName = LayerComboBox->currentText().toStdString();
    if (next.NewContour && drawing_) {
        bool description = false;
        // An empty result means no fault; otherwise description tells which of the two fields gets
        // the focus.
        const std::string fault =
            NewContourFault(next.ContourName, next.ContourDescription, drawing_->Tasks, lang_, description);
        if (!fault.empty()) return Refuse(fault, description ? ContourDescriptEdit : ContourNameEdit);
    }
    settings_ = next;
    accept();
}

void TSplinePropsForm::HelpBtnClick()
{
    platform::ShowHelpTopic(platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", "DrawModifySpline.htm"),
                            this);
}

void TSplinePropsForm::showEvent(QShowEvent* event)
{
    platform::CentreOnScreen(this);
    QDialog::showEvent(event);
}
