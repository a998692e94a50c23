#pragma once
// "CodeBlock Properties": name, description, state and the NC text of one
// code block. OK checks them all, then writes them back into the block; a
// refusal keeps the dialog open with nothing written, and Cancel changes
// nothing.
#include "tasks/TaskPropsSteps.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TCodeBlock;

// Where the edited block stands (TTaskPropsContext), and languageWizard,
// which opens the language wizard modally over the dialog (owner) to append
// lines to the memo; without it the dialog's wizard button is disabled.
struct TCodeBlockPropsContext : TTaskPropsContext {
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
    TCodeBlock& block_;
    TCodeBlockPropsContext context_;
    TTaskPropsParts parts_;
};

// Runs the dialog modally; true when it closed with OK.
bool EditCodeBlock(QWidget* owner, TCodeBlock& block, TCodeBlockPropsContext context);
