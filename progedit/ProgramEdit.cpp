#include "progedit/ProgramEdit.h"

#include "platform/Colors.h"
#include "langdef/LangDefFile.h"
#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/ProgramText.h"
#include "progedit/BlockNumbersForm.h"
#include "progedit/BlockNumbering.h"
#include "progedit/EditorOptions.h"
#include "progedit/PrintDevice.h"
#include "progedit/PrintLayout.h"
#include "progedit/FindForm.h"
#include "progedit/GotoForm.h"
#include "progedit/ReplaceForm.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QGlyphRun>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace ProgEdit {

namespace {

QFont FixedPitch(QFont font)
{
    font.setStyleHint(QFont::TypeWriter);
    if (font.family().isEmpty() || !QFontInfo(font).fixedPitch()) {
        const int size = font.pointSize() > 0 ? font.pointSize() : 10;
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(size);
    }
    return font;
}

TEditKey EditKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Left: return TEditKey::Left;
    case Qt::Key_Right: return TEditKey::Right;
    case Qt::Key_Up: return TEditKey::Up;
    case Qt::Key_Down: return TEditKey::Down;
    case Qt::Key_Home: return TEditKey::Home;
    case Qt::Key_End: return TEditKey::End;
    case Qt::Key_PageUp: return TEditKey::PageUp;
    case Qt::Key_PageDown: return TEditKey::PageDown;
    case Qt::Key_Insert: return TEditKey::Insert;
    case Qt::Key_Delete: return TEditKey::Delete;
    default: return TEditKey::Other;
    }
}

// The character a key press types, as the editor's 8-bit text holds it.
bool CharacterOf(const QKeyEvent& event, char& c)
{
    switch (event.key()) {
    case Qt::Key_Backspace: c = '\b'; return true;
    case Qt::Key_Tab: c = '\t'; return true;
    case Qt::Key_Return: case Qt::Key_Enter: c = '\r'; return true;
    case Qt::Key_Escape: c = 0x1B; return true;
    default: break;
    }
    const QString text = event.text();
    if (text.size() != 1 || text.at(0).unicode() > 0xFF) return false;
    c = static_cast<char>(text.at(0).unicode());
    return true;
}

} // namespace

TProgramEdit::TProgramEdit(QWidget* parent) : QAbstractScrollArea(parent)
{
    model_.SetView(this);
    model_.SetClipboard(&clipboard_);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    resize(350, 200);
    GetSystemColors();
    ChangeFont(TEditorFont{});
}

TProgramEdit::~TProgramEdit()
{
    model_.SetView(nullptr);
}

QFont TProgramEdit::EditorFont(const TEditorFont& font)
{
    return FixedPitch(QFont(QString::fromStdString(font.Name), font.Size > 0 ? font.Size : 10));
}

void TProgramEdit::ChangeFont(const TEditorFont& font) { ChangeFont(EditorFont(font)); }

void TProgramEdit::ChangeFont(const QFont& requested)
{
    const QFont font = FixedPitch(requested);
    setFont(font);
    viewport()->setFont(font);
    for (int i = 0; i < 16; ++i) {
        QFont styled = font;
        styled.setBold(i & 1);
        styled.setItalic(i & 2);
        styled.setUnderline(i & 4);
        styled.setStrikeOut(i & 8);
        styledFonts_[static_cast<std::size_t>(i)] = styled;
        rawFonts_[static_cast<std::size_t>(i)] = QRawFont::fromFont(styled);
    }
    const QFontMetrics metrics(font);
    ascent_ = metrics.ascent();
    model_.LineHeight = std::max(1, metrics.height());
    model_.CharWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('x')));
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    UpdateVisibleSize();
    model_.SetLeftColumn(static_cast<long long>(model_.CellOf(model_.CaretLine, model_.CaretCol)) -
                         model_.VisibleColumns + 2);
    SyncScrollBars();
    model_.UpdateCaret();
    model_.RepaintAll = true;
    viewport()->update();
}

void TProgramEdit::GetSystemColors()
{
    const QPalette palette = QApplication::palette();
    model_.WindowColor = platform::FromQColor(palette.color(QPalette::Base));
    model_.HighlightColor = platform::FromQColor(palette.color(QPalette::Highlight));
    model_.HighlightTextColor = platform::FromQColor(palette.color(QPalette::HighlightedText));
    viewport()->update();
}

void TProgramEdit::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
        GetSystemColors();
        model_.RepaintAll = true;
    }
}

void TProgramEdit::UpdateVisibleSize()
{
    // The partly visible line and column count as well.
    model_.VisibleLines = viewport()->height() / model_.LineHeight + 1;
    model_.VisibleColumns = viewport()->width() / model_.CharWidth + 1;
}

void TProgramEdit::SyncScrollBars()
{
    layoutPending_ = false;
    syncing_ = true;
    // Both bars count in whole lines and columns.
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, static_cast<int>(model_.MaxTopLine()));
    v->setPageStep(std::max(1, model_.VisibleLines - 1));
    v->setValue(static_cast<int>(model_.TopLine));
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, static_cast<int>(model_.MaxLeftColumn()));
    h->setPageStep(std::max(1, model_.VisibleColumns - 1));
    h->setValue(static_cast<int>(model_.LeftColumn));
    syncing_ = false;
    model_.TopLine = static_cast<unsigned>(v->value());
    model_.LeftColumn = static_cast<unsigned>(h->value());
}

void TProgramEdit::FollowModel()
{
    if (layoutPending_) SyncScrollBars();
    if (model_.TopLine != shownTop_ || model_.LeftColumn != shownLeft_) {
        shownTop_ = model_.TopLine;
        shownLeft_ = model_.LeftColumn;
        viewport()->update();
    }
}

void TProgramEdit::scrollContentsBy(int, int)
{
    if (syncing_) return;
    model_.TopLine = static_cast<unsigned>(verticalScrollBar()->value());
    model_.LeftColumn = static_cast<unsigned>(horizontalScrollBar()->value());
    FollowModel();
}

void TProgramEdit::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateVisibleSize();
    SyncScrollBars();
    model_.RepaintAll = true;
    viewport()->update();
}

void TProgramEdit::Redraw()
{
    FollowModel();
    if (model_.RepaintAll) {
        viewport()->update();
    } else if (model_.DirtyLast >= model_.TopLine) {
        const long long first = std::max(model_.DirtyFirst, model_.TopLine) - model_.TopLine;
        const long long last = static_cast<long long>(model_.DirtyLast) - model_.TopLine;
        if (first < model_.VisibleLines) {
            const long long height = (std::min<long long>(last, model_.VisibleLines) - first + 1) * model_.LineHeight;
            viewport()->update(0, static_cast<int>(first * model_.LineHeight), viewport()->width(),
                               static_cast<int>(height));
        }
    }
    // A paint that nobody prepared draws everything.
    model_.RepaintAll = true;
}

QRect TProgramEdit::CaretRect() const
{
    const long long x = (static_cast<long long>(model_.CellOf(model_.CaretLine, model_.CaretCol)) - model_.LeftColumn) *
                        model_.CharWidth;
    const long long y = (static_cast<long long>(model_.CaretLine) - model_.TopLine) * model_.LineHeight;
    if (x < -2 || x > viewport()->width() || y < -model_.LineHeight || y > viewport()->height()) return {};
    return QRect(static_cast<int>(x), static_cast<int>(y), 2, model_.LineHeight);
}

void TProgramEdit::PlaceCaret()
{
    FollowModel();
    viewport()->update(caretRect_);
    caretRect_ = CaretRect();
    viewport()->update(caretRect_);
}

void TProgramEdit::LayoutChanged()
{
    // Taken up once the current work is done, so that inserting many lines
    // costs nothing here.
    if (layoutPending_) return;
    layoutPending_ = true;
    QMetaObject::invokeMethod(this, &TProgramEdit::FollowModel, Qt::QueuedConnection);
}

void TProgramEdit::SetBusy(bool busy)
{
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void TProgramEdit::Beep() { QApplication::beep(); }

void TProgramEdit::ActivateEvent()
{
    caretShown_ = true;
    PlaceCaret();
    model_.ReportAllStatus();
}

void TProgramEdit::DeactivateEvent()
{
    caretShown_ = false;
    viewport()->update(caretRect_);
}

// --- Search commands ----------------------------------------------------------

void TProgramEdit::FindDlg(QWidget* owner)
{
    TFindForm form(owner ? owner : this, platform::FromProgramText(model_.ProposedFindText()));
    if (form.exec() != QDialog::Accepted) return;
    model_.ReadSearchSettings(false);
    model_.Find(true);
    model_.FindOrigin = 0;
}

void TProgramEdit::ReplaceDlg(QWidget* owner)
{
    {
        TReplaceForm form(owner ? owner : this, platform::FromProgramText(model_.ProposedFindText()));
        if (form.exec() == QDialog::Accepted) {
            model_.ReadSearchSettings(true);
            model_.Replace();
            model_.FindOrigin = 0;
        }
    }
    ActivateEvent();
}

void TProgramEdit::GotoDlg(QWidget* owner)
{
    {
        TGotoForm form(owner ? owner : this, model_.LineCount());
        if (form.exec() == QDialog::Accepted) model_.GoToLine(TProgramEditModel::ReadGoToLine());
    }
    ActivateEvent();
}

void TProgramEdit::AddBlockNumbersDlg(QWidget* owner)
{
    // The numbers are the language's words: without one the command would
    // number nothing.
    const TLangDefFile* lang = model_.LangDef();
    if (!lang) {
        platform::ShowMessage("No language definition file is loaded, so the lines cannot be numbered.", {},
                              platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
        return;
    }
    int minimum = 0;
    try {
        minimum = platform::StrToInt(lang->MinBlockNumber);
    } catch (const platform::ConvertError& e) {
        platform::ShowMessage(e.what(), {}, platform::MB_OK | platform::MB_ICONERROR, this);
        return;
    }
    {
        TBlockNumbersForm form(owner ? owner : this);
        form.MinBlock = minimum;
        form.MaxBlock = LargestBlockNumber(lang->MaxBlockNumber);
        if (form.exec() == QDialog::Accepted) {
            int from = 10, step = 10;
            ReadBlockNumberSettings(from, step, 10, 10);
            model_.AddBlockNumbers(from, step);
        }
    }
    ActivateEvent();
}

// --- Printing -------------------------------------------------------------------

bool TProgramEdit::Print(QPrinter& printer)
{
    const TPrintOptions options = ReadPrintOptions();
    printer.setDocName("Torvane Plenwork");
    const QFont font = this->font();
    const QFontMetrics metrics(font, &printer);
    const int lineHeight = std::max(1, metrics.height());
    const int charWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char(' ')));
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const TPrintLayout layout = PrintLayout(page.height(), lineHeight, model_.LineCount());

    // Colouring comes back whatever happens to the job.
    struct TRestore {
        bool& flag;
        const bool old;
        ~TRestore() { flag = old; }
    } restore{model_.SyntaxColoring, model_.SyntaxColoring};
    if (!options.UseColor) model_.SyntaxColoring = false;

    QPainter painter;
    std::string fault = PrinterFault(printer);
    if (fault.empty() && !painter.begin(&printer)) fault = JobNotStarted(printer);
    if (!fault.empty()) {
        platform::ShowMessage(fault, {}, platform::MB_OK | platform::MB_ICONERROR, this);
        return false;
    }
    painter.setFont(font);
    const int ascent = metrics.ascent();
    for (unsigned i = 0; i < model_.LineCount(); ++i) {
        const unsigned row = i % static_cast<unsigned>(layout.LinesPerPage);
        if (row == 0) {
            if (i > 0) printer.newPage();
            if (options.HeaderPage) {
                const int pageNumber = static_cast<int>(i / static_cast<unsigned>(layout.LinesPerPage)) + 1;
                const QString pageText = QString::fromStdString(PageHeader(pageNumber, layout.PageCount));
                // The page part two thirds across, or further left where it
                // would run off the page; the name before it, shortened in its
                // middle (folder start, file name end) where it would run into it.
                const int pageX = std::max(0, std::min(page.width() * 2 / 3,
                                                       page.width() - metrics.horizontalAdvance(pageText)));
                const QString name = metrics.elidedText(QString::fromStdString(model_.FileName), Qt::ElideMiddle,
                                                        std::max(0, pageX - 2 * charWidth));
                painter.setPen(Qt::black);
                painter.setFont(font);
                painter.drawText(0, ascent, name);
                painter.drawText(pageX, ascent, pageText);
            }
        }
        model_.ClassifyLines(i, i + 1);
        const TLine& line = model_.Line(i);
        const std::string& text = line.Text;
        const int y = static_cast<int>(row + 2) * lineHeight + ascent;
        // Runs of one category, each character in its own cell.
        for (std::size_t start = 0; start < text.size();) {
            const TWordType type = line.TypeAt(static_cast<unsigned>(start));
            std::size_t end = start + 1;
            while (end < text.size() && line.TypeAt(static_cast<unsigned>(end)) == type) ++end;
            QFont styled = font;
            QColor ink = Qt::black;
            if (model_.SyntaxColoring) {
                const TWordColor& c = model_.Colors[static_cast<int>(type)];
                styled.setBold(c.Bold);
                styled.setItalic(c.Italic);
                styled.setUnderline(c.Underline);
                styled.setStrikeOut(c.StrikeOut);
                ink = platform::ToQColor(c.Color);
            }
            painter.setFont(styled);
            painter.setPen(ink);
            for (std::size_t k = start; k < end; ++k) {
                if (text[k] == ' ' || text[k] == '\t') continue;
                painter.drawText(static_cast<int>(model_.CellOf(i, static_cast<unsigned>(k) + 1)) * charWidth, y,
                                 QString(QChar::fromLatin1(text[k])));
            }
            start = end;
        }
    }
    painter.end();
    return true;
}

// --- Painting -----------------------------------------------------------------

std::size_t TProgramEdit::StyleIndex(const TRunStyle& style)
{
    return (style.Bold ? 1u : 0u) | (style.Italic ? 2u : 0u) | (style.Underline ? 4u : 0u) | (style.StrikeOut ? 8u : 0u);
}

void TProgramEdit::DrawGlyphs(QPainter& painter, const TRunStyle& style, const QString& piece,
                              const QList<QPointF>& cells, int x, int y)
{
    // Every character stands in its own cell. A font's advance is seldom a
    // whole number of pixels (DejaVu Sans Mono at 10 points: 7.8 for a cell of
    // 8), and text laid out by the font would drift off the cells that the
    // caret, the selection and the mouse use.
    const std::size_t index = StyleIndex(style);
    const QRawFont& raw = rawFonts_[index];
    const QList<quint32> glyphs = raw.isValid() ? raw.glyphIndexesForString(piece) : QList<quint32>();
    const QPointF origin(x, y + ascent_);
    painter.setPen(platform::ToQColor(style.Text));
    if (glyphs.size() == piece.size() && !glyphs.contains(0u)) {
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(cells);
        painter.drawGlyphRun(origin, run);
        // The rules are drawn here: a glyph run's own are placed by the
        // painter's device offset twice, off the word when the editor does
        // not sit at its window's corner.
        const qreal left = origin.x() + cells.front().x();
        const qreal width = cells.back().x() + model_.CharWidth - cells.front().x();
        const qreal thickness = std::max<qreal>(1, std::round(raw.lineThickness()));
        if (style.Underline)
            painter.fillRect(QRectF(left, origin.y() + std::round(raw.underlinePosition()), width, thickness),
                             painter.pen().color());
        if (style.StrikeOut)
            painter.fillRect(QRectF(left, origin.y() - std::round(raw.ascent() / 3), width, thickness),
                             painter.pen().color());
        return;
    }
    // A character the font lacks comes from a fallback font, one cell each.
    painter.setFont(styledFonts_[index]);
    for (qsizetype i = 0; i < piece.size(); ++i) painter.drawText(origin + cells[i], QString(piece.at(i)));
}

void TProgramEdit::DrawLine(QPainter& painter, unsigned line, int y)
{
    model_.LineRuns(line, runs_);
    const std::string& text = model_.LineText(line);
    const int cw = model_.CharWidth, lh = model_.LineHeight;
    const int left = static_cast<int>(model_.LeftColumn);
    QList<QPointF> cells;
    for (const TPaintRun& run : runs_) {
        const TRunStyle style = model_.RunStyle(run);
        // A tab takes TabSize cells; a blank run counts cells from where the text ends.
        const int first = static_cast<int>(model_.CellOf(line, run.Start + 1));
        const int x = (first - left) * cw;
        const int cellsWide =
            run.Blank ? static_cast<int>(run.Length)
                      : static_cast<int>(model_.CellOf(line, run.Start + run.Length + 1)) - first;
        painter.fillRect(x, y, cellsWide * cw, lh, platform::ToQColor(style.Background));
        if (run.Blank) continue;
        QString piece = QString::fromLatin1(text.data() + run.Start, static_cast<qsizetype>(run.Length));
        cells.clear();
        int cell = 0;
        for (qsizetype i = 0; i < piece.size(); ++i) {
            cells.append(QPointF(cell * cw, 0));
            if (piece.at(i) == QLatin1Char('\t')) {
                piece[i] = QLatin1Char(' ');
                cell += static_cast<int>(model_.TabWidth());
            } else {
                ++cell;
            }
        }
        DrawGlyphs(painter, style, piece, cells, x, y);
    }
}

void TProgramEdit::paintEvent(QPaintEvent* event)
{
    FollowModel();
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.fillRect(area, platform::ToQColor(model_.WindowColor));

    const int lh = model_.LineHeight;
    const unsigned first = model_.TopLine + static_cast<unsigned>(std::max(0, area.top()) / lh);
    const unsigned last = model_.TopLine + static_cast<unsigned>(std::max(0, area.bottom()) / lh);
    for (unsigned line = first; line <= last && line < model_.LineCount(); ++line)
        DrawLine(painter, line, static_cast<int>(line - model_.TopLine) * lh);

    if (model_.VisibleRightMargin) {
        painter.setPen(QColor(192, 192, 192));
        const int x = (model_.RightMargin - static_cast<int>(model_.LeftColumn)) * model_.CharWidth;
        painter.drawLine(x, 0, x, viewport()->height());
    }
    caretRect_ = CaretRect();
    if (caretShown_ && caretRect_.isValid()) {
        // Drawn inverting, as a system caret is.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(caretRect_, Qt::white);
    }
    painter.end();
    if (model_.OnScroll) model_.OnScroll();
}

// --- Keyboard and mouse -----------------------------------------------------------

bool TProgramEdit::focusNextPrevChild(bool) { return false; }

void TProgramEdit::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    model_.KeyDownEvent(EditKeyOf(event->key()), shift, ctrl);
    // Characters typed with Alt belong to the menus.
    char c = 0;
    if (!(mods & Qt::AltModifier) && CharacterOf(*event, c)) {
        model_.KeyPressEvent(c, shift, ctrl);
    } else if (!(mods & (Qt::AltModifier | Qt::ControlModifier)) && !model_.ReadOnly) {
        // A character the program cannot hold is refused where it is typed.
        if (const std::string fault = platform::ProgramTextFault(event->text().toStdString()); !fault.empty())
            platform::ShowMessage(fault, platform::AppTitle(), platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
    }
    event->accept();
}

void TProgramEdit::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    model_.MouseDownEvent(p.x(), p.y());
}

void TProgramEdit::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    model_.MouseMoveEvent(p.x(), p.y());
}

void TProgramEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) model_.MouseUpEvent();
}

void TProgramEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    // The double click selects the word; the press that comes with it keeps it.
    model_.DblClickEvent();
    const QPoint p = event->position().toPoint();
    model_.MouseDownEvent(p.x(), p.y());
}

void TProgramEdit::wheelEvent(QWheelEvent* event)
{
    // Fine-grained wheels add up to whole notches.
    wheelRest_ += event->angleDelta().y();
    const int notches = wheelRest_ / 120;
    if (notches != 0) {
        wheelRest_ -= notches * 120;
        model_.MouseWheelEvent(notches * 120);
    }
    event->accept();
}

} // namespace ProgEdit
