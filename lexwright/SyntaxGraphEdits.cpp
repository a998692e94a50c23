/*
 * Edits a graph whose nodes point at each other with raw pointers while code.Nodes owns them. A
 * group fans out into its cases, and their branches meet again at one nkJoin node, whose successor
 * 0 carries the chain on. InsertGroup, InsertAddress and RemoveNode first turn a place into a
 * TLink, the one pointer that has to change. Lookups that can fail come before any link is
 * written, and removals free nodes only after unlinking them.
 */
#include "lexwright/SyntaxGraphEdits.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace Lexwright {

namespace {

TGCodeNode* Next(const TGCodeNode& node) { return node.Successors.empty() ? nullptr : node.Successors.front(); }

// An address or end node leads to next; an empty list ends the chain.
void SetNext(TGCodeNode& node, TGCodeNode* next)
{
    if (!next)
        node.Successors.clear();
    else if (node.Successors.empty())
        node.Successors.push_back(next);
    else
        node.Successors.front() = next;
}

// Where a place's following node is read and written: the code's first node
// or a group's case successor (Slot), or successor 0 of an address or end node.
struct TLink {
    // Points at code.Root or into a group's Successors, so the link must be used before that
    // vector changes size. Growing code.Nodes does not disturb it, since the nodes themselves stay
    // where they are.
    TGCodeNode** Slot = nullptr;
    TGCodeNode* Holder = nullptr;

    bool Valid() const { return Slot || Holder; }
    TGCodeNode* Get() const { return Slot ? *Slot : Next(*Holder); }
    void Set(TGCodeNode* node) const
    {
        if (Slot)
            *Slot = node;
        else
            SetNext(*Holder, node);
    }
};

TLink LinkAt(TGCodeDescriptor& code, const TSyntaxPlace& place)
{
    if (place.Group) {
        if (place.Case < 0 || static_cast<std::size_t>(place.Case) >= place.Group->Successors.size()) return {};
        return {&place.Group->Successors[static_cast<std::size_t>(place.Case)], nullptr};
    }
    if (!place.After) return {&code.Root, nullptr};
    // A group's own successors are its case branches, so what follows it hangs on its end node.
    if (place.After->Kind == nkGroup) {
        TGCodeNode* end = GroupEnd(static_cast<const TGCodeGroup&>(*place.After));
        return end ? TLink{nullptr, end} : TLink{};
    }
    return {nullptr, place.After};
}

// Adds every node of the chain from node up to, not including, stop: nested
// groups with their end nodes and branches. False when the chain breaks off.
bool CollectChain(TGCodeNode* node, const TGCodeNode* stop, std::vector<TGCodeNode*>& nodes)
{
    // Tested before the null check below, so a null stop counts as a proper end: RemoveNode passes
    // one when nothing follows the group.
    while (node != stop) {
        // Nested end nodes are stepped over below, so a join met here belongs to some other group.
        if (!node || node->Kind == nkJoin) return false;
        nodes.push_back(node);
        if (node->Kind == nkAddress) {
            node = Next(*node);
            continue;
        }
        auto& group = static_cast<TGCodeGroup&>(*node);
        TGCodeNode* end = GroupEnd(group);
        if (!end) return false;
        // An empty branch points straight at end and adds nothing. The shared end node is added
        // once, after the loop, not once per branch.
        for (std::size_t i = 0; i < group.CaseTexts.size() && i < group.Successors.size(); ++i)
            if (!CollectChain(group.Successors[i], end, nodes)) return false;
        nodes.push_back(end);
        node = Next(*end);
    }
    return true;
}

void FreeNodes(TGCodeDescriptor& code, const std::vector<TGCodeNode*>& nodes)
{
    // The nodes are destroyed here, so callers must already have unlinked them.
    const std::unordered_set<const TGCodeNode*> gone(nodes.begin(), nodes.end());
    std::erase_if(code.Nodes, [&gone](const std::unique_ptr<TGCodeNode>& n) { return gone.contains(n.get()); });
}

template <class T>
T* Own(TGCodeDescriptor& code, std::unique_ptr<T> node)
{
    T* raw = node.get();
    code.Nodes.push_back(std::move(node));
    return raw;
}

} // namespace

TGCodeNode* FindGroupEnd(TGCodeNode* first)
{
    // Counts the groups entered and not yet left. For address, group, join, join it goes 0, 1, 0,
    // and the second join is returned.
    int depth = 0;
    for (TGCodeNode* node = first; node;) {
        switch (node->Kind) {
        case nkGroup: {
            auto* group = static_cast<TGCodeGroup*>(node);
            ++depth;
            // One route through a nested group is enough, as its cases share the end node; without
            // cases NoCaseNext leads there.
            if (group->CaseTexts.empty())
                node = group->NoCaseNext;
            else
                node = group->Successors.empty() ? nullptr : group->Successors.front();
            break;
        }
        case nkJoin:
            if (depth == 0) return node;
            --depth;
            node = Next(*node);
            break;
        default:
            node = Next(*node);
            break;
        }
    }
    return nullptr;
}

TGCodeNode* GroupEnd(const TGCodeGroup& group)
{
    if (group.CaseTexts.empty()) return group.NoCaseNext;
    return group.Successors.empty() ? nullptr : FindGroupEnd(group.Successors.front());
}

TGCodeGroup* InsertGroup(TGCodeDescriptor& code, const TSyntaxPlace& place)
{
    const TLink link = LinkAt(code, place);
    if (!link.Valid()) return nullptr;
    auto group = std::make_unique<TGCodeGroup>();
    auto end = std::make_unique<TGCodeNode>(nkJoin);
    group->Name = "New Group";
    group->CaseTexts.push_back("Case 1");
    group->Successors.push_back(end.get());   // the case's branch is empty
    // The follower is read before link.Set overwrites it: with A leading to B, end takes B first,
    // then A takes the group.
    SetNext(*end, link.Get());
    TGCodeGroup* added = Own(code, std::move(group));
    Own(code, std::move(end));
    link.Set(added);
    return added;
}

TGCodeAddr* InsertAddress(TGCodeDescriptor& code, const TSyntaxPlace& place)
{
    const TLink link = LinkAt(code, place);
    if (!link.Valid()) return nullptr;
    auto address = std::make_unique<TGCodeAddr>();
    address->Name = "New Address";
    SetNext(*address, link.Get());
    TGCodeAddr* added = Own(code, std::move(address));
    link.Set(added);
    return added;
}

int AppendCase(TGCodeGroup& group)
{
    // Looked up before the lists change, because GroupEnd chooses its route by whether CaseTexts
    // is empty.
    TGCodeNode* end = GroupEnd(group);
    if (!end) return -1;
    // Case texts and successors are matched by index, so leftovers would shift the first case's
    // branch.
    if (group.CaseTexts.empty()) group.Successors.clear();
    group.CaseTexts.push_back("New Case");
    group.Successors.push_back(end);
    group.NoCaseNext = nullptr;   // the cases lead to the end node now
    return static_cast<int>(group.CaseTexts.size()) - 1;
}

bool RemoveNode(TGCodeDescriptor& code, const TSyntaxPlace& before, TGCodeNode& node)
{
    const TLink link = LinkAt(code, before);
    // The place must really lead to node, or relinking would cut out something else.
    if (!link.Valid() || link.Get() != &node) return false;
    TGCodeNode* after = nullptr;
    std::vector<TGCodeNode*> nodes;
    if (node.Kind == nkGroup) {
        const TGCodeNode* end = GroupEnd(static_cast<const TGCodeGroup&>(node));
        if (!end) return false;
        after = Next(*end);
        if (!CollectChain(&node, after, nodes)) return false;
    } else if (node.Kind == nkAddress) {
        after = Next(node);
        nodes.push_back(&node);
    } else {
        return false;
    }
    link.Set(after);
    // Comes last, and leaves the caller's node reference dangling.
    FreeNodes(code, nodes);
    return true;
}

bool RemoveCase(TGCodeDescriptor& code, TGCodeGroup& group, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= group.CaseTexts.size() ||
        static_cast<std::size_t>(index) >= group.Successors.size())
        return false;
    TGCodeNode* end = GroupEnd(group);
    if (!end) return false;
    std::vector<TGCodeNode*> nodes;
    const auto at = static_cast<std::ptrdiff_t>(index);
    if (!CollectChain(group.Successors[static_cast<std::size_t>(index)], end, nodes)) return false;
    group.CaseTexts.erase(group.CaseTexts.begin() + at);
    group.Successors.erase(group.Successors.begin() + at);
    // With the last case gone no branch reaches the end node any more, so NoCaseNext keeps it, and
    // the rest of the chain, reachable for GroupEnd.
    if (group.CaseTexts.empty()) group.NoCaseNext = end;
    FreeNodes(code, nodes);
    return true;
}

} // namespace Lexwright
