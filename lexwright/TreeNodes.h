#pragma once
// How the builder's tree nodes map to the document. A node's image index is
// its kind; its data is the model object it shows (a G-code, group or address,
// an M-code, a keyword set) or, for a case, the case's index in its group.
// M-code addresses and keyword parts are values in their owner's list, so
// their node's place under the owner's node is their index in that list.
#include <QTreeWidgetItem>

#include <string>

class QIcon;
class QTreeWidget;
struct TMCodeAddr;
struct TKeyword;

namespace Lexwright {

// Image indexes. G-Codes tree: 1 code, 2 group, 3 case, 4 address.
// M-Codes tree: 1 code, 2 address. Keywords tree: 1 set, 2 keyword, 3 tag.
enum : int { imRoot = 0, imCode = 1, imGroup = 2, imCase = 3, imGAddress = 4,
             imMAddress = 2, imKeywordSet = 1, imKeyword = 2, imTag = 3 };

inline int NodeImage(const QTreeWidgetItem* node) { return node ? node->data(0, Qt::UserRole + 1).toInt() : -1; }

template <class T>
T* NodeData(const QTreeWidgetItem* node)
{
    return node ? reinterpret_cast<T*>(node->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

inline int NodeNumber(const QTreeWidgetItem* node) { return node ? node->data(0, Qt::UserRole).toInt() : -1; }

// Adds a child of parent (a tree's root node or any node).
QTreeWidgetItem* AddTreeNode(QTreeWidgetItem* parent, const std::string& caption, int image, const QIcon& icon,
                             quintptr data = 0);

// Puts a new node at index among parent's children.
QTreeWidgetItem* InsertTreeNode(QTreeWidgetItem* parent, int index, const std::string& caption, int image,
                                const QIcon& icon, quintptr data = 0);

// The nearest node with image 1 at or above node; null for the root or none.
QTreeWidgetItem* OwnerNode(QTreeWidgetItem* node);

// The M-code address or keyword part a node shows; null when node is none of these.
TMCodeAddr* MAddressOf(const QTreeWidgetItem* node);
TKeyword* KeywordPartOf(const QTreeWidgetItem* node);

} // namespace Lexwright
