#include "langdef/GCodeBuilder.h"

TGCodeBuilder::TGCodeBuilder() : Descriptor(std::make_unique<TGCodeDescriptor>()) {}

TGCodeNode* TGCodeBuilder::AddNode(std::unique_ptr<TGCodeNode> owned)
{
    TGCodeNode* node = owned.get();
    Descriptor->Nodes.push_back(std::move(owned));
    if (!Current)
        Descriptor->Root = node;
    else if (Current->Kind == nkGroup && !Current->Successors.empty() && !Current->Successors.back())
        Current->Successors.back() = node;   // the first node of the open case
    else
        Current->Successors.push_back(node);
    Current = node;
    if (node->Kind == nkGroup) {
        Switches.push_back(static_cast<TGCodeGroup*>(node));
        NodeArrays.emplace_back();
    }
    return node;
}

void TGCodeBuilder::AddCase(std::string text)
{
    if (Switches.empty()) return;
    TGCodeGroup* group = Switches.back();
    Current = group;
    group->CaseTexts.push_back(std::move(text));
    // The case's slot among the group's successors, so that successor i stays
    // case i; its first node fills it, an empty case leads to the join node.
    group->Successors.push_back(nullptr);
}

void TGCodeBuilder::EndCase()
{
    // A case that added nothing ends at its group; its slot then leads
    // straight to the join node.
    if (!NodeArrays.empty() && Current) NodeArrays.back().push_back(Current);
}

void TGCodeBuilder::EndGroup()
{
    if (Switches.empty()) return;
    TGCodeGroup* group = Switches.back();
    Switches.pop_back();
    std::vector<TGCodeNode*> caseEnds = std::move(NodeArrays.back());
    NodeArrays.pop_back();

    auto join = std::make_unique<TGCodeNode>(nkJoin);
    TGCodeNode* joinNode = join.get();
    Descriptor->Nodes.push_back(std::move(join));
    if (caseEnds.empty())
        group->NoCaseNext = joinNode;
    for (TGCodeNode* end : caseEnds)
        if (end != group) end->Successors.push_back(joinNode);
    for (TGCodeNode*& first : group->Successors)
        if (!first) first = joinNode;   // the empty cases
    Current = joinNode;
}
