// The fields beside the trees: each edit writes one value of the selected item
// at once, renews the selected node's caption and marks the document modified.
#include "lexwright/MainForm.h"

#include "langdef/LangDefFile.h"
#include "lexwright/FieldValues.h"
#include "lexwright/TreeCaptions.h"
#include "lexwright/TreeNodes.h"
#include "platform/Application.h"
#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/ProgramText.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTreeWidget>

namespace Lexwright {

namespace {

std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

// The selected node when it has the given image, else null.
QTreeWidgetItem* Selected(const QTreeWidget* tree, int image)
{
    QTreeWidgetItem* node = tree->currentItem();
    return NodeImage(node) == image ? node : nullptr;
}

void SetCaption(QTreeWidgetItem* node, const std::string& caption)
{
    node->setText(0, QString::fromStdString(caption));
}

// A code number or extension as its field shows it: an extension of -1 (an
// empty value of -1) as an empty field, a number with two digits at least.
QString NumberFieldText(std::int16_t value, std::int16_t emptyValue)
{
    if (value == emptyValue && emptyValue == -1) return {};
    return QString::fromStdString(emptyValue == -1 ? std::to_string(value) : CodeNumberText(value));
}

// Letter field text + ": " + description field text, as the fields read now.
std::string AddressFieldsCaption(const QLineEdit* letter, const QLineEdit* description)
{
    return Text(letter) + ": " + Text(description);
}

} // namespace

bool TMainForm::StoreCodeNumber(QLineEdit* edit, std::int16_t emptyValue, std::int16_t& field)
{
    try {
        field = CodeNumberValue(Text(edit), emptyValue);
        return true;
    } catch (const platform::ConvertError& error) {
        platform::Application::ShowException(error.what());
        // The field goes back to the number the document holds: what stays in
        // view is what Save writes.
        ShowStoredText(edit, NumberFieldText(field, emptyValue));
        return false;
    }
}

bool TMainForm::ReadProgramText(QLineEdit* edit, const std::string& stored, std::string& value)
{
    const std::string typed = Text(edit);
    if (const std::string fault = platform::ProgramTextFault(typed); !fault.empty()) {
        platform::ShowMessage(fault, platform::LoadStr(110), platform::MB_OK | platform::MB_ICONERROR, this);
        ShowStoredText(edit, QString::fromStdString(platform::FromProgramText(stored)));
        return false;
    }
    value = platform::ToProgramText(typed);
    return true;
}

void TMainForm::ShowStoredText(QLineEdit* edit, const QString& text)
{
    const bool filling = Filling;
    Filling = true;
    edit->setText(text);
    // The next key replaces it, as it would have replaced what was refused.
    edit->selectAll();
    Filling = filling;
}

TGCodeDescriptor* TMainForm::SelectedGCode() const
{
    return NodeData<TGCodeDescriptor>(Selected(GCodesTreeView, imCode));
}

TMCodeDescriptor* TMainForm::SelectedMCode() const
{
    return NodeData<TMCodeDescriptor>(Selected(MCodesTreeView, imCode));
}

TKeywordSet* TMainForm::SelectedKeywordSet() const
{
    return NodeData<TKeywordSet>(Selected(KeywordsTreeView, imKeywordSet));
}

void TMainForm::UpdateGCodeCaption()
{
    if (TGCodeDescriptor* code = SelectedGCode()) SetCaption(GCodesTreeView->currentItem(), GCodeCaption(*code));
}

void TMainForm::UpdateMCodeCaption()
{
    if (TMCodeDescriptor* code = SelectedMCode()) SetCaption(MCodesTreeView->currentItem(), MCodeCaption(*code));
}

void TMainForm::GCodeNumEditChange()
{
    TGCodeDescriptor* code = SelectedGCode();
    if (Filling || !code || !StoreCodeNumber(GCodeNumEdit, 0, code->Number)) return;
    UpdateGCodeCaption();
    SetModified(true);
}

void TMainForm::GCodeExtEditChange()
{
    TGCodeDescriptor* code = SelectedGCode();
    if (Filling || !code || !StoreCodeNumber(GCodeExtEdit, -1, code->Ext)) return;
    UpdateGCodeCaption();
    SetModified(true);
}

void TMainForm::GCodeNameEditChange()
{
    TGCodeDescriptor* code = SelectedGCode();
    if (Filling || !code) return;
    code->Name = Text(GCodeNameEdit);
    UpdateGCodeCaption();
    SetModified(true);
}

void TMainForm::GCodeFunctionComboBoxChange()
{
    TGCodeDescriptor* code = SelectedGCode();
    if (Filling || !code) return;
    code->Function = GCodeFunctionComboBox->currentIndex();
    FillAddressFunctionList();
    SetModified(true);
}

void TMainForm::GroupNameEditChange()
{
    QTreeWidgetItem* node = Selected(GCodesTreeView, imGroup);
    if (Filling || !node) return;
    NodeData<TGCodeGroup>(node)->Name = Text(GroupNameEdit);
    SetCaption(node, Text(GroupNameEdit));
    SetModified(true);
}

void TMainForm::CaseNameEditChange()
{
    QTreeWidgetItem* node = Selected(GCodesTreeView, imCase);
    if (Filling || !node) return;
    auto* group = NodeData<TGCodeGroup>(node->parent());
    const int index = NodeNumber(node);
    if (!group || index < 0 || index >= static_cast<int>(group->CaseTexts.size())) return;
    group->CaseTexts[static_cast<std::size_t>(index)] = Text(CaseNameEdit);
    SetCaption(node, Text(CaseNameEdit));
    SetModified(true);
}

void TMainForm::AddressNameEditChange()
{
    QTreeWidgetItem* node = Selected(GCodesTreeView, imGAddress);
    if (Filling || !node) return;
    NodeData<TGCodeAddr>(node)->Letter = LetterValue(Text(AddressNameEdit));
    SetCaption(node, AddressFieldsCaption(AddressNameEdit, AddressDescriptionEdit));
    SetModified(true);
}

void TMainForm::AddressDescriptionEditChange()
{
    QTreeWidgetItem* node = Selected(GCodesTreeView, imGAddress);
    if (Filling || !node) return;
    NodeData<TGCodeAddr>(node)->Name = Text(AddressDescriptionEdit);
    SetCaption(node, AddressFieldsCaption(AddressNameEdit, AddressDescriptionEdit));
    SetModified(true);
}

void TMainForm::GAddressFunctionComboBoxChange()
{
    QTreeWidgetItem* node = Selected(GCodesTreeView, imGAddress);
    if (Filling || !node) return;
    NodeData<TGCodeAddr>(node)->Function = GAddressFunctionComboBox->currentIndex();
    SetModified(true);
}

void TMainForm::MCodeNumberEditChange()
{
    TMCodeDescriptor* code = SelectedMCode();
    if (Filling || !code || !StoreCodeNumber(MCodeNumberEdit, 0, code->Number)) return;
    UpdateMCodeCaption();
    SetModified(true);
}

void TMainForm::MCodeNameEditChange()
{
    TMCodeDescriptor* code = SelectedMCode();
    if (Filling || !code) return;
    code->Name = Text(MCodeNameEdit);
    UpdateMCodeCaption();
    SetModified(true);
}

void TMainForm::MCodeFunctionComboBoxChange()
{
    TMCodeDescriptor* code = SelectedMCode();
    if (Filling || !code) return;
    code->Function = MCodeFunctionComboBox->currentIndex();
    FillAddressFunctionList();
    SetModified(true);
}

void TMainForm::MAddressNameEditChange()
{
    TMCodeAddr* address = MAddressOf(Selected(MCodesTreeView, imMAddress));
    if (Filling || !address) return;
    address->Letter = LetterValue(Text(MAddressNameEdit));
    SetCaption(MCodesTreeView->currentItem(), AddressFieldsCaption(MAddressNameEdit, MAddressDescriptionEdit));
    SetModified(true);
}

void TMainForm::MAddressDescriptionEditChange()
{
    TMCodeAddr* address = MAddressOf(Selected(MCodesTreeView, imMAddress));
    if (Filling || !address) return;
    address->Name = Text(MAddressDescriptionEdit);
    SetCaption(MCodesTreeView->currentItem(), AddressFieldsCaption(MAddressNameEdit, MAddressDescriptionEdit));
    SetModified(true);
}

void TMainForm::MAddressFunctionComboBoxChange()
{
    TMCodeAddr* address = MAddressOf(Selected(MCodesTreeView, imMAddress));
    if (Filling || !address) return;
    address->Function = MAddressFunctionComboBox->currentIndex();
    SetModified(true);
}

void TMainForm::KwrdDescriptEditChange()
{
    TKeywordSet* set = SelectedKeywordSet();
    if (Filling || !set) return;
    set->Name = Text(KwrdDescriptEdit);
    SetCaption(KeywordsTreeView->currentItem(), set->Name);
    SetModified(true);
}

void TMainForm::KeywordEditChange()
{
    TKeyword* part = KeywordPartOf(Selected(KeywordsTreeView, imKeyword));
    if (Filling || !part || !ReadProgramText(KeywordEdit, part->Text, part->Text)) return;
    part->IsWord = true;
    SetCaption(KeywordsTreeView->currentItem(), Text(KeywordEdit));
    SetModified(true);
}

void TMainForm::NewLineRadioButtonClick()
{
    TKeyword* part = KeywordPartOf(Selected(KeywordsTreeView, imTag));
    if (Filling || !part) return;
    part->Text = "cr";
    CustomEdit->setEnabled(false);   // its text stays for a click on Custom
    SetCaption(KeywordsTreeView->currentItem(), part->Text);
    SetModified(true);
}

void TMainForm::CustomRadioButtonClick()
{
    TKeyword* part = KeywordPartOf(Selected(KeywordsTreeView, imTag));
    if (Filling || !part) return;
    CustomEdit->setEnabled(true);
    // The field took only what programs can hold while it was typed into.
    part->Text = platform::ToProgramText(Text(CustomEdit));
    SetCaption(KeywordsTreeView->currentItem(), Text(CustomEdit));
    SetModified(true);
}

void TMainForm::CustomEditChange()
{
    TKeyword* part = KeywordPartOf(Selected(KeywordsTreeView, imTag));
    if (Filling || !part || !ReadProgramText(CustomEdit, part->Text, part->Text)) return;
    SetCaption(KeywordsTreeView->currentItem(), Text(CustomEdit));
    SetModified(true);
}

bool TMainForm::LoadPreview(QLabel* preview, const std::string& path)
{
    QPixmap picture;
    if (!picture.load(QString::fromStdString(path))) {
        platform::Application::ShowException("Cannot open file \"" + path + "\".");
        return false;
    }
    preview->setPixmap(picture.scaled(preview->size(), Qt::KeepAspectRatio));
    preview->show();
    return true;
}

void TMainForm::LoadPicture(std::string* pictureFile, QLabel* preview, QLabel* nameLabel)
{
    if (!pictureFile) return;
    if (nameLabel->text().isEmpty()) {
        OpenPictureDialog->setDirectory(QString::fromStdString(ReadDialogFolder("Load Picture")));
        OpenPictureDialog->selectFile(QString());
    } else {
        // The picture as stored: beside the document.
        OpenPictureDialog->setDirectory(DocumentFolder());
        OpenPictureDialog->selectFile(nameLabel->text());
    }
    const std::string file = RunFileDialog(*OpenPictureDialog);
    if (file.empty()) return;
    WriteDialogFolder("Load Picture", file);
    if (!LoadPreview(preview, file)) return;   // the item keeps its picture
    const std::string name = platform::ExtractFileName(file);
    nameLabel->setText(QString::fromStdString(name));
    *pictureFile = name;
    SetModified(true);
}

void TMainForm::ClearPicture(std::string* pictureFile, QLabel* preview, QLabel* nameLabel)
{
    if (!pictureFile) return;
    pictureFile->clear();
    nameLabel->clear();
    preview->clear();
    preview->hide();
    SetModified(true);
}

namespace {

template <class T>
std::string* PictureOf(T* item)
{
    return item ? &item->ImageFile : nullptr;
}

} // namespace

void TMainForm::GCodeLoadBitmapButtonClick()
{
    LoadPicture(PictureOf(SelectedGCode()), PreviewImage, GCodePictureNameLabel);
}

void TMainForm::GCodeClearBitmapButtonClick()
{
    ClearPicture(PictureOf(SelectedGCode()), PreviewImage, GCodePictureNameLabel);
}

void TMainForm::MCodeLoadBitmapButtonClick()
{
    LoadPicture(PictureOf(SelectedMCode()), MPreviewImage, MCodePictureNameLabel);
}

void TMainForm::MCodeClearBitmapButtonClick()
{
    ClearPicture(PictureOf(SelectedMCode()), MPreviewImage, MCodePictureNameLabel);
}

void TMainForm::KeywordLoadBitmapButtonClick()
{
    LoadPicture(PictureOf(SelectedKeywordSet()), KeywordPreviewImage, KeywordPictureNameLabel);
}

void TMainForm::KeywordClearBitmapButtonClick()
{
    ClearPicture(PictureOf(SelectedKeywordSet()), KeywordPreviewImage, KeywordPictureNameLabel);
}

} // namespace Lexwright
