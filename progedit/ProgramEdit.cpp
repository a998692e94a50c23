#include "progedit/ProgramEdit.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>

namespace ProgEdit {

namespace {

QColor ToQColor(std::uint32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QFont DefaultFont()
{
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::TypeWriter);
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(10);
    }
    return font;
}

} // namespace

TProgramEdit::TProgramEdit(QWidget* parent) : QAbstractScrollArea(parent)
{
    model_.SetView(this);
    model_.SetClipboard(&clipboard_);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(false);
    resize(350, 200);
    ChangeFont(DefaultFont());
}

TProgramEdit::~TProgramEdit()
{
    model_.SetView(nullptr);
}

void TProgramEdit::ChangeFont(const QFont& font)
{
    setFont(font);
    viewport()->setFont(font);
    const QFontMetrics metrics(font);
    lineHeight_ = std::max(1, metrics.height());
    charWidth_ = std::max(1, metrics.horizontalAdvance(QLatin1Char('x')));
    UpdateVisibleSize();
    SyncScrollBars();
    model_.UpdateCaret();
    viewport()->update();
}

void TProgramEdit::UpdateVisibleSize()
{
    // The partly visible line and column count as well.
    model_.VisibleLines = viewport()->height() / lineHeight_ + 1;
    model_.VisibleColumns = viewport()->width() / charWidth_ + 1;
}

void TProgramEdit::SyncScrollBars()
{
    layoutPending_ = false;
    syncing_ = true;
    // The text scrolls by whole lines; the range leaves two lines below the text.
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, std::max(0, static_cast<int>(model_.LineCount()) + 2 - (model_.VisibleLines - 1)));
    v->setPageStep(std::max(1, model_.VisibleLines - 1));
    v->setValue(static_cast<int>(model_.TopLine));
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(0, 1024 - (model_.VisibleColumns - 1)));
    h->setPageStep(std::max(1, model_.VisibleColumns - 1));
    h->setValue(static_cast<int>(model_.LeftColumn));
    syncing_ = false;
}

void TProgramEdit::scrollContentsBy(int, int)
{
    if (syncing_) return;
    model_.TopLine = static_cast<unsigned>(verticalScrollBar()->value());
    model_.LeftColumn = static_cast<unsigned>(horizontalScrollBar()->value());
    model_.RepaintAll = true;
    viewport()->update();
}

void TProgramEdit::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateVisibleSize();
    SyncScrollBars();
    model_.RepaintAll = true;
}

void TProgramEdit::Redraw()
{
    if (layoutPending_) SyncScrollBars();
    viewport()->update();
}

void TProgramEdit::PlaceCaret()
{
    // The caret is drawn with the text; a move only asks for a paint.
    viewport()->update();
}

void TProgramEdit::LayoutChanged()
{
    // Taken up at the next redraw, so that a bulk insertion costs nothing here.
    layoutPending_ = true;
}

void TProgramEdit::SetBusy(bool busy)
{
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void TProgramEdit::paintEvent(QPaintEvent*)
{
    if (layoutPending_) SyncScrollBars();
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().base());
    painter.setFont(font());
    const QFontMetrics metrics(font());

    const unsigned first = model_.TopLine;
    const unsigned last = std::min(model_.LineCount(), first + static_cast<unsigned>(model_.VisibleLines));
    if (model_.SyntaxColoring) model_.ClassifyLines(first, last);
    for (unsigned line = first; line < last; ++line) {
        const TLine& l = model_.Line(line);
        const int y = static_cast<int>(line - first) * lineHeight_;
        std::size_t i = model_.LeftColumn;
        while (i < l.Text.size()) {
            const TWordType type = model_.SyntaxColoring ? l.TypeAt(i) : TWordType::RegularText;
            std::size_t end = i + 1;
            while (end < l.Text.size() && (!model_.SyntaxColoring || l.TypeAt(end) == type)) ++end;
            const TWordColor& c = model_.Colors[static_cast<int>(type)];
            painter.setPen(model_.SyntaxColoring ? ToQColor(c.Color) : QColor(Qt::black));
            const int x = static_cast<int>(i - model_.LeftColumn) * charWidth_;
            painter.drawText(x, y + metrics.ascent(),
                             QString::fromLatin1(l.Text.data() + i, static_cast<qsizetype>(end - i)));
            i = end;
        }
    }
    if (model_.VisibleRightMargin) {
        painter.setPen(QColor(192, 192, 192));
        const int x = (model_.RightMargin - static_cast<int>(model_.LeftColumn)) * charWidth_;
        painter.drawLine(x, 0, x, viewport()->height());
    }
    if (hasFocus() && model_.CaretLine >= first && model_.CaretLine < last) {
        const int x = (static_cast<int>(model_.CaretCol) - 1 - static_cast<int>(model_.LeftColumn)) * charWidth_;
        painter.fillRect(x, static_cast<int>(model_.CaretLine - first) * lineHeight_, 2, lineHeight_, Qt::black);
    }
    model_.RepaintAll = true;
}

} // namespace ProgEdit
