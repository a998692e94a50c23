/*
 * Lets the user edit a drawing's layers on copies and puts the result into the drawing only on OK;
 * Cancel leaves the drawing as it was. Row i of the list and working_[i] stand for the same layer,
 * so an insertion or removal is made in both. Selecting a row loads the fields from its copy, and
 * the field handlers write back to the selected copy and its row. Visibility alone is kept in the
 * row's check mark until OK reads it. updating_ silences the handlers while the code itself
 * changes the list or the fields.
 */
#include "drawing/EditLayersForm.h"

#include "drawing/ColorGrid.h"
#include "geometry/GeomEntity.h"
#include "platform/BitmapButtons.h"
#include "platform/Help.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr platform::TColor kWhite = 0xFFFFFF;
// The image number is stored in the item next to its icon, because a QIcon cannot tell which
// number it was made from; RowImage reads it back.
constexpr int kImageRole = Qt::UserRole;

// Row image i: standard colour i; the 17th stands for any other colour.
QIcon RowIcon(int image)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::darkGray);
    if (image < platform::kStandardColorCount) {
        painter.setBrush(platform::ToQColor(platform::ColorIndexToColor(image)));
        painter.drawRect(1, 1, 13, 13);
    } else {
        const QColor quarters[4] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        // Quarter q sits in column q % 2 and row q / 2, so q = 3 starts at (8, 8). The four
        // 7-pixel squares fill pixels 1 to 14, the same area the outline below encloses.
        for (int q = 0; q < 4; ++q) painter.fillRect(1 + (q % 2) * 7, 1 + (q / 2) * 7, 7, 7, quarters[q]);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(1, 1, 13, 13);
    }
    return QIcon(picture);
}

QToolButton* SpeedButton(const char* text, const char* hint, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // Without a focus policy a click leaves the focus in the name field, so editingFinished does
    // not come. The handlers of these buttons therefore store the typed name themselves.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// Copies the layers, builds the widgets, fills the list and only then connects the signals, so
// that filling runs no handler. The dialog keeps a reference to the drawing, which must outlive
// it.
TEditLayersForm::TEditLayersForm(QWidget* owner, TDrawDocument& drawing)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      drawing_(drawing)
{
    setObjectName("EditLayersForm");
    setWindowTitle("Edit Layers");
    // The working layers list the same entities but are not their layer.
    for (const auto& layer : drawing.Layers) working_.push_back(std::make_unique<TLayer>(*layer));

    AddSpeedButton = SpeedButton("Add", "Add new layer", this);
    DeleteSpeedButton = SpeedButton("Delete", "Delete selected layer", this);
    CheckAllButton = SpeedButton("Check all", "Check all layers", this);
    UncheckAllButton = SpeedButton("Uncheck all", "Uncheck all layers", this);
    LayersListView = new QTreeWidget(this);
    LayersListView->setObjectName("LayersListView");
    LayersListView->setHeaderLabels({"Name", "Line Type", "Appearance"});
    LayersListView->setRootIsDecorated(false);
    LayersListView->setColumnWidth(0, 150);
    LayersListView->setColumnWidth(1, 120);
    LayersListView->setColumnWidth(2, 145);
    // Rows must stay in the order of working_, so the headers offer no click that could suggest or
    // start sorting.
    LayersListView->header()->setSectionsClickable(false);
    LayersListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    LayersListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LayersListView->setMinimumSize(440, 150);
    auto* layersLabel = new QLabel("&Layers:", this);
    layersLabel->setBuddy(LayersListView);
    LayerNameEdit = new QLineEdit(this);
    LayerNameEdit->setToolTip("Place to edit name of the layer");
    LayerNameLabel = new QLabel("&Name:", this);
    LayerNameLabel->setBuddy(LayerNameEdit);
    LineTypeComboBox = new QComboBox(this);
    LineTypeComboBox->setToolTip("Place to edit line type of the layer");
    LineTypeLabel = new QLabel("&Line Type:", this);
    LineTypeLabel->setBuddy(LineTypeComboBox);
    ColorGrid = new TColorGrid(8, this);
    ColorLabel = new QLabel("&Color:", this);
    ColorLabel->setBuddy(ColorGrid);
    OtherColorsButton = new QPushButton("Other...", this);
    // Push buttons in a dialog are auto-default: with the focus here, this one would take Return
    // away from OK.
    OtherColorsButton->setAutoDefault(false);
    ColorPaintBox = new QFrame(this);
    ColorPaintBox->setFrameShape(QFrame::Panel);
    ColorPaintBox->setFrameShadow(QFrame::Sunken);
    ColorPaintBox->setFixedSize(73, 18);
    OKBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);
    OKBtn->setDefault(true);

    auto* head = new QHBoxLayout;
    head->addWidget(layersLabel, 1);
    for (QToolButton* b : {AddSpeedButton, DeleteSpeedButton, CheckAllButton, UncheckAllButton}) head->addWidget(b);
    auto* fields = new QGridLayout;
    fields->addWidget(LayerNameLabel, 0, 0);
    fields->addWidget(LayerNameEdit, 0, 1);
    fields->addWidget(ColorLabel, 0, 2);
    fields->addWidget(ColorGrid, 0, 3, 2, 1);
    fields->addWidget(LineTypeLabel, 1, 0);
    fields->addWidget(LineTypeComboBox, 1, 1);
    auto* other = new QHBoxLayout;
    other->addStretch();
    other->addWidget(OtherColorsButton);
    other->addWidget(ColorPaintBox);
    fields->addLayout(other, 2, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(LayersListView, 1);
    layout->addLayout(fields);
    layout->addLayout(platform::NewButtonRow({OKBtn, CancelBtn, HelpBtn}));

    // FormCreate
    platform::ApplyPlainButtonRule({OKBtn, CancelBtn, HelpBtn});
    for (const auto& type : drawing.LineTypes) LineTypeComboBox->addItem(QString::fromStdString(type->name));
    // A filled combo box shows its first entry; no layer is selected yet, so it is set to show
    // none.
    LineTypeComboBox->setCurrentIndex(-1);
    updating_ = true;
    for (const auto& layer : working_) {
        auto* item = new QTreeWidgetItem({QString::fromStdString(layer->name), QString::fromStdString(layer->lineTypeName),
                                          AppearanceText(layer->stipplePattern)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, layer->visible ? Qt::Checked : Qt::Unchecked);
        LayersListView->addTopLevelItem(item);
        // The image can be set only after the item has joined the list, since SetRowImage finds it
        // by its row.
        SetRowImage(LayersListView->topLevelItemCount() - 1, platform::ColorToColorIndex(layer->color));
    }
    updating_ = false;
    UpdateControls();

    connect(LayersListView, &QTreeWidget::itemSelectionChanged, this, &TEditLayersForm::LayersListViewChange);
    connect(LayerNameEdit, &QLineEdit::editingFinished, this, [this] {
        // Return keeps the focus in the field: OK stores it then.
        if (!LayerNameEdit->hasFocus()) LayerNameEditExit();
    });
    // activated comes only from the user's choice, not from setCurrentIndex, so loading a layer
    // does not write its line type back.
    connect(LineTypeComboBox, &QComboBox::activated, this, &TEditLayersForm::LineTypeComboBoxChange);
    connect(ColorGrid, &TColorGrid::Click, this, [this] { LayerNameEditExit(); });
    connect(ColorGrid, &TColorGrid::Change, this, &TEditLayersForm::ColorGridChange);
    connect(OtherColorsButton, &QPushButton::clicked, this, &TEditLayersForm::OtherColorsButtonClick);
    connect(CheckAllButton, &QToolButton::clicked, this, &TEditLayersForm::CheckAllButtonClick);
    connect(UncheckAllButton, &QToolButton::clicked, this, &TEditLayersForm::UncheckAllButtonClick);
    connect(AddSpeedButton, &QToolButton::clicked, this, &TEditLayersForm::AddSpeedButtonClick);
    connect(DeleteSpeedButton, &QToolButton::clicked, this, &TEditLayersForm::DeleteSpeedButtonClick);
    connect(OKBtn, &QPushButton::clicked, this, &TEditLayersForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TEditLayersForm::HelpBtnClick);
}

TEditLayersForm::~TEditLayersForm() = default;

// Reads the pattern from its lowest bit up: 0x0005 gives "_", two blanks, "_", then two blanks for
// each of the 13 remaining bits.
QString TEditLayersForm::AppearanceText(std::uint16_t pattern)
{
    QString text;
    for (int bit = 0; bit < 16; ++bit) text += (pattern >> bit) & 1 ? "_" : "  ";
    return text;
}

// Gives -1 for a row that does not exist.
int TEditLayersForm::RowImage(int row) const
{
    QTreeWidgetItem* item = LayersListView->topLevelItem(row);
    return item ? item->data(0, kImageRole).toInt() : -1;
}

void TEditLayersForm::SetRowImage(int row, int image)
{
    QTreeWidgetItem* item = LayersListView->topLevelItem(row);
    item->setData(0, kImageRole, image);
    item->setIcon(0, RowIcon(image));
}

// The current item of a tree may be unselected, so both are asked for. -1 means that no layer is
// being edited, and the handlers then do nothing.
int TEditLayersForm::SelectedRow() const
{
    QTreeWidgetItem* item = LayersListView->currentItem();
    return item && item->isSelected() ? LayersListView->indexOfTopLevelItem(item) : -1;
}

// A row outside the list finds no item, which clears the current item instead. The selection is
// set explicitly because SelectedRow needs the item both current and selected.
void TEditLayersForm::SelectRow(int row)
{
    QTreeWidgetItem* item = LayersListView->topLevelItem(row);
    LayersListView->setCurrentItem(item);
    if (item) item->setSelected(true);
}

void TEditLayersForm::UpdateControls()
{
    const bool selected = SelectedRow() >= 0;
    for (QWidget* w : std::initializer_list<QWidget*>{LayerNameEdit, LineTypeComboBox, LayerNameLabel, LineTypeLabel,
                                                      ColorGrid, ColorLabel, OtherColorsButton})
        w->setEnabled(selected);
}

void TEditLayersForm::ShowColor(platform::TColor color)
{
    ColorPaintBox->setStyleSheet(QString("background-color: %1;").arg(platform::ToQColor(color).name()));
}

// Loads the selected layer into the fields. It returns early while updating_ is set, so code that
// changes the selection under the flag must call this itself afterwards.
void TEditLayersForm::LayersListViewChange()
{
    const int row = SelectedRow();
    if (updating_ || row < 0) return;
    // Held while the fields are set, so that a change signal from one of them cannot write a
    // half-loaded state back into the layer.
    updating_ = true;
    const TLayer& layer = *working_[std::size_t(row)];
    LayerNameEdit->setText(QString::fromStdString(layer.name));
    // A line type name that the combo box does not hold gives -1 and an empty box; the layer keeps
    // its name until another type is chosen.
    LineTypeComboBox->setCurrentIndex(LineTypeComboBox->findText(QString::fromStdString(layer.lineTypeName),
                                                                 Qt::MatchExactly | Qt::MatchCaseSensitive));
    ColorGrid->SetChoice(platform::ColorToColorIndex(layer.color));
    ShowColor(layer.color);
    updating_ = false;
    UpdateControls();
}

// Stores the typed name in the selected layer and its row. The result is false only when another
// layer has exactly this name (case counts): the copy then keeps its old name, while the refused
// text stays in the field with the focus. With nothing selected or updating_ set there is nothing
// to refuse, so the result is true and OK is not held up. The text goes to the row selected at the
// time of the call, so the call must come before the selection moves.
bool TEditLayersForm::LayerNameEditExit()
{
    const int row = SelectedRow();
    if (updating_ || row < 0) return true;
    const std::string text = LayerNameEdit->text().toStdString();
    for (std::size_t i = 0; i < working_.size(); ++i)
        if (int(i) != row && working_[i]->name == text) {
            platform::ShowMessage(platform::LoadStr(245), platform::AppTitle(),
                                  platform::MB_OK | platform::MB_ICONWARNING, this);
            LayerNameEdit->setFocus();
            return false;
        }
    working_[std::size_t(row)]->name = text;
    LayersListView->topLevelItem(row)->setText(0, LayerNameEdit->text());
    return true;
}

void TEditLayersForm::LineTypeComboBoxChange()
{
    const int row = SelectedRow();
    if (updating_ || row < 0 || LineTypeComboBox->currentIndex() < 0) return;
    TLayer& layer = *working_[std::size_t(row)];
    layer.lineTypeName = LineTypeComboBox->currentText().toStdString();
    QTreeWidgetItem* item = LayersListView->topLevelItem(row);
    item->setText(1, LineTypeComboBox->currentText());
    // A layer carries its own copy of the type's pattern and scale besides the name, so all three
    // must change together. The types are read from the drawing, which this dialog does not
    // change.
    for (const auto& type : drawing_.LineTypes)
        if (type->name == layer.lineTypeName) {
            layer.stipplePattern = type->pattern;
            layer.stippleScale = type->scale;
            break;
        }
    item->setText(2, AppearanceText(layer.stipplePattern));
}

void TEditLayersForm::ColorGridChange()
{
    const int row = SelectedRow();
    const int choice = ColorGrid->Choice();
    // A choice past the standard colours stands for "any other colour" and has no value to look
    // up, so the layer keeps the colour it has.
    if (updating_ || row < 0 || choice >= platform::kStandardColorCount) return;
    TLayer& layer = *working_[std::size_t(row)];
    layer.color = platform::ColorIndexToColor(choice);
    SetRowImage(row, choice);
    ShowColor(layer.color);
}

void TEditLayersForm::TakeOtherColor(platform::TColor color)
{
    const int row = SelectedRow();
    if (row < 0) return;
    working_[std::size_t(row)]->color = color;
    // A colour picked in the dialog may happen to be a standard one; the row then shows that
    // colour's image rather than the four-coloured one.
    SetRowImage(row, platform::ColorToColorIndex(color));
    ShowColor(color);
}

void TEditLayersForm::OtherColorsButtonClick()
{
    const int row = SelectedRow();
    if (row < 0) return;
    // No standard cell chosen: the layer's own colour is offered.
    const int choice = ColorGrid->Choice();
    const platform::TColor preset =
        choice < platform::kStandardColorCount ? platform::ColorIndexToColor(choice) : working_[std::size_t(row)]->color;
    const QColor chosen = QColorDialog::getColor(platform::ToQColor(preset), this, "Color");
    // A cancelled colour dialog returns an invalid colour, and the layer is left alone.
    if (chosen.isValid()) TakeOtherColor(platform::FromQColor(chosen));
}

// Changes only the check marks; the copies' visible flags are not touched, because OK takes
// visibility from the rows.
void TEditLayersForm::CheckAll(bool visible)
{
    LayerNameEditExit();
    for (int i = 0; i < LayersListView->topLevelItemCount(); ++i)
        LayersListView->topLevelItem(i)->setCheckState(0, visible ? Qt::Checked : Qt::Unchecked);
}

void TEditLayersForm::CheckAllButtonClick() { CheckAll(true); }
void TEditLayersForm::UncheckAllButtonClick() { CheckAll(false); }

void TEditLayersForm::AddSpeedButtonClick()
{
    // The focus is still in the name field, so a pending name is stored now, while its own row is
    // selected.
    LayerNameEditExit();
    auto layer = std::make_unique<TLayer>();
    layer->name = "New Layer";
    // The first line type's name, its stipple not: a solid line until a line
    // type is chosen.
    if (!drawing_.LineTypes.empty()) layer->lineTypeName = drawing_.LineTypes.front()->name;
    working_.push_back(std::move(layer));
    // The flag covers the steps from here to the selection, as the signals they cause would load
    // the fields too early. The call at the end then loads them once, from the finished copy.
    updating_ = true;
    auto* item = new QTreeWidgetItem({"New Layer", "", ""});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Checked);
    LayersListView->addTopLevelItem(item);
    const int row = LayersListView->topLevelItemCount() - 1;
    ColorGrid->SetChoice(platform::ColorToColorIndex(kWhite));
    SetRowImage(row, platform::ColorToColorIndex(kWhite));
    ShowColor(kWhite);
    SelectRow(row);
    updating_ = false;
    LayersListViewChange();
}

void TEditLayersForm::DeleteSpeedButtonClick()
{
    LayerNameEditExit();
    const int row = SelectedRow();
    if (row < 0) return;
    // A layer that still lists entities is refused, since they would be left without a layer to
    // belong to.
    if (working_[std::size_t(row)]->entities.Count() > 0) {
        platform::ShowMessage(platform::LoadStr(243), platform::AppTitle(), platform::MB_OK | platform::MB_ICONWARNING,
                              this);
        return;
    }
    working_.erase(working_.begin() + row);
    // The copy is already gone while the row still exists, so rows and copies do not match for a
    // moment. A selection signal handled now could load the wrong layer.
    updating_ = true;
    // takeTopLevelItem hands the item over to the caller, who has to delete it.
    delete LayersListView->takeTopLevelItem(row);
    updating_ = false;
    const int count = LayersListView->topLevelItemCount();
    if (count > 0) {
        updating_ = true;
        // Selects the row that moved up, or the new last one: of three rows, deleting row 0
        // selects row 0 again, and deleting row 2 selects min(2, 1) = 1.
        SelectRow(std::min(row, count - 1));
        updating_ = false;
        LayersListViewChange();
    } else {
        updating_ = true;
        LayersListView->setCurrentItem(nullptr);
        // LayersListViewChange returns before its UpdateControls when no row is selected, so the
        // fields of an emptied list are disabled from here.
        UpdateControls();
        updating_ = false;
    }
}

// Replaces the drawing's layers by fresh copies of the working ones. The display list numbers must
// be gathered before clear() destroys the layers that know them; they are only collected here, for
// DroppedLists.
void TEditLayersForm::OKBtnClick()
{
    // A name typed and not yet left is stored first; a refused one keeps
    // the dialog open.
    if (focusWidget() == LayerNameEdit && !LayerNameEditExit()) return;
    for (const auto& layer : drawing_.Layers)
        for (unsigned list : layer->DisplayLists()) dropped_.push_back(list);
    drawing_.Layers.clear();
    for (std::size_t i = 0; i < working_.size(); ++i) {
        auto layer = std::make_unique<TLayer>(*working_[i]);
        layer->visible = LayersListView->topLevelItem(int(i))->checkState(0) == Qt::Checked;
        // The old list numbers are now in dropped_ for the caller to free, so the new layer must
        // not hold on to them. Without lists it is marked dirty.
        layer->ForgetDisplayLists();
        layer->dirty = true;
        // The entities still point at layers that clear() has destroyed. They must point at the
        // new layer, not at the working copy, which goes away with the dialog; moving the
        // unique_ptr below leaves the address unchanged.
        for (TGeomEntity* entity : layer->entities) entity->layer = layer.get();
        drawing_.Layers.push_back(std::move(layer));
    }
    accept();
}

// OK, Cancel and closing the window end up here. Hiding the dialog can take the focus from the
// name field and so emit editingFinished; the flag has to be set before that, or a cancelled
// dialog could still complain about a name.
void TEditLayersForm::done(int result)
{
    // Closing checks nothing more.
    updating_ = true;
    QDialog::done(result);
}

void TEditLayersForm::HelpBtnClick()
{
    platform::ShowHelpTopic(
        platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", "DrawModifyLayers.htm"));
}
