#pragma once
// Builds the address graph of one G-code while its element is read: the
// reader calls AddNode for each address and group start tag, AddCase and
// EndCase for each case, EndGroup at each group end tag, in a valid nesting.
#include "langdef/GCodeDescriptor.h"

#include <memory>
#include <string>
#include <vector>

class TGCodeBuilder {
public:
    TGCodeBuilder();

    // Links node after the current one and returns it; a group is opened.
    TGCodeNode* AddNode(std::unique_ptr<TGCodeNode> node);
    // Opens a case of the innermost open group.
    void AddCase(std::string text);
    void EndCase();
    // Closes the innermost group behind a new join node.
    void EndGroup();

    TGCodeNode* Current = nullptr;                    // the node after which the next is linked
    std::vector<TGCodeGroup*> Switches;               // the open groups, innermost last
    std::vector<std::vector<TGCodeNode*>> NodeArrays; // per open group, the last node of each closed case
    std::unique_ptr<TGCodeDescriptor> Descriptor;     // the code being built; the reader takes it at the end
};
