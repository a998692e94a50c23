/*
 * Edits one code block through a modal dialog that works on copies until OK. Showing the form
 * loads the block into the controls; OK checks name, description and text in that order, and only
 * then writes to the block. The name, description and state controls come from the shared parts
 * object, while the memo and the wizard button are made here.
 */
#include "tasks/CodeBlockPropsForm.h"

#include "platform/Help.h"
#include "platform/Paths.h"
#include "platform/ScreenCentre.h"
#include "tasks/CodeBlock.h"

#include <QFont>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <utility>

// The block is held by reference and must outlive the dialog; the context is the dialog's own
// copy.
TCodeBlockPropsForm::TCodeBlockPropsForm(QWidget* owner, TCodeBlock& block, TCodeBlockPropsContext context)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      block_(block),
      context_(std::move(context)),
      parts_(this, "CodeBlock")
{
    setObjectName("CodeBlockPropsForm");
    setWindowTitle("CodeBlock Properties");
    NameEdit = parts_.NameEdit;
    DescriptEdit = parts_.DescriptEdit;
    StateComboBox = parts_.StateComboBox;
    CodeBlockMemo = new QPlainTextEdit(this);
    QFont fixed("Courier New");
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    CodeBlockMemo->setFont(fixed);
    CodeBlockMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    LangWizard = new QPushButton("Language &Wizard...", this);
    LangWizard->setFlat(true);
    // An empty std::function converts to false, so the button is enabled only when there is a
    // wizard to call.
    LangWizard->setEnabled(static_cast<bool>(context_.languageWizard));

    auto* textRow = new QHBoxLayout;
    textRow->addWidget(parts_.Label("&Text", CodeBlockMemo));
    textRow->addStretch();
    textRow->addWidget(LangWizard);
    // The memo is passed to the label as its partner, so it has to exist before this row is built.
    parts_.Grid->addLayout(textRow, 3, 0, 1, 2);
    parts_.Grid->addWidget(CodeBlockMemo, 4, 0, 1, 2);
    parts_.AddButtons();
    OkBtn = parts_.OkBtn;
    CancelBtn = parts_.CancelBtn;
    HelpBtn = parts_.HelpBtn;

    connect(OkBtn, &QPushButton::clicked, this, &TCodeBlockPropsForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TCodeBlockPropsForm::HelpBtnClick);
    connect(LangWizard, &QPushButton::clicked, this, &TCodeBlockPropsForm::LangWizardClick);
    resize(440, 400);
    NameEdit->setFocus();
}

void TCodeBlockPropsForm::FormShow()
{
    parts_.Show(block_);
    QStringList lines;
    for (const std::string& line : block_.lines) lines << QString::fromStdString(line);
    // The lines are joined with the same '\n' that toPlainText gives back, so SetText splits the
    // memo at the places where the lines met.
    CodeBlockMemo->setPlainText(lines.join('\n'));
}

void TCodeBlockPropsForm::OkBtnClick()
{
    const std::string name = NameEdit->text().toStdString();
    // Each check that fails returns before anything is written, which leaves the dialog open and
    // the block as it was.
    if (!TaskNameAccepted(this, block_, name, context_, NameEdit)) return;
    const std::string description = DescriptEdit->text().toStdString();
    if (!TaskDescriptionAccepted(this, description, DescriptEdit)) return;
    // A marker text in the code would tie program text to the wrong task, and
    // a character outside program text could not be written.
    TCodeBlock edited("", "");
    // A scratch block does the splitting, so the same line rules apply as for other text and the
    // real lines survive a refusal.
    edited.SetText(CodeBlockMemo->toPlainText().toStdString());
    if (const std::string fault = CodeTextFault(edited.lines); !fault.empty())
        return RefuseTaskProps(this, fault, CodeBlockMemo);

    // From here on nothing can refuse any more. A check added later belongs above this point, or a
    // refusal would leave the block half changed.
    TakeTaskName(this, block_, name, context_);
    TakeTaskState(this, block_, StateComboBox->currentIndex(), context_);
    block_.description = description;
    block_.lines = std::move(edited.lines);
    accept();
}

void TCodeBlockPropsForm::HelpBtnClick()
{
    platform::ShowHelpTopic(platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", "TransCBProps.htm"));
}

void TCodeBlockPropsForm::showEvent(QShowEvent* event)
{
    // The controls are filled before the base class handles the event, so the block's values are
    // in place when the dialog appears.
    FormShow();
    platform::CentreOnScreen(this);
    QDialog::showEvent(event);
    NameEdit->setFocus();
}

bool EditCodeBlock(QWidget* owner, TCodeBlock& block, TCodeBlockPropsContext context)
{
    // The form lives on the stack, and exec blocks until it closes, so the reference to the block
    // stays valid throughout.
    TCodeBlockPropsForm form(owner, block, context);
    return form.exec() == QDialog::Accepted;
}

void TCodeBlockPropsForm::LangWizardClick()
{
    // What the wizard appended stays in the memo whatever it answered.
    if (context_.languageWizard) context_.languageWizard(this, *CodeBlockMemo);
}
