/*
 * Walks G-code descriptors from loaded language definitions and checks which addresses and choice
 * groups come out, in order. A list of zero-based case numbers steers each walk, one number per
 * group as it is met. The arcs come from the bundled ISO definition, the rarer shapes of path from
 * a definition in the test data.
 */
#include "langdef/LangDefFile.h"
#include "wizards/CodeComposition.h"
#include "wizards/GCodePath.h"

#include <gtest/gtest.h>

using namespace wizards;

namespace {

// Joins the letters in path order, so one comparison checks both the addresses and their sequence.
std::string Letters(const TGCodePath& path)
{
    std::string s;
    for (const TPathAddress& a : path.addresses) s += a.letter;
    return s;
}

// The result refers into the definition, which must outlive it. An unknown word throws, so a test
// cannot go on with the wrong code.
const TGCodeDescriptor& Code(const TLangDefFile& lang, const std::string& word)
{
    for (const auto& code : lang.GCodes)
        if (GCodeWord(code->Number, code->Ext) == word) return *code;
    throw std::runtime_error("no " + word);
}

class BundledPaths : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running on an unloaded definition.
    void SetUp() override { ASSERT_TRUE(lang.Load(nullptr)); }
    TLangDefFile lang{std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf"};
};

class FixturePaths : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(lang.Load(nullptr)); }
    TLangDefFile lang{std::string(TORVANE_TEST_DATA_DIR) + "/WizardPaths.ldf"};
};

TEST_F(BundledPaths, ListStartsWithTheFirstCodesAndArcsOfferTheirDefinition)
{
    ASSERT_GE(lang.GCodes.size(), 3u);
    EXPECT_EQ(GCodeWord(lang.GCodes[0]->Number, lang.GCodes[0]->Ext), "G00");
    EXPECT_EQ(GCodeWord(lang.GCodes[1]->Number, lang.GCodes[1]->Ext), "G01");
    EXPECT_EQ(GCodeWord(lang.GCodes[2]->Number, lang.GCodes[2]->Ext), "G02");

    const TGCodePath radius = WalkGCodePath(Code(lang, "G02"), {});
    ASSERT_EQ(radius.groups.size(), 1u);
    EXPECT_EQ(radius.groups[0].name, "Arc definition");
    EXPECT_EQ(radius.groups[0].cases, (std::vector<std::string>{"Radius", "Center"}));
    EXPECT_EQ(radius.groups[0].chosen, 0);
    EXPECT_EQ(Letters(radius), "XYZRF");
    EXPECT_EQ(radius.addresses[3].name, "Radius");

    // Case 1 puts I, J and K where R stood; F follows the group in either case.
    const TGCodePath centre = WalkGCodePath(Code(lang, "G02"), {1});
    EXPECT_EQ(centre.groups[0].chosen, 1);
    EXPECT_EQ(Letters(centre), "XYZIJKF");
}

TEST_F(FixturePaths, KeptChoicesAreFollowedAndNewGroupsTakeTheirFirstCase)
{
    const TGCodeDescriptor& code = Code(lang, "G07");
    // A and P come from the two groups' first cases; X lies between the groups and F after them.
    const TGCodePath first = WalkGCodePath(code, {});
    ASSERT_EQ(first.groups.size(), 2u);
    EXPECT_EQ(first.groups[0].cases.size(), 2u);
    EXPECT_EQ(first.groups[1].cases.size(), 3u);
    EXPECT_EQ(Letters(first), "AXPF");
    // The first group's second case, the second group new again.
    EXPECT_EQ(Letters(WalkGCodePath(code, {1})), "BCXPF");
    EXPECT_EQ(Letters(WalkGCodePath(code, {1, 2})), "BCXRF");
    // A case number without a branch ends the walk.
    EXPECT_EQ(Letters(WalkGCodePath(code, {5})), "");
}

// A fourth group has no room for its choice: it is followed through its
// first case, and the path goes on to its end.
TEST_F(FixturePaths, AFourthGroupIsFollowedThroughItsFirstCase)
{
    const TGCodePath path = WalkGCodePath(Code(lang, "G08"), {1, 1, 1});
    EXPECT_EQ(path.groups.size(), 3u);
    EXPECT_EQ(Letters(path), "BDHIF");
}

// Such a group is not listed, as it offers nothing to choose, but the address behind it is still
// reached.
TEST_F(FixturePaths, AGroupWithoutCasesLeadsOnThroughItsJoin)
{
    const TGCodePath path = WalkGCodePath(Code(lang, "G09"), {});
    EXPECT_TRUE(path.groups.empty());
    EXPECT_EQ(Letters(path), "X");
}

// The word includes the extension, so G05.2 is found by number and extension together.
TEST_F(FixturePaths, ACodeWithoutAddressesGivesAnEmptyPath)
{
    const TGCodePath path = WalkGCodePath(Code(lang, "G05.2"), {});
    EXPECT_TRUE(path.addresses.empty());
    EXPECT_TRUE(path.groups.empty());
}

} // namespace
