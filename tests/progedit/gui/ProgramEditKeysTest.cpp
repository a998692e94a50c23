// The program editor control driven as a user drives it: keys and mouse
// through QTest, what it shows read back from a picture of the widget.
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEdit.h"
#include "tests/support/TempDir.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace ProgEdit;

namespace {

// Records the areas the viewport is asked to paint.
class PaintRecorder : public QObject {
public:
    std::vector<QRect> rects;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) rects.push_back(static_cast<QPaintEvent*>(event)->rect());
        return false;
    }
};

QColor Bgr(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

class EditWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        edit.resize(480, 320);
        edit.Model().SetLangDefFile(&lang);
        edit.show();
        edit.setFocus();
        // Keys reach the editor and it paints once the window system shows
        // its window and makes it the active one.
        ASSERT_TRUE(testsupport::WaitExposed(edit));
        ASSERT_TRUE(testsupport::WaitActive(edit));
    }
    void Load(const std::string& text)
    {
        testsupport::TempDir dir;
        m().OpenFile(dir.Write("p.gcd", text), false, true);
        QApplication::processEvents();
    }
    TProgramEditModel& m() { return edit.Model(); }
    // The centre of the character cell at column col (1-based) of a visible line.
    QPoint Cell(unsigned col, unsigned line)
    {
        return QPoint((static_cast<int>(col) - 1 - static_cast<int>(m().LeftColumn)) * edit.CharWidth() + edit.CharWidth() / 2,
                      static_cast<int>(line - m().TopLine) * edit.LineHeight() + edit.LineHeight() / 2);
    }
    QImage Picture()
    {
        QApplication::processEvents();
        return edit.viewport()->grab().toImage();
    }
    // The colour at the top edge of a character cell, where no glyph reaches.
    QColor Background(const QImage& image, unsigned col, unsigned line)
    {
        const QPoint c = Cell(col, line);
        return image.pixelColor(c.x(), static_cast<int>(line - m().TopLine) * edit.LineHeight());
    }
    // Whether some pixel of the cell shows the ink at half strength or more.
    // Glyph edges are smoothed, so a thin letter may hold no pixel of exactly
    // its colour: a pixel counts where it is a blend of the ink over the
    // cell's background.
    bool CellHasInk(const QImage& image, unsigned col, unsigned line, const QColor& ink)
    {
        const QColor back = Background(image, col, line);
        const int x0 = (static_cast<int>(col) - 1 - static_cast<int>(m().LeftColumn)) * edit.CharWidth();
        const int y0 = static_cast<int>(line - m().TopLine) * edit.LineHeight();
        for (int y = y0; y < y0 + edit.LineHeight(); ++y)
            for (int x = x0; x < x0 + edit.CharWidth(); ++x)
                if (BlendOf(image.pixelColor(x, y), ink, back) >= 0.5) return true;
        return false;
    }
    // Whether any pixel of the cell differs from its background.
    bool CellIsEmpty(const QImage& image, unsigned col, unsigned line)
    {
        const QColor back = Background(image, col, line);
        const int x0 = (static_cast<int>(col) - 1 - static_cast<int>(m().LeftColumn)) * edit.CharWidth();
        const int y0 = static_cast<int>(line - m().TopLine) * edit.LineHeight();
        for (int y = y0; y < y0 + edit.LineHeight(); ++y)
            for (int x = x0; x < x0 + edit.CharWidth(); ++x)
                if (image.pixelColor(x, y) != back) return false;
        return true;
    }
    // How much of the ink the pixel holds over the background (0 to 1), or -1
    // where the pixel is no blend of the two.
    static double BlendOf(const QColor& pixel, const QColor& ink, const QColor& back)
    {
        const int p[3] = {pixel.red(), pixel.green(), pixel.blue()};
        const int i[3] = {ink.red(), ink.green(), ink.blue()};
        const int b[3] = {back.red(), back.green(), back.blue()};
        int widest = 0;
        for (int c = 1; c < 3; ++c)
            if (std::abs(i[c] - b[c]) > std::abs(i[widest] - b[widest])) widest = c;
        if (i[widest] == b[widest]) return -1;
        const double amount = double(p[widest] - b[widest]) / (i[widest] - b[widest]);
        for (int c = 0; c < 3; ++c)
            if (std::abs(b[c] + amount * (i[c] - b[c]) - p[c]) > 12) return -1;
        return amount;
    }

    TLangDefFile lang;
    TProgramEdit edit;
};

} // namespace

TEST_F(EditWidgetTest, TypingEnterWithBlockNumbersAndBackspace)
{
    m().AutoBlockNumbers = true;
    m().BlockNumberFrom = 10;
    m().BlockNumberStep = 10;
    QTest::keyClicks(&edit, "G01 X5");
    EXPECT_EQ(m().LineText(0), "G01 X5");
    EXPECT_EQ(m().CaretCol, 7u);
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(m().LineText(1), "N10 ");
    QTest::keyClicks(&edit, "Y2");
    EXPECT_EQ(m().LineText(1), "N10 Y2");

    // Backspace at column 1 joins the line to the one above.
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(m().LineCount(), 1u);
    EXPECT_EQ(m().LineText(0), "G01 X5N10 Y2");
    EXPECT_EQ(m().CaretCol, 7u);

    // Tab is a key of the editor, not a move to another control.
    m().TabSize = 3;
    QTest::keyClick(&edit, Qt::Key_Tab);
    EXPECT_EQ(m().LineText(0), "G01 X5  N10 Y2");
    EXPECT_TRUE(edit.hasFocus());

    // Characters with Ctrl are commands of the main window, not text.
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m().LineText(0), "G01 X5  N10 Y2");
}

TEST_F(EditWidgetTest, ShiftAndArrowsSelectAndTypingReplaces)
{
    Load("G01 X10 Y20\r\nG00 Z5");
    QTest::keyClick(&edit, Qt::Key_Right);
    QTest::keyClick(&edit, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&edit, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(m().Selected);
    EXPECT_EQ(m().SelStartCol, 2u);
    EXPECT_EQ(m().SelEndCol, 4u);
    QTest::keyClicks(&edit, "2");
    EXPECT_EQ(m().LineText(0), "G2 X10 Y20");

    QTest::keyClick(&edit, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&edit, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(m().SelEndLine, 1u);
    EXPECT_EQ(m().SelEndCol, 7u);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(m().LineCount(), 1u);
    EXPECT_EQ(m().LineText(0), "G2");
}

TEST_F(EditWidgetTest, MouseClickDragAndDoubleClick)
{
    Load("G01 X10 Y20\r\nG00 Z5\r\nM30");
    QWidget* port = edit.viewport();
    QTest::mouseClick(port, Qt::LeftButton, {}, Cell(5, 1) - QPoint(edit.CharWidth() / 2 - 1, 0));
    EXPECT_EQ(m().CaretLine, 1u);
    EXPECT_EQ(m().CaretCol, 5u);

    QTest::mousePress(port, Qt::LeftButton, {}, Cell(1, 0) - QPoint(edit.CharWidth() / 2 - 1, 0));
    QTest::mouseMove(port, Cell(4, 0) - QPoint(edit.CharWidth() / 2 - 1, 0));
    QTest::mouseRelease(port, Qt::LeftButton, {}, Cell(4, 0) - QPoint(edit.CharWidth() / 2 - 1, 0));
    EXPECT_TRUE(m().Selected);
    EXPECT_EQ(m().SelStartCol, 1u);
    EXPECT_EQ(m().SelEndCol, 4u);

    // A double click on "Y20" selects the number after the address letter: the
    // first click places the caret, the second selects.
    QTest::mouseClick(port, Qt::LeftButton, {}, Cell(10, 0));
    QTest::mouseDClick(port, Qt::LeftButton, {}, Cell(10, 0));
    EXPECT_TRUE(m().Selected);
    EXPECT_EQ(m().SelStartCol, 10u);
    EXPECT_EQ(m().SelEndCol, 12u);
}

TEST_F(EditWidgetTest, PaintsSyntaxColoursSelectionTaskErrorMarginAndCaret)
{
    m().Colors[static_cast<int>(TWordType::Comment)].Color = 0x808000;   // teal
    m().Colors[static_cast<int>(TWordType::SelectedContour)].Color = 0xC0C0C0;
    Load("G01 X10 (cut)\r\nG00 Z5\r\nM30\r\nM02");
    m().RightMargin = 30;
    m().Redraw();

    QImage image = Picture();
    EXPECT_TRUE(CellHasInk(image, 10, 0, QColor(0, 128, 128)));   // the remark's letters in teal
    EXPECT_EQ(Background(image, 1, 0), Bgr(m().WindowColor));
    // The right margin in silver, on the window, below the text too.
    const int marginX = 30 * edit.CharWidth();
    EXPECT_EQ(image.pixelColor(marginX, edit.viewport()->height() - 3), QColor(192, 192, 192));

    // The caret inverts what lies under it.
    const QRect caret = edit.CaretRect();
    EXPECT_EQ(image.pixelColor(caret.topLeft()), QColor(0, 0, 0));

    m().Selected = true;
    m().SelStartCol = 2;
    m().SelStartLine = 0;
    m().SelEndCol = 2;
    m().SelEndLine = 1;
    m().TaskHighlight = true;
    m().TaskHighlightFirst = 2;
    m().TaskHighlightLast = 2;
    m().ErrorShown = true;
    m().ErrorLine = 3;
    m().RepaintAll = true;
    m().Redraw();
    image = Picture();
    EXPECT_EQ(Background(image, 1, 0), Bgr(m().WindowColor));
    EXPECT_EQ(Background(image, 2, 0), Bgr(m().HighlightColor));
    EXPECT_EQ(Background(image, 20, 0), Bgr(m().HighlightColor));   // to the right edge
    EXPECT_EQ(Background(image, 1, 1), Bgr(m().HighlightColor));
    EXPECT_EQ(Background(image, 2, 1), Bgr(m().WindowColor));
    EXPECT_EQ(Background(image, 1, 2), QColor(192, 192, 192));       // the task's lines
    EXPECT_EQ(Background(image, 20, 2), QColor(192, 192, 192));
    EXPECT_EQ(Background(image, 1, 3), QColor(128, 0, 0));           // the error line, white on maroon
    EXPECT_EQ(Background(image, 40, 3), QColor(128, 0, 0));
    EXPECT_TRUE(CellHasInk(image, 1, 3, QColor(255, 255, 255)));
}

// Letters stand in the cells that the caret and the mouse use, also far to
// the right in a long run: a font whose advance is no whole number of pixels
// used to draw them drifting to the left, a column in every few dozen.
TEST_F(EditWidgetTest, EveryCharacterStandsInItsOwnCell)
{
    m().Colors[static_cast<int>(TWordType::Comment)].Color = 0x808000;   // teal
    Load("(" + std::string(48, ' ') + "c" + std::string(4, ' ') + ")");
    ASSERT_GE(m().VisibleColumns, 56);
    const QImage image = Picture();
    EXPECT_TRUE(CellHasInk(image, 50, 0, QColor(0, 128, 128)));
    EXPECT_TRUE(CellIsEmpty(image, 49, 0));
    EXPECT_TRUE(CellIsEmpty(image, 51, 0));
    EXPECT_TRUE(CellHasInk(image, 55, 0, QColor(0, 128, 128)));
    EXPECT_TRUE(CellIsEmpty(image, 54, 0));
}

TEST_F(EditWidgetTest, TypingPaintsOnlyTheChangedLine)
{
    Load("G01 X10\r\nG00 Z5\r\nM30");
    PaintRecorder recorder;
    edit.viewport()->installEventFilter(&recorder);
    QTest::keyClick(&edit, Qt::Key_End);
    QApplication::processEvents();
    recorder.rects.clear();
    QTest::keyClicks(&edit, "1");
    QApplication::processEvents();
    ASSERT_FALSE(recorder.rects.empty());
    for (const QRect& r : recorder.rects) {
        EXPECT_LE(r.height(), edit.LineHeight());
        EXPECT_GE(r.top(), 0);
        EXPECT_LE(r.bottom(), edit.LineHeight());
    }
    EXPECT_EQ(m().LineText(0), "G01 X101");

    // A parenthesis may open a remark over the following lines: all is painted.
    recorder.rects.clear();
    QTest::keyClicks(&edit, "(");
    QApplication::processEvents();
    ASSERT_FALSE(recorder.rects.empty());
    EXPECT_GE(recorder.rects.back().height(), edit.viewport()->height());
}

TEST_F(EditWidgetTest, ScrollingALongProgramClassifiesOnlyWhatIsShown)
{
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "N" + std::to_string(i) + " G01 X" + std::to_string(i % 100) + "\r\n";
    Load(text);
    Picture();
    edit.verticalScrollBar()->setValue(50000);
    EXPECT_EQ(m().TopLine, 50000u);
    Picture();
    EXPECT_TRUE(m().Line(50000).Highlighted);
    EXPECT_FALSE(m().Line(49999).Highlighted);
    EXPECT_FALSE(m().Line(50000 + static_cast<unsigned>(m().VisibleLines) + 1).Highlighted);

    // The wheel: one notch down scrolls one line, the caret stays.
    QWheelEvent wheel(QPointF(10, 10), edit.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -360),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(edit.viewport(), &wheel);
    EXPECT_EQ(m().TopLine, 50003u);
    EXPECT_EQ(edit.verticalScrollBar()->value(), 50003);
    EXPECT_EQ(m().CaretLine, 0u);

    // Ctrl+End goes to the last line and the view follows.
    QTest::keyClick(&edit, Qt::Key_PageDown, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(m().CaretLine, m().LineCount() - 1);
    EXPECT_EQ(edit.verticalScrollBar()->value(), edit.verticalScrollBar()->maximum());
}

TEST_F(EditWidgetTest, DeactivationHidesTheCaret)
{
    std::vector<TStatusChange> changes;
    m().OnStatusChange = [&](const TStatusChange& c) { changes.push_back(c); };
    edit.DeactivateEvent();
    EXPECT_FALSE(edit.CaretShown());
    QImage image = Picture();
    EXPECT_EQ(image.pixelColor(edit.CaretRect().topLeft()), Bgr(m().WindowColor));
    edit.ActivateEvent();
    EXPECT_TRUE(edit.CaretShown());
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().Change, 7u);
    EXPECT_EQ(changes.back().Line, 1u);
    EXPECT_TRUE(changes.back().Insert);
}

// A tab takes TabSize cells on screen: the caret, the mouse, the selection
// and scrolling count it so, and the text keeps the tab.
TEST_F(EditWidgetTest, TabsTakeTabSizeCells)
{
    for (int tabSize : {3, 4}) {
        SCOPED_TRACE(tabSize);
        m().TabSize = tabSize;
        Load("G01\tX10\r\n\tX10");
        const int cw = edit.CharWidth();
        // The caret after the tab.
        m().CaretLine = 1;
        m().CaretCol = 2;
        m().UpdateCaret();
        EXPECT_EQ(edit.CaretRect().x(), tabSize * cw);   // display column tabSize + 1
        m().CaretLine = 0;
        m().CaretCol = 5;
        m().UpdateCaret();
        EXPECT_EQ(edit.CaretRect().x(), (3 + tabSize) * cw);

        // A click on the left half of the X puts the caret before it.
        QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, QPoint((3 + tabSize) * cw + 1, edit.LineHeight() / 2));
        EXPECT_EQ(m().CaretCol, 5u);
        // A click in the middle of the tab's cells goes to its nearer side.
        QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, QPoint(3 * cw + 1, edit.LineHeight() / 2));
        EXPECT_EQ(m().CaretCol, 4u);

        // The selected tab is highlighted over all its cells.
        m().Selected = true;
        m().SelStartLine = m().SelEndLine = 0;
        m().SelStartCol = 4;
        m().SelEndCol = 5;
        m().RepaintAll = true;
        m().Redraw();
        const QImage image = Picture();
        for (int cell = 3; cell < 3 + tabSize; ++cell)
            EXPECT_EQ(image.pixelColor(cell * cw + cw / 2, 1), Bgr(m().HighlightColor)) << cell;
        EXPECT_EQ(image.pixelColor((3 + tabSize) * cw + cw / 2, 1), Bgr(m().WindowColor));
        m().Selected = false;
    }
    // Saving keeps the tabs as they were.
    testsupport::TempDir dir;
    const std::string path = dir.Write("t.gcd", "G01\tX10\r\n\tX10");
    m().OpenFile(path, false, true);
    m().Saved = false;
    m().CreateBackup = false;
    ASSERT_TRUE(m().SaveFile());
    EXPECT_EQ(testsupport::TempDir::Read(path), "G01\tX10\r\n\tX10");
}

// The window, selection and selected-text colours follow a changed palette.
TEST_F(EditWidgetTest, PaletteChangeBringsNewSystemColours)
{
    Load("G01 X10");
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Base, QColor(20, 30, 40));
    dark.setColor(QPalette::Highlight, QColor(200, 100, 0));
    QApplication::setPalette(dark);
    QApplication::processEvents();
    EXPECT_EQ(Bgr(m().WindowColor), QColor(20, 30, 40));
    EXPECT_EQ(Bgr(m().HighlightColor), QColor(200, 100, 0));
    const QImage image = Picture();
    EXPECT_EQ(image.pixelColor(edit.viewport()->width() - 3, edit.viewport()->height() - 3), QColor(20, 30, 40));
    QApplication::setPalette(before);
    QApplication::processEvents();
}

// Underlined words (G codes and keywords by default) keep their rule under
// their own letters when the editor sits inside a window: the rule used to be
// drawn shifted by the editor's place in the window, lines below and to the
// right of the word.
TEST(ProgramEditDecorations, UnderlineStaysUnderItsWordInsideAWindow)
{
    TLangDefFile lang;
    QWidget window;
    window.resize(640, 480);
    TProgramEdit edit(&window);
    edit.setGeometry(150, 120, 400, 300);
    edit.Model().SetLangDefFile(&lang);
    TWordColor& comment = edit.Model().Colors[static_cast<int>(TWordType::Comment)];
    comment.Color = 0x000080;   // maroon
    comment.Underline = true;
    comment.StrikeOut = true;
    testsupport::TempDir dir;
    edit.Model().OpenFile(dir.Write("p.gcd", "(abcdef)"), false, true);
    window.show();
    QApplication::processEvents();

    const QImage image = window.grab().toImage();
    const QPoint origin = edit.viewport()->mapTo(&window, QPoint(0, 0));
    const int lh = edit.LineHeight(), cw = edit.CharWidth();
    const QColor back = image.pixelColor(origin + QPoint(300, 200));
    auto inked = [&](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (image.pixelColor(origin + QPoint(x, y)) != back) ++count;
        return count;
    };
    // Both rules run the word's whole width, so they show between the letters'
    // columns too; below the first line and right of the word nothing does.
    EXPECT_GT(inked(0, 0, 8 * cw, lh), 8 * cw);
    EXPECT_EQ(inked(0, lh, 380, 260), 0);
    EXPECT_EQ(inked(8 * cw + 2, 0, 380, lh), 0);
}
