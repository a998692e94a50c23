#pragma once
// The builder's main window and its document: one language definition file
// at a time, shown in the Syntax, G-Codes, M-Codes and Keywords pages, opened
// through the language definition reader and written back by the builder's
// own writer. The document is clean or modified; the title shows which.
#include "shell/RecentFiles.h"

#include <QMainWindow>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TLangDefFile;
struct TGCodeDescriptor;
struct TMCodeDescriptor;
struct TKeywordSet;

namespace platform {
class Registry;
}

namespace Lexwright {

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* owner = nullptr);
    ~TMainForm() override;

    // Reads the window placement and starts a new document; run once after
    // construction, before the window is shown.
    void FormCreate();
    // The size of the window where no placement is stored: 640 x 480, or
    // more where the pages need more in the fonts at hand.
    QSize FirstStartSize();
    // The files named on the command line; opened in order when the window is
    // first shown, the last one stays the document.
    QStringList CommandLineFiles;

    // --- The document --------------------------------------------------------
    std::unique_ptr<TLangDefFile> LangDefFile;   // never null once created
    std::string FileName;                        // "untitled.ldf" for a new document
    bool Modified = false;
    bool Filling = false;                        // the pages are being filled: edits are not the user's
    // After a refusal: the field shows what the document holds, selected,
    // no handler taking that for the user's typing.
    void ShowStoredText(QLineEdit* edit, const QString& text);
    std::string StatusFormat;
    std::string InstallPath;
    int NormalTop = 0, NormalLeft = 0, NormalHeight = 0, NormalWidth = 0;
    TMruFileList MruList;

    void SetModified(bool value);
    // Writes a value of the document from a field. The document is marked
    // modified only when the value differs from the one it held: a field left
    // as it was, or a choice made again, changes nothing. False when equal.
    template <class T>
    bool StoreValue(T& stored, T value)
    {
        if (stored == value) return false;
        stored = std::move(value);
        SetModified(true);
        return true;
    }
    void UpdateTitle();
    // Replaces the document by the file; a file that cannot be read is
    // reported by the reader and leaves the document as it was (false).
    bool OpenLangDefFile(const std::string& fileName);
    void FillPages();
    // Writes the document to FileName; false (and still modified) when it
    // could not be written.
    bool WriteLangDefFile();

    // --- Commands ------------------------------------------------------------
    void NewFileActionExecute();
    void OpenFileActionExecute();
    void SaveFileActionExecute();
    // True when the document was written under the chosen name.
    bool SaveFileAsActionExecute();
    void MRU5Click(QAction* item);
    void FileMenuItemClick();
    void HelpContentsActionExecute();
    void HelpAboutActionExecute();
    void ExitMenuItemClick();
    void ViewSyntaxActionExecute();
    void ViewGCodeActionExecute();
    void ViewMCodeActionExecute();
    void ViewKeywordsActionExecute();

    // --- Definition trees ----------------------------------------------------
    void FillGCodeTree();
    void FillMCodeTree();
    void FillKeywordTree();
    void GCodesTreeViewChange();
    void MCodesTreeViewChange();
    void KeywordsTreeViewChange();
    void ShowGCodeFields(bool on);
    void ShowGroupFields(bool on);
    void ShowCaseFields(bool on);
    void ShowGAddressFields(bool on);
    void ShowMCodeFields(bool on);
    void ShowMAddressFields(bool on);
    void ShowKeywordSetFields(bool on);
    void ShowKeywordFields(bool on);
    void ShowTagFields(bool on);
    // Refills the address-function combo of the active code page from its
    // code-function combo.
    void FillAddressFunctionList();

    // --- Adding and deleting items -------------------------------------------
    void AddGCodeActionExecute();
    void AddGroupActionExecute();
    void AddCaseActionExecute();
    void AddAddressActionExecute();
    void AddMCodeActionExecute();
    void AddMCodeAddressActionExecute();
    void AddKeywordSetActionExecute();
    void AddKeywordActionExecute();
    void AddSpecActionExecute();
    void DeleteItemActionExecute();
    // Delete serves a selected item below a tree's root on a tree page only.
    void UpdateDeleteAction();

    // --- Code and keyword fields ---------------------------------------------
    void GCodeNumEditChange();
    void GCodeExtEditChange();
    void GCodeNameEditChange();
    void GCodeFunctionComboBoxChange();
    void GroupNameEditChange();
    void CaseNameEditChange();
    void AddressNameEditChange();
    void AddressDescriptionEditChange();
    void GAddressFunctionComboBoxChange();
    void MCodeNumberEditChange();
    void MCodeNameEditChange();
    void MCodeFunctionComboBoxChange();
    void MAddressNameEditChange();
    void MAddressDescriptionEditChange();
    void MAddressFunctionComboBoxChange();
    void KwrdDescriptEditChange();
    void KeywordEditChange();
    void NewLineRadioButtonClick();
    void CustomRadioButtonClick();
    void CustomEditChange();
    void GCodeLoadBitmapButtonClick();
    void GCodeClearBitmapButtonClick();
    void MCodeLoadBitmapButtonClick();
    void MCodeClearBitmapButtonClick();
    void KeywordLoadBitmapButtonClick();
    void KeywordClearBitmapButtonClick();
    void UpdateGCodeCaption();
    void UpdateMCodeCaption();

    // --- Syntax page ---------------------------------------------------------
    // The handlers of leaving a field; false when its text was not stored:
    // it did not convert (the message was shown and the focus goes back to
    // the field) or it holds a character that programs cannot hold (the
    // message was shown and the field shows the stored text again).
    bool ProgStartEditExit();
    bool ProgEndEditExit();
    bool AuxFuncEditExit();
    bool BlockEditExit();
    bool MacroEditExit();
    bool MacroCallEditExit();
    bool ModalCallEditExit();
    bool RemarkBeginEditExit();
    bool RemarkEndEditExit();
    bool MinBlockNumberEditExit();
    bool MaxBlockNumberEditExit();
    bool BeforeDecPointEditExit();
    bool AfterDecPointEditExit();
    bool DefaultSpindleEditExit();
    void DefaultFeedEditChange();
    void CaseSensCheckBoxClick();
    void DecimalPointCheckBoxClick();
    void AddSpacesCheckBoxClick();
    void ModalCodesCheckBoxClick();
    void ModalAddressesCheckBoxClick();
    // Takes over a typed, not yet stored Syntax field that has the focus, as
    // leaving it would; false when its text does not convert.
    bool CommitSyntaxField();

    // How a file dialog is run: returns the chosen path, "" when cancelled.
    // Tests replace it to answer without a screen.
    std::function<std::string(QFileDialog&)> RunFileDialog;

    // --- Components ----------------------------------------------------------
    std::vector<QAction*> ActionList;
    QAction *NewFileAction, *OpenFileAction, *SaveFileAction, *SaveFileAsAction;
    QAction *AddGCodeAction, *AddGroupAction, *AddCaseAction, *AddAddressAction;
    QAction *AddMCodeAction, *AddMCodeAddressAction;
    QAction *AddKeywordSetAction, *AddKeywordAction, *AddSpecAction, *DeleteItemAction;
    QAction *ViewSyntaxAction, *ViewGCodeAction, *ViewMCodeAction, *ViewKeywordsAction;
    QAction *HelpContentsAction, *HelpAboutAction;

    QMenu* FileMenuItem;
    std::vector<QAction*> MRUItems;   // MRU1 to MRU5
    QAction* MRUSeparator;
    QAction* ExitMenuItem;
    QToolBar* ToolBar;
    QLabel* StatusPanel;
    QFileDialog* OpenFileDialog;
    QFileDialog* SaveFileDialog;
    QFileDialog* OpenPictureDialog;

    QTabWidget* PageControl;
    QWidget *SyntaxTabSheet, *GCodesTabSheet, *MCodesTabSheet, *KeywordsTabSheet;

    // Syntax page
    QWidget* SyntaxPanel;
    QLineEdit *ProgStartEdit, *ProgEndEdit, *AuxFuncEdit, *DefaultFeedEdit, *DefaultSpindleEdit;
    QLineEdit *BlockEdit, *MinBlockNumberEdit, *MaxBlockNumberEdit;
    QLineEdit *MacroEdit, *MacroCallEdit, *ModalCallEdit;
    QLineEdit *RemarkBeginEdit, *RemarkEndEdit;
    QLineEdit *BeforeDecPointEdit, *AfterDecPointEdit;
    QCheckBox *CaseSensCheckBox, *DecimalPointCheckBox, *AddSpacesCheckBox, *ModalCodesCheckBox,
        *ModalAddressesCheckBox;

    // G-Codes page
    QTreeWidget* GCodesTreeView;
    QLabel *PreviewImage, *GCodeNumberLabel, *GCodeExtLabel, *GCodeNameLabel, *GCodeFunctionLabel,
        *GCodePictureNameLabel, *GCodeLabel;
    QLineEdit *GCodeNumEdit, *GCodeExtEdit, *GCodeNameEdit;
    QComboBox* GCodeFunctionComboBox;
    QToolButton *GCodeLoadBitmapButton, *GCodeClearBitmapButton;
    QLabel *GroupNameLabel, *GCodeGroupLabel, *CaseLabel;
    QLineEdit *GroupNameEdit, *CaseNameEdit;
    QLabel *AddressNameLabel, *AddressDescrLabel, *GAddressFunctionLabel, *AddressLabel;
    QLineEdit *AddressNameEdit, *AddressDescriptionEdit;
    QComboBox* GAddressFunctionComboBox;

    // M-Codes page
    QTreeWidget* MCodesTreeView;
    QLabel *MPreviewImage, *MCodeNumberLabel, *MCodeNameLabel, *MCodeFunctionLabel, *MCodePictureNameLabel,
        *MCodeLabel;
    QLineEdit *MCodeNumberEdit, *MCodeNameEdit;
    QComboBox* MCodeFunctionComboBox;
    QToolButton *MCodeLoadBitmapButton, *MCodeClearBitmapButton;
    QLabel *MAddressNameLabel, *MAddressDescrLabel, *MCodeAddressLabel, *MAddressFunctionLabel;
    QLineEdit *MAddressNameEdit, *MAddressDescriptionEdit;
    QComboBox* MAddressFunctionComboBox;

    // Keywords page
    QTreeWidget* KeywordsTreeView;
    QLabel *KwrdDescriptLabel, *KeywordPictureNameLabel, *KeywordSetLabel, *KeywordPreviewImage;
    QLineEdit* KwrdDescriptEdit;
    QToolButton *KeywordLoadBitmapButton, *KeywordClearBitmapButton;
    QLineEdit* KeywordEdit;
    QLabel* KeywordLabel;
    QRadioButton *NewLineRadioButton, *CustomRadioButton;
    QLabel* SpecLabel;
    QLineEdit* CustomEdit;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    QWidget* CreateSyntaxPage();
    QWidget* CreateGCodesPage();
    QWidget* CreateMCodesPage();
    QWidget* CreateKeywordsPage();
    QFileDialog* CreateFileDialog(const QString& title, const QStringList& filters, bool save);

    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void ReadPlacement();
    void RecordNormalBounds();
    // The question on unsaved changes; false when the command is to stop.
    bool SaveChangesQuery();
    // The dialogs' start folder under "Lexwright\Folders", else the LangDef folder.
    std::string ReadDialogFolder(const char* value);
    void WriteDialogFolder(const char* value, const std::string& file);
    void ReplaceDocument(std::unique_ptr<TLangDefFile> document, const std::string& fileName);
    // The picture named by file in the document's folder, shown in preview.
    void ShowPreview(QLabel* preview, QLabel* nameLabel, const std::string& file);
    QString DocumentFolder() const;
    // Loads the picture file into preview and shows it; reports a file that
    // cannot be read (false).
    bool LoadPreview(QLabel* preview, const std::string& path);
    // Stores a code number typed into edit (the document is marked modified
    // when the number differs); a text that is no number of the field's
    // range is reported, and the field shows the stored number again (false).
    bool StoreCodeNumber(QLineEdit* edit, std::int16_t emptyValue, std::int16_t& field);
    // The field's text as program text (value); a character that programs
    // cannot hold is refused with its message, and the field shows the
    // stored text again (false).
    bool ReadProgramText(QLineEdit* edit, const std::string& stored, std::string& value);
    // A Syntax text field left: its text stored as program text (through
    // the document's setter where it has one); false when it was refused.
    bool StoreSyntaxText(QLineEdit* edit, std::string& stored);
    bool StoreSyntaxText(QLineEdit* edit, const std::string& stored, void (TLangDefFile::*set)(std::string));

    void ConnectFields();
    void ConnectSyntaxFields();
    // Runs the exit handler of a Syntax field; false when its text did not convert.
    bool SyntaxFieldExit(QLineEdit* edit);
    // A placement refusal: the warning box of string id.
    void RefuseAdd(int id);
    // The end of every add and delete: the document modified, the counts renewed.
    void ItemsChanged();
    void AddSyntaxNode(bool group);
    void AddKeywordPart(bool word);
    // The picture commands of one page, for the item whose picture file is given.
    void LoadPicture(std::string* pictureFile, QLabel* preview, QLabel* nameLabel);
    void ClearPicture(std::string* pictureFile, QLabel* preview, QLabel* nameLabel);
    // The selected item of each kind; null when the selection is another kind.
    TGCodeDescriptor* SelectedGCode() const;
    TMCodeDescriptor* SelectedMCode() const;
    TKeywordSet* SelectedKeywordSet() const;

    std::unique_ptr<platform::Registry> Registry;
    bool FirstShow_ = true;
};

} // namespace Lexwright
