#pragma once
// "Language Wizard": builds a block from the codes of the current language
// definition. G-Codes: a code, the case of each address group on its path and
// the address values; M-Codes: a code and its address values; Keywords: a
// keyword set. The preview shows the exact text, which may still be edited;
// Insert puts it into the active program (modeless, opened by the main
// window's command) or appends it to the caller's memo (modal, opened by the
// code block dialog). Everything comes from the host's current definition at
// the moment of use; the wizard keeps no dialect rules of its own.
#include "wizards/CaseRadioGroups.h"
#include "wizards/WizardHost.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace platform {
class TParamsGrid;
}

class TLangWizardForm : public QDialog {
    Q_OBJECT
public:
    // memo: the code block dialog's lines in modal use; null when the main
    // window opens the wizard.
    TLangWizardForm(TWizardHost& host, QWidget* owner, QPlainTextEdit* memo = nullptr);
    ~TLangWizardForm() override;

    QToolButton* PinButton;
    QToolButton* HelpButton;
    QFrame* PreviewPanel;
    QLabel* PreviewImage;
    QTabWidget* PageControl;
    QWidget* GCodesTabSheet;
    QWidget* MCodesTabSheet;
    QWidget* KeywordsTabSheet;
    QListWidget* GCodesListBox;
    platform::TParamsGrid* GCodeParamsGrid;
    QFrame* GCodeHintPanel;
    QLabel* GCodeNameLabel;
    QLabel* GCodeAddressLabel;
    QListWidget* MCodesListBox;
    platform::TParamsGrid* MCodeParamsGrid;
    QFrame* MCodeHintPanel;
    QLabel* MCodeNameLabel;
    QLabel* MCodeAddressLabel;
    QListWidget* KeywordsListBox;
    QFrame* KeywordHintPanel;
    QLabel* KeywordHintLabel;
    QCheckBox* BlockNumberCheckBox;
    QCheckBox* CodeCheckBox;
    QCheckBox* CRCheckBox;
    QToolButton* StoreButton;
    QToolButton* ClearButton;
    QLabel* CodeLabel;
    QLineEdit* CodeEdit;
    QPlainTextEdit* CodePreviewMemo;
    QPushButton* InsertBtn;

    std::unique_ptr<wizards::TRadioGroupArray> CaseGroups;
    std::vector<std::string> AddressNames;
    std::string StoredText;
    QPlainTextEdit* ResultMemo;

public slots:
    void FormCreate();
    void FormShow();
    void PageControlChange();
    void GCodesListBoxClick();
    void CaseRadioGroupClick(int group);
    void MCodesListBoxClick();
    void KeywordsListBoxClick();
    void GCodeCheckBoxClick();
    void StoreButtonClick();
    void ClearButtonClick();
    void InsertBtnClick();
    void HelpButtonClick();
    // The host has handed a new language definition to its editors: the
    // lists name the new definition's codes from now on.
    void LangDefChanged();

    // Escape closes a modeless window as its close box does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildUi();
    void FillLists();
    void SetupGCodeParams(bool reset, int keepGroup);
    void SetupMCodeParams();
    void BuildCodePreview();
    void BuildKeywordPreview();
    void ShowPicture(int index);
    void ShowAddressName(QLabel* label, int row);
    void WriteSettings();
    bool OnKeywordsPage() const;

    TWizardHost& host_;
    int mcodeShown_ = -1;    // the M-code whose values the grid holds
    bool closing_ = false;
};
