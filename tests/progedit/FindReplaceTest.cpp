// Find, replace and go to on the editor model, with a view that counts paints.
#include "ModelFixture.h"

#include "platform/Registry.h"
#include "tests/support/MessageScript.h"

#include <gtest/gtest.h>

using namespace ProgEdit;
using progedit_test::CountingView;
using progedit_test::LinesOf;
using progedit_test::SetLines;
using Lines = std::vector<std::string>;

namespace {

// The tests drive the model's search through its public fields: they load lines, place the caret,
// copy a Search into the model and call Find or Replace. A match shows up as the selection, with
// the caret right after it, and repeated calls continue from there. Lines count from 0 and columns
// from 1, and a selection's end column lies one past its last character. Message boxes are caught
// by a MessageScript, which also supplies the answers to prompts. The last two tests take the
// settings from the registry instead of setting the fields.
struct Search {
    std::string text;
    // Members left out of a brace list keep these defaults, so {"G01"} means a case-sensitive
    // forward search from the caret, not limited to whole words.
    bool caseSensitive = true;
    bool wholeWord = false;
    int direction = 0;   // 0 forward, 1 backward
    int origin = 0;      // 0 from cursor, 1 entire scope
};

class FindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.SetView(&view);
        // There is no window to measure, so the size of the view is set by hand. The scroll
        // positions expected further down are worked out from these 10 lines and 20 columns.
        m.VisibleLines = 10;
        m.VisibleColumns = 20;
    }
    void TearDown() override { m.SetView(nullptr); }
    // Fills the same fields that ReadSearchSettings loads, without touching the registry.
    void Set(const Search& s)
    {
        m.FindText = s.text;
        m.FindCaseSensitive = s.caseSensitive;
        m.FindWholeWord = s.wholeWord;
        m.FindDirection = s.direction;
        m.FindOrigin = s.origin;
    }
    // Also drops the selection: the table test runs its cases on one model and checks after a miss
    // that nothing is selected.
    void Caret(unsigned col, unsigned line)
    {
        m.CaretCol = col;
        m.CaretLine = line;
        m.Selected = false;
    }

    // Declared before the model, so it is destroyed after it and outlives the pointer the model
    // holds.
    CountingView view;
    TProgramEditModel m;
};

} // namespace

TEST_F(FindTest, SearchesAsSetAndSelectsTheMatch)
{
    struct Case {
        const char* what;
        Lines lines;
        unsigned caretCol, caretLine;
        Search search;
        bool found;
        unsigned line, col;   // of the match (1-based column)
    };
    // In the first case the caret stands at column 2, so the G01 at column 1 is already behind it
    // and the one at column 8 is found. In "X10 X1" the first X1 is followed by 0 and fails the
    // word test, and the line is then given up although a free-standing X1 follows at column 5.
    // For "A A" above the caret line, a backward search reports column 1, not the nearer column 3.
    const Case cases[] = {
        {"forward from the caret, rest of its line", {"G01 X1 G01"}, 2, 0, {"G01"}, true, 0, 8},
        {"forward from the caret, later line", {"G01 X1", "Y2 G01"}, 2, 0, {"G01"}, true, 1, 4},
        {"entire scope starts at the top", {"G01 X1", "Y2 G01"}, 5, 1, {"G01", true, false, 0, 1}, true, 0, 1},
        {"backward from the caret", {"G01 X1", "Y2 G01", "M30"}, 1, 2, {"G01", true, false, 1}, true, 1, 4},
        {"backward in the entire scope starts at the end", {"G01", "G01 X"}, 1, 0, {"G01", true, false, 1, 1}, true, 1,
         1},
        {"backward takes the nearest before the caret", {"X1 X1 X1"}, 7, 0, {"X1", true, false, 1}, true, 0, 4},
        {"each other line its first occurrence", {"A A", "B"}, 1, 1, {"A", true, false, 1}, true, 0, 1},
        {"case-insensitive", {"g01 abc"}, 1, 0, {"AbC", false}, true, 0, 5},
        {"case-sensitive misses other case", {"g01 abc"}, 1, 0, {"AbC"}, false, 0, 0},
        {"whole word found", {"G01 X1 Y2"}, 1, 0, {"X1", true, true}, true, 0, 5},
        {"whole word not part of a longer word", {"G01 X10 Y2"}, 1, 0, {"X1", true, true}, false, 0, 0},
        {"whole word: only the first occurrence counts", {"X10 X1"}, 1, 0, {"X1", true, true}, false, 0, 0},
        {"whole word: the whole line", {"G01", "M30"}, 1, 0, {"M30", true, true}, true, 1, 1},
        {"whole word at the start of the searched text", {"G01 X1 Y2"}, 5, 0, {"X1", true, true}, true, 0, 5},
        {"backward one character without the word test", {"AB"}, 3, 0, {"A", true, true, 1}, true, 0, 1},
        {"an empty text finds nothing", {"G01"}, 1, 0, {""}, false, 0, 0},
        {"after the last match", {"G01 X1", "M30"}, 4, 0, {"G01"}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLines(m, c.lines);
        Caret(c.caretCol, c.caretLine);
        Set(c.search);
        // A new script for each case, so the request count below belongs to this search alone.
        testsupport::MessageScript script;
        EXPECT_EQ(m.Find(true), c.found);
        if (c.found) {
            EXPECT_TRUE(script.Requests().empty());
            EXPECT_TRUE(m.Selected);
            EXPECT_EQ(m.SelStartLine, c.line);
            EXPECT_EQ(m.SelEndLine, c.line);
            EXPECT_EQ(m.SelStartCol, c.col);
            // The end column is exclusive: X1 found at column 5 ends at 7, which is also where the
            // caret goes.
            EXPECT_EQ(m.SelEndCol, c.col + c.search.text.size());
            EXPECT_EQ(m.CaretLine, c.line);
            EXPECT_EQ(m.CaretCol, m.SelEndCol);
        } else {
            ASSERT_EQ(script.Requests().size(), 1u);
            EXPECT_EQ(script.Requests()[0].caption, "Information");
            EXPECT_EQ(script.Requests()[0].text, "Editor has finished searching the file. Search string '" +
                                                      c.search.text + "' not found.");
            EXPECT_FALSE(m.Selected);
            EXPECT_EQ(m.CaretCol, c.caretCol);
            EXPECT_EQ(m.CaretLine, c.caretLine);
        }
    }
}

TEST_F(FindTest, CaseInsensitiveSearchKeepsTheLowerCaseText)
{
    SetLines(m, {"G01 abc"});
    Set({"AbC", false});
    EXPECT_TRUE(m.Find(false));
    // Find lower-cases the text in the model itself, so FindText no longer holds what was set.
    EXPECT_EQ(m.FindText, "abc");
    // Letters beyond ASCII are left as they are.
    SetLines(m, {"(\xC3\x84RGER) \xC3\xA4rger"});
    Caret(1, 0);
    Set({"\xC3\xA4RGER", false});
    EXPECT_TRUE(m.Find(false));
    // Columns count bytes: the bracket is 1, the two bytes of the capital umlaut 2 and 3, RGER 4
    // to 7, the closing bracket 8 and the blank 9. The first word does not match because its byte
    // 0x84 is not folded to 0xA4.
    EXPECT_EQ(m.SelStartCol, 10u);
}

TEST_F(FindTest, RepeatedSearchesMoveOnInBothDirections)
{
    SetLines(m, {"X1 X1", "Y", "X1"});
    Set({"X1"});
    std::vector<std::pair<unsigned, unsigned>> forward;
    while (m.Find(false)) forward.emplace_back(m.SelStartLine, m.SelStartCol);
    // The pairs are line and column. The loop ends because a search from the cursor does not wrap
    // round to the top.
    EXPECT_EQ(forward, (std::vector<std::pair<unsigned, unsigned>>{{0, 1}, {0, 4}, {2, 1}}));

    // Backward, the caret line moves on to the left; lines above are looked
    // at for their first occurrence.
    Set({"X1", true, false, 1});
    // Column 6 is just past the second X1. After that match the caret is at column 6 again, so the
    // next backward search must start left of the match, or it would find column 4 for ever.
    Caret(6, 0);
    std::vector<std::pair<unsigned, unsigned>> backward;
    while (m.Find(false)) backward.emplace_back(m.SelStartLine, m.SelStartCol);
    EXPECT_EQ(backward, (std::vector<std::pair<unsigned, unsigned>>{{0, 4}, {0, 1}}));
}

TEST_F(FindTest, MatchLineGoesToTheMiddleAndMatchColumnsIntoView)
{
    Lines lines(100, "G00");
    lines[60] = std::string(40, ' ') + "TARGET";
    lines[3] = "TARGET";
    SetLines(m, lines);
    Set({"TARGET"});
    view.redraws = 0;
    ASSERT_TRUE(m.Find(false));
    EXPECT_EQ(m.CaretLine, 3u);
    EXPECT_EQ(m.TopLine, 0u);   // the text starts at the top
    EXPECT_GE(view.redraws, 1);

    ASSERT_TRUE(m.Find(false));
    EXPECT_EQ(m.CaretLine, 60u);
    // Half of the ten visible lines go above the match: 60 - 5 = 55.
    EXPECT_EQ(m.TopLine, 55u);
    // Right of the view: the match and the caret after it are visible.
    EXPECT_GE(m.SelStartCol - 1, m.LeftColumn);
    // The match starts at column 41 and the caret lands on 47, so with 20 visible columns the two
    // checks accept a LeftColumn from 28 to 40.
    EXPECT_LE(m.CaretCol, m.LeftColumn + static_cast<unsigned>(m.VisibleColumns) - 1);

    // Left of the view.
    m.SetLeftColumn(30);
    Caret(1, 0);
    Set({"TARGET", true, false, 0, 1});
    ASSERT_TRUE(m.Find(false));
    EXPECT_EQ(m.CaretLine, 3u);
    EXPECT_EQ(m.LeftColumn, 0u);
}

TEST_F(FindTest, ProposedTextIsTheFirstWordOfTheSelection)
{
    SetLines(m, {"G01  X10 Y20", "M30"});
    EXPECT_EQ(m.ProposedFindText(), "");
    // Takes column before line for both ends. The end column is exclusive, so 6 to 9 covers the
    // three characters in columns 6, 7 and 8.
    auto select = [&](unsigned c1, unsigned l1, unsigned c2, unsigned l2) {
        m.Selected = true;
        m.SelStartCol = c1;
        m.SelStartLine = l1;
        m.SelEndCol = c2;
        m.SelEndLine = l2;
    };
    select(6, 0, 9, 0);   // exactly "X10", not one character more
    EXPECT_EQ(m.ProposedFindText(), "X10");
    select(4, 0, 8, 0);   // " X1" after leading blanks
    EXPECT_EQ(m.ProposedFindText(), "X1");
    select(6, 0, 2, 1);   // to the end of the line, cut at the first blank
    EXPECT_EQ(m.ProposedFindText(), "X10");
    select(20, 0, 2, 1);  // beyond the line's end
    EXPECT_EQ(m.ProposedFindText(), "");
}

TEST_F(FindTest, ReplaceOneOrEveryOccurrenceOnce)
{
    SetLines(m, {"G0 X1 G0", "G0 Y2"});
    Set({"G0", true, false, 0, 1});
    // The replacement contains the search text, so the search has to go on behind the inserted
    // text; starting again at its beginning would find G0 in G00 without end.
    m.ReplaceText = "G00";
    m.ReplaceAll = false;
    m.Replace();
    EXPECT_EQ(LinesOf(m), (Lines{"G00 X1 G0", "G0 Y2"}));
    EXPECT_FALSE(m.Selected);
    EXPECT_EQ(m.FindOrigin, 1);   // the command leaves the stored origin alone

    // Every occurrence once, also where the replacement holds the text.
    SetLines(m, {"G0 X1 G0", "G0 Y2", "M30"});
    // The caret is placed on the last line to show that the entire scope begins at the top
    // regardless.
    Caret(1, 2);
    m.ReplaceAll = true;
    view.redraws = 0;
    m.Replace();
    EXPECT_EQ(LinesOf(m), (Lines{"G00 X1 G00", "G00 Y2", "M30"}));
    EXPECT_EQ(view.redraws, 1);   // painted once at the end
    // Each replacement is undone on its own, the last first.
    ASSERT_EQ(m.UndoStack.Size(), 3u);
    m.Undo();
    EXPECT_EQ(LinesOf(m), (Lines{"G00 X1 G00", "G0 Y2", "M30"}));
    m.Undo();
    m.Undo();
    EXPECT_EQ(LinesOf(m), (Lines{"G0 X1 G0", "G0 Y2", "M30"}));

    // Backward from the cursor: the caret line before the caret, then each
    // line above at its first occurrence.
    Set({"G0", true, false, 1, 0});
    Caret(6, 1);
    m.Replace();
    EXPECT_EQ(LinesOf(m), (Lines{"G00 X1 G0", "G00 Y2", "M30"}));

    // An empty text replaces nothing.
    Set({"", true, false, 0, 1});
    m.Replace();
    EXPECT_EQ(LinesOf(m), (Lines{"G00 X1 G0", "G00 Y2", "M30"}));
}

TEST_F(FindTest, ReplacePromptsYesReplacesNoSkipsCancelEnds)
{
    SetLines(m, {"A A", "A", "A"});
    Set({"A", true, false, 0, 1});
    m.ReplaceText = "AB";
    m.ReplaceAll = true;
    m.PromptOnReplace = true;
    testsupport::MessageScript script({platform::IDYES, platform::IDNO, platform::IDYES, platform::IDCANCEL});
    m.Replace();
    EXPECT_EQ(LinesOf(m), (Lines{"AB A", "AB", "A"}));
    ASSERT_EQ(script.Requests().size(), 4u);
    EXPECT_EQ(script.Requests()[0].caption, "Replace Text");
    EXPECT_EQ(script.Requests()[0].text, "Replace this occurence of 'A'?");
    EXPECT_EQ(script.Requests()[0].flags, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);

    // Declining every occurrence ends too.
    SetLines(m, {"A A", "A"});
    Caret(1, 0);
    // Four answers for three occurrences: the count of 3 below shows that the search does not come
    // round to a declined one again.
    testsupport::MessageScript no({platform::IDNO, platform::IDNO, platform::IDNO, platform::IDNO});
    m.Replace();
    EXPECT_EQ(no.Requests().size(), 3u);
    EXPECT_EQ(LinesOf(m), (Lines{"A A", "A"}));
}

TEST_F(FindTest, ReplaceLeavesAReadOnlyTextAndReportsTheChange)
{
    std::vector<TStatusChange> changes;
    m.OnStatusChange = [&](const TStatusChange& c) {
        // Other status changes, such as caret moves, would upset the count, so only those with the
        // modified bit are kept.
        if (c.Change & StatusModified) changes.push_back(c);
    };
    SetLines(m, {"G0"});
    // The text must count as saved first, so that the replacement is what turns it into a modified
    // one.
    m.Saved = true;
    Set({"G0", true, false, 0, 1});
    m.ReplaceText = "G1";
    m.ReadOnly = true;
    m.Replace();
    EXPECT_EQ(m.LineText(0), "G0");
    EXPECT_TRUE(changes.empty());
    m.ReadOnly = false;
    m.Replace();
    EXPECT_EQ(m.LineText(0), "G1");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].Modified);
}

TEST_F(FindTest, GoToLineOutsideTheTextSaysSo)
{
    SetLines(m, {"A", "B", "C"});
    for (int line : {0, 4, -3}) {
        testsupport::MessageScript script;
        m.GoToLine(line);
        ASSERT_EQ(script.Requests().size(), 1u);
        EXPECT_EQ(script.Requests()[0].caption, "Information");
        EXPECT_EQ(script.Requests()[0].text, "Line number must be between 1 and 3.");
        EXPECT_EQ(m.CaretLine, 0u);
    }
    m.GoToLine(3);
    EXPECT_EQ(m.CaretLine, 2u);
}

TEST_F(FindTest, SettingsReadAfterADialogFallBackToForwardFromTheCursor)
{
    const std::string key = std::string("\\") + platform::kBaseKey + "\\ProgEdit\\Search";
    {
        platform::Registry reg;
        // Removes what may be left under the key, so that Direction and Origin are really absent.
        reg.DeleteKey(key);
        reg.OpenKey(key, true);
        reg.WriteString("Find Text", "X");
        reg.WriteBool("Case Sensitive", false);
        // A string where a flag is expected makes the read fail part of the way through the
        // settings.
        reg.WriteString("Whole Word", "not a number");
        reg.CloseKey();
    }
    m.FindDirection = m.FindOrigin = 1;
    m.ReadSearchSettings(false);
    // The stored text and case flag are both readable, yet neither is kept: the text ends up empty
    // and the case flag true.
    EXPECT_EQ(m.FindText, "");
    EXPECT_TRUE(m.FindCaseSensitive);
    EXPECT_EQ(m.FindDirection, 0);
    EXPECT_EQ(m.FindOrigin, 0);
    // At construction the same failure keeps backward and entire scope.
    TProgramEditModel fresh;
    EXPECT_EQ(fresh.FindDirection, 1);
    EXPECT_EQ(fresh.FindOrigin, 1);
    platform::Registry reg;
    // The fixture does not redirect the registry, and a model reads these settings when
    // constructed, so the key must not stay behind for later tests.
    reg.DeleteKey(key);
}

// The dialogs store their texts as they were typed (UTF-8); the editor looks
// for and writes them as program text (Latin-1), and names them back in its
// messages as typed.
TEST_F(FindTest, DialogTextsAreLookedForAndWrittenAsProgramText)
{
    const std::string base = std::string("\\") + platform::kBaseKey + "\\ProgEdit\\";
    // Writes every value under both keys, so no read falls back. Origin 1 lets each search start
    // at the top, wherever the previous one left the caret.
    const auto store = [&](const std::string& find, const std::string& replace) {
        platform::Registry reg;
        reg.OpenKey(base + "Search", true);
        reg.WriteString("Find Text", find);
        reg.WriteBool("Case Sensitive", true);
        reg.WriteBool("Whole Word", false);
        reg.WriteInteger("Direction", 0);
        reg.WriteInteger("Origin", 1);
        reg.CloseKey();
        reg.OpenKey(base + "Replace", true);
        reg.WriteString("Replace Text", replace);
        reg.WriteBool("Replace all", true);
        reg.WriteBool("Prompt on replace", false);
        reg.CloseKey();
    };
    // Literals are split after some hex escapes because such an escape takes in every hex digit
    // that follows: without the split, the f of "fung" would become part of \xFC.
    SetLines(m, {"(Ma\xDF)", "(Pr\xFC" "fung)"});
    store("Ma\xC3\x9F", "Gr\xC3\xB6\xC3\x9F" "e");
    m.ReadSearchSettings(true);
    // The two UTF-8 bytes C3 9F become the single Latin-1 byte DF, the form in which the line
    // holds the letter.
    EXPECT_EQ(m.FindText, "Ma\xDF");
    EXPECT_EQ(m.ReplaceText, "Gr\xF6\xDF" "e");
    m.Replace();
    EXPECT_EQ(LinesOf(m), (Lines{"(Gr\xF6\xDF" "e)", "(Pr\xFC" "fung)"}));

    store("\xC3\xBC" "fung)", "");
    m.ReadSearchSettings(false);
    EXPECT_TRUE(m.Find(false));
    EXPECT_EQ(m.CaretLine, 1u);
    store("Gr\xC3\xBC" "n", "");
    m.ReadSearchSettings(false);
    testsupport::MessageScript script;
    EXPECT_FALSE(m.Find(true));
    ASSERT_EQ(script.Texts().size(), 1u);
    // The message carries C3 BC again, although the model searched with the single byte FC.
    EXPECT_EQ(script.Texts()[0], "Editor has finished searching the file. Search string 'Gr\xC3\xBC" "n' not found.");
    platform::Registry reg;
    reg.DeleteKey(base + "Search");
    reg.DeleteKey(base + "Replace");
}
