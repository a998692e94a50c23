/*
 * Checks the editor model's state without a window: the defaults of a new model, the search
 * settings it reads when created, and which lines an error mark or a line break leaves to be
 * repainted. The view only counts Redraw calls, so a test can tell marking lines dirty from asking
 * for a paint. The settings pass through the registry, so they must be written before the model is
 * created, and they are deleted afterwards to keep them from other tests.
 */
#include "ModelFixture.h"

#include "platform/Registry.h"
#include "progedit/ProgramView.h"

#include <gtest/gtest.h>

using namespace ProgEdit;
using progedit_test::SetLines;

namespace {

class CountingView : public TProgramView {
public:
    void Redraw() override { ++redraws; }
    int redraws = 0;
};

} // namespace

TEST(ModelState, NewEditor)
{
    TProgramEditModel m;
    EXPECT_EQ(m.LineCount(), 1u);
    EXPECT_EQ(m.LineText(0), "");
    EXPECT_TRUE(m.Saved);
    EXPECT_TRUE(m.InsertMode);
    EXPECT_EQ(m.Caption, "Program - ");
    std::vector<TStatusChange> changes;
    m.OnStatusChange = [&](const TStatusChange& c) { changes.push_back(c); };
    m.UpdateCaret();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Change, StatusCaret);
    EXPECT_EQ(changes[0].Line, 1u);
    EXPECT_EQ(changes[0].Col, 1u);
}

TEST(ModelState, SearchSettingsAreReadAsOneKey)
{
    {
        platform::Registry reg;
        ASSERT_TRUE(reg.OpenKey(std::string("\\") + platform::kBaseKey + "\\ProgEdit\\Search", true));
        // The stored search values all differ from the defaults expected below, so a value taken
        // from this incomplete key would show.
        reg.WriteString("Find Text", "G01");
        reg.WriteBool("Case Sensitive", false);
        reg.WriteInteger("Direction", 0);
        reg.WriteInteger("Origin", 0);
        reg.CloseKey();
        ASSERT_TRUE(reg.OpenKey(std::string("\\") + platform::kBaseKey + "\\ProgEdit\\Replace", true));
        reg.WriteString("Replace Text", "G02");
        reg.WriteBool("Replace all", true);
        reg.WriteBool("Prompt on replace", true);
        reg.CloseKey();
    }
    TProgramEditModel m;
    // "Whole Word" is missing: the whole search key takes its defaults.
    EXPECT_EQ(m.FindText, "");
    EXPECT_TRUE(m.FindCaseSensitive);
    EXPECT_FALSE(m.FindWholeWord);
    EXPECT_EQ(m.FindDirection, 1);
    EXPECT_EQ(m.FindOrigin, 1);
    EXPECT_EQ(m.ReplaceText, "G02");
    EXPECT_TRUE(m.ReplaceAll);
    EXPECT_TRUE(m.PromptOnReplace);
    {
        platform::Registry reg;
        reg.DeleteKey(std::string("\\") + platform::kBaseKey + "\\ProgEdit");
    }
}

TEST(ModelState, ErrorMarkRepaintsItsLine)
{
    CountingView view;
    TProgramEditModel m;
    m.SetView(&view);
    SetLines(m, {"A", "B", "C"});
    // Counting starts after loading: clearing a mark that is not there paints nothing, then
    // setting one and clearing it ask for one paint each.
    view.redraws = 0;
    m.ClearError();
    EXPECT_EQ(view.redraws, 0);
    m.Error(2);
    EXPECT_TRUE(m.ErrorShown);
    EXPECT_EQ(m.ErrorLine, 2u);
    EXPECT_EQ(m.CaretLine, 2u);
    EXPECT_EQ(m.CaretCol, 1u);
    EXPECT_FALSE(m.RepaintAll);
    EXPECT_EQ(m.DirtyFirst, 2u);
    m.ClearError();
    EXPECT_FALSE(m.ErrorShown);
    EXPECT_EQ(view.redraws, 2);
}

TEST(ModelState, LineBreakScrollsNearTheBottom)
{
    CountingView view;
    TProgramEditModel m;
    m.SetView(&view);
    m.VisibleLines = 10;
    for (int i = 0; i < 7; ++i) m.InsertCR();
    EXPECT_EQ(m.TopLine, 0u);
    m.InsertCR();  // the caret passes the third-last visible line
    EXPECT_EQ(m.TopLine, 1u);
    EXPECT_FALSE(m.RepaintAll);
    EXPECT_EQ(m.DirtyFirst, 7u);
    EXPECT_EQ(m.DirtyLast, 10u);
    EXPECT_EQ(view.redraws, 0);  // no repaint until asked
}
