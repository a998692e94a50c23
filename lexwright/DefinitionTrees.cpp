// The G-Codes, M-Codes and Keywords pages: their trees, filled from the
// document, and the field groups that show the selected item.
#include "lexwright/MainForm.h"

#include "langdef/GCodeSyntax.h"
#include "langdef/LangDefFile.h"
#include "lexwright/TreeCaptions.h"
#include "lexwright/TreeImages.h"
#include "lexwright/TreeNodes.h"
#include "platform/Application.h"
#include "platform/Paths.h"
#include "platform/ProgramText.h"
#include "platform/TextUtil.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

#include <initializer_list>
#include <vector>

namespace Lexwright {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

void Enable(std::initializer_list<QWidget*> widgets, bool on)
{
    for (QWidget* w : widgets) w->setEnabled(on);
}

void Clear(std::initializer_list<QLineEdit*> edits)
{
    for (QLineEdit* e : edits) e->clear();
}

// The pictures of one tree, made once per fill.
std::vector<QIcon> TreeIcons(TTreeKind tree, int count)
{
    // Callers index the result by the im... constants, so count has to be above the highest
    // constant used in that tree.
    std::vector<QIcon> icons;
    for (int i = 0; i < count; ++i) icons.push_back(TreeNodeIcon(tree, i));
    return icons;
}

QTreeWidgetItem* AddRoot(QTreeWidget* tree, const char* caption, const QIcon& icon)
{
    // Clearing deletes the old items, so node pointers taken before a fill must not be used after
    // it.
    tree->clear();
    return AddTreeNode(tree->invisibleRootItem(), caption, imRoot, icon);
}

// Under a code's node: its groups and addresses in chain order, a group's
// cases under the group, a case's chain under the case.
class TGCodeTreeFiller : public TGCodeSyntaxVisitor {
public:
    TGCodeTreeFiller(QTreeWidgetItem* codeNode, const std::vector<QIcon>& icons) : Icons(icons), Parents{codeNode} {}

    void Address(const TGCodeAddr& address) override
    {
        // The node keeps the model object's address as a number. It must be stored as the exact
        // type that NodeData later reads back, here TGCodeAddr, and not as a pointer to its base
        // class.
        AddTreeNode(Parents.back(), AddressCaption(address.Letter, address.Name), imGAddress, Icons[imGAddress],
                    reinterpret_cast<quintptr>(&address));
    }
    void BeginGroup(const TGCodeGroup& group) override
    {
        Parents.push_back(AddTreeNode(Parents.back(), group.Name, imGroup, Icons[imGroup],
                                      reinterpret_cast<quintptr>(&group)));
    }
    void BeginCase(const TGCodeGroup& group, std::size_t index) override
    {
        // A case has no object of its own: its node holds the index into CaseTexts, and the group
        // comes from the parent node. ShowCaseFields and CaseNameEditChange rely on both.
        Parents.push_back(AddTreeNode(Parents.back(), group.CaseTexts[index], imCase, Icons[imCase], index));
    }
    void EndCase() override { Parents.pop_back(); }
    void EndGroup() override { Parents.pop_back(); }

private:
    // Held by reference, so the caller's icon list has to outlive the filler.
    const std::vector<QIcon>& Icons;
    // The open nodes, innermost last, with the code's node at the bottom. For a group whose first
    // case holds an address, BeginGroup and BeginCase push one node each, the address lands under
    // the case, and EndCase and EndGroup bring the stack back to the code.
    std::vector<QTreeWidgetItem*> Parents;
};

// Runs a selection change with the Filling guard set, releasing it however the change ends.
class TFillingGuard {
public:
    explicit TFillingGuard(bool& filling) : Filling(filling) { Filling = true; }
    // Sets false instead of the earlier value, so a guard must not be nested inside another: the
    // inner one would end the protection of the outer.
    ~TFillingGuard() { Filling = false; }
    TFillingGuard(const TFillingGuard&) = delete;
    TFillingGuard& operator=(const TFillingGuard&) = delete;

private:
    bool& Filling;
};

} // namespace

void TMainForm::FillGCodeTree()
{
    const std::vector<QIcon> icons = TreeIcons(TTreeKind::GCodes, 5);
    QTreeWidgetItem* root = AddRoot(GCodesTreeView, "G-Codes", icons[imRoot]);
    for (const auto& code : LangDefFile->GCodes) {
        // The descriptors are owned through unique_ptr, so the address kept in the node stays good
        // when the list grows or shifts. It ends with the descriptor, so node and descriptor have
        // to go together.
        QTreeWidgetItem* node =
            AddTreeNode(root, GCodeCaption(*code), imCode, icons[imCode], reinterpret_cast<quintptr>(code.get()));
        TGCodeTreeFiller filler(node, icons);
        WalkGCodeSyntax(code->Root, filler);
    }
    root->setExpanded(true);
    GCodesTreeViewChange();
}

void TMainForm::FillMCodeTree()
{
    const std::vector<QIcon> icons = TreeIcons(TTreeKind::MCodes, 3);
    QTreeWidgetItem* root = AddRoot(MCodesTreeView, "M-Codes", icons[imRoot]);
    for (const auto& code : LangDefFile->MCodes) {
        // As with the G-codes, the node points at the descriptor itself; the addresses below it
        // carry no pointer, because they lie by value in a vector and move when it changes. Their
        // order under the node must therefore match the order in Addresses, which deleting relies
        // on.
        QTreeWidgetItem* node =
            AddTreeNode(root, MCodeCaption(*code), imCode, icons[imCode], reinterpret_cast<quintptr>(code.get()));
        for (const TMCodeAddr& address : code->Addresses)
            AddTreeNode(node, AddressCaption(address.Letter, address.Name), imMAddress, icons[imMAddress]);
    }
    root->setExpanded(true);
    MCodesTreeViewChange();
}

void TMainForm::FillKeywordTree()
{
    const std::vector<QIcon> icons = TreeIcons(TTreeKind::Keywords, 4);
    QTreeWidgetItem* root = AddRoot(KeywordsTreeView, "Keywords", icons[imRoot]);
    for (const auto& set : LangDefFile->KeywordSets) {
        QTreeWidgetItem* node =
            AddTreeNode(root, set->Name, imKeywordSet, icons[imKeywordSet], reinterpret_cast<quintptr>(set.get()));
        for (const TKeyword& part : set->Parts) {
            // Parts are found by position like M-code addresses, so words and tags share one
            // sequence under the set and differ only in their picture.
            const int image = part.IsWord ? imKeyword : imTag;
            AddTreeNode(node, platform::FromProgramText(part.Text), image, icons[image]);
        }
    }
    root->setExpanded(true);
    KeywordsTreeViewChange();
}

// Each Show call gets true only for its own kind of node; the others disable their fields. The
// order matters: ShowGCodeFields refills the address function box, so ShowGAddressFields must come
// later to choose the entry, and ShowGroupFields must precede ShowCaseFields because both set the
// group's caption label.
void TMainForm::GCodesTreeViewChange()
{
    // Setting the fields can raise their change events; with Filling set, the edit handlers return
    // before they write anything back to the document.
    TFillingGuard guard(Filling);
    const int image = NodeImage(GCodesTreeView->currentItem());
    ShowGCodeFields(image == imCode);
    ShowGroupFields(image == imGroup);
    ShowCaseFields(image == imCase);
    ShowGAddressFields(image == imGAddress);
    UpdateDeleteAction();
}

void TMainForm::MCodesTreeViewChange()
{
    TFillingGuard guard(Filling);
    // ShowMCodeFields has to run before ShowMAddressFields, since it rebuilds the list in which
    // the address's function is then selected.
    const int image = NodeImage(MCodesTreeView->currentItem());
    ShowMCodeFields(image == imCode);
    ShowMAddressFields(image == imMAddress);
    UpdateDeleteAction();
}

void TMainForm::KeywordsTreeViewChange()
{
    TFillingGuard guard(Filling);
    const int image = NodeImage(KeywordsTreeView->currentItem());
    ShowKeywordSetFields(image == imKeywordSet);
    ShowKeywordFields(image == imKeyword);
    ShowTagFields(image == imTag);
    UpdateDeleteAction();
}

QString TMainForm::DocumentFolder() const { return Text(platform::ExtractFilePath(FileName)); }

void TMainForm::ShowPreview(QLabel* preview, QLabel* nameLabel, const std::string& file)
{
    const std::string name = platform::ExtractFileName(file);
    nameLabel->setText(Text(name));
    // Hidden before loading because LoadPreview shows the label only on success: a picture that
    // can't be read leaves no earlier picture in view, while its name still stands in the label.
    preview->hide();
    preview->clear();
    if (name.empty()) return;
    // Pictures lie beside the document; names written on another system may differ in case.
    LoadPreview(preview, platform::ResolvePath(platform::ExtractFilePath(FileName), name));
}

void TMainForm::ShowGCodeFields(bool on)
{
    Enable({PreviewImage, GCodeNumberLabel, GCodeNumEdit, GCodeExtLabel, GCodeExtEdit, GCodeNameLabel, GCodeNameEdit,
            GCodeFunctionLabel, GCodeFunctionComboBox, GCodeLoadBitmapButton, GCodeClearBitmapButton,
            GCodePictureNameLabel, GCodeLabel},
           on);
    // Looks up the owning code, whatever the value of on. With an address selected, the fields are
    // disabled but still show the number, name and picture of the code it belongs to.
    const auto* code = NodeData<TGCodeDescriptor>(OwnerNode(GCodesTreeView->currentItem()));
    if (!code) {
        Clear({GCodeNumEdit, GCodeExtEdit, GCodeNameEdit});
        GCodePictureNameLabel->clear();
        PreviewImage->hide();
        return;
    }
    GCodeNumEdit->setText(Text(CodeNumberText(code->Number)));
    // An extension of -1 means none and shows as an empty field, while 0 is a real extension and
    // shows as "0".
    GCodeExtEdit->setText(code->Ext == -1 ? QString() : QString::number(code->Ext));
    GCodeNameEdit->setText(Text(code->Name));
    // The code's function has to be chosen first, because FillAddressFunctionList reads it from
    // this box and not from the descriptor.
    GCodeFunctionComboBox->setCurrentIndex(code->Function);
    FillAddressFunctionList();
    ShowPreview(PreviewImage, GCodePictureNameLabel, code->ImageFile);
}

void TMainForm::ShowGroupFields(bool on)
{
    Enable({GroupNameLabel, GroupNameEdit, GCodeGroupLabel}, on);
    const auto* group = on ? NodeData<TGCodeGroup>(GCodesTreeView->currentItem()) : nullptr;
    GroupNameEdit->setText(group ? Text(group->Name) : QString());
}

void TMainForm::ShowCaseFields(bool on)
{
    Enable({CaseLabel, CaseNameEdit}, on);
    // The group's caption stands for a group or a case; ShowGroupFields has set it for a group.
    if (on) GCodeGroupLabel->setEnabled(true);
    QString text;
    if (QTreeWidgetItem* node = on ? GCodesTreeView->currentItem() : nullptr) {
        const auto* group = NodeData<TGCodeGroup>(node->parent());
        const int index = NodeNumber(node);
        // The index comes from the node, so it is checked against the list: with three texts, 0 to
        // 2 are accepted and anything else leaves the field empty.
        if (group && index >= 0 && index < static_cast<int>(group->CaseTexts.size()))
            text = Text(group->CaseTexts[static_cast<std::size_t>(index)]);
    }
    CaseNameEdit->setText(text);
}

void TMainForm::ShowGAddressFields(bool on)
{
    Enable({AddressNameLabel, AddressNameEdit, AddressDescrLabel, AddressDescriptionEdit, GAddressFunctionLabel,
            GAddressFunctionComboBox, AddressLabel},
           on);
    const auto* address = on ? NodeData<TGCodeAddr>(GCodesTreeView->currentItem()) : nullptr;
    if (!address) {
        Clear({AddressNameEdit, AddressDescriptionEdit});
        return;
    }
    // A blank letter shows as one space, which is also what LetterValue stores for an emptied
    // field.
    AddressNameEdit->setText(QString(QChar::fromLatin1(address->Letter)));
    AddressDescriptionEdit->setText(Text(address->Name));
    GAddressFunctionComboBox->setCurrentIndex(address->Function);
}

void TMainForm::ShowMCodeFields(bool on)
{
    Enable({MPreviewImage, MCodeNumberLabel, MCodeNumberEdit, MCodeNameLabel, MCodeNameEdit, MCodeFunctionLabel,
            MCodeFunctionComboBox, MCodeLoadBitmapButton, MCodeClearBitmapButton, MCodePictureNameLabel, MCodeLabel},
           on);
    // Found through the owner node, so the code stays in view, disabled, while one of its
    // addresses is selected.
    const auto* code = NodeData<TMCodeDescriptor>(OwnerNode(MCodesTreeView->currentItem()));
    if (!code) {
        Clear({MCodeNumberEdit, MCodeNameEdit});
        MCodePictureNameLabel->clear();
        MPreviewImage->hide();
        return;
    }
    MCodeNumberEdit->setText(Text(CodeNumberText(code->Number)));
    MCodeNameEdit->setText(Text(code->Name));
    MCodeFunctionComboBox->setCurrentIndex(code->Function);
    FillAddressFunctionList();
    ShowPreview(MPreviewImage, MCodePictureNameLabel, code->ImageFile);
}

void TMainForm::ShowMAddressFields(bool on)
{
    Enable({MAddressNameLabel, MAddressNameEdit, MAddressDescrLabel, MAddressDescriptionEdit, MCodeAddressLabel,
            MAddressFunctionLabel, MAddressFunctionComboBox},
           on);
    // These nodes hold no pointer, hence MAddressOf in place of NodeData.
    const TMCodeAddr* address = on ? MAddressOf(MCodesTreeView->currentItem()) : nullptr;
    if (!address) {
        Clear({MAddressNameEdit, MAddressDescriptionEdit});
        return;
    }
    MAddressNameEdit->setText(QString(QChar::fromLatin1(address->Letter)));
    MAddressDescriptionEdit->setText(Text(address->Name));
    MAddressFunctionComboBox->setCurrentIndex(address->Function);
}

void TMainForm::ShowKeywordSetFields(bool on)
{
    Enable({KwrdDescriptLabel, KwrdDescriptEdit, KeywordLoadBitmapButton, KeywordClearBitmapButton,
            KeywordPictureNameLabel, KeywordSetLabel, KeywordPreviewImage},
           on);
    // Unlike the code pages, this one doesn't look up the owner: selecting a keyword or tag
    // empties the set's fields and hides its picture.
    const auto* set = on ? NodeData<TKeywordSet>(KeywordsTreeView->currentItem()) : nullptr;
    if (!set) {
        KwrdDescriptEdit->clear();
        KeywordPictureNameLabel->clear();
        KeywordPreviewImage->hide();
        return;
    }
    KwrdDescriptEdit->setText(Text(set->Name));
    ShowPreview(KeywordPreviewImage, KeywordPictureNameLabel, set->ImageFile);
}

void TMainForm::ShowKeywordFields(bool on)
{
    Enable({KeywordEdit, KeywordLabel}, on);
    const TKeyword* part = on ? KeywordPartOf(KeywordsTreeView->currentItem()) : nullptr;
    KeywordEdit->setText(part ? Text(platform::FromProgramText(part->Text)) : QString());
}

void TMainForm::ShowTagFields(bool on)
{
    Enable({NewLineRadioButton, CustomRadioButton, SpecLabel, CustomEdit}, on);
    const TKeyword* part = on ? KeywordPartOf(KeywordsTreeView->currentItem()) : nullptr;
    // The comparison ignores case, so a tag stored as "CR" also counts as a new line. The custom
    // field was enabled above with the rest and has to be disabled again here.
    if (part && platform::LowerCase(part->Text) == "cr") {
        NewLineRadioButton->setChecked(true);
        CustomEdit->clear();
        CustomEdit->setEnabled(false);
        return;
    }
    // Also reached when no tag is selected: Custom is then checked with an empty field, and the
    // whole group is disabled.
    CustomRadioButton->setChecked(true);
    CustomEdit->setText(part ? Text(platform::FromProgramText(part->Text)) : QString());
}

void TMainForm::FillAddressFunctionList()
{
    // The page in front, not the caller, decides which pair of boxes is used.
    const bool gCodes = PageControl->currentWidget() == GCodesTabSheet;
    QComboBox* functions = gCodes ? GCodeFunctionComboBox : MCodeFunctionComboBox;
    QComboBox* addresses = gCodes ? GAddressFunctionComboBox : MAddressFunctionComboBox;
    // Clearing also drops the selected entry, so whoever shows an address has to set its index
    // after this call.
    addresses->clear();
    for (const char* name : AddressFunctionNames(functions->currentIndex())) addresses->addItem(name);
}

} // namespace Lexwright
