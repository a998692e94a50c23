/*
 * Loads the bundled ISO milling definition and compares what the loader made of it with the values
 * NC output and the code descriptions depend on. The same checks run on the copy in the source
 * tree and, if there is one, on the installed copy, so an outdated installation shows up. A last
 * test reads the source file as plain text and checks its layout. When the definition is changed
 * on purpose, the expected values here have to change with it.
 */
#include "langdef/LangDefFile.h"
#include "tests/langdef/LdfTestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace ldftest;

namespace {

const std::string SourceCopy = std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf";
const std::string InstalledCopy = std::string(TORVANE_INSTALL_DIR) + "/LangDef/IsoMilling.ldf";

// Returns the first descriptor with this number, or null if there is none. The descriptor still
// belongs to lang, so the pointer is good only as long as lang is.
const TGCodeDescriptor* FindG(const TLangDefFile& lang, int number)
{
    for (const auto& g : lang.GCodes)
        if (g->Number == number) return g.get();
    return nullptr;
}

// Puts an entry's addresses into one string, each as its letter and function number, in stored
// order. X with function 1 followed by Y with function 2 gives "X1Y2", so one comparison covers
// letters, functions and order.
std::string Matches(const TPostProcElement& entry)
{
    std::string s;
    for (const auto& m : entry.Addresses) s += m.Letter + std::to_string(m.Function);
    return s;
}

void ExpectIsoMilling(const Loaded& r)
{
    // Nothing below makes sense without a loaded definition, so a failure ends the checks here and
    // shows the loader's first message, if it left one.
    ASSERT_TRUE(r.ok) << (r.messages.empty() ? "" : r.messages[0].text);
    const TLangDefFile& lang = *r.lang;
    EXPECT_EQ(lang.ProgStart, "%");
    EXPECT_EQ(lang.ProgEnd, "M30");
    EXPECT_EQ(lang.Block, "N");
    EXPECT_EQ(lang.MinBlockNumber, "1");
    EXPECT_EQ(lang.MaxBlockNumber, "99999");
    EXPECT_EQ(lang.Macro, "O");
    EXPECT_EQ(lang.MacroCall, "G65");
    EXPECT_EQ(lang.RemarkBegin, "(");
    EXPECT_EQ(lang.RemarkEnd, ")");
    EXPECT_EQ(lang.DefaultFeed, 500.0);
    EXPECT_EQ(lang.DefaultSpindle, 3000.0);
    EXPECT_EQ(lang.NumberFormat, "####0.###");
    EXPECT_FALSE(lang.CaseSens);
    // The # places are optional but the point is not, so a whole number keeps it: 25 becomes
    // "25.". Further digits are rounded to three places.
    EXPECT_EQ(lang.FormatNumber(25), "25.");
    EXPECT_EQ(lang.FormatNumber(-12.34567), "-12.346");

    // Every code the control is known by.
    for (int g : {0, 1, 2, 3, 4, 17, 18, 19, 20, 21, 28, 40, 41, 42, 43, 49, 54, 55, 56, 57, 58, 59, 73, 74, 76,
                  80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 98, 99})
        EXPECT_NE(FindG(lang, g), nullptr) << "G" << g;
    std::map<int, std::string> mcodes;
    for (const auto& m : lang.MCodes) mcodes[m->Number] = m->Name;
    for (int m : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 30, 98, 99}) EXPECT_EQ(mcodes.count(m), 1u) << "M" << m;

    // Every built-in function of NC output has its code.
    const char* codes[BuiltInFunctionCount] = {"",    "G0",  "G1",  "G2", "G3", "G4",  "M1",  "G40", "G41", "G42",
                                               "M6",  "M5",  "M3",  "M4", "M9", "M8",  "G90", "G91", "G20", "G21"};
    // The table is indexed by function number and must stay in that order. Entry 0 stands for no
    // function, so the loop starts at 1.
    for (int f = 1; f < BuiltInFunctionCount; ++f)
        EXPECT_EQ(lang.PostProcessor.Elements[static_cast<std::size_t>(f)].Code, codes[f]) << BuiltInFunctionName(f);
    EXPECT_EQ(Matches(lang.PostProcessor.Elements[bfPositioning]), "X1Y2Z3");
    EXPECT_EQ(Matches(lang.PostProcessor.Elements[bfLinearInterpolation]), "X1Y2Z3F6");
    // Arcs in centre form only: a control refuses R together with I/J, and K
    // is no word of an arc in the XY plane.
    EXPECT_EQ(Matches(lang.PostProcessor.Elements[bfCircularCW]), "X1Y2Z3I4J5F12");
    EXPECT_EQ(Matches(lang.PostProcessor.Elements[bfCircularCCW]), "X1Y2Z3I4J5F12");
    EXPECT_EQ(Matches(lang.PostProcessor.Elements[bfSpindleCW]), "S1");
    EXPECT_EQ(Matches(lang.PostProcessor.Elements[bfChangeTool]), "T1");
    EXPECT_EQ(Matches(lang.PostProcessor.Elements[bfCutterCompLeft]), "D1");
    EXPECT_TRUE(lang.PostProcessor.Elements[bfNone].Addresses.empty());

    // G2: X Y Z, then radius or centre, then F.
    const TGCodeDescriptor* g2 = FindG(lang, 2);
    ASSERT_NE(g2, nullptr);
    ASSERT_EQ(g2->Nodes.size(), 10u);
    const TGCodeNode* group = g2->Nodes[3].get();
    // The kind is checked before the cast, because static_cast itself doesn't check what the node
    // really is.
    ASSERT_EQ(group->Kind, nkGroup);
    EXPECT_EQ(static_cast<const TGCodeGroup*>(group)->CaseTexts, (TStrArray{"Radius", "Center"}));
    // Successors run parallel to the case texts: "Radius" leads to R and "Center" to I. Both ways
    // meet again at the join, node 8, and the last node follows it.
    ASSERT_EQ(group->Successors.size(), 2u);
    EXPECT_EQ(static_cast<const TGCodeAddr*>(group->Successors[0])->Letter, 'R');
    EXPECT_EQ(static_cast<const TGCodeAddr*>(group->Successors[1])->Letter, 'I');
    EXPECT_EQ(g2->Nodes[8]->Kind, nkJoin);

    // A drilling cycle ends in a choice whose first case is empty: that case
    // leads straight to the join node, the second to its address.
    const TGCodeDescriptor* g81 = FindG(lang, 81);
    ASSERT_NE(g81, nullptr);
    // The last three nodes are the group, the address of its second case and the join, so the
    // group is third from the end.
    const TGCodeNode* repeat = g81->Nodes[g81->Nodes.size() - 3].get();
    ASSERT_EQ(repeat->Kind, nkGroup);
    ASSERT_EQ(repeat->Successors.size(), 2u);
    EXPECT_EQ(repeat->Successors[0], g81->Nodes.back().get());
    EXPECT_EQ(static_cast<const TGCodeAddr*>(repeat->Successors[1])->Letter, 'K');

    // Macro statements are keywords, found in lower case.
    for (const char* word : {"if", "goto", "while", "do", "end", "then", "eq", "and", "sin", "atan", "round", "mod"})
        EXPECT_TRUE(lang.KeywordTree.Find(word)) << word;
    // The text is asked for by index, so the set is first searched by name; -1 means it wasn't
    // found.
    int loop = -1;
    for (std::size_t i = 0; i < lang.KeywordSets.size(); ++i)
        if (lang.KeywordSets[i]->Name == "Loop") loop = static_cast<int>(i);
    ASSERT_GE(loop, 0);
    EXPECT_EQ(lang.GetKeywordText(loop, true), "WHILE [condition] DO m <cr> END m ");
}

} // namespace

TEST(BundledLanguage, IsoMillingDefinitionLoads) { ExpectIsoMilling(LoadFile(SourceCopy)); }

TEST(BundledLanguage, InstalledCopyLoads)
{
    // A build that was never installed is no error, so the test is skipped and not failed.
    if (!std::filesystem::exists(InstalledCopy)) GTEST_SKIP() << "not installed: " << InstalledCopy;
    ExpectIsoMilling(LoadFile(InstalledCopy));
}

// Written as the builder writes: CR LF line ends, two blanks per level.
TEST(BundledLanguage, FileHasTheBuildersLayout)
{
    const std::string text = testsupport::TempDir::Read(SourceCopy);
    // rfind with start position 0 can match only at the very beginning, which makes this a test
    // for the prefix.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>\r\n<!DOCTYPE LDF>\r\n\r\n<body>\r\n\r\n<!--Syntax Description-->\r\n", 0), 0u);
    EXPECT_TRUE(text.ends_with("</keywords>\r\n</body>\r\n"));
    // Goes from one line feed to the next and looks at the character before it; the first bare one
    // ends the test.
    for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1))
        ASSERT_EQ(text[i - 1], '\r') << "bare line feed at offset " << i;
}
