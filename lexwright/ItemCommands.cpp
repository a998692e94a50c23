// The Edit commands: adding codes, groups, cases, addresses, keyword sets and
// their parts at the selected place, and deleting the selected item. Each
// changes the document and the tree of its page together, so that the tree
// keeps showing the document's order.
#include "lexwright/MainForm.h"

#include "langdef/LangDefFile.h"
#include "lexwright/SyntaxGraphEdits.h"
#include "lexwright/TreeImages.h"
#include "lexwright/TreeNodes.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>

namespace Lexwright {

namespace {

template <class T>
quintptr Data(T* item)
{
    return reinterpret_cast<quintptr>(item);
}

// Where a new code or keyword set goes in the list and under the root: before
// the next one after the selection; first with the root selected; last with
// nothing selected.
int NewTopPosition(QTreeWidget* tree)
{
    QTreeWidgetItem* root = tree->topLevelItem(0);
    QTreeWidgetItem* node = tree->currentItem();
    if (!node) return root->childCount();
    if (node == root) return 0;
    while (node->parent() != root) node = node->parent();
    return root->indexOfChild(node) + 1;
}

template <class T>
T* InsertAt(std::vector<std::unique_ptr<T>>& list, int at, std::unique_ptr<T> item)
{
    T* added = item.get();
    list.insert(list.begin() + std::clamp<std::ptrdiff_t>(at, 0, static_cast<std::ptrdiff_t>(list.size())),
                std::move(item));
    return added;
}

// Takes item out of the list; the caller frees it once nothing shows it.
template <class T>
std::unique_ptr<T> Detach(std::vector<std::unique_ptr<T>>& list, const T* item)
{
    const auto it = std::find_if(list.begin(), list.end(), [item](const auto& p) { return p.get() == item; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<T> detached = std::move(*it);
    list.erase(it);
    return detached;
}

TGCodeNode* SyntaxNodeOf(const QTreeWidgetItem* node)
{
    switch (NodeImage(node)) {
    case imGroup: return NodeData<TGCodeGroup>(node);
    case imGAddress: return NodeData<TGCodeAddr>(node);
    default: return nullptr;
    }
}

// The place a G-Codes tree node stands for when something is added after it:
// the head of a code's or a case's chain, or behind a group or an address.
TSyntaxPlace PlaceAfter(const QTreeWidgetItem* node)
{
    switch (NodeImage(node)) {
    case imCase: return {nullptr, NodeData<TGCodeGroup>(node->parent()), NodeNumber(node)};
    case imGroup:
    case imGAddress: return {SyntaxNodeOf(node), nullptr, -1};
    default: return {};
    }
}

// The place before a group or address node: its previous sibling, else the
// head of its parent code's or case's chain.
TSyntaxPlace PlaceBefore(const QTreeWidgetItem* node)
{
    const QTreeWidgetItem* parent = node->parent();
    const int index = parent->indexOfChild(const_cast<QTreeWidgetItem*>(node));
    return PlaceAfter(index > 0 ? parent->child(index - 1) : parent);
}

// The owner node of a new M-code address or keyword part and its place under
// it: first with the owner selected, right after the selected part otherwise.
// Null owner when the selection is the root or none.
std::pair<QTreeWidgetItem*, int> PartPlace(QTreeWidgetItem* node)
{
    if (!node || !node->parent()) return {nullptr, 0};
    if (NodeImage(node) == imCode) return {node, 0};
    return {node->parent(), node->parent()->indexOfChild(node) + 1};
}

// Deletes a tree node without the tree's change notices; the caller then
// refreshes the fields for the node the tree selected instead.
void DeleteTreeNode(QTreeWidget* tree, QTreeWidgetItem* node)
{
    const QSignalBlocker blocker(tree);
    delete node;
}

// The first field of a new item, its text selected so that typing replaces it.
void FocusField(QLineEdit* edit)
{
    edit->setFocus();
    edit->selectAll();
}

} // namespace

void TMainForm::RefuseAdd(int id)
{
    platform::ShowMessage(platform::LoadStr(id), platform::LoadStr(101), platform::MB_OK | platform::MB_ICONWARNING,
                          this);
}

void TMainForm::ItemsChanged()
{
    SetModified(true);
    UpdateTitle();   // the counts follow every add and delete
    UpdateDeleteAction();
}

void TMainForm::AddGCodeActionExecute()
{
    ViewGCodeActionExecute();
    const int at = NewTopPosition(GCodesTreeView);
    auto code = std::make_unique<TGCodeDescriptor>();
    code->Number = 0;
    code->Name = "New G-Code";
    TGCodeDescriptor* added = InsertAt(LangDefFile->GCodes, at, std::move(code));
    QTreeWidgetItem* node = InsertTreeNode(GCodesTreeView->topLevelItem(0), at, added->Name, imCode,
                                           TreeNodeIcon(TTreeKind::GCodes, imCode), Data(added));
    GCodesTreeView->setCurrentItem(node);
    ItemsChanged();
    Filling = true;
    GCodeExtEdit->clear();
    Filling = false;
    FocusField(GCodeNumEdit);
}

void TMainForm::AddMCodeActionExecute()
{
    ViewMCodeActionExecute();
    const int at = NewTopPosition(MCodesTreeView);
    auto code = std::make_unique<TMCodeDescriptor>();
    code->Number = 0;
    code->Name = "New M-Code";
    TMCodeDescriptor* added = InsertAt(LangDefFile->MCodes, at, std::move(code));
    QTreeWidgetItem* node = InsertTreeNode(MCodesTreeView->topLevelItem(0), at, added->Name, imCode,
                                           TreeNodeIcon(TTreeKind::MCodes, imCode), Data(added));
    MCodesTreeView->setCurrentItem(node);
    ItemsChanged();
    FocusField(MCodeNumberEdit);
}

void TMainForm::AddKeywordSetActionExecute()
{
    ViewKeywordsActionExecute();
    const int at = NewTopPosition(KeywordsTreeView);
    auto set = std::make_unique<TKeywordSet>();
    set->Name = "New Keyword Set";
    TKeywordSet* added = InsertAt(LangDefFile->KeywordSets, at, std::move(set));
    QTreeWidgetItem* node = InsertTreeNode(KeywordsTreeView->topLevelItem(0), at, added->Name, imKeywordSet,
                                           TreeNodeIcon(TTreeKind::Keywords, imKeywordSet), Data(added));
    KeywordsTreeView->setCurrentItem(node);
    ItemsChanged();
    FocusField(KwrdDescriptEdit);
}

void TMainForm::AddGroupActionExecute() { AddSyntaxNode(true); }
void TMainForm::AddAddressActionExecute() { AddSyntaxNode(false); }

void TMainForm::AddSyntaxNode(bool group)
{
    ViewGCodeActionExecute();
    const int refusal = group ? 102 : 104;
    QTreeWidgetItem* selected = GCodesTreeView->currentItem();
    const int image = NodeImage(selected);
    auto* code = NodeData<TGCodeDescriptor>(OwnerNode(selected));
    if (image < imCode || image > imGAddress || !code) {
        RefuseAdd(refusal);
        return;
    }
    const TSyntaxPlace place = PlaceAfter(selected);
    TGCodeNode* added = nullptr;
    if (group)
        added = InsertGroup(*code, place);
    else
        added = InsertAddress(*code, place);
    if (!added) {   // a broken chain: nothing to link to
        RefuseAdd(refusal);
        return;
    }
    // After a code or a case: its first child; after a group or an address: the next sibling.
    const bool head = image == imCode || image == imCase;
    QTreeWidgetItem* parent = head ? selected : selected->parent();
    const int at = head ? 0 : parent->indexOfChild(selected) + 1;
    QTreeWidgetItem* node = nullptr;
    if (group) {
        node = InsertTreeNode(parent, at, added->Name, imGroup, TreeNodeIcon(TTreeKind::GCodes, imGroup),
                              Data(static_cast<TGCodeGroup*>(added)));
        AddTreeNode(node, static_cast<TGCodeGroup*>(added)->CaseTexts.front(), imCase,
                    TreeNodeIcon(TTreeKind::GCodes, imCase), 0);
        node->setExpanded(true);
    } else {
        node = InsertTreeNode(parent, at, added->Name, imGAddress, TreeNodeIcon(TTreeKind::GCodes, imGAddress),
                              Data(static_cast<TGCodeAddr*>(added)));
    }
    parent->setExpanded(true);
    GCodesTreeView->setCurrentItem(node);
    ItemsChanged();
    FocusField((group ? GroupNameEdit : AddressNameEdit));
}

void TMainForm::AddCaseActionExecute()
{
    ViewGCodeActionExecute();
    QTreeWidgetItem* selected = GCodesTreeView->currentItem();
    QTreeWidgetItem* groupNode = nullptr;
    if (NodeImage(selected) == imGroup)
        groupNode = selected;
    else if (NodeImage(selected) == imCase)
        groupNode = selected->parent();
    auto* group = NodeData<TGCodeGroup>(groupNode);
    const int index = group ? AppendCase(*group) : -1;
    if (index < 0) {
        RefuseAdd(103);
        return;
    }
    QTreeWidgetItem* node = AddTreeNode(groupNode, group->CaseTexts.back(), imCase,
                                        TreeNodeIcon(TTreeKind::GCodes, imCase), static_cast<quintptr>(index));
    groupNode->setExpanded(true);
    GCodesTreeView->setCurrentItem(node);
    ItemsChanged();
    FocusField(CaseNameEdit);
}

void TMainForm::AddMCodeAddressActionExecute()
{
    ViewMCodeActionExecute();
    const auto [owner, at] = PartPlace(MCodesTreeView->currentItem());
    auto* code = NodeData<TMCodeDescriptor>(owner);
    if (!code) {
        RefuseAdd(107);
        return;
    }
    TMCodeAddr address;
    address.Name = "New Address";
    code->Addresses.insert(code->Addresses.begin() + at, address);
    QTreeWidgetItem* node =
        InsertTreeNode(owner, at, address.Name, imMAddress, TreeNodeIcon(TTreeKind::MCodes, imMAddress));
    owner->setExpanded(true);
    MCodesTreeView->setCurrentItem(node);
    ItemsChanged();
    FocusField(MAddressNameEdit);
}

void TMainForm::AddKeywordActionExecute() { AddKeywordPart(true); }
void TMainForm::AddSpecActionExecute() { AddKeywordPart(false); }

void TMainForm::AddKeywordPart(bool word)
{
    ViewKeywordsActionExecute();
    const auto [owner, at] = PartPlace(KeywordsTreeView->currentItem());
    auto* set = NodeData<TKeywordSet>(owner);
    if (!set) {
        RefuseAdd(108);
        return;
    }
    const TKeyword part{word, word ? "New Keyword" : "New Specificator"};
    set->Parts.insert(set->Parts.begin() + at, part);
    const int image = word ? imKeyword : imTag;
    QTreeWidgetItem* node = InsertTreeNode(owner, at, part.Text, image, TreeNodeIcon(TTreeKind::Keywords, image));
    owner->setExpanded(true);
    KeywordsTreeView->setCurrentItem(node);
    ItemsChanged();
    FocusField((word ? KeywordEdit : CustomEdit));
}

void TMainForm::UpdateDeleteAction()
{
    QTreeWidget* tree = nullptr;
    QWidget* page = PageControl->currentWidget();
    if (page == GCodesTabSheet)
        tree = GCodesTreeView;
    else if (page == MCodesTabSheet)
        tree = MCodesTreeView;
    else if (page == KeywordsTabSheet)
        tree = KeywordsTreeView;
    const int image = tree ? NodeImage(tree->currentItem()) : -1;
    DeleteItemAction->setEnabled(image > imRoot);
}

void TMainForm::DeleteItemActionExecute()
{
    if (!DeleteItemAction->isEnabled()) return;   // the Syntax page, no selection or a root
    QWidget* page = PageControl->currentWidget();
    if (page == GCodesTabSheet) {
        QTreeWidgetItem* node = GCodesTreeView->currentItem();
        switch (NodeImage(node)) {
        case imCode: {
            const std::unique_ptr<TGCodeDescriptor> code =
                Detach(LangDefFile->GCodes, NodeData<TGCodeDescriptor>(node));
            DeleteTreeNode(GCodesTreeView, node);
            break;
        }
        case imGroup:
        case imGAddress: {
            auto* code = NodeData<TGCodeDescriptor>(OwnerNode(node));
            if (!code || !RemoveNode(*code, PlaceBefore(node), *SyntaxNodeOf(node))) return;
            DeleteTreeNode(GCodesTreeView, node);
            break;
        }
        case imCase: {
            auto* code = NodeData<TGCodeDescriptor>(OwnerNode(node));
            QTreeWidgetItem* groupNode = node->parent();
            const int index = NodeNumber(node);
            if (!code || !RemoveCase(*code, *NodeData<TGCodeGroup>(groupNode), index)) return;
            // The later cases move up one place.
            for (int i = groupNode->indexOfChild(node) + 1; i < groupNode->childCount(); ++i)
                groupNode->child(i)->setData(0, Qt::UserRole, QVariant::fromValue(
                                                                   static_cast<quintptr>(NodeNumber(groupNode->child(i)) - 1)));
            DeleteTreeNode(GCodesTreeView, node);
            break;
        }
        default: return;
        }
        GCodesTreeViewChange();
    } else if (page == MCodesTabSheet) {
        QTreeWidgetItem* node = MCodesTreeView->currentItem();
        if (NodeImage(node) == imCode) {
            const std::unique_ptr<TMCodeDescriptor> code =
                Detach(LangDefFile->MCodes, NodeData<TMCodeDescriptor>(node));
            DeleteTreeNode(MCodesTreeView, node);
        } else {
            auto* code = NodeData<TMCodeDescriptor>(node->parent());
            code->Addresses.erase(code->Addresses.begin() + node->parent()->indexOfChild(node));
            DeleteTreeNode(MCodesTreeView, node);
        }
        MCodesTreeViewChange();
    } else {
        QTreeWidgetItem* node = KeywordsTreeView->currentItem();
        if (NodeImage(node) == imKeywordSet) {
            const std::unique_ptr<TKeywordSet> set = Detach(LangDefFile->KeywordSets, NodeData<TKeywordSet>(node));
            DeleteTreeNode(KeywordsTreeView, node);
        } else {
            auto* set = NodeData<TKeywordSet>(node->parent());
            set->Parts.erase(set->Parts.begin() + node->parent()->indexOfChild(node));
            DeleteTreeNode(KeywordsTreeView, node);
        }
        KeywordsTreeViewChange();
    }
    ItemsChanged();
}

} // namespace Lexwright
