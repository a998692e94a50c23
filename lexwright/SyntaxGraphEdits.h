#pragma once
// Edits of one G-code's address syntax as the builder's commands make them:
// a group or an address linked in at a place, a case appended to a group, and
// a group, a case or an address taken out with what stood before it relinked
// to what came after. Every node made goes into the code's node list; every
// node taken out leaves it and is freed. An edit that finds the graph broken
// (a chain without its group's end node) changes nothing and says so.
#include "langdef/GCodeDescriptor.h"

namespace Lexwright {

// A place in a code's syntax, as the tree shows it: the head of the code's
// chain (nothing set), the head of case Case of Group, or behind After (an
// address, or a group behind its end node).
struct TSyntaxPlace {
    TGCodeNode* After = nullptr;
    TGCodeGroup* Group = nullptr;
    int Case = -1;
};

// The end node of the group whose branch starts at first: nested groups are
// passed with their own end nodes. Null when the chain breaks off before it.
TGCodeNode* FindGroupEnd(TGCodeNode* first);
// A group's end node: through its first case, or its NoCaseNext without cases.
TGCodeNode* GroupEnd(const TGCodeGroup& group);

// A group "New Group" with one empty case "Case 1", linked in at place and
// followed by what followed the place. Null when the place cannot be linked.
TGCodeGroup* InsertGroup(TGCodeDescriptor& code, const TSyntaxPlace& place);
// An address "New Address" (letter blank, function 0), linked in as a group is.
TGCodeAddr* InsertAddress(TGCodeDescriptor& code, const TSyntaxPlace& place);
// Appends case "New Case" with an empty branch; its index, -1 when the group's
// end node cannot be found.
int AppendCase(TGCodeGroup& group);

// Takes node (a group with its end node and all its cases, or an address) out
// of the chain; before is the place it stands at.
bool RemoveNode(TGCodeDescriptor& code, const TSyntaxPlace& before, TGCodeNode& node);
// Takes case index out of group, with every node of its branch.
bool RemoveCase(TGCodeDescriptor& code, TGCodeGroup& group, int index);

} // namespace Lexwright
