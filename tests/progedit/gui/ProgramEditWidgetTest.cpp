/*
 * Drives a live editor widget through Qt's event loop and checks the model behind it: repaints and
 * line classification after a bulk insert, line ends on the way through the system clipboard, and
 * the refusal of characters outside Latin-1. Each test reaches the model through Model() and
 * compares its lines with what the widget or the clipboard was given. The clipboard belongs to the
 * whole process, so text set by one test stays there until something replaces or clears it.
 */
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEdit.h"
#include "progedit/QtClipboard.h"
#include "tests/support/MessageScript.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollBar>

using namespace ProgEdit;

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Returning false passes the paint on to the viewport, so the lines are still drawn while
        // they are counted.
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

} // namespace

// Translation inserts line after line without redraw, then redraws once: the
// window paints once, and only the visible lines are classified.
TEST(ProgramEditWidget, BulkInsertPaintsOnceAndClassifiesVisibleLines)
{
    TLangDefFile lang;
    TProgramEdit edit;
    edit.resize(400, 300);
    edit.show();
    // Lets the first paint of the shown window go by before the counter is installed.
    QApplication::processEvents();
    TProgramEditModel& m = edit.Model();
    m.SetLangDefFile(&lang);

    PaintCounter counter;
    edit.viewport()->installEventFilter(&counter);
    for (int i = 0; i < 5000; ++i) m.InsertStringEx("G01 X" + std::to_string(i), true, true, false, false);
    m.Redraw();
    QApplication::processEvents();
    EXPECT_LE(counter.paints, 1);
    // One line is there from the start, and the 5000 inserts add to it.
    EXPECT_EQ(m.LineCount(), 5001u);
    EXPECT_EQ(edit.verticalScrollBar()->maximum(), 5003 - (m.VisibleLines - 1));

    const unsigned visible = static_cast<unsigned>(m.VisibleLines);
    EXPECT_TRUE(m.Line(m.TopLine).Highlighted);
    unsigned classified = 0;
    for (unsigned i = 0; i < m.LineCount(); ++i) classified += m.Line(i).Highlighted ? 1 : 0;
    EXPECT_LE(classified, visible);

    // Scrolling takes the model's first visible line along.
    edit.verticalScrollBar()->setValue(100);
    EXPECT_EQ(m.GetFirstVisibleLine(), 100u);
}

TEST(ProgramEditWidget, SystemClipboardCarriesLinesWithLineFeeds)
{
    TQtClipboard clipboard;
    ASSERT_TRUE(clipboard.SetText("A\r\nB"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("A\nB"));
    EXPECT_EQ(clipboard.GetText(), std::optional<std::string>("A\nB"));

    TProgramEdit edit;
    edit.Model().CaretCol = 1;
    edit.Model().Paste();
    EXPECT_EQ(edit.Model().LineCount(), 2u);
    EXPECT_EQ(edit.Model().LineText(1), "B");
}

TEST(ProgramEditWidget, ACharacterTheProgramCannotHoldIsRefusedWhereTypedAndPasted)
{
    testsupport::MessageScript script;
    TProgramEdit edit;
    const auto type = [&edit](char16_t c) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(&edit, &press);
    };
    type(u'\u00E9');
    type(u'\u03A9');
    EXPECT_EQ(edit.Model().LineText(0), "\xE9");
    const std::string refused = "'\xCE\xA9' (U+03A9) cannot be written into a program: program text holds Latin-1 "
                                "characters only.";
    EXPECT_EQ(script.Texts(), std::vector<std::string>{refused});

    // The system clipboard's text is refused whole, once.
    script.Clear();
    QGuiApplication::clipboard()->setText(QString::fromUtf8("G01 X1 \xCE\xA9 Y2 \xCE\xA9"));
    edit.Model().Paste();
    EXPECT_EQ(edit.Model().LineText(0), "\xE9");
    // Two bad characters in the pasted text still give one message.
    EXPECT_EQ(script.Texts(), std::vector<std::string>{refused});
    QGuiApplication::clipboard()->clear();
}
