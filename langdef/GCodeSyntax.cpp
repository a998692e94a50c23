/*
 * Walks the address graph of a code and reports it to a visitor as nested groups and cases.
 * Sequences are followed in a loop, while each case is a recursive call that ends at the join node
 * and hands back the node behind it.
 */
#include "langdef/GCodeSyntax.h"

#include "langdef/GCodeDescriptor.h"

namespace {

const TGCodeNode* Next(const TGCodeNode* node) { return node->Successors.empty() ? nullptr : node->Successors.front(); }

// Returns the node after the join node that ended the chain, or null.
const TGCodeNode* WalkChain(const TGCodeNode* node, TGCodeSyntaxVisitor& visitor)
{
    while (node) {
        switch (node->Kind) {
        case nkAddress:
            visitor.Address(static_cast<const TGCodeAddr&>(*node));
            node = Next(node);
            break;
        case nkGroup: {
            const auto& group = static_cast<const TGCodeGroup&>(*node);
            visitor.BeginGroup(group);
            const TGCodeNode* after = nullptr;
            if (group.CaseTexts.empty()) {
                // NoCaseNext is the group's join node, so this call visits nothing and only
                // fetches what follows the group.
                after = WalkChain(group.NoCaseNext, visitor);
            } else {
                // Every case ends at the same join node; the last one says what follows.
                for (std::size_t i = 0; i < group.CaseTexts.size(); ++i) {
                    visitor.BeginCase(group, i);
                    // An empty case starts at the join node itself: BeginCase and EndCase are
                    // still reported, with nothing between them.
                    after = WalkChain(i < group.Successors.size() ? group.Successors[i] : nullptr, visitor);
                    visitor.EndCase();
                }
            }
            visitor.EndGroup();
            node = after;
            break;
        }
        case nkJoin:
            return Next(node);
        default:
            return nullptr;
        }
    }
    return nullptr;
}

} // namespace

void WalkGCodeSyntax(const TGCodeNode* first, TGCodeSyntaxVisitor& visitor) { WalkChain(first, visitor); }
