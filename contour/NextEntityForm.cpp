/*
 * Lists the entities that could come next in a chain and reports the selected one through a
 * callback. The constructor builds the widgets and connects the signals, then FormCreate fills the
 * list and selects its first row. Every selection change, that first one included, runs
 * ListViewSelectItem, which stores the candidate's index and passes the entity to the callback.
 * Closing goes through done(), which withdraws the highlight but leaves the index for the caller
 * to read.
 */
#include "contour/NextEntityForm.h"

#include "geometry/GeomEntity.h"
#include "geometry/GeomObject.h"
#include "platform/BitmapButtons.h"
#include "platform/Help.h"
#include "platform/NumberFormat.h"
#include "platform/Paths.h"
#include "platform/ScreenCentre.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString PointText(const TPointEx& p)
{
    return QString::fromStdString(platform::FormatFloat("0.###", p.x) + ", " + platform::FormatFloat("0.###", p.y) +
                                  ", " + platform::FormatFloat("0.###", p.z));
}

} // namespace

QIcon TNextEntityForm::ImageList(int index)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x20, 0x40, 0x90), 1.5));
    // The line rises from bottom left to top right. The arc's circle has its centre at (10, 10)
    // and radius 8.5, mostly outside the pixmap; angles count in sixteenths of a degree from three
    // o'clock, counterclockwise, so start 90 and span 90 draw the upper left quarter.
    if (index == 0)
        p.drawLine(QPointF(1.5, 10.5), QPointF(10.5, 1.5));
    else
        p.drawArc(QRectF(1.5, 1.5, 17, 17), 90 * 16, 90 * 16);
    // Painting ends before the pixmap is copied into the icon.
    p.end();
    return QIcon(pixmap);
}

// The list holds plain pointers that the dialog does not own, so the entities must stay alive
// while it is open. The callback may be empty; it is tested before each call. As FormCreate
// selects a row, the callback can already run during construction, so whatever it uses must be
// ready by then.
TNextEntityForm::TNextEntityForm(QWidget* owner, std::vector<TGeomEntity*> candidates, THighlight highlight)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      candidates_(std::move(candidates)),
      highlight_(std::move(highlight))
{
    setObjectName("NextEntityForm");
    setWindowTitle("Select Next Entity");
    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    TextLabel1 = new QLabel("Torvane Plenwork cannot select next entity automatically because there are  more then "
                            "one entity connected to the last selected entity.",
                            this);
    TextLabel2 = new QLabel("Please select next entity in the list below and click OK. Click Cancel to select next "
                            "entity manually in the drawing.",
                            this);
    for (QLabel* label : {TextLabel1, TextLabel2}) label->setWordWrap(true);
    ListView = new QTreeWidget(this);
    ListView->setObjectName("ListView");
    ListView->setHeaderLabels({"Type", "Start Point", "End Point", "Center Point"});
    ListView->setRootIsDecorated(false);
    ListView->setIconSize(QSize(12, 12));
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->header()->setSectionsClickable(false);
    for (int column = 1; column <= 3; ++column) ListView->setColumnWidth(column, 100);
    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(TextLabel1);
    texts->addWidget(TextLabel2);
    top->addLayout(texts, 1);
    auto* buttons = platform::NewButtonRow({OkBtn, CancelBtn, HelpBtn});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ListView, 1);
    layout->addLayout(buttons);
    resize(440, 260);

    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TNextEntityForm::HelpBtnClick);
    // Connected before FormCreate runs, because the selection made there must reach the slot:
    // otherwise the first row would look chosen while the index stayed -1 and nothing was
    // highlighted.
    connect(ListView, &QTreeWidget::itemSelectionChanged, this, &TNextEntityForm::ListViewSelectItem);
    FormCreate();
}

void TNextEntityForm::FormCreate()
{
    platform::ApplyPlainButtonRule({OkBtn, CancelBtn, HelpBtn});
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        const TGeomEntity* entity = candidates_[i];
        auto* item = new QTreeWidgetItem;
        // The row carries its index into candidates_, which is const, so the index stays valid for
        // the dialog's life.
        item->setData(0, Qt::UserRole, int(i));
        const auto* geometry = dynamic_cast<const TGeomObject*>(entity);
        const uint8_t type = entity->GetType();
        // An entity of another kind, or one that is no TGeomObject, still gets a row, with blank
        // cells. It can be selected and highlighted like the others, and the rows stay in step
        // with the candidates.
        if (geometry && (type == TGeomEntity::TypeLine || type == TGeomEntity::TypeArc)) {
            const bool arc = type == TGeomEntity::TypeArc;
            item->setText(0, arc ? "Arc" : "Line");
            item->setIcon(0, ImageList(arc ? 1 : 0));
            item->setText(1, PointText(geometry->start));
            item->setText(2, PointText(geometry->end));
            if (arc) item->setText(3, PointText(geometry->centre));
        }
        ListView->addTopLevelItem(item);
    }
    // With no candidates topLevelItem(0) is null, nothing is selected and the index remains -1.
    if (QTreeWidgetItem* first = ListView->topLevelItem(0)) ListView->setCurrentItem(first);
}

void TNextEntityForm::ListViewSelectItem()
{
    const QList<QTreeWidgetItem*> selected = ListView->selectedItems();
    TGeomEntity* candidate = nullptr;
    // An empty selection resets the index to -1 and sends a null candidate, so the previous
    // highlight does not linger. With three candidates and the second row selected, the index
    // becomes 1 and candidates_[1] is sent.
    if (selected.isEmpty()) {
        selectedIndex_ = -1;
    } else {
        selectedIndex_ = selected.front()->data(0, Qt::UserRole).toInt();
        candidate = candidates_[std::size_t(selectedIndex_)];
    }
    if (highlight_) highlight_(candidate, true);
}

void TNextEntityForm::HelpBtnClick()
{
    platform::ShowHelpTopic(platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", "DrawSelectAuto.htm"));
}

// accept() and reject() both end here, as does closing the window, so one place clears the
// highlight. No redraw is requested with it. The index is not reset, so after Cancel it still
// names the last selected row: the caller must go by the dialog's result first.
void TNextEntityForm::done(int result)
{
    if (highlight_) highlight_(nullptr, false);
    QDialog::done(result);
}

// Runs at each show event, so a dialog shown again is centred again.
void TNextEntityForm::showEvent(QShowEvent* event)
{
    platform::CentreOnScreen(this);
    QDialog::showEvent(event);
}
