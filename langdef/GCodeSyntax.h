#pragma once
// A G-code's address syntax in file order: the addresses and groups of a
// chain, and for each group its cases with their own chains, nested as the
// file writes them. Walking follows a chain until it runs out or reaches the
// join node of the group it lies in, and goes on after a group with the node
// behind its join node.
#include <cstddef>

class TGCodeNode;
class TGCodeAddr;
class TGCodeGroup;

class TGCodeSyntaxVisitor {
public:
    virtual ~TGCodeSyntaxVisitor() = default;
    virtual void Address(const TGCodeAddr& address) = 0;
    virtual void BeginGroup(const TGCodeGroup& group) = 0;
    // Case index of group; its chain follows, then EndCase.
    virtual void BeginCase(const TGCodeGroup& group, std::size_t index) = 0;
    virtual void EndCase() = 0;
    virtual void EndGroup() = 0;
};

// Visits the chain that starts at first (a code's Root).
void WalkGCodeSyntax(const TGCodeNode* first, TGCodeSyntaxVisitor& visitor);
