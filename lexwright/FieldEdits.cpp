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
    // Checking the image here is what lets the callers read the node's data as one particular
    // type.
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
    // With emptyValue -1, a value of -1 gives an empty field and 5 gives "5"; with emptyValue 0, 5
    // gives "05" and 0 is still shown as a number.
    if (value == emptyValue && emptyValue == -1) return {};
    return QString::fromStdString(emptyValue == -1 ? std::to_string(value) : CodeNumberText(value));
}

// Letter field text + ": " + description field text, as the fields read now.
std::string AddressFieldsCaption(const QLineEdit* letter, const QLineEdit* description)
{
    return Text(letter) + ": " + Text(description);
}

} // namespace

// Returns false only when the text was refused; the document is then unchanged and the caller must
// leave the caption alone. For example, "40000" is above 32767, so CodeNumberValue throws, the
// message appears and the field shows the stored number again. An emptied field is accepted and
// stores emptyValue.
bool TMainForm::StoreCodeNumber(QLineEdit* edit, std::int16_t emptyValue, std::int16_t& field)
{
    std::int16_t value = 0;
    try {
        value = CodeNumberValue(Text(edit), emptyValue);
    } catch (const platform::ConvertError& error) {
        platform::Application::ShowException(error.what());
        // The field goes back to the number the document holds: what stays in
        // view is what Save writes.
        ShowStoredText(edit, NumberFieldText(field, emptyValue));
        return false;
    }
    StoreValue(field, value);
    return true;
}

// Converts the typed text for the document, or reports why it can't be held there. On false, value
// is untouched and the field shows stored again, so callers have to pass the text the document
// holds at that moment.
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
    // The earlier state is put back at the end instead of false, so a call made while the fields
    // are being filled doesn't lift that protection. Without Filling, setText could run the edit's
    // own handler again.
    const bool filling = Filling;
    Filling = true;
    edit->setText(text);
    // The next key replaces it, as it would have replaced what was refused.
    edit->selectAll();
    Filling = filling;
}

// Finds a code only when its own node is selected. ShowGCodeFields also shows the code for the
// nodes below it, but those fields can't be edited from there.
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

// Builds the caption from the descriptor and not from the fields, so the new value has to be
// stored before this is called.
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
    // StoreCodeNumber comes last because it stores values and can open a message; the tests before
    // it keep both from happening while fields are filled or no code is selected. An emptied
    // number field means 0.
    if (Filling || !code || !StoreCodeNumber(GCodeNumEdit, 0, code->Number)) return;
    UpdateGCodeCaption();
}

void TMainForm::GCodeExtEditChange()
{
    TGCodeDescriptor* code = SelectedGCode();
    // Here an empty field means -1, no extension, so that 0 remains usable as an extension.
    if (Filling || !code || !StoreCodeNumber(GCodeExtEdit, -1, code->Ext)) return;
    UpdateGCodeCaption();
}

void TMainForm::GCodeNameEditChange()
{
    TGCodeDescriptor* code = SelectedGCode();
    if (Filling || !code) return;
    StoreValue(code->Name, Text(GCodeNameEdit));
    UpdateGCodeCaption();
}

void TMainForm::GCodeFunctionComboBoxChange()
{
    TGCodeDescriptor* code = SelectedGCode();
    if (Filling || !code || !StoreValue(code->Function, GCodeFunctionComboBox->currentIndex())) return;
    // Refilling the address box can raise its change event while Filling is off. Nothing is stored
    // then, because its handler looks for a selected address and a code is selected here.
    FillAddressFunctionList();
}

void TMainForm::GroupNameEditChange()
{
    QTreeWidgetItem* node = Selected(GCodesTreeView, imGroup);
    if (Filling || !node) return;
    StoreValue(NodeData<TGCodeGroup>(node)->Name, Text(GroupNameEdit));
    SetCaption(node, Text(GroupNameEdit));
}

void TMainForm::CaseNameEditChange()
{
    QTreeWidgetItem* node = Selected(GCodesTreeView, imCase);
    if (Filling || !node) return;
    // The group comes from the parent node and the place from the node's number. The number stays
    // right because deleting a case lowers those after it: with cases 0, 1 and 2, removing 1 turns
    // 2 into 1.
    auto* group = NodeData<TGCodeGroup>(node->parent());
    const int index = NodeNumber(node);
    if (!group || index < 0 || index >= static_cast<int>(group->CaseTexts.size())) return;
    StoreValue(group->CaseTexts[static_cast<std::size_t>(index)], Text(CaseNameEdit));
    SetCaption(node, Text(CaseNameEdit));
}

void TMainForm::AddressNameEditChange()
{
    QTreeWidgetItem* node = Selected(GCodesTreeView, imGAddress);
    if (Filling || !node) return;
    // Only the first character is kept, and an emptied field stores a blank. The caption is made
    // from both field texts, so "X" and "Feed" give "X: Feed".
    StoreValue(NodeData<TGCodeAddr>(node)->Letter, LetterValue(Text(AddressNameEdit)));
    SetCaption(node, AddressFieldsCaption(AddressNameEdit, AddressDescriptionEdit));
}

void TMainForm::AddressDescriptionEditChange()
{
    QTreeWidgetItem* node = Selected(GCodesTreeView, imGAddress);
    if (Filling || !node) return;
    StoreValue(NodeData<TGCodeAddr>(node)->Name, Text(AddressDescriptionEdit));
    SetCaption(node, AddressFieldsCaption(AddressNameEdit, AddressDescriptionEdit));
}

void TMainForm::GAddressFunctionComboBoxChange()
{
    QTreeWidgetItem* node = Selected(GCodesTreeView, imGAddress);
    if (Filling || !node) return;
    // The index counts within the names offered for the owning code's function, so it has a
    // meaning only together with that function. The caption doesn't show it and needs no renewal.
    StoreValue(NodeData<TGCodeAddr>(node)->Function, GAddressFunctionComboBox->currentIndex());
}

void TMainForm::MCodeNumberEditChange()
{
    TMCodeDescriptor* code = SelectedMCode();
    if (Filling || !code || !StoreCodeNumber(MCodeNumberEdit, 0, code->Number)) return;
    UpdateMCodeCaption();
}

void TMainForm::MCodeNameEditChange()
{
    TMCodeDescriptor* code = SelectedMCode();
    if (Filling || !code) return;
    StoreValue(code->Name, Text(MCodeNameEdit));
    UpdateMCodeCaption();
}

void TMainForm::MCodeFunctionComboBoxChange()
{
    TMCodeDescriptor* code = SelectedMCode();
    // The address names depend on this choice, so the list is rebuilt once StoreValue has returned
    // true.
    if (Filling || !code || !StoreValue(code->Function, MCodeFunctionComboBox->currentIndex())) return;
    FillAddressFunctionList();
}

void TMainForm::MAddressNameEditChange()
{
    // Looked up anew for every edit: the address is an element of a vector, and a pointer kept
    // across an insertion or deletion could go stale.
    TMCodeAddr* address = MAddressOf(Selected(MCodesTreeView, imMAddress));
    if (Filling || !address) return;
    StoreValue(address->Letter, LetterValue(Text(MAddressNameEdit)));
    SetCaption(MCodesTreeView->currentItem(), AddressFieldsCaption(MAddressNameEdit, MAddressDescriptionEdit));
}

void TMainForm::MAddressDescriptionEditChange()
{
    TMCodeAddr* address = MAddressOf(Selected(MCodesTreeView, imMAddress));
    if (Filling || !address) return;
    StoreValue(address->Name, Text(MAddressDescriptionEdit));
    SetCaption(MCodesTreeView->currentItem(), AddressFieldsCaption(MAddressNameEdit, MAddressDescriptionEdit));
}

void TMainForm::MAddressFunctionComboBoxChange()
{
    TMCodeAddr* address = MAddressOf(Selected(MCodesTreeView, imMAddress));
    if (Filling || !address) return;
    StoreValue(address->Function, MAddressFunctionComboBox->currentIndex());
}

void TMainForm::KwrdDescriptEditChange()
{
    TKeywordSet* set = SelectedKeywordSet();
    if (Filling || !set) return;
    StoreValue(set->Name, Text(KwrdDescriptEdit));
    // Reads the name back from the set, so it has to follow the store.
    SetCaption(KeywordsTreeView->currentItem(), set->Name);
}

void TMainForm::KeywordEditChange()
{
    TKeyword* part = KeywordPartOf(Selected(KeywordsTreeView, imKeyword));
    std::string text;
    // ReadProgramText stands last so that its message can't appear while a selection is being
    // shown. When it refuses the text, part and caption both stay as they were.
    if (Filling || !part || !ReadProgramText(KeywordEdit, part->Text, text)) return;
    StoreValue(part->IsWord, true);
    StoreValue(part->Text, std::move(text));
    // The caption comes from the field because text has been moved from by now; the field also
    // holds the readable form, not the one converted for programs.
    SetCaption(KeywordsTreeView->currentItem(), Text(KeywordEdit));
}

void TMainForm::NewLineRadioButtonClick()
{
    TKeyword* part = KeywordPartOf(Selected(KeywordsTreeView, imTag));
    if (Filling || !part) return;
    // This is the spelling ShowTagFields looks for, so the tag shows as a new line again when it
    // is next selected.
    StoreValue(part->Text, std::string("cr"));
    CustomEdit->setEnabled(false);   // its text stays for a click on Custom
    SetCaption(KeywordsTreeView->currentItem(), part->Text);
}

// Replaces "cr" with what the custom field holds. If the tag was already a new line when it was
// selected, ShowTagFields emptied that field, so the click stores an empty text until something is
// typed.
void TMainForm::CustomRadioButtonClick()
{
    TKeyword* part = KeywordPartOf(Selected(KeywordsTreeView, imTag));
    if (Filling || !part) return;
    CustomEdit->setEnabled(true);
    // The field took only what programs can hold while it was typed into.
    StoreValue(part->Text, platform::ToProgramText(Text(CustomEdit)));
    SetCaption(KeywordsTreeView->currentItem(), Text(CustomEdit));
}

void TMainForm::CustomEditChange()
{
    TKeyword* part = KeywordPartOf(Selected(KeywordsTreeView, imTag));
    std::string text;
    if (Filling || !part || !ReadProgramText(CustomEdit, part->Text, text)) return;
    // Typing "cr" here stores the same value as the New line button, and the tag shows as a new
    // line the next time it is selected.
    StoreValue(part->Text, std::move(text));
    SetCaption(KeywordsTreeView->currentItem(), Text(CustomEdit));
}

// On failure it returns before touching the label, which LoadPicture relies on to keep the old
// picture in view. On success the picture is fitted into the label without distortion: 400 by 200
// in a label of 100 by 100 becomes 100 by 50.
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
    // Without a picture, the dialog starts in the folder remembered for this dialog, and any file
    // name left from an earlier use is cleared.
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
    // Remembered before the picture is tried, so the next dialog opens in this folder even if the
    // file can't be read.
    WriteDialogFolder("Load Picture", file);
    if (!LoadPreview(preview, file)) return;   // the item keeps its picture
    // Only the bare name goes into the document, because ShowPreview later looks for the picture
    // beside the document. The preview above used the full path of the chosen file.
    const std::string name = platform::ExtractFileName(file);
    nameLabel->setText(QString::fromStdString(name));
    StoreValue(*pictureFile, name);
}

void TMainForm::ClearPicture(std::string* pictureFile, QLabel* preview, QLabel* nameLabel)
{
    if (!pictureFile) return;
    nameLabel->clear();
    preview->clear();
    preview->hide();
    // Only the reference is dropped; the picture file itself stays on disk.
    StoreValue(*pictureFile, std::string());
}

namespace {

// Serves any item type with an ImageFile member. The result points into the item, so it is valid
// only while the item exists; null makes LoadPicture and ClearPicture do nothing.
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
    // Pictures belong to the set as a whole, so its own node has to be selected, not one of its
    // keywords or tags.
    LoadPicture(PictureOf(SelectedKeywordSet()), KeywordPreviewImage, KeywordPictureNameLabel);
}

void TMainForm::KeywordClearBitmapButtonClick()
{
    ClearPicture(PictureOf(SelectedKeywordSet()), KeywordPreviewImage, KeywordPictureNameLabel);
}

} // namespace Lexwright
