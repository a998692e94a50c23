#pragma once
// One G-code of the language and the syntax of its addresses.
//
// The address syntax is a small directed graph entered at Root: an address or
// join node leads to the next node of its sequence; a group's successor i is
// the first node of its case i, or its join node when case i is empty (a group
// without cases leads on through NoCaseNext instead); the last node of every
// case leads to the group's join node.
// The descriptor owns every node in Nodes; Successors and NoCaseNext only point.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum TGCodeNodeKind : std::uint8_t { nkJoin = 0, nkAddress = 1, nkGroup = 2 };

class TGCodeNode {
public:
    explicit TGCodeNode(std::uint8_t kind = nkJoin) : Kind(kind) {}
    virtual ~TGCodeNode() = default;
    TGCodeNode(const TGCodeNode&) = delete;
    TGCodeNode& operator=(const TGCodeNode&) = delete;

    std::string Name;
    std::uint8_t Kind;
    std::vector<TGCodeNode*> Successors;   // the nodes that may follow; not owned
};

// Kind nkAddress: one address word of the code.
class TGCodeAddr : public TGCodeNode {
public:
    TGCodeAddr() : TGCodeNode(nkAddress) {}
    char Letter = ' ';
    int Function = 0;   // address function under the code's built-in function
};

using TStrArray = std::vector<std::string>;

// Kind nkGroup: a choice between alternative address sequences.
class TGCodeGroup : public TGCodeNode {
public:
    TGCodeGroup() : TGCodeNode(nkGroup) {}
    TStrArray CaseTexts;                // labels of the cases, in order
    TGCodeNode* NoCaseNext = nullptr;   // the join node, only for a group without cases
};

using TGCodeNodeArray = std::vector<std::unique_ptr<TGCodeNode>>;

struct TGCodeDescriptor {
    std::int16_t Number = -1;   // the number after G; -1 none
    std::int16_t Ext = -1;      // the number after the point (G17.1); -1 none
    std::string Name;
    int Function = 0;           // built-in function it implements
    int ImageIndex = -1;        // in TLangDefFile::Images
    int ButtonIndex = -1;       // in TLangDefFile::Buttons
    std::string ImageFile;
    std::string ButtonFile;
    TGCodeNode* Root = nullptr; // null when the code takes no addresses
    TGCodeNodeArray Nodes;      // every node, in order of creation
};
