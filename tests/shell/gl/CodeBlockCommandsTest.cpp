// The code block commands of the workbench: a new block through its
// dialog, its properties on a double-click, a copy, and Translate All
// writing its lines exactly between its markers, read by the interpreter.
#include "drawing/DrawForm.h"
#include "drawing/GLBox.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tasks/CodeBlock.h"
#include "tasks/CodeBlockPropsForm.h"
#include "tests/shell/gl/TaskWorkbench.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/Rs274.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using shell::ActionId;
using testsupport::OnModal;

namespace {

class CodeBlockCommandsTest : public TaskWorkbenchTest {};

} // namespace

// One drawing carries through the whole test, so each part builds on the rows, names and counter
// the part before it left, and the parts can't be reordered.
TEST_F(CodeBlockCommandsTest, NewCopiedEditedAndTranslated)
{
    TMainForm& main = Start();
    main.resize(1200, 800);
    main.NewDrawingActionExecute();
    TDrawForm* form = main.ActiveDrawing();
    ASSERT_NE(form, nullptr);
    qobject_cast<QMdiSubWindow*>(form->parentWidget())->showMaximized();
    Settle();
    TDrawDocument& doc = form->Document;

    QAction* create = main.Action(ActionId::NewCodeBlockAction);
    EXPECT_EQ(create->text(), "Create New Code&Block...");
    EXPECT_EQ(create->shortcut(), QKeySequence("Ctrl+Shift+F4"));
    ASSERT_TRUE(create->isEnabled());

    // Cancelled: no task, the counter stays.
    const auto answer = OnModal<TCodeBlockPropsForm>([](TCodeBlockPropsForm& d) { d.CancelBtn->click(); });
    // The handler is set up before the trigger because the dialog is modal: it has to be answered
    // from inside while the command is still running.
    Trigger(ActionId::NewCodeBlockAction);
    EXPECT_TRUE(Rows().isEmpty());
    // The counter supplies the number in the proposed name, so a cancelled dialog must not use one
    // up: the next dialog still proposes CodeBlock1, and only its OK moves the counter to 2.
    EXPECT_EQ(doc.CodeBlockCounter, 1);

    const auto answer2 = OnModal<TCodeBlockPropsForm>([](TCodeBlockPropsForm& d) {
        EXPECT_EQ(d.NameEdit->text(), "CodeBlock1");
        d.CodeBlockMemo->setPlainText("G90 G21\nM03 S1000\nG00 X10 Y5 Z2\nG01 Z-1 F100\nM05");
        // Grabbed before the OK click, while the dialog still shows the typed lines; without the
        // variable no picture is written.
        if (const char* dir = std::getenv("TORVANE_SCREENSHOT_DIR"))
            d.grab().save(QString::fromStdString((std::filesystem::path(dir) / "codeblock-new.png").string()));
        d.OkBtn->click();
    });
    Trigger(ActionId::NewCodeBlockAction);
    EXPECT_EQ(Rows(), QStringList{"CodeBlock1"});
    EXPECT_EQ(doc.CodeBlockCounter, 2);
    EXPECT_TRUE(doc.IsModified());

    SelectRow(0);
    Settle();
    Trigger(ActionId::CopyTaskAction);
    EXPECT_EQ(Rows(), (QStringList{"CodeBlock1", "Copy of CodeBlock1"}));
    // The cast to a reference throws if the copied task is not a code block, so a copy of the
    // wrong kind fails the test here.
    auto& copy = dynamic_cast<TCodeBlock&>(*doc.Tasks[1]);
    EXPECT_EQ(copy.lines.size(), 5u);

    // Task Properties on the copy: a new name and text.
    SelectRow(1);
    Settle();
    ASSERT_TRUE(main.Action(ActionId::TaskPropertiesAction)->isEnabled());
    const auto answer3 = OnModal<TCodeBlockPropsForm>([](TCodeBlockPropsForm& d) {
        EXPECT_EQ(d.NameEdit->text(), "Copy of CodeBlock1");
        d.NameEdit->setText("End");
        d.CodeBlockMemo->setPlainText("G00 Z20\nM09");
        d.OkBtn->click();
    });
    Trigger(ActionId::TaskPropertiesAction);
    EXPECT_EQ(Rows(), (QStringList{"CodeBlock1", "End"}));
    // The copy now has two lines; had the two tasks shared their text, this count would be 2 as
    // well.
    EXPECT_EQ(dynamic_cast<TCodeBlock&>(*doc.Tasks[0]).lines.size(), 5u);  // the source keeps its text

    Trigger(ActionId::TranslateAllTasksAction);
    auto* program = qobject_cast<TEditForm*>(form->ProgramWindow.data());
    ASSERT_NE(program, nullptr);
    const auto& m = program->Editor->Model();
    std::vector<std::string> lines;
    std::string text;
    // The lines are gathered twice: singly for the exact comparison, and joined with CR LF as the
    // program text for the interpreter.
    for (unsigned i = 0; i < m.LineCount(); ++i) {
        lines.push_back(m.LineText(i));
        text += m.LineText(i) + "\r\n";
    }
    const auto start = std::find(lines.begin(), lines.end(), "(^Task Start: CodeBlock1^)");
    ASSERT_NE(start, lines.end());
    // Thirteen lines are 8 for CodeBlock1 (two markers, five lines, one blank) and 5 for End (two
    // markers, two lines, one blank). The check keeps start + 13 within the vector.
    ASSERT_GE(lines.end() - start, 13);
    EXPECT_EQ(std::vector<std::string>(start, start + 13),
              (std::vector<std::string>{"(^Task Start: CodeBlock1^)", "G90 G21", "M03 S1000", "G00 X10 Y5 Z2",
                                        "G01 Z-1 F100", "M05", "", "(^Task End: CodeBlock1^)", "(^Task Start: End^)",
                                        "G00 Z20", "M09", "", "(^Task End: End^)"}));
    // The interpreter gets the whole program, including whatever stands outside the thirteen lines
    // compared above.
    const auto run = testsupport::RunRs274(text);
    EXPECT_TRUE(run.ok) << run;
}
