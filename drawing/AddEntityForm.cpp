/*
 * Turns typed or picked parameters into a line, arc or circle in a drawing, and keeps the fields
 * in step with the chosen kind and definition type. Choosing a kind refills the definition list;
 * the row chosen there decides which fields show and is also the type number given to
 * ComputeEntity. Adding parses six fields, has the geometry computed, and only then changes the
 * document and its view. Picking is a round trip: the window hides with a select button checked,
 * and SetPickedPoint reads that mark to place the coordinates. Both need a drawing from
 * FillLayerList first.
 */
#include "drawing/AddEntityForm.h"

#include "drawing/DrawForm.h"
#include "drawing/GLBox.h"
#include "drawing/Layer.h"
#include "drawing/MouseModes.h"
#include "geometry/ArcEntity.h"
#include "geometry/Extents.h"
#include "geometry/LineEntity.h"
#include "platform/BitmapButtons.h"
#include "platform/Help.h"
#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TAddEntityForm* AddEntityForm = nullptr;

namespace {

// One definition type: its list entry, the captions of parameters 1 to 3
// (null: hidden), whether parameter 4's row shows the tangent angle or a
// fourth parameter, and whether a point can be picked for it.
struct Definition {
    const char* entry;
    // Entries a row leaves out are null. A row with tangent set must leave the fourth one null,
    // because the tangent text shares that grid cell with the fourth edit.
    const char* params[4];
    bool tangent;
    bool pick;
};

// The order is a contract: the row index is the type ComputeEntity switches on, the type
// SetPickedPoint tests and the number in the preview's file name. Inserting or moving a row here
// means changing all three.
const std::vector<Definition> Lines = {
    {"X, Y of End", {"&X of end point:", "&Y of end point:"}, false, true},
    {"Slope Angle, X of End", {"Slope &angle:", "&X of end point:"}, false, true},
    {"Slope Angle, Y of End", {"Slope &angle:", "&Y of end point:"}, false, true},
    {"Slope Angle, Length", {"Slope &angle:", "Line &length:"}, false, false},
    {"Increment of End", {"Increment by &X:", "Increment by &Y:"}, false, false},
    {"Tangent, X of End", {"&X of end point:"}, true, true},
    {"Tangent, Y of End", {"&Y of end point:"}, true, true},
    {"Tangent, Length", {"Line &length:"}, true, false},
};
const std::vector<Definition> Arcs = {
    {"Intermediate, End Points", {"&X of inter. point:", "&Y of inter. point:", "X of e&nd:", "Y of en&d:"}, false, true},
    {"Center, End Point", {"&X of center:", "&Y of center:", "X of e&nd point:", "Y of en&d point:"}, false, true},
    {"Radius, End Point", {"&Radius:", "&X of end point:", "&Y of end point:"}, false, true},
    {"Direction, End Point", {"&Direction:", "&X of end point:", "&Y of end point:"}, false, true},
    {"Tangent, End Point", {"&X of end point:", "&Y of end point:"}, true, true},
    {"Angle, End Point", {"Central &angle:", "&X of end point:", "&Y of end point:"}, false, true},
    {"Angle, Center", {"Central &angle:", "&X of center:", "&Y of center:"}, false, true},
};
const std::vector<Definition> Circles = {
    {"2 Intermediate Points", {"&X of first point:", "&Y of first point:", "X of &second point:", "Y of s&econd point:"},
     false, true},
    {"Center, Radius", {"&Radius:", "&X of center:", "&Y of center:"}, false, true},
};

// A kind that is neither arc nor circle gets the line table, so the result is a non-empty list
// whatever is passed.
const std::vector<Definition>& DefinitionsOf(int kind)
{
    return kind == AddArc ? Arcs : kind == AddCircle ? Circles : Lines;
}

// Three decimals, so 12.3456 becomes 12.346. What is written to a field this way is read back by
// the next Add, which then works with the rounded value.
QString Coordinate(double v) { return QString::fromStdString(platform::FormatFloat("#####0.000", v)); }

QToolButton* FlatButton(const QString& text, const QString& hint, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(hint);
    // Checkable because the checked state is data here: it marks which select button waits for a
    // point, and for the pin whether the window stays open.
    button->setCheckable(true);
    button->setAutoRaise(true);
    return button;
}

} // namespace

TAddEntityForm::TAddEntityForm(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName("AddEntityForm");
    setWindowTitle("Add Entity");

    auto* kindBox = new QGroupBox("Entity type", this);
    auto* kindLayout = new QVBoxLayout(kindBox);
    kindGroup_ = new QButtonGroup(this);
    const char* kinds[] = {"&Line", "&Arc", "&Circle"};
    for (int i = 0; i < 3; ++i) {
        EntityTypeRadioGroup[i] = new QRadioButton(kinds[i], kindBox);
        // The button id is the kind itself, compared with AddArc and AddCircle and used to index
        // the preview prefixes, so the captions must keep this order.
        kindGroup_->addButton(EntityTypeRadioGroup[i], i);
        kindLayout->addWidget(EntityTypeRadioGroup[i]);
    }
    DefTypeListBox = new QListWidget(this);
    auto* defLabel = new QLabel("&Definition type:", this);
    defLabel->setBuddy(DefTypeListBox);
    PreviewImage = new QLabel(this);
    PreviewImage->setObjectName("PreviewImage");
    PreviewImage->setAlignment(Qt::AlignCenter);
    PreviewImage->setMinimumSize(120, 90);
    PreviewImage->setStyleSheet("background: white; color: black;");

    auto* params = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        Edits[i] = new QLineEdit("0", this);
        Edits[i]->setObjectName(QString("Edit%1").arg(i + 1));
        Labels[i] = new QLabel(this);
        Labels[i]->setBuddy(Edits[i]);
        params->addWidget(Labels[i], i, 0);
        params->addWidget(Edits[i], i, 1);
    }
    TangentLabel = new QLabel(this);
    // Same cell as the fourth edit; DefTypeListBoxClick shows at most one of the two.
    params->addWidget(TangentLabel, 3, 1);
    ParamsSelectButton = FlatButton("+", "Select point on the drawing", this);
    params->addWidget(ParamsSelectButton, 0, 2);

    StartGroup = new QGroupBox("Start point", this);
    auto* start = new QHBoxLayout(StartGroup);
    StartXEdit = new QLineEdit("0", StartGroup);
    StartYEdit = new QLineEdit("0", StartGroup);
    for (auto [caption, edit] : {std::pair{"X:", StartXEdit}, std::pair{"Y:", StartYEdit}}) {
        auto* label = new QLabel(caption, StartGroup);
        label->setBuddy(edit);
        start->addWidget(label);
        start->addWidget(edit);
    }
    StartSelectButton = FlatButton("+", "Select point on the drawing", StartGroup);
    start->addWidget(StartSelectButton);

    ArcDirGroup = new QGroupBox("Direction", this);
    auto* dir = new QHBoxLayout(ArcDirGroup);
    ArcDirRadioGroup[0] = new QRadioButton("C&W", ArcDirGroup);
    ArcDirRadioGroup[1] = new QRadioButton("&CCW", ArcDirGroup);
    dir->addWidget(ArcDirRadioGroup[0]);
    dir->addWidget(ArcDirRadioGroup[1]);
    ArcDirRadioGroup[1]->setChecked(true);

    LayerComboBox = new QComboBox(this);
    auto* layerLabel = new QLabel("Add to la&yer:", this);
    layerLabel->setBuddy(LayerComboBox);
    PinButton = FlatButton("Pin", "Keep window open after entity is added to the drawing", this);
    AddBtn = new QPushButton("Add", this);
    AddBtn->setDefault(true);
    CloseBtn = new QPushButton("Close", this);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);

    auto* left = new QVBoxLayout;
    left->addWidget(kindBox);
    left->addWidget(defLabel);
    left->addWidget(DefTypeListBox);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel("Preview:", this));
    right->addWidget(PreviewImage);
    right->addLayout(params);
    right->addWidget(StartGroup);
    right->addWidget(ArcDirGroup);
    auto* layer = new QHBoxLayout;
    layer->addWidget(layerLabel);
    layer->addWidget(LayerComboBox, 1);
    layer->addWidget(PinButton);
    right->addLayout(layer);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(platform::NewButtonRow({AddBtn, CloseBtn, HelpBtn}));

    // A change of kind toggles two buttons, the old one off and the new one on. Reacting to the
    // one switched on fills the list once, when checkedId already gives the new kind.
    connect(kindGroup_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) EntityTypeRadioGroupClick();
    });
    connect(DefTypeListBox, &QListWidget::currentRowChanged, this, &TAddEntityForm::DefTypeListBoxClick);
    connect(AddBtn, &QPushButton::clicked, this, &TAddEntityForm::AddBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TAddEntityForm::closeRequested);
    connect(HelpBtn, &QPushButton::clicked, this, &TAddEntityForm::HelpBtnClick);
    connect(StartSelectButton, &QToolButton::clicked, this, &TAddEntityForm::StartSelectButtonClick);
    connect(ParamsSelectButton, &QToolButton::clicked, this, &TAddEntityForm::ParamsSelectButtonClick);
    // Runs last, since it needs all the widgets and goes through the same handlers as a user's
    // choice.
    FormCreate();
}

// With no button checked the group reports -1; that counts as a line, so the result can index the
// tables.
int TAddEntityForm::Kind() const { return std::max(kindGroup_->checkedId(), 0); }

// An empty list or one without a selection reports row -1, which is taken as the first definition.
int TAddEntityForm::DefinitionType() const { return std::max(DefTypeListBox->currentRow(), 0); }

void TAddEntityForm::FormCreate()
{
    EntityTypeRadioGroup[0]->setChecked(true);
    // Checking a button that is already checked emits no signal, so the explicit call is what
    // resets the definition list when the kind was a line before.
    EntityTypeRadioGroupClick();
    StartXEdit->setText("0");
    StartYEdit->setText("0");
    platform::ApplyPlainButtonRule({AddBtn, CloseBtn, HelpBtn});
}

void TAddEntityForm::EntityTypeRadioGroupClick()
{
    // Clearing and refilling moves the current row, and each move would run DefTypeListBoxClick on
    // a half-built list. With the signals held back, it runs once at the end, on the complete
    // list.
    const QSignalBlocker quiet(DefTypeListBox);
    DefTypeListBox->clear();
    for (const Definition& d : DefinitionsOf(Kind())) DefTypeListBox->addItem(d.entry);
    DefTypeListBox->setCurrentRow(0);
    // The direction matters to arcs alone; the line and circle calculations do not use it.
    ArcDirGroup->setVisible(Kind() == AddArc);
    DefTypeListBoxClick();
}

void TAddEntityForm::DefTypeListBoxClick()
{
    const Definition& d = DefinitionsOf(Kind())[std::size_t(DefinitionType())];
    // Hidden is not the same as unused: a circle by 2 Intermediate Points also passes through the
    // point held in the start fields, which is its third point.
    StartGroup->setVisible(Kind() != AddCircle);
    for (int i = 0; i < 4; ++i) {
        // The tangent angle is shown in the last row whatever the number of parameters. For
        // "Tangent, Length" that gives row 0 for the length, rows 1 and 2 hidden, and row 3 for
        // the angle.
        const bool tangentRow = i == 3 && d.tangent;
        Labels[i]->setVisible(d.params[i] || tangentRow);
        Labels[i]->setText(tangentRow ? "Tangent angle:" : d.params[i] ? d.params[i] : "");
        Edits[i]->setVisible(d.params[i] != nullptr);
    }
    TangentLabel->setVisible(d.tangent);
    // Shown rounded, while calculations use the full value in state_. The text changes only when
    // this method runs, which is why AddBtnClick calls it after a success.
    if (d.tangent) TangentLabel->setText(Coordinate(state_.tangent));
    // Definitions by length or increment have no coordinate that a clicked point could supply.
    ParamsSelectButton->setEnabled(d.pick);
    // The picture of the definition type, by the kind's prefix and the type's index.
    static const char* const prefixes[] = {"AddLine", "AddArc", "AddCircle"};
    const QString picture =
        QStringLiteral(":/previews/%1%2.svg").arg(prefixes[Kind()]).arg(DefinitionType());
    // Rendered for the screen's pixel ratio, so the drawing stays sharp on a scaled display.
    PreviewImage->setPixmap(QIcon(picture).pixmap(QSize(120, 90), devicePixelRatioF()));
    PreviewImage->setToolTip(QString(d.entry));
}

void TAddEntityForm::FillLayerList(TDrawForm* drawing)
{
    // Held in a QPointer, which turns null when the drawing window is destroyed; AddBtnClick and
    // Pick test it before use.
    drawing_ = drawing;
    // Cleared before the null test, so that without a drawing no layer names of an earlier one
    // remain.
    LayerComboBox->clear();
    if (!drawing) return;
    for (const auto& layer : drawing->Document.Layers) LayerComboBox->addItem(QString::fromStdString(layer->name));
    LayerComboBox->setCurrentIndex(LayerComboBox->count() > 0 ? 0 : -1);
}

void TAddEntityForm::Warn(const std::string& message)
{
    platform::ShowMessage(message, platform::AppTitle(), platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
}

void TAddEntityForm::AddBtnClick()
{
    if (!drawing_) return;
    // Every field is a number, hidden ones included.
    double values[6] = {};
    // Slots 0 and 1 are the start point and slots 2 to 5 the four parameters, so values + 2 below
    // is the parameter array ComputeEntity expects.
    QLineEdit* fields[6] = {StartXEdit, StartYEdit, Edits[0], Edits[1], Edits[2], Edits[3]};
    for (int i = 0; i < 6; ++i) {
        const std::string text = fields[i]->text().toStdString();
        // The first field that does not parse ends the Add with a message naming its text; nothing
        // has been changed by then.
        if (!platform::TryStrToFloat(text, values[i]))
            return Warn("'" + text + "' is not a valid floating point value");
    }
    TDrawDocument& doc = drawing_->Document;
    // Looked up by name at the moment of adding, because the list holds only texts and the layer
    // may have gone since it was filled.
    TLayer* layer = doc.FindLayer(LayerComboBox->currentText().toStdString());
    if (!layer) return Warn(platform::LoadStr(225));
    const bool ccw = ArcDirRadioGroup[1]->isChecked();
    // A working copy takes the start from the fields and keeps the tangent of the last entity. It
    // replaces state_ only after ComputeEntity succeeds, so a refused entity leaves the chain
    // where it was.
    TAddEntityState next = state_;
    next.startX = values[0];
    next.startY = values[1];
    TEntityRecord record;
    // A result other than zero is the number of the string that explains the refusal.
    if (const int refusal = ComputeEntity(Kind(), DefinitionType(), values + 2, ccw, next, record))
        return Warn(platform::LoadStr(refusal));
    state_ = next;

    std::unique_ptr<TGeomEntity> entity;
    // The meaning of p depends on the kind. A line has start x, y and end x, y; an arc has centre
    // x, y, radius, start and end angle; a circle has radius, then centre x, y.
    const double* p = record.p;
    if (record.kind == AddLine)
        entity = std::make_unique<TLineEntity>(p[0], p[1], 0, p[2], p[3], 0);
    else if (record.kind == AddArc)
        entity = std::make_unique<TArcEntity>(p[0], p[1], 0, p[2], p[3], p[4], ccw ? -1 : 1, TArcObject::PlaneXY,
                                              false, false);
    else
        entity = std::make_unique<TArcEntity>(TPointEx(p[1], p[2], 0), p[0], TArcObject::PlaneXY);
    TExtents limits{doc.Limits.MinX, doc.Limits.MinY, doc.Limits.MinZ,
                    doc.Limits.MaxX, doc.Limits.MaxY, doc.Limits.MaxZ};
    // Has to come before AddEntity, since the move there leaves this pointer empty. The search
    // starts from the document's current limits; X and Y are copied back, and the Z limits stay as
    // they were.
    entity->GetLimits(limits);
    doc.Limits.MinX = limits.minX, doc.Limits.MinY = limits.minY;
    doc.Limits.MaxX = limits.maxX, doc.Limits.MaxY = limits.maxY;
    doc.AddEntity(std::move(entity), layer, true);
    // The view range becomes the whole drawing, new entity included. It must be set before the
    // view settings are applied, and the display lists rebuilt before the redraw.
    doc.DisplaySettings.Range = doc.Limits;
    drawing_->ApplyViewSettings();
    drawing_->RebuildDisplayLists(false);
    drawing_->GLBox->Redraw();
    // The end of this entity becomes the start of the next one, so repeated Adds with the pin down
    // draw a connected chain.
    StartXEdit->setText(Coordinate(state_.startX));
    StartYEdit->setText(Coordinate(state_.startY));
    DefTypeListBoxClick();
    drawing_->SetModified(true);
    if (!PinButton->isChecked()) emit closeRequested();
}

void TAddEntityForm::Pick(QToolButton* button)
{
    if (!drawing_) {
        button->setChecked(false);
        return;
    }
    // A click has already toggled the button; setting it again makes sure it is checked even if it
    // was checked before the click.
    button->setChecked(true);
    drawing_->SetMouseMode(mmLocateEntityPoint);
    // Out of the way while the user clicks in the drawing; SetPickedPoint brings the window back.
    hide();
}

void TAddEntityForm::StartSelectButtonClick() { Pick(StartSelectButton); }

void TAddEntityForm::ParamsSelectButtonClick() { Pick(ParamsSelectButton); }

void TAddEntityForm::SetPickedPoint(double x, double y)
{
    const QString tx = Coordinate(x), ty = Coordinate(y);
    if (StartSelectButton->isChecked()) {
        StartSelectButton->setChecked(false);
        StartXEdit->setText(tx);
        StartYEdit->setText(ty);
    } else if (ParamsSelectButton->isChecked()) {
        ParamsSelectButton->setChecked(false);
        const int kind = Kind(), type = DefinitionType();
        // Writes two neighbouring fields, starting at the given index.
        auto put = [this](int first, const QString& a, const QString& b) {
            Edits[first]->setText(a);
            Edits[first + 1]->setText(b);
        };
        // Two points: the pair of fields that had the focus.
        auto pairByFocus = [&] {
            // Clicking a tool button does not take the focus, so the field the user was in still
            // has it. This must be read before show() below, because showEvent moves the focus to
            // the window. If none of the four fields has it, the point is dropped.
            QWidget* focus = focusWidget();
            if (focus == Edits[0] || focus == Edits[1])
                put(0, tx, ty);
            else if (focus == Edits[2] || focus == Edits[3])
                put(2, tx, ty);
        };
        if (kind == AddLine) {
            if (type == 0) put(0, tx, ty);
            // The slope angle in the first field is emptied and the picked X goes to the second;
            // type 2 does the same with Y.
            if (type == 1) put(0, "", tx);
            if (type == 2) put(0, "", ty);
            if (type == 5) Edits[0]->setText(tx);
            if (type == 6) Edits[0]->setText(ty);
        } else if (kind == AddArc) {
            if (type == 0 || type == 1) pairByFocus();
            // Here the first field is a radius, direction or angle that a point cannot give. It is
            // emptied, and the point goes to fields 2 and 3.
            if (type == 2 || type == 3 || type == 5 || type == 6) {
                Edits[0]->clear();
                put(1, tx, ty);
            }
            if (type == 4) put(0, tx, ty);
        } else {
            if (type == 0) pairByFocus();
            // Unlike the arcs above, the circle keeps the radius already typed.
            if (type == 1) put(1, tx, ty);
        }
    }
    show();
}

void TAddEntityForm::HelpBtnClick()
{
    platform::ShowHelpTopic(platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", "DrawModifyAdd.htm"));
}

void TAddEntityForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Layers may have been added, renamed or removed while the window was hidden. The refill
    // selects the first layer again.
    FillLayerList(drawing_);
    activateWindow();
    setFocus();
}

void TAddEntityForm::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Closing by the window frame sends the same signal as the Close button, so the command that
    // shows the window hears of both.
    emit closeRequested();
}

void TAddEntityForm::keyPressEvent(QKeyEvent* event)
{
    // Return adds from any field.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return AddBtnClick();
    QWidget::keyPressEvent(event);
}
