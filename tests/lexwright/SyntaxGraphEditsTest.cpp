#include "lexwright/SyntaxGraphEdits.h"

#include "langdef/GCodeBuilder.h"
#include "langdef/GCodeSyntax.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Lexwright;

namespace {

// A code's syntax as text: an address is its letter, a group its name and its
// cases in braces (a blank letter shows as "_"), "case text:chain" separated by "|".
class TOutline : public TGCodeSyntaxVisitor {
public:
    std::string Text;
    void Address(const TGCodeAddr& a) override { Space(), Text += a.Letter == ' ' ? '_' : a.Letter; }
    void BeginGroup(const TGCodeGroup& g) override { Space(), Text += g.Name + "{"; }
    void BeginCase(const TGCodeGroup& g, std::size_t i) override
    {
        if (i) Text += "|";
        Text += g.CaseTexts[i] + ":";
    }
    void EndCase() override {}
    void EndGroup() override { Text += "}"; }

private:
    void Space()
    {
        if (!Text.empty() && Text.back() != '{' && Text.back() != ':') Text += ' ';
    }
};

std::string Outline(const TGCodeDescriptor& code)
{
    TOutline outline;
    WalkGCodeSyntax(code.Root, outline);
    return outline.Text;
}

void Reach(const TGCodeNode* node, std::set<const TGCodeNode*>& seen)
{
    if (!node || !seen.insert(node).second) return;
    for (const TGCodeNode* next : node->Successors) Reach(next, seen);
    if (node->Kind == nkGroup) Reach(static_cast<const TGCodeGroup*>(node)->NoCaseNext, seen);
}

// Every node the syntax reaches is owned by the code, and the code owns no
// other: nothing is leaked into the list, nothing reachable was freed.
void ExpectOwnedExactly(const TGCodeDescriptor& code)
{
    std::set<const TGCodeNode*> reached;
    Reach(code.Root, reached);
    std::set<const TGCodeNode*> owned;
    for (const auto& node : code.Nodes) owned.insert(node.get());
    EXPECT_EQ(reached, owned);
    for (const auto& node : code.Nodes) {
        if (node->Kind != nkGroup) continue;
        const auto& group = static_cast<const TGCodeGroup&>(*node);
        EXPECT_EQ(group.CaseTexts.size(), group.Successors.size()) << group.Name;
        EXPECT_NE(GroupEnd(group), nullptr) << group.Name;
    }
}

std::unique_ptr<TGCodeNode> Address(char letter)
{
    auto a = std::make_unique<TGCodeAddr>();
    a->Letter = letter;
    return a;
}

std::unique_ptr<TGCodeNode> Group(const char* name)
{
    auto g = std::make_unique<TGCodeGroup>();
    g->Name = name;
    return g;
}

// X, group G with cases a (R) and b (I, group N with cases e (empty) and f (K)), F.
struct TNested {
    TGCodeBuilder b;
    TGCodeNode *x, *g, *r, *i, *n, *k, *f;
    TNested()
    {
        x = b.AddNode(Address('X'));
        g = b.AddNode(Group("G"));
        b.AddCase("a");
        r = b.AddNode(Address('R'));
        b.EndCase();
        b.AddCase("b");
        i = b.AddNode(Address('I'));
        n = b.AddNode(Group("N"));
        b.AddCase("e");
        b.EndCase();
        b.AddCase("f");
        k = b.AddNode(Address('K'));
        b.EndCase();
        b.EndGroup();
        b.EndCase();
        b.EndGroup();
        f = b.AddNode(Address('F'));
    }
    TGCodeDescriptor& Code() { return *b.Descriptor; }
    TGCodeGroup* G() { return static_cast<TGCodeGroup*>(g); }
    TGCodeGroup* N() { return static_cast<TGCodeGroup*>(n); }
};

} // namespace

TEST(SyntaxGraphEdits, GroupEndIsFoundPastNestedGroupsAndEmptyCases)
{
    TNested t;
    ASSERT_EQ(Outline(t.Code()), "X G{a:R|b:I N{e:|f:K}} F");
    TGCodeNode* gEnd = GroupEnd(*t.G());
    TGCodeNode* nEnd = GroupEnd(*t.N());
    ASSERT_NE(gEnd, nullptr);
    ASSERT_NE(nEnd, nullptr);
    EXPECT_EQ(gEnd->Kind, nkJoin);
    EXPECT_EQ(gEnd->Successors.front(), t.f);
    EXPECT_EQ(nEnd->Successors.front(), gEnd);
    // From the second case, through the nested group, to the outer end node.
    EXPECT_EQ(FindGroupEnd(t.i), gEnd);
    EXPECT_EQ(FindGroupEnd(t.N()->Successors[0]), nEnd);   // an empty case is the end node itself
    // A chain that breaks off has no end.
    GroupEnd(*t.N())->Successors.clear();
    EXPECT_EQ(FindGroupEnd(t.i), nullptr);
}

// One table: each row edits the nested code and says how it reads afterwards.
TEST(SyntaxGraphEdits, AddingAndDeletingKeepTheChainsAndTheNodeList)
{
    struct Row {
        const char* what;
        std::function<bool(TNested&)> edit;
        const char* outline;
    };
    const Row rows[] = {
        {"group at the head of the code", [](TNested& t) { return InsertGroup(t.Code(), {}) != nullptr; },
         "New Group{Case 1:} X G{a:R|b:I N{e:|f:K}} F"},
        {"address after a group with siblings goes behind its end node",
         [](TNested& t) { return InsertAddress(t.Code(), {t.g}) != nullptr; }, "X G{a:R|b:I N{e:|f:K}} _ F"},
        {"group opening a case", [](TNested& t) { return InsertGroup(t.Code(), {nullptr, t.G(), 1}) != nullptr; },
         "X G{a:R|b:New Group{Case 1:} I N{e:|f:K}} F"},
        {"address after the last address", [](TNested& t) { return InsertAddress(t.Code(), {t.f}) != nullptr; },
         "X G{a:R|b:I N{e:|f:K}} F _"},
        {"address into an empty case", [](TNested& t) { return InsertAddress(t.Code(), {nullptr, t.N(), 0}); },
         "X G{a:R|b:I N{e:_|f:K}} F"},
        {"case appended", [](TNested& t) { return AppendCase(*t.G()) == 2; }, "X G{a:R|b:I N{e:|f:K}|New Case:} F"},
        {"second of two cases deleted", [](TNested& t) { return RemoveCase(t.Code(), *t.G(), 1); }, "X G{a:R} F"},
        {"address after a group deleted",
         [](TNested& t) { return RemoveNode(t.Code(), {t.g}, *t.f); }, "X G{a:R|b:I N{e:|f:K}}"},
        {"first address deleted", [](TNested& t) { return RemoveNode(t.Code(), {}, *t.x); },
         "G{a:R|b:I N{e:|f:K}} F"},
        {"nested group deleted with its cases", [](TNested& t) { return RemoveNode(t.Code(), {t.i}, *t.n); },
         "X G{a:R|b:I} F"},
        {"outer group deleted with everything in it", [](TNested& t) { return RemoveNode(t.Code(), {t.x}, *t.g); },
         "X F"},
        {"only address of a case deleted", [](TNested& t) { return RemoveNode(t.Code(), {nullptr, t.G(), 0}, *t.r); },
         "X G{a:|b:I N{e:|f:K}} F"},
    };
    for (const Row& row : rows) {
        TNested t;
        EXPECT_TRUE(row.edit(t)) << row.what;
        EXPECT_EQ(Outline(t.Code()), row.outline) << row.what;
        ExpectOwnedExactly(t.Code());
    }
}

TEST(SyntaxGraphEdits, NewItemsStartWithTheirDefaults)
{
    TNested t;
    TGCodeGroup* group = InsertGroup(t.Code(), {t.x});
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Name, "New Group");
    EXPECT_EQ(group->CaseTexts, (TStrArray{"Case 1"}));
    EXPECT_EQ(group->Successors.size(), 1u);
    EXPECT_EQ(group->Successors[0]->Kind, nkJoin);
    EXPECT_EQ(group->Successors[0]->Successors.front(), t.g);   // its end node leads to what followed X
    TGCodeAddr* address = InsertAddress(t.Code(), {group});
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->Name, "New Address");
    EXPECT_EQ(address->Letter, ' ');
    EXPECT_EQ(address->Function, 0);
    EXPECT_EQ(AppendCase(*group), 1);
    EXPECT_EQ(group->CaseTexts.back(), "New Case");
    ExpectOwnedExactly(t.Code());
}

TEST(SyntaxGraphEdits, TheLastCaseDeletedLeavesTheEndNodeForWhatFollows)
{
    TNested t;
    TGCodeNode* end = GroupEnd(*t.N());
    ASSERT_TRUE(RemoveCase(t.Code(), *t.N(), 1));
    ASSERT_TRUE(RemoveCase(t.Code(), *t.N(), 0));
    EXPECT_TRUE(t.N()->CaseTexts.empty());
    EXPECT_TRUE(t.N()->Successors.empty());
    EXPECT_EQ(t.N()->NoCaseNext, end);
    // An address after the caseless group follows its end node, inside the outer case.
    ASSERT_NE(InsertAddress(t.Code(), {t.n}), nullptr);
    EXPECT_EQ(Outline(t.Code()), "X G{a:R|b:I N{} _} F");
    // A case for it again starts an empty branch at the same end node.
    EXPECT_EQ(AppendCase(*t.N()), 0);
    EXPECT_EQ(t.N()->Successors, (std::vector<TGCodeNode*>{end}));
    EXPECT_EQ(t.N()->NoCaseNext, nullptr);
    ExpectOwnedExactly(t.Code());
}

TEST(SyntaxGraphEdits, ABrokenChainRefusesTheEditAndChangesNothing)
{
    TNested t;
    t.r->Successors.clear();   // the first case of G no longer reaches its end node
    const std::size_t nodes = t.Code().Nodes.size();
    const std::string before = Outline(t.Code());
    EXPECT_EQ(InsertAddress(t.Code(), {t.g}), nullptr);
    EXPECT_EQ(InsertGroup(t.Code(), {t.g}), nullptr);
    EXPECT_EQ(AppendCase(*t.G()), -1);
    EXPECT_FALSE(RemoveNode(t.Code(), {t.x}, *t.g));
    EXPECT_FALSE(RemoveCase(t.Code(), *t.G(), 1));
    // A node named with the wrong predecessor and a case out of range are refused too.
    EXPECT_FALSE(RemoveNode(t.Code(), {}, *t.f));
    EXPECT_FALSE(RemoveCase(t.Code(), *t.G(), 5));
    EXPECT_EQ(t.Code().Nodes.size(), nodes);
    EXPECT_EQ(Outline(t.Code()), before);
}
