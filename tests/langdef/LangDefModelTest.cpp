/*
 * Checks the language model without reading a file: the defaults of a fresh TLangDefFile, the
 * cached lengths behind its setters, the graph TGCodeBuilder makes, the built-in function names,
 * the word tree and the spelling of keyword sets. The builder tests follow one protocol: a group
 * node is added, each case is opened and ended, then the group is ended, which brings in a join
 * node where the cases meet again. Addresses added later hang on that join node.
 */
#include "langdef/GCodeBuilder.h"
#include "langdef/LangDefFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The name repeats the letter so that NodeOrder can print addresses and groups alike.
std::unique_ptr<TGCodeAddr> Address(char letter)
{
    auto a = std::make_unique<TGCodeAddr>();
    a->Letter = letter;
    a->Name = std::string(1, letter);
    return a;
}

std::unique_ptr<TGCodeGroup> Group(const char* name)
{
    auto g = std::make_unique<TGCodeGroup>();
    g->Name = name;
    return g;
}

// Names of the nodes in creation order; a join node shows as "+".
std::string NodeOrder(const TGCodeDescriptor& code)
{
    std::string order;
    // Join nodes have an empty name and would vanish from the text without the "+".
    for (const auto& node : code.Nodes) order += node->Kind == nkJoin ? "+" : node->Name;
    return order;
}

std::vector<const TGCodeNode*> Successors(const TGCodeNode* node)
{
    // Copies the links into pointers to const, so that they compare with expected lists which mix
    // const and non-const nodes.
    return {node->Successors.begin(), node->Successors.end()};
}

} // namespace

TEST(LangDefModel, FreshObjectHoldsTheDefaultDialect)
{
    const TLangDefFile lang("");
    EXPECT_EQ(lang.FileName, "");
    EXPECT_EQ(lang.Block, "N");
    EXPECT_EQ(lang.MinBlockNumber, "0");
    EXPECT_EQ(lang.MaxBlockNumber, "65000");
    EXPECT_EQ(lang.MacroCall, "G65");
    EXPECT_EQ(lang.ModalCall, "G66");
    EXPECT_EQ(lang.Macro, "O");
    EXPECT_EQ(lang.RemarkBegin, "(");
    EXPECT_EQ(lang.RemarkEnd, ")");
    EXPECT_EQ(lang.ProgStart, "%");
    EXPECT_EQ(lang.ProgEnd, "M02");
    EXPECT_EQ(lang.AuxFunc, "B");
    EXPECT_EQ(lang.DefaultFeed, 1000.0);
    EXPECT_EQ(lang.DefaultSpindle, 1000.0);
    EXPECT_EQ(lang.VariablePrefix, "#");
    EXPECT_EQ(lang.MstbLetters, "MSTB");
    EXPECT_EQ(lang.DecPointBefore, 4);
    EXPECT_EQ(lang.DecPointAfter, 3);
    EXPECT_TRUE(lang.UseDecPoint);
    EXPECT_FALSE(lang.CaseSens);
    EXPECT_TRUE(lang.AddSpaces);
    EXPECT_TRUE(lang.ModalCodes);
    EXPECT_TRUE(lang.ModalAddresses);
    // The cached lengths must match the default texts from the start, before a setter has run.
    EXPECT_EQ(lang.VariablePrefixLength, 1);
    EXPECT_EQ(lang.BlockLength, 1);
    EXPECT_EQ(lang.MacroLength, 1);
    EXPECT_EQ(lang.RemarkBeginLength, 1);
    EXPECT_EQ(lang.RemarkEndLength, 1);
    // The digits have defaults, but the format string is built by a load, so it is empty here.
    EXPECT_TRUE(lang.NumberFormat.empty());
    EXPECT_TRUE(lang.GCodes.empty());
    EXPECT_TRUE(lang.MCodes.empty());
    EXPECT_TRUE(lang.KeywordSets.empty());
    EXPECT_EQ(lang.KeywordTree.Count(), 0u);
    EXPECT_EQ(lang.Images.Count(), 0);
    EXPECT_EQ(lang.Images.Width(), 64);
    EXPECT_EQ(lang.Buttons.Height(), 16);
    for (const auto& entry : lang.PostProcessor.Elements) {
        EXPECT_TRUE(entry.Code.empty());
        EXPECT_TRUE(entry.Addresses.empty());
    }
}

TEST(LangDefModel, SettersKeepTheCachedLengths)
{
    TLangDefFile lang;
    // An empty text is a legal value and must bring the cached length to 0 instead of leaving the
    // old one.
    lang.SetBlock("");
    lang.SetMacro("PROG");
    lang.SetRemarkBegin("/*");
    lang.SetRemarkEnd("");
    lang.SetVariablePrefix("@@");
    EXPECT_EQ(lang.BlockLength, 0);
    EXPECT_EQ(lang.MacroLength, 4);
    EXPECT_EQ(lang.RemarkBeginLength, 2);
    EXPECT_EQ(lang.RemarkEndLength, 0);
    EXPECT_EQ(lang.VariablePrefixLength, 2);
}

TEST(GCodeBuilder, CodeWithoutAddressesHasNoRoot)
{
    TGCodeBuilder builder;
    EXPECT_EQ(builder.Descriptor->Root, nullptr);
    EXPECT_TRUE(builder.Descriptor->Nodes.empty());
}

// X, a group with cases (R) and (I J), then F.
TEST(GCodeBuilder, GroupWithTwoCasesLinksBothCasesToItsJoinNode)
{
    TGCodeBuilder b;
    TGCodeNode* x = b.AddNode(Address('X'));
    TGCodeNode* group = b.AddNode(Group("G"));
    b.AddCase("Radius");
    TGCodeNode* r = b.AddNode(Address('R'));
    b.EndCase();
    b.AddCase("Center");
    TGCodeNode* i = b.AddNode(Address('I'));
    TGCodeNode* j = b.AddNode(Address('J'));
    b.EndCase();
    b.EndGroup();
    TGCodeNode* f = b.AddNode(Address('F'));

    const TGCodeDescriptor& code = *b.Descriptor;
    EXPECT_EQ(NodeOrder(code), "XGRIJ+F");
    const TGCodeNode* join = code.Nodes[5].get();
    EXPECT_EQ(join->Kind, nkJoin);
    EXPECT_EQ(join->Name, "");
    EXPECT_EQ(code.Root, x);
    EXPECT_EQ(Successors(x), (std::vector<const TGCodeNode*>{group}));
    // The group links to the first node of each case only; J is reached through I.
    EXPECT_EQ(Successors(group), (std::vector<const TGCodeNode*>{r, i}));
    EXPECT_EQ(Successors(i), (std::vector<const TGCodeNode*>{j}));
    EXPECT_EQ(Successors(r), (std::vector<const TGCodeNode*>{join}));
    EXPECT_EQ(Successors(j), (std::vector<const TGCodeNode*>{join}));
    EXPECT_EQ(Successors(join), (std::vector<const TGCodeNode*>{f}));
    EXPECT_TRUE(f->Successors.empty());
    const auto* g = static_cast<const TGCodeGroup*>(group);
    EXPECT_EQ(g->CaseTexts, (TStrArray{"Radius", "Center"}));
    // NoCaseNext is for groups without cases; here the way on leads through the cases.
    EXPECT_EQ(g->NoCaseNext, nullptr);
}

// Successor i of a group is case i, also when an empty case comes before a full one.
TEST(GCodeBuilder, EmptyCaseLeadsFromTheGroupToItsJoinNodeInCaseOrder)
{
    TGCodeBuilder b;
    TGCodeNode* group = b.AddNode(Group("G"));
    b.AddCase("A");
    TGCodeNode* x = b.AddNode(Address('X'));
    b.EndCase();
    // Nothing is added between AddCase and EndCase, so this case has no node of its own to link
    // to.
    b.AddCase("B");
    b.EndCase();
    b.AddCase("C");
    TGCodeNode* y = b.AddNode(Address('Y'));
    b.EndCase();
    b.EndGroup();

    // The join node comes last in the list, yet it must fill slot 1 of the group. If it were
    // appended after Y, successor 1 would no longer belong to case "B".
    const TGCodeNode* join = b.Descriptor->Nodes.back().get();
    EXPECT_EQ(Successors(group), (std::vector<const TGCodeNode*>{x, join, y}));
    EXPECT_EQ(Successors(x), (std::vector<const TGCodeNode*>{join}));
    EXPECT_EQ(Successors(y), (std::vector<const TGCodeNode*>{join}));
    EXPECT_EQ(static_cast<const TGCodeGroup*>(group)->CaseTexts, (TStrArray{"A", "B", "C"}));
}

TEST(GCodeBuilder, GroupWithoutCasesLeadsOnThroughNoCaseNext)
{
    TGCodeBuilder b;
    TGCodeNode* group = b.AddNode(Group("G"));
    b.EndGroup();
    TGCodeNode* z = b.AddNode(Address('Z'));

    // With no case to lead there, Successors stays empty and NoCaseNext is the link to the join
    // node. Code that follows Successors alone would stop at such a group.
    const TGCodeNode* join = b.Descriptor->Nodes[1].get();
    EXPECT_TRUE(group->Successors.empty());
    EXPECT_EQ(static_cast<const TGCodeGroup*>(group)->NoCaseNext, join);
    EXPECT_EQ(Successors(join), (std::vector<const TGCodeNode*>{z}));
}

TEST(GCodeBuilder, NestedGroupIsClosedBeforeTheEnclosingCaseEnds)
{
    TGCodeBuilder b;
    TGCodeNode* outer = b.AddNode(Group("O"));
    b.AddCase("nested");
    TGCodeNode* inner = b.AddNode(Group("N"));
    b.AddCase("a");
    TGCodeNode* a = b.AddNode(Address('A'));
    b.EndCase();
    b.EndGroup();
    b.EndCase();   // ends at the inner join node
    b.AddCase("plain");
    TGCodeNode* p = b.AddNode(Address('P'));
    TGCodeNode* q = b.AddNode(Address('Q'));
    b.EndCase();
    b.EndGroup();

    const TGCodeDescriptor& code = *b.Descriptor;
    EXPECT_EQ(NodeOrder(code), "ONA+PQ+");
    // In "ONA+PQ+" the inner join node stands at 3 and the outer one at 6.
    const TGCodeNode* innerJoin = code.Nodes[3].get();
    const TGCodeNode* outerJoin = code.Nodes[6].get();
    EXPECT_EQ(Successors(outer), (std::vector<const TGCodeNode*>{inner, p}));
    EXPECT_EQ(Successors(a), (std::vector<const TGCodeNode*>{innerJoin}));
    EXPECT_EQ(Successors(innerJoin), (std::vector<const TGCodeNode*>{outerJoin}));
    EXPECT_EQ(Successors(q), (std::vector<const TGCodeNode*>{outerJoin}));
}

TEST(BuiltInFunctions, AddressFunctionNumbersDependOnTheCodesFunction)
{
    EXPECT_STREQ(BuiltInFunctionName(bfLinearInterpolation), "Linear Interpolation");
    EXPECT_STREQ(BuiltInFunctionName(bfMetricSystem), "Metric System");
    // A number past the named functions gives an empty text, not a null pointer.
    EXPECT_STREQ(BuiltInFunctionName(20), "");
    // The same address function number 4 means "Length" for a line and "Center Point X" for an
    // arc, so it can only be read together with the code's function.
    EXPECT_STREQ(AddressFunctionNames(bfLinearInterpolation)[4], "Length");
    EXPECT_STREQ(AddressFunctionNames(bfCircularCW)[4], "Center Point X");
    EXPECT_EQ(AddressFunctionNames(bfCircularCCW).size(), 13u);
    EXPECT_STREQ(AddressFunctionNames(bfSpindleCCW)[1], "Spindle Speed");
    EXPECT_EQ(AddressFunctionNames(bfCoolantOn).size(), 1u);
    EXPECT_TRUE(AddressFunctionNames(-1).empty());
    // Entry 0 is "None" for every built-in function, so 0 can stand for an address without a
    // function.
    for (int f = 0; f < BuiltInFunctionCount; ++f) EXPECT_STREQ(AddressFunctionNames(f)[0], "None");
}

TEST(StringTree, FindsInsertedWordsAndAppliesATransform)
{
    TStringTree tree;
    tree.Insert("WHILE");
    tree.Insert("goto");
    // The second insert of the same word must not raise the count, which is 2 at the end.
    tree.Insert("goto");
    EXPECT_TRUE(tree.Find("WHILE"));
    EXPECT_FALSE(tree.Find("while"));
    // Apply replaces the stored words by the returned ones, so the old spelling can no longer be
    // found.
    tree.Apply([](const std::string& w) {
        std::string lower = w;
        // tolower is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast to unsigned char.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return lower;
    });
    EXPECT_TRUE(tree.Find("while"));
    EXPECT_FALSE(tree.Find("WHILE"));
    EXPECT_EQ(tree.Count(), 2u);
}

TEST(LangDefModel, KeywordTextSpellsTheParts)
{
    TLangDefFile lang;
    auto set = std::make_unique<TKeywordSet>();
    set->Parts = {{true, "CALL"}, {false, "name"}, {true, "END"}, {false, "cr"}};
    lang.KeywordSets.push_back(std::move(set));
    auto other = std::make_unique<TKeywordSet>();
    other->Parts = {{false, "CR"}};
    lang.KeywordSets.push_back(std::move(other));
    lang.KeywordSets.push_back(std::make_unique<TKeywordSet>());

    // With true, each part is followed by a blank, the last one included. A part that is not a
    // word and reads "cr" is spelled "<cr>"; the upper-case "CR" below stays as it is.
    EXPECT_EQ(lang.GetKeywordText(0, true), "CALL name END <cr> ");
    EXPECT_EQ(lang.GetKeywordText(0, false), "CALLnameEND<cr>");
    EXPECT_EQ(lang.GetKeywordText(1, false), "CR");
    // Set 2 exists but has no parts; 3 and -1 are outside the list. All three give an empty text.
    EXPECT_EQ(lang.GetKeywordText(2, true), "");
    EXPECT_EQ(lang.GetKeywordText(3, true), "");
    EXPECT_EQ(lang.GetKeywordText(-1, true), "");
}
