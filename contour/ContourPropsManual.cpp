// The Manual approach and Manual escape pages: twins over the working
// contour's two lists of moves, with a point picked in the drawing.
#include "contour/Contour.h"
#include "geometry/GeomEntity.h"
#include "contour/ContourPropsForm.h"
#include "contour/ContourPropsHost.h"
#include "contour/ContourRowPictures.h"
#include "platform/NumberField.h"
#include "platform/NumberFormat.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Keeps the working contour's manualApproach and manualEscape lists in step with two identical
// pages; the ManualPage argument says which one a function serves. Row i of the tree is move i of
// the array, so adding and deleting change both. Selecting a row loads its move into the fields. A
// finished edit or a new type goes through StoreManual, which writes the move, rewrites the row,
// recalculates the approach or escape and redraws. Updating is set while fields are being loaded,
// so their signals do not store half-loaded values. ManualSelect closes the dialog to pick a
// point, and SetLocatedPoint takes the coordinates.
QString Text(double value) { return QString::fromStdString(platform::FloatToStr(value)); }

// Gives the contour's own list, not a copy, so a write through it changes the contour. An element
// taken from it is not to be held across an add or a delete.
TManualApproachArray& Moves(TContour& contour, bool approach)
{
    return approach ? contour.manualApproach : contour.manualEscape;
}

} // namespace

// page.approach must be set before this runs, since it picks the object names and captions. The
// connections keep a reference to page, so it has to live as long as the form, as the members
// ManApproach and ManEscape do.
QWidget* TContourPropsForm::BuildManualPage(ManualPage& page)
{
    const bool a = page.approach;
    auto* sheet = new QWidget;
    sheet->setObjectName(a ? "ManApproachTabSheet" : "ManEscapeTabSheet");
    page.List = new QTreeWidget(sheet);
    page.List->setObjectName(a ? "ManApproachListView" : "ManEscListView");
    page.List->setHeaderLabels({"Next point", "Type", "Feedrate"});
    page.List->setRootIsDecorated(false);
    page.List->setSelectionMode(QAbstractItemView::SingleSelection);
    page.List->setColumnWidth(0, 150);
    page.List->setColumnWidth(1, 70);
    page.List->setColumnWidth(2, 80);
    auto button = [sheet](const char* name, const char* text, const char* hint) {
        auto* b = new QToolButton(sheet);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        return b;
    };
    page.SelectButton = button(a ? "ManAppSelectButton" : "ManEscSelectButton", "Pick", "Select point on drawing");
    page.AddButton = button(a ? "ManAppAddButton" : "ManEscAddButton", "Add", "Add new move");
    page.DeleteButton = button(a ? "ManAppDeleteButton" : "ManEscDeleteButton", "Delete", "Delete selected move");
    auto edit = [sheet](const char* name) {
        auto* e = new QLineEdit(sheet);
        e->setObjectName(name);
        return e;
    };
    page.XEdit = edit(a ? "ManualAppNextXEdit" : "ManEscNextXEdit");
    page.YEdit = edit(a ? "ManualAppNextYEdit" : "ManEscNextYEdit");
    page.ZEdit = edit(a ? "ManualAppNextZEdit" : "ManEscNextZEdit");
    page.FeedEdit = edit(a ? "ManualAppFeedRateEdit" : "ManEscFeedRateEdit");
    page.TypeComboBox = new QComboBox(sheet);
    page.TypeComboBox->setObjectName(a ? "ManAppMoveTypeComboBox" : "ManEscMoveTypeComboBox");
    // Index 0 is rapid and 1 is feed wherever this combo is read or set. The items go in before
    // the signal is connected, so filling the combo does not reach ManualTypeChange.
    page.TypeComboBox->addItems({"Rapid", "Feed"});
    auto label = [sheet](const char* text, QWidget* buddy) {
        auto* l = new QLabel(text, sheet);
        l->setBuddy(buddy);
        return l;
    };
    page.XLabel = label("&X:", page.XEdit);
    page.YLabel = label("&Y:", page.YEdit);
    page.ZLabel = label("&Z:", page.ZEdit);
    page.TypeLabel = label("Move &type:", page.TypeComboBox);
    page.FeedLabel = label("&Feed rate:", page.FeedEdit);

    auto* grid = new QGridLayout(sheet);
    grid->addWidget(label(a ? "&Manual approach elements:" : "&Manual escape elements:", page.List), 0, 0, 1, 4);
    grid->addWidget(page.List, 1, 0, 1, 4);
    auto* buttons = new QVBoxLayout;
    for (QToolButton* b : {page.SelectButton, page.AddButton, page.DeleteButton}) buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 4);
    grid->addWidget(page.XLabel, 2, 0);
    grid->addWidget(page.XEdit, 2, 1);
    grid->addWidget(page.TypeLabel, 2, 2);
    grid->addWidget(page.TypeComboBox, 2, 3);
    grid->addWidget(page.YLabel, 3, 0);
    grid->addWidget(page.YEdit, 3, 1);
    grid->addWidget(page.FeedLabel, 3, 2);
    grid->addWidget(page.FeedEdit, 3, 3);
    grid->addWidget(page.ZLabel, 4, 0);
    grid->addWidget(page.ZEdit, 4, 1);

    connect(page.List, &QTreeWidget::itemSelectionChanged, this, [this, &page] { ManualListChange(page); });
    connect(page.AddButton, &QToolButton::clicked, this, [this, &page] { ManualAdd(page); });
    connect(page.DeleteButton, &QToolButton::clicked, this, [this, &page] { ManualDelete(page); });
    connect(page.SelectButton, &QToolButton::clicked, this, [this, &page] { ManualSelect(page); });
    connect(page.TypeComboBox, &QComboBox::currentIndexChanged, this, [this, &page] { ManualTypeChange(page); });
    // editingFinished comes from Return or loss of focus, not from setText, so loading these
    // fields in code stores nothing.
    for (QLineEdit* e : {page.XEdit, page.YEdit, page.ZEdit, page.FeedEdit})
        connect(e, &QLineEdit::editingFinished, this, [this, &page] {
            if (!Updating) StoreManual(page);
        });
    return sheet;
}

// The row must already exist in the tree and in the array, as both are looked up by the same
// index. A rapid move shows N/A whatever its feedRate holds.
void TContourPropsForm::ShowManualRow(ManualPage& page, int row)
{
    QTreeWidgetItem* item = page.List->topLevelItem(row);
    const TManualApproachElement& move = Moves(*WorkContour, page.approach)[static_cast<std::size_t>(row)];
    // Every row shows its move's type, loaded rows too.
    SetRowImage(*item, ManualImageList(), move.rapid ? 0 : 1);
    item->setText(0, Text(move.x) + ", " + Text(move.y) + ", " + Text(move.z));
    item->setText(1, move.rapid ? "Rapid" : "Feed");
    item->setText(2, move.rapid ? "N/A" : Text(move.feedRate));
}

void TContourPropsForm::FillManualList(ManualPage& page)
{
    // The old value is put back at the end rather than false, so a caller that is itself updating
    // stays guarded.
    const bool was = Updating;
    Updating = true;
    page.List->clear();
    const auto& moves = Moves(*WorkContour, page.approach);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // The empty item goes in first because ShowManualRow finds it by its index.
        page.List->addTopLevelItem(new QTreeWidgetItem);
        ShowManualRow(page, static_cast<int>(i));
    }
    Updating = was;
    UpdateManualControls(page);
}

void TContourPropsForm::UpdateManualControls(ManualPage& page)
{
    // Qt tracks the current item apart from the selection, so a current row can be unselected; a
    // move counts as chosen only when both hold.
    const bool selected = page.List->currentItem() && page.List->currentItem()->isSelected();
    for (QWidget* w : std::initializer_list<QWidget*>{page.SelectButton, page.TypeLabel, page.TypeComboBox, page.XLabel,
                                                      page.YLabel, page.ZLabel, page.XEdit, page.YEdit, page.ZEdit})
        w->setEnabled(selected);
    const bool feed = selected && page.TypeComboBox->currentIndex() == 1;
    page.FeedLabel->setEnabled(feed);
    page.FeedEdit->setEnabled(feed);
    // A rapid move or no selection leaves a plain 0 here, so StoreManual still finds a number in a
    // field that is switched off.
    if (!feed) page.FeedEdit->setText("0");
    if (!selected)
        for (QLineEdit* e : {page.XEdit, page.YEdit, page.ZEdit}) e->setText("0");
}

void TContourPropsForm::ManualListChange(ManualPage& page)
{
    QTreeWidgetItem* item = page.List->currentItem();
    // During an update nothing happens here; when the selection is really gone, the controls are
    // switched off and zeroed.
    if (Updating || !item || !item->isSelected()) {
        if (!Updating) UpdateManualControls(page);
        return;
    }
    const int row = page.List->indexOfTopLevelItem(item);
    const TManualApproachElement& move = Moves(*WorkContour, page.approach)[static_cast<std::size_t>(row)];
    Updating = true;
    page.TypeComboBox->setCurrentIndex(move.rapid ? 0 : 1);
    ShowLength(page.XEdit, move.x);
    ShowLength(page.YEdit, move.y);
    ShowLength(page.ZEdit, move.z);
    ShowRate(page.FeedEdit, move.feedRate);
    Updating = false;
    // Comes after the type is set, because it reads the combo to decide on the feed field. For a
    // rapid move it replaces the rate just shown with 0.
    UpdateManualControls(page);
}

bool TContourPropsForm::StoreManual(ManualPage& page)
{
    QTreeWidgetItem* item = page.List->currentItem();
    // Nothing selected means nothing to store, which counts as success.
    if (!item || !item->isSelected()) return true;
    double x = 0, y = 0, z = 0, feed = 0;
    // All four numbers are read before the move is touched, so one bad field leaves the whole move
    // as it was. The first bad one ends the chain.
    if (!Number(page.XEdit, x) || !Number(page.YEdit, y) || !Number(page.ZEdit, z) || !Number(page.FeedEdit, feed))
        return false;
    const int row = page.List->indexOfTopLevelItem(item);
    TManualApproachElement& move = Moves(*WorkContour, page.approach)[static_cast<std::size_t>(row)];
    move.x = x;
    move.y = y;
    move.z = z;
    move.feedRate = feed;
    move.rapid = page.TypeComboBox->currentIndex() == 0;
    Updating = true;
    ShowManualRow(page, row);
    Updating = false;
    if (page.approach)
        WorkContour->CalcApproach();
    else
        WorkContour->CalcEscape();
    Redraw();
    return true;
}

// Switching to rapid zeroes the feed field before storing, so the old rate is gone: a feed move at
// 200 turned to rapid and back to feed returns with 0.
void TContourPropsForm::ManualTypeChange(ManualPage& page)
{
    if (Updating) return;
    const bool feed = page.TypeComboBox->currentIndex() == 1;
    page.FeedLabel->setEnabled(feed);
    page.FeedEdit->setEnabled(feed);
    if (!feed) page.FeedEdit->setText("0");
    StoreManual(page);
}

// Appends at the end, whatever row is selected, and makes the new move a rapid one. Its row starts
// blank; StoreManual fills it from the fields set here and recalculates the contour.
void TContourPropsForm::ManualAdd(ManualPage& page)
{
    auto& moves = Moves(*WorkContour, page.approach);
    moves.push_back(TManualApproachElement{});
    Updating = true;
    auto* item = new QTreeWidgetItem;
    page.List->addTopLevelItem(item);
    page.List->setCurrentItem(item);
    item->setSelected(true);
    const TManualApproachElement& move = moves.back();
    page.TypeComboBox->setCurrentIndex(0);
    page.XEdit->setText(Text(move.x));
    page.YEdit->setText(Text(move.y));
    page.ZEdit->setText(Text(move.z));
    page.FeedEdit->setText(Text(move.feedRate));
    Updating = false;
    page.List->setFocus();
    StoreManual(page);
    UpdateManualControls(page);
}

void TContourPropsForm::ManualDelete(ManualPage& page)
{
    QTreeWidgetItem* item = page.List->currentItem();
    if (!item || !item->isSelected()) return;
    const int row = page.List->indexOfTopLevelItem(item);
    auto& moves = Moves(*WorkContour, page.approach);
    moves.erase(moves.begin() + row);
    // The array is already one shorter than the tree, so selection signals must not look up a move
    // until the item is gone too.
    Updating = true;
    delete item;
    Updating = false;
    const int count = page.List->topLevelItemCount();
    if (count > 0) {
        // The row that moved up takes the selection, or else the new last one: of four moves,
        // deleting row 1 selects row 1 again, and deleting row 3 selects min(3, 2) = 2.
        QTreeWidgetItem* next = page.List->topLevelItem(std::min(row, count - 1));
        page.List->setCurrentItem(next);
        next->setSelected(true);
        page.List->setFocus();
        ManualListChange(page);
    } else {
        page.List->setCurrentItem(nullptr);
        UpdateManualControls(page);
    }
    if (page.approach)
        WorkContour->CalcApproach();
    else
        WorkContour->CalcEscape();
    Redraw();
}

void TContourPropsForm::ManualSelect(ManualPage& page)
{
    if (!host_) return;
    // The General page's edits travel with the parked copy, so the dialog that
    // the click re-opens shows them again.
    TContour& work = *WorkContour;
    work.name = ContourNameEdit->text().toStdString();
    work.description = ContourDescriptEdit->text().toStdString();
    work.state = static_cast<int8_t>(ContourStateComboBox->currentIndex());
    double value = 0;
    // A field that holds no number leaves the working contour's value alone and does not stop the
    // pick.
    if (platform::TryFieldNumber(*ContourDepthEdit, value)) work.depth = value;
    if (platform::TryFieldNumber(*DepthPerPassEdit, value)) work.depthPerPass = value;
    if (platform::TryFieldNumber(*DefaultFeedEdit, value)) work.cutCond.feed = value;
    if (platform::TryFieldNumber(*DefaultSpindleEdit, value)) work.cutCond.spindle = value;
    QTreeWidgetItem* item = page.List->currentItem();
    const int index = item && item->isSelected() ? page.List->indexOfTopLevelItem(item) : -1;
    // The host copies the working contour in the next call, so the technology page's highlight is
    // taken off first.
    SetHighlight(false);
    host_->StartLocate(work, Contour, index, page.approach);
    // Set before reject(), which closes through the overridden done(), so the flag is already
    // there for it.
    Locating = true;
    reject();
}

void TContourPropsForm::SetLocatedPoint(bool approach, int index, double x, double y)
{
    ManualPage& page = approach ? ManApproach : ManEscape;
    Locating = false;
    PageControl->setCurrentWidget(approach ? ManApproachTabSheet : ManEscapeTabSheet);
    if (index >= 0 && index < page.List->topLevelItemCount()) {
        QTreeWidgetItem* item = page.List->topLevelItem(index);
        page.List->setCurrentItem(item);
        item->setSelected(true);
        // Type and feed must be in the fields before StoreManual runs below, since it writes the
        // whole move back from them.
        ManualListChange(page);
    }
    // Three decimals: 12.34567 goes in as 12.346, and StoreManual reads the move from this text,
    // so the stored point is rounded too.
    page.XEdit->setText(QString::fromStdString(platform::FormatFloat("#####0.000", x)));
    page.YEdit->setText(QString::fromStdString(platform::FormatFloat("#####0.000", y)));
    // A pick gives only x and y, so z becomes 0 even if the move had another height.
    page.ZEdit->setText("0");
    StoreManual(page);
}
