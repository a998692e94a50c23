#pragma once
// "CodeBlock Properties": name, description, state and the NC text of one
// code block. OK writes them back into the block in order, and a refusal
// keeps the dialog open with what was applied before it; Cancel changes
// nothing more.
#include "tasks/TaskNames.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TCodeBlock;
class TLangDefFile;
namespace ProgEdit {
class TProgramEditModel;
}

// Where the edited block stands: its drawing's tasks (for the names taken),
// the active program (null when no program window is open) and the
// language that marks tasks in it. languageWizard opens the language wizard
// modally over the dialog (owner) to append lines to the memo; without it the
// dialog's wizard button is disabled.
struct TCodeBlockPropsContext {
    const TTaskArray* tasks = nullptr;
    ProgEdit::TProgramEditModel* editor = nullptr;
    const TLangDefFile* lang = nullptr;
    std::function<void(QWidget* owner, QPlainTextEdit& memo)> languageWizard;
};

class TCodeBlockPropsForm : public QDialog {
    Q_OBJECT
public:
    TCodeBlockPropsForm(QWidget* owner, TCodeBlock& block, TCodeBlockPropsContext context);

    QLineEdit* NameEdit;
    QLineEdit* DescriptEdit;
    QComboBox* StateComboBox;
    QPlainTextEdit* CodeBlockMemo;
    QPushButton* LangWizard;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

public slots:
    void FormShow();
    void OkBtnClick();
    void HelpBtnClick();
    void LangWizardClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A message box over the dialog, focus to the control; OK goes no
    // further.
    void Refuse(const std::string& message, QWidget* focus);

    TCodeBlock& block_;
    TCodeBlockPropsContext context_;
};

// Runs the dialog modally; true when it closed with OK.
bool EditCodeBlock(QWidget* owner, TCodeBlock& block, TCodeBlockPropsContext context);
