/*
 * Turns the graph of a G-code's syntax into flat lists by following one successor from node to
 * node. The caller's choices pick the branch at a group, so walking again with other choices gives
 * the addresses of another path.
 */
#include "wizards/GCodePath.h"

#include "langdef/GCodeDescriptor.h"

namespace wizards {

namespace {

// An index without a successor gives null, which ends the walk with what was gathered so far.
const TGCodeNode* Successor(const TGCodeNode& node, int index)
{
    if (index < 0 || index >= static_cast<int>(node.Successors.size())) return nullptr;
    return node.Successors[static_cast<std::size_t>(index)];
}

} // namespace

TGCodePath WalkGCodePath(const TGCodeDescriptor& code, const std::vector<int>& chosen)
{
    TGCodePath path;
    // Every node is met at most once on a path; more steps would mean a
    // malformed graph, which must not hang the window.
    std::size_t steps = code.Nodes.size() + 1;
    const TGCodeNode* node = code.Root;
    while (node && steps-- > 0) {
        switch (node->Kind) {
        case nkAddress: {
            const auto& addr = static_cast<const TGCodeAddr&>(*node);
            path.addresses.push_back({addr.Letter, addr.Name});
            node = Successor(*node, 0);
            break;
        }
        case nkGroup: {
            const auto& group = static_cast<const TGCodeGroup&>(*node);
            if (group.CaseTexts.empty()) {
                node = group.NoCaseNext ? group.NoCaseNext : Successor(group, 0);
                break;
            }
            if (static_cast<int>(path.groups.size()) >= kMaxCaseGroups) {
                node = Successor(group, 0);
                break;
            }
            // k counts the groups listed so far, so unlisted groups use up no choice: with chosen
            // {2, 1}, the first listed group takes branch 2 and the second branch 1.
            const std::size_t k = path.groups.size();
            const int choice = k < chosen.size() ? chosen[k] : 0;
            path.groups.push_back({group.Name, group.CaseTexts, choice});
            node = Successor(group, choice);
            break;
        }
        default: node = Successor(*node, 0); break;
        }
    }
    return path;
}

} // namespace wizards
