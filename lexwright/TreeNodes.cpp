/*
 * Makes tree nodes that carry a picture, a data value and an image index, and finds the list
 * element a node shows. Insertion writes the two user roles that the header's readers take back.
 * The element lookups share one template, which uses a node's place among its siblings as the list
 * index, so child nodes must stay in list order.
 */
#include "lexwright/TreeNodes.h"

#include "langdef/KeywordSet.h"
#include "langdef/MCodeDescriptor.h"

#include <QIcon>

namespace Lexwright {

QTreeWidgetItem* AddTreeNode(QTreeWidgetItem* parent, const std::string& caption, int image, const QIcon& icon,
                             quintptr data)
{
    return InsertTreeNode(parent, parent->childCount(), caption, image, icon, data);
}

QTreeWidgetItem* InsertTreeNode(QTreeWidgetItem* parent, int index, const std::string& caption, int image,
                                const QIcon& icon, quintptr data)
{
    auto* node = new QTreeWidgetItem({QString::fromStdString(caption)});
    node->setIcon(0, icon);
    node->setData(0, Qt::UserRole, QVariant::fromValue(data));
    node->setData(0, Qt::UserRole + 1, image);
    parent->insertChild(index, node);
    return node;
}

QTreeWidgetItem* OwnerNode(QTreeWidgetItem* node)
{
    while (node && NodeImage(node) != imCode) node = node->parent();
    return node;
}

namespace {

template <class T, class Owner, class List>
T* ElementAt(const QTreeWidgetItem* node, List Owner::*list)
{
    // Both M-codes and keyword sets have image 1, so this test cannot tell them apart: the caller
    // must pass a node from the matching tree.
    if (!node || !node->parent() || NodeImage(node->parent()) != imCode) return nullptr;
    Owner* owner = NodeData<Owner>(node->parent());
    const int index = node->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(node));
    if (!owner || index < 0 || index >= static_cast<int>((owner->*list).size())) return nullptr;
    return &(owner->*list)[static_cast<std::size_t>(index)];
}

} // namespace

TMCodeAddr* MAddressOf(const QTreeWidgetItem* node)
{
    return ElementAt<TMCodeAddr>(node, &TMCodeDescriptor::Addresses);
}

TKeyword* KeywordPartOf(const QTreeWidgetItem* node) { return ElementAt<TKeyword>(node, &TKeywordSet::Parts); }

} // namespace Lexwright
