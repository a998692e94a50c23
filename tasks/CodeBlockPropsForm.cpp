#include "tasks/CodeBlockPropsForm.h"

#include "platform/BitmapButtons.h"
#include "platform/Help.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/ScreenCentre.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/CodeBlock.h"

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

TCodeBlockPropsForm::TCodeBlockPropsForm(QWidget* owner, TCodeBlock& block, TCodeBlockPropsContext context)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      block_(block),
      context_(std::move(context))
{
    setObjectName("CodeBlockPropsForm");
    setWindowTitle("CodeBlock Properties");
    NameEdit = new QLineEdit(this);
    DescriptEdit = new QLineEdit(this);
    StateComboBox = new QComboBox(this);
    StateComboBox->addItems({"Not Marked", "Marked for Translation", "Translated to Program"});
    CodeBlockMemo = new QPlainTextEdit(this);
    QFont fixed("Courier New");
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    CodeBlockMemo->setFont(fixed);
    CodeBlockMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    LangWizard = new QPushButton("Language &Wizard...", this);
    LangWizard->setFlat(true);
    LangWizard->setEnabled(static_cast<bool>(context_.languageWizard));
    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);

    auto* info = new QGroupBox("CodeBlock Information", this);
    auto* grid = new QGridLayout(info);
    auto label = [info](const char* caption, QWidget* buddy) {
        auto* l = new QLabel(caption, info);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label("CodeBlock &name:", NameEdit), 0, 0);
    grid->addWidget(NameEdit, 0, 1);
    grid->addWidget(label("CodeBlock &description:", DescriptEdit), 1, 0);
    grid->addWidget(DescriptEdit, 1, 1);
    grid->addWidget(label("CodeBlock &state:", StateComboBox), 2, 0);
    grid->addWidget(StateComboBox, 2, 1);
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(label("CodeBlock &Text", CodeBlockMemo));
    textRow->addStretch();
    textRow->addWidget(LangWizard);
    grid->addLayout(textRow, 3, 0, 1, 2);
    grid->addWidget(CodeBlockMemo, 4, 0, 1, 2);

    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addWidget(bevel);
    layout->addLayout(platform::NewButtonRow({OkBtn, CancelBtn, HelpBtn}));

    connect(OkBtn, &QPushButton::clicked, this, &TCodeBlockPropsForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TCodeBlockPropsForm::HelpBtnClick);
    connect(LangWizard, &QPushButton::clicked, this, &TCodeBlockPropsForm::LangWizardClick);
    resize(440, 400);
    NameEdit->setFocus();
}

void TCodeBlockPropsForm::FormShow()
{
    NameEdit->setText(QString::fromStdString(block_.name));
    DescriptEdit->setText(QString::fromStdString(block_.description));
    StateComboBox->setCurrentIndex(block_.state);
    QStringList lines;
    for (const std::string& line : block_.lines) lines << QString::fromStdString(line);
    CodeBlockMemo->setPlainText(lines.join('\n'));
    platform::ApplyPlainButtonRule({OkBtn, CancelBtn, HelpBtn});
}

void TCodeBlockPropsForm::Refuse(const std::string& message, QWidget* focus)
{
    platform::ShowMessage(message, platform::AppTitle(), platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
    focus->setFocus();
}

void TCodeBlockPropsForm::OkBtnClick()
{
    const std::string name = NameEdit->text().toStdString();
    if (name != block_.name) {
        // A name that would break the task's markers stays out, as '&' does.
        if (const std::string fault = TaskNameFault(name, context_.lang); !fault.empty()) return Refuse(fault, NameEdit);
        if (!context_.tasks || FindTask(*context_.tasks, name) == -1) {
            if (context_.editor) context_.editor->RenameTask(block_.name, name);
            block_.name = name;
        } else {
            platform::ShowMessage(platform::Format(platform::LoadStr(239).c_str(), name.c_str()), platform::AppTitle(),
                                  platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
        }
    }

    const std::string description = DescriptEdit->text().toStdString();
    if (description.find('&') != std::string::npos) return Refuse(platform::LoadStr(273), DescriptEdit);

    // A marker text in the code would tie program text to the wrong task.
    TCodeBlock edited("", "");
    edited.SetText(CodeBlockMemo->toPlainText().toStdString());
    std::string marker;
    if (const int line = MarkerLineIndex(edited.lines, marker); line >= 0)
        return Refuse(platform::Format(platform::LoadStr(1320).c_str(), line + 1,
                                       edited.lines[static_cast<std::size_t>(line)].c_str(), marker.c_str()),
                      CodeBlockMemo);

    const int chosen = StateComboBox->currentIndex();
    if (block_.state == TTask::StateTranslated && chosen != TTask::StateTranslated && context_.editor &&
        platform::ShowMessage(platform::LoadStr(258), platform::AppTitle(), platform::MB_YESNO | platform::MB_ICONQUESTION,
                              this) == platform::IDYES)
        context_.editor->DeleteTask(block_.name, 0, false);
    block_.state = static_cast<int8_t>(chosen);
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
    FormShow();
    platform::CentreOnScreen(this);
    QDialog::showEvent(event);
    NameEdit->setFocus();
}

bool EditCodeBlock(QWidget* owner, TCodeBlock& block, TCodeBlockPropsContext context)
{
    TCodeBlockPropsForm form(owner, block, context);
    return form.exec() == QDialog::Accepted;
}

void TCodeBlockPropsForm::LangWizardClick()
{
    // What the wizard appended stays in the memo whatever it answered.
    if (context_.languageWizard) context_.languageWizard(this, *CodeBlockMemo);
}
