#include "langdef/GCodeBuilder.h"

TGCodeBuilder::TGCodeBuilder() : Descriptor(std::make_unique<TGCodeDescriptor>()) {}

TGCodeNode* TGCodeBuilder::AddNode(std::unique_ptr<TGCodeNode> owned)
{
    TGCodeNode* node = owned.get();
    Descriptor->Nodes.push_back(std::move(owned));
    if (Current)
        Current->Successors.push_back(node);
    else
        Descriptor->Root = node;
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
}

void TGCodeBuilder::EndCase()
{
    // A case that added nothing ends at its group, which then leads straight
    // to the join node.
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
    else
        for (TGCodeNode* end : caseEnds) end->Successors.push_back(joinNode);
    Current = joinNode;
}
