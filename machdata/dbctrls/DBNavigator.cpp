/*
 * Turns clicks on a strip of tool buttons into calls on the bound table, and works out again which
 * buttons are enabled whenever that table reports a change. A click goes through BtnClick to the
 * table; changes come back through Link, whose notifications end in UpdateButtons. Both paths
 * share the raw table pointer, so it must be null when no live table is bound: SetDataSource
 * replaces it, and Link clears it when the table is destroyed first.
 */
#include "machdata/dbctrls/DBNavigator.h"

#include "machdata/db/Table.h"
#include "machdata/dbctrls/RecordActions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace machdata {

namespace {

// The button pictures, drawn in the palette's text colour.
QIcon Glyph(DBNavigator::Button button, const QColor& colour)
{
    constexpr int kSize = 16;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(colour);
    QPainterPath path;
    switch (button) {
    case DBNavigator::Prior: path.addPolygon(QPolygonF({{11, 3}, {11, 13}, {5, 8}})); break;
    case DBNavigator::Next: path.addPolygon(QPolygonF({{5, 3}, {5, 13}, {11, 8}})); break;
    case DBNavigator::Insert:
        p.drawLine(QPointF(8, 3), QPointF(8, 13));
        p.drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    case DBNavigator::Delete: p.drawLine(QPointF(3, 8), QPointF(13, 8)); break;
    case DBNavigator::Edit: path.addPolygon(QPolygonF({{3, 11}, {13, 11}, {8, 4}})); break;
    case DBNavigator::Post:
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({{3, 8}, {7, 12}, {13, 4}}));
        break;
    case DBNavigator::Cancel:
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case DBNavigator::Refresh:
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree: the arc starts at twelve o'clock and runs 270
        // degrees counter-clockwise to three o'clock, and the arrow head at its top points into
        // the open quarter.
        p.drawArc(QRectF(3, 3, 10, 10), 90 * 16, 270 * 16);
        p.setBrush(colour);
        path.addPolygon(QPolygonF({{8, 0.5}, {8, 5.5}, {11.5, 3}}));
        break;
    }
    // Only the filled shapes use the path; the line pictures are already painted by now and leave
    // it empty.
    if (!path.isEmpty()) p.drawPath(path);
    return QIcon(pixmap);
}

} // namespace

class DBNavigator::Link : public DataLink {
public:
    explicit Link(DBNavigator& navigator) : navigator_(navigator) {}
    void DataSetChanged() override { navigator_.UpdateButtons(); }
    void RecordMoved() override { navigator_.UpdateButtons(); }
    void FieldChanged(const Field*) override { navigator_.UpdateButtons(); }
    void TableGone() override
    {
        // Cleared before the update, so that neither UpdateButtons nor the later destructor
        // touches the destroyed table.
        navigator_.table_ = nullptr;
        navigator_.UpdateButtons();
    }

private:
    DBNavigator& navigator_;
};

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent), link_(std::make_unique<Link>(*this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QColor colour = palette().color(QPalette::ButtonText);
    // The enum value serves as layout position and as index into buttons_, so the enum must stay
    // contiguous from 0.
    for (int i = 0; i < kButtonCount; ++i) {
        const auto button = static_cast<Button>(i);
        auto* b = new QToolButton(this);
        b->setIcon(Glyph(button, colour));
        b->setFixedSize(25, 25);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, button] { BtnClick(button); });
        row->addWidget(b);
        buttons_[static_cast<std::size_t>(i)] = b;
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    UpdateButtons();
}

DBNavigator::~DBNavigator()
{
    // The link is freed with the members after this body, so the table has to let go of it here.
    if (table_) table_->RemoveLink(link_.get());
}

void DBNavigator::SetDataSource(DataSource* source)
{
    if (table_) table_->RemoveLink(link_.get());
    // The table is taken from the source once and the source is not kept: a dataSet assigned later
    // takes effect only through another call.
    table_ = source ? source->dataSet : nullptr;
    if (table_) table_->AddLink(link_.get());
    UpdateButtons();
}

void DBNavigator::SetHints(const std::array<std::string, kButtonCount>& hints)
{
    for (std::size_t i = 0; i < hints.size(); ++i) buttons_[i]->setToolTip(QString::fromStdString(hints[i]));
}

void DBNavigator::UpdateButtons()
{
    const bool active = table_ && table_->Active();
    const bool editing = active && (table_->State() == DataSetState::Edit || table_->State() == DataSetState::Insert);
    const bool browsing = active && !editing;
    // A closed table counts as empty, so IsEmpty, RecNo and RecordCount are asked only of an open
    // one.
    const bool empty = !active || table_->IsEmpty();
    const int recNo = browsing && !empty ? table_->RecNo() : 0;
    // Listed in the order of the Button enum. Browsing record 1 of 3 turns Prior off (1 > 1 fails)
    // and Next on (1 < 3), with Post and Cancel off and the rest on. While a first record is being
    // inserted, editing alone keeps Delete on.
    const bool enabled[kButtonCount] = {
        browsing && !empty && recNo > 1,
        browsing && !empty && recNo < table_->RecordCount(),
        active,
        active && (!empty || editing),
        browsing && !empty,
        editing,
        editing,
        active,
    };
    for (int i = 0; i < kButtonCount; ++i) buttons_[static_cast<std::size_t>(i)]->setEnabled(enabled[i]);
}

void DBNavigator::BtnClick(Button button)
{
    // Callers can come here without a click, so the disabled buttons alone do not keep a closed
    // table out.
    if (!table_ || !table_->Active()) return;
    try {
        switch (button) {
        case Prior: table_->Prior(); break;
        case Next: table_->Next(); break;
        case Insert: table_->Insert(); break;
        case Delete:
            if (!confirmDelete_ || ConfirmDeleteRecord(this)) table_->Delete();
            break;
        case Edit: table_->Edit(); break;
        case Post: table_->Post(); break;
        case Cancel: table_->Cancel(); break;
        case Refresh: table_->Refresh(); break;
        }
    } catch (const std::exception& e) {
        ShowDataError(e, this);
    }
    // Runs after a shown error too, since the buttons must match whatever state the table ended
    // in.
    UpdateButtons();
}

} // namespace machdata
