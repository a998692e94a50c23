/*
 * Runs the dialog that edits the transformation settings through a reference to the caller's
 * object. The constructor builds the widgets, connects the handlers and calls FormShow, which
 * loads the settings and then runs the three handlers that match visibility and enabled state to
 * them. Choosing another transformation relabels and refills the same few fields. OkBtnClick
 * gathers the input in a copy, and the settings are written only once every check has passed.
 */
#include "contour/ContourTransformForm.h"

#include "contour/ContourNames.h"
#include "contour/ContourTransformation.h"
#include "drawing/DrawDocument.h"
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

// The values serve as button ids, as TTransform::Type and as positions in the captions array, so
// all three must keep this order.
enum { Rotate, Scale, Offset, Shift, Mirror };

QString Number(double value) { return QString::fromStdString(platform::FloatToStr(value)); }

} // namespace

TContourTransformForm::TContourTransformForm(QWidget* owner, TTransform& settings, const TDrawDocument& drawing,
                                             const std::string& layerName, bool sourceIsTask,
                                             const TLangDefFile* lang, const TContour* source)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      settings_(settings),
      drawing_(drawing),
      layerName_(layerName),
      sourceIsTask_(sourceIsTask),
      lang_(lang),
      source_(source)
{
    setObjectName("ContourTransformForm");
    setWindowTitle("Contour Transformation");

    auto* transGroup = new QGroupBox("Transformation", this);
    auto* transLayout = new QVBoxLayout(transGroup);
    group_ = new QButtonGroup(this);
    const char* captions[] = {"&Rotate", "&Scale", "&Offset", "S&hift", "&Mirror"};
    for (int i = 0; i < 5; ++i) {
        TransRadioGroup[i] = new QRadioButton(captions[i], transGroup);
        // The id equals the loop index, so checkedId gives the transformation's number directly.
        group_->addButton(TransRadioGroup[i], i);
        transLayout->addWidget(TransRadioGroup[i]);
    }
    transLayout->addStretch();
    TransRadioGroup[0]->setChecked(true);

    ParamsGroupBox = new QGroupBox("Parameters", this);
    auto* params = new QGridLayout(ParamsGroupBox);
    // Pointers to the members let one loop create all four label and field pairs.
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4};
    QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4};
    for (int i = 0; i < 4; ++i) {
        *edits[i] = new QLineEdit(ParamsGroupBox);
        (*edits[i])->setObjectName(QString("Edit%1").arg(i + 1));
        *labels[i] = new QLabel(ParamsGroupBox);
        (*labels[i])->setBuddy(*edits[i]);
        params->addWidget(*labels[i], i, 0);
        params->addWidget(*edits[i], i, 1);
    }
    // The side buttons stand beside "Side:", the axis boxes beside "Along:".
    auto pair = [params](int row, QWidget* a, QWidget* b) {
        auto* line = new QHBoxLayout;
        line->addWidget(a);
        line->addWidget(b);
        params->addLayout(line, row, 1);
    };
    RadioButton1 = new QRadioButton("Le&ft", ParamsGroupBox);
    RadioButton2 = new QRadioButton("Righ&t", ParamsGroupBox);
    // The side buttons share a grid cell with Edit2 and the axis boxes one with Edit3;
    // TransRadioGroupClick shows only one occupant of each cell at a time.
    pair(1, RadioButton1, RadioButton2);
    XAxisCheckBox = new QCheckBox("&X-axis", ParamsGroupBox);
    YAxisCheckBox = new QCheckBox("&Y-axis", ParamsGroupBox);
    pair(2, XAxisCheckBox, YAxisCheckBox);
    params->setRowStretch(4, 1);

    UseOriginalLayersCheckBox = new QCheckBox("&Use original layers", this);
    LayerComboBox = new QComboBox(this);
    LayerLabel = new QLabel("Add to &layer:", this);
    LayerLabel->setBuddy(LayerComboBox);
    DeleteCheckBox = new QCheckBox("D&elete original entities", this);
    NewContourCheckBox = new QCheckBox("&Create new contour", this);
    NewContourCheckBox->setChecked(true);
    ContourNameEdit = new QLineEdit(this);
    ContourNameEdit->setObjectName("ContourNameEdit");
    ContourNameLabel = new QLabel("Contour &name:", this);
    ContourNameLabel->setBuddy(ContourNameEdit);
    ContourDescriptEdit = new QLineEdit(this);
    ContourDescriptLabel = new QLabel("Contour &description:", this);
    ContourDescriptLabel->setBuddy(ContourDescriptEdit);
    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);

    auto* top = new QHBoxLayout;
    top->addWidget(transGroup);
    top->addWidget(ParamsGroupBox, 1);
    auto* options = new QGridLayout;
    options->addWidget(UseOriginalLayersCheckBox, 0, 0, 1, 2);
    options->addWidget(LayerLabel, 1, 0);
    options->addWidget(LayerComboBox, 1, 1);
    options->addWidget(DeleteCheckBox, 2, 0, 1, 2);
    options->addWidget(NewContourCheckBox, 3, 0, 1, 2);
    options->addWidget(ContourNameLabel, 4, 0);
    options->addWidget(ContourNameEdit, 4, 1);
    options->addWidget(ContourDescriptLabel, 5, 0);
    options->addWidget(ContourDescriptEdit, 5, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(options);
    layout->addSpacing(6);
    layout->addLayout(platform::NewButtonRow({OkBtn, CancelBtn, HelpBtn}));
    setMinimumWidth(400);

    // These signals come from clicks, not from setChecked, which is why FormShow has to call the
    // handlers itself.
    connect(group_, &QButtonGroup::idClicked, this, &TContourTransformForm::TransRadioGroupClick);
    connect(NewContourCheckBox, &QCheckBox::clicked, this, &TContourTransformForm::NewContourCheckBoxClick);
    connect(UseOriginalLayersCheckBox, &QCheckBox::clicked, this,
            &TContourTransformForm::UseOriginalLayersCheckBoxClick);
    // OK does not close the dialog by itself: OkBtnClick calls accept at its end, and an earlier
    // return leaves the dialog open.
    connect(OkBtn, &QPushButton::clicked, this, &TContourTransformForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TContourTransformForm::HelpBtnClick);
    // Must stay last, because it uses the widgets and the button group created above.
    FormShow();
}

// checkedId is -1 when no button is checked; that counts as 0, Rotate.
int TContourTransformForm::Transformation() const { return std::max(group_->checkedId(), 0); }

void TContourTransformForm::FormShow()
{
    FillLayerBox(LayerComboBox, drawing_, layerName_);

    // A stored type beyond Mirror, such as 7, falls back to Rotate and so stays within the five
    // buttons.
    const int type = settings_.Type <= Mirror ? int(settings_.Type) : int(Rotate);
    TransRadioGroup[type]->setChecked(true);
    NewContourCheckBox->setChecked(settings_.NewContour);
    ContourNameEdit->setText(QString::fromStdString(settings_.ContourName));
    DeleteCheckBox->setChecked(settings_.DeleteOriginal);
    UseOriginalLayersCheckBox->setChecked(settings_.UseOriginalLayers);
    // Comes after the stored choice is loaded, so that it overrides it. OkBtnClick reads the
    // cleared box, and DeleteOriginal is therefore stored as false for such a source.
    if (sourceIsTask_) {
        DeleteCheckBox->setChecked(false);
        DeleteCheckBox->setEnabled(false);
    }
    UseOriginalLayersCheckBoxClick();
    platform::ApplyPlainButtonRule({OkBtn, CancelBtn, HelpBtn});
    NewContourCheckBoxClick();
    TransRadioGroupClick();
}

// Describes the three parameter rows for the chosen transformation and then applies them in one
// loop. The numbers come from the stored settings, so a value typed before switching to another
// transformation is replaced rather than carried over.
void TContourTransformForm::TransRadioGroupClick()
{
    struct Row {
        const char* caption;  // null: hidden
        bool edit;
        double value;
    };
    const TTransform& s = settings_;
    const int type = Transformation();
    // A row with a caption but no edit, such as "Side:" or "Along:", leaves its cell to the
    // buttons or boxes there; a null caption hides the label as well.
    Row rows[3];
    switch (type) {
    case Scale: rows[0] = {"Base Point &X:", true, s.BasePointX}, rows[1] = {"Base Point &Y:", true, s.BasePointY},
                rows[2] = {"Scale &Factor:", true, s.ScaleFactor}; break;
    case Offset: rows[0] = {"O&ffset Value:", true, s.OffsetValue}, rows[1] = {"Side:", false, 0},
                 rows[2] = {nullptr, false, 0}; break;
    case Shift: rows[0] = {"Delta &X:", true, s.DeltaX}, rows[1] = {"Delta &Y:", true, s.DeltaY},
                rows[2] = {nullptr, false, 0}; break;
    case Mirror: rows[0] = {"Base Point &X:", true, s.BasePointX}, rows[1] = {"Base Point &Y:", true, s.BasePointY},
                 rows[2] = {"Along:", false, 0}; break;
    default: rows[0] = {"Base Point &X:", true, s.BasePointX}, rows[1] = {"Base Point &Y:", true, s.BasePointY},
             rows[2] = {"Rotation &Angle:", true, s.Angle}; break;
    }
    QLabel* labels[] = {Label1, Label2, Label3};
    QLineEdit* edits[] = {Edit1, Edit2, Edit3};
    for (int i = 0; i < 3; ++i) {
        labels[i]->setVisible(rows[i].caption != nullptr);
        if (rows[i].caption) labels[i]->setText(rows[i].caption);
        edits[i]->setVisible(rows[i].edit);
        if (rows[i].edit) edits[i]->setText(Number(rows[i].value));
    }
    Label4->hide();
    Edit4->hide();
    RadioButton1->setVisible(type == Offset);
    RadioButton2->setVisible(type == Offset);
    // The two buttons share a parent and exclude each other, so checking one clears the other.
    RadioButton1->setChecked(s.OffsetSide == -1);
    RadioButton2->setChecked(s.OffsetSide == 1);
    XAxisCheckBox->setVisible(type == Mirror);
    YAxisCheckBox->setVisible(type == Mirror);
    XAxisCheckBox->setChecked(s.MirrorX);
    YAxisCheckBox->setChecked(s.MirrorY);
}

void TContourTransformForm::NewContourCheckBoxClick()
{
    const bool on = NewContourCheckBox->isChecked();
    // The casts give the list a single element type, which the loop needs to deduce it.
    for (QWidget* w : {static_cast<QWidget*>(ContourNameLabel), static_cast<QWidget*>(ContourNameEdit),
                       static_cast<QWidget*>(ContourDescriptLabel), static_cast<QWidget*>(ContourDescriptEdit)})
        w->setEnabled(on);
}

void TContourTransformForm::UseOriginalLayersCheckBoxClick()
{
    const bool own = !UseOriginalLayersCheckBox->isChecked();
    LayerComboBox->setEnabled(own);
    LayerLabel->setEnabled(own);
}

// Returns nothing, so OkBtnClick can report, set the focus and leave in one return statement while
// the dialog stays open.
void TContourTransformForm::Refuse(const std::string& message, QWidget* field)
{
    platform::ShowMessage(message, platform::AppTitle(), platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
    field->setFocus();
}

bool TContourTransformForm::ReadNumber(QLineEdit* field, double& value)
{
    const std::string text = field->text().toStdString();
    if (platform::TryStrToFloat(text, value)) return true;
    platform::ShowMessage("'" + text + "' is not a valid floating point value", platform::AppTitle(),
                          platform::MB_OK | platform::MB_ICONERROR, this);
    field->setFocus();
    return false;
}

void TContourTransformForm::OkBtnClick()
{
    // Everything is checked before anything is stored.
    TTransform next = settings_;
    // Each case below overwrites only its own fields. The rest keep their stored values, so the
    // angle of an earlier rotation survives a shift.
    next.Type = std::uint8_t(Transformation());
    switch (next.Type) {
    case Rotate:
        // The || stops at the first field that fails, so the user gets one message and the focus
        // lands on that field.
        if (!ReadNumber(Edit1, next.BasePointX) || !ReadNumber(Edit2, next.BasePointY) ||
            !ReadNumber(Edit3, next.Angle))
            return;
        break;
    case Scale:
        if (!ReadNumber(Edit1, next.BasePointX) || !ReadNumber(Edit2, next.BasePointY) ||
            !ReadNumber(Edit3, next.ScaleFactor))
            return;
        // A factor of 0 would pile every copy onto the base point.
        if (next.ScaleFactor == 0) return Refuse("The scale factor must not be 0.", Edit3);
        break;
    case Offset:
        if (!ReadNumber(Edit1, next.OffsetValue)) return;
        // The direction lies in OffsetSide alone, so the distance has to be positive; 0 is refused
        // too.
        if (next.OffsetValue <= 0) return Refuse(platform::LoadStr(274), Edit1);
        next.OffsetSide = RadioButton2->isChecked() ? 1 : -1;
        break;
    case Shift:
        if (!ReadNumber(Edit1, next.DeltaX) || !ReadNumber(Edit2, next.DeltaY)) return;
        break;
    // Only Mirror gets here, since Transformation returns 0 to 4 and the other four have their own
    // cases.
    default:
        if (!ReadNumber(Edit1, next.BasePointX) || !ReadNumber(Edit2, next.BasePointY)) return;
        next.MirrorX = XAxisCheckBox->isChecked();
        next.MirrorY = YAxisCheckBox->isChecked();
        // With neither axis chosen both mirror factors would be 1, and the copies would keep the x
        // and y of their originals.
        if (!next.MirrorX && !next.MirrorY) return Refuse(platform::LoadStr(1580), XAxisCheckBox);
        break;
    }
    next.NewContour = NewContourCheckBox->isChecked();
    next.DeleteOriginal = DeleteCheckBox->isChecked();
    // A new contour on top of its source, which stays, would be cut twice.
    if (next.NewContour && !next.DeleteOriginal && source_ && CopiesLieOnTheSource(*source_, next)) {
        // The focus goes to a field that can move the copies away: the first delta for a shift,
        // the axis boxes for a mirror, and Edit3 for a rotation by 0 or a scale of 1. An offset
        // does not get here, because CopiesLieOnTheSource returns false for it.
        QWidget* field = next.Type == Shift ? static_cast<QWidget*>(Edit1)
                         : next.Type == Mirror ? static_cast<QWidget*>(XAxisCheckBox)
                                               : static_cast<QWidget*>(Edit3);
        return Refuse(platform::LoadStr(1581), field);
    }
    next.ContourName = ContourNameEdit->text().toStdString();
    next.ContourDescription = ContourDescriptEdit->text().toStdString();
    next.UseOriginalLayers = UseOriginalLayersCheckBox->isChecked();
    // With the original layers in use the box is disabled, and the layer name stored earlier is
    // kept.
    if (!next.UseOriginalLayers) next.LayerName = LayerComboBox->currentText().toStdString();
    // Name and description are checked only when a contour will be made from them; otherwise they
    // are stored as typed. The flag tells which of the two fields receives the focus.
    if (next.NewContour) {
        bool description = false;
        const std::string fault =
            NewContourFault(next.ContourName, next.ContourDescription, drawing_.Tasks, lang_, description);
        if (!fault.empty()) return Refuse(fault, description ? ContourDescriptEdit : ContourNameEdit);
    }
    // The only write to the caller's settings. It comes before accept, so they are already up to
    // date when the dialog closes.
    settings_ = next;
    accept();
}

void TContourTransformForm::HelpBtnClick()
{
    platform::ShowHelpTopic(platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", "DrawModifyTransform.htm"),
                            this);
}

void TContourTransformForm::showEvent(QShowEvent* event)
{
    // Runs at every show event, before the base class handles it, so the dialog is centred again
    // if it is reopened.
    platform::CentreOnScreen(this);
    QDialog::showEvent(event);
}
