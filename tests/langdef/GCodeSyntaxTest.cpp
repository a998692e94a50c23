/*
 * Checks the order in which WalkGCodeSyntax reports the parts of a code's address graph. The
 * helpers build the graph through TGCodeBuilder, and TRecorder writes each callback into one
 * string, so a single comparison covers both order and nesting. Join nodes leave no trace in that
 * string.
 */
#include "langdef/GCodeBuilder.h"
#include "langdef/GCodeSyntax.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The walk as text: letters, "{name" ... "}" for groups, "[text" ... "]" for cases.
class TRecorder : public TGCodeSyntaxVisitor {
public:
    void Address(const TGCodeAddr& address) override { Text += address.Letter; }
    void BeginGroup(const TGCodeGroup& group) override { Text += "{" + group.Name; }
    // The index picks the text belonging to the case, so a wrong index would show up in the
    // result.
    void BeginCase(const TGCodeGroup& group, std::size_t index) override { Text += "[" + group.CaseTexts[index]; }
    void EndCase() override { Text += "]"; }
    void EndGroup() override { Text += "}"; }
    std::string Text;
};

void AddAddress(TGCodeBuilder& b, char letter)
{
    auto address = std::make_unique<TGCodeAddr>();
    address->Letter = letter;
    b.AddNode(std::move(address));
}

void OpenGroup(TGCodeBuilder& b, const char* name)
{
    auto group = std::make_unique<TGCodeGroup>();
    group->Name = name;
    b.AddNode(std::move(group));
}

std::string Walk(const TGCodeBuilder& b)
{
    TRecorder recorder;
    WalkGCodeSyntax(b.Descriptor->Root, recorder);
    return recorder.Text;
}

} // namespace

TEST(GCodeSyntax, WalksChainsGroupsAndCasesInFileOrder)
{
    // The graph covers an empty case, a group nested in a case with an address after it, and a
    // group without cases. Each must still give a matching pair of brackets.
    TGCodeBuilder b;
    AddAddress(b, 'X');
    OpenGroup(b, "g");
    b.AddCase("empty");
    b.EndCase();
    b.AddCase("nested");
    OpenGroup(b, "n");
    b.AddCase("a");
    AddAddress(b, 'A');
    b.EndCase();
    b.EndGroup();
    AddAddress(b, 'B');
    b.EndCase();
    b.EndGroup();
    OpenGroup(b, "none");
    b.EndGroup();
    AddAddress(b, 'F');
    EXPECT_EQ(Walk(b), "X{g[empty][nested{n[aA]}B]}{none}F");
}

TEST(GCodeSyntax, NothingToWalkWithoutARoot)
{
    TGCodeBuilder b;
    EXPECT_EQ(Walk(b), "");
}
