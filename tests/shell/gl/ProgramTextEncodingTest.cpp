// Program text is Latin-1 from end to end: a drawing whose name and code
// block hold umlauts is translated, a line is typed into its program and the
// program saved. The file holds each character as its one Latin-1 byte and no
// UTF-8 sequence, the editor and its print show them as typed, and the
// program opened again is the same. What program text cannot hold is refused
// where it is typed, and a file name holding it is written with '?' and said
// once for the program.
#include "drawing/DrawForm.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tasks/CodeBlockPropsForm.h"
#include "tests/shell/gl/TaskWorkbench.h"
#include "tests/support/FileDialogScript.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/Typing.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>

#include <algorithm>
#include <string>
#include <vector>

using shell::ActionId;
using testsupport::FileDialogScript;
using testsupport::MessageScript;
using testsupport::OnModal;

namespace {

using Lines = std::vector<std::string>;

class ProgramTextEncodingTest : public TaskWorkbenchTest {
protected:
    // A new drawing with one code block holding text, made through its
    // dialog; the drawing window or null.
    TDrawForm* DrawingWithCodeBlock(const QString& text)
    {
        Main().NewDrawingActionExecute();
        Settle();
        const auto answer = OnModal<TCodeBlockPropsForm>([text](TCodeBlockPropsForm& d) {
            d.CodeBlockMemo->setPlainText(text);
            d.OkBtn->click();
        });
        Trigger(ActionId::NewCodeBlockAction);
        return Main().ActiveDrawing();
    }
    static Lines ProgramLines(const TEditForm& program)
    {
        Lines lines;
        const auto& m = program.Editor->Model();
        for (unsigned i = 0; i < m.LineCount(); ++i) lines.push_back(m.LineText(i));
        return lines;
    }
    // The lines as the editor shows them.
    static QStringList Shown(const TEditForm& program)
    {
        QStringList shown;
        for (const std::string& line : ProgramLines(program)) shown << QString::fromLatin1(line);
        return shown;
    }
    // Two bytes that read as one UTF-8 character beyond ASCII.
    static bool HoldsUtf8Sequence(const std::string& bytes)
    {
        for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
            const auto lead = static_cast<unsigned char>(bytes[i]);
            const auto next = static_cast<unsigned char>(bytes[i + 1]);
            if (lead >= 0xC2 && lead <= 0xF4 && next >= 0x80 && next <= 0xBF) return true;
        }
        return false;
    }
    static std::string PdfText(const std::string& pdf)
    {
        QProcess p;
        p.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
        p.waitForFinished(20000);
        return p.readAllStandardOutput().toStdString();
    }
};

} // namespace

TEST_F(ProgramTextEncodingTest, UmlautsReachTheFileTheEditorAndThePrintAsLatin1)
{
    TMainForm& main = Start();
    main.resize(1200, 800);
    MessageScript messages;

    // The dialog refuses a character program text cannot hold, naming it,
    // and stays open; the umlauts it takes.
    main.NewDrawingActionExecute();
    Settle();
    std::vector<bool> openAfterOk;
    {
        const auto answer = OnModal<TCodeBlockPropsForm>([&](TCodeBlockPropsForm& d) {
            d.CodeBlockMemo->setPlainText(QString::fromUtf8("(\xCE\xA9)"));
            d.OkBtn->click();
            openAfterOk.push_back(d.isVisible());
            d.CodeBlockMemo->setPlainText(QString::fromUtf8("(Ma\xC3\x9F \xC3\xA4 \xC3\xB6 \xC3\xBC)"));
            d.OkBtn->click();
            openAfterOk.push_back(d.isVisible());
        });
        Trigger(ActionId::NewCodeBlockAction);
    }
    EXPECT_EQ(openAfterOk, (std::vector<bool>{true, false}));
    EXPECT_EQ(messages.Texts(),
              Lines{"Line 1 of the CodeBlock text, \"(\xCE\xA9)\", holds '\xCE\xA9' (U+03A9), which program text cannot "
                    "hold: it holds Latin-1 characters only. Please change the line."});
    EXPECT_EQ(Rows(), QStringList{"CodeBlock1"});
    messages.Clear();

    TDrawForm* form = main.ActiveDrawing();
    ASSERT_NE(form, nullptr);
    const std::string drawingFile = dir_.File("Teil Gr\xC3\xB6\xC3\x9F" "e.qrx");
    {
        FileDialogScript dialogs({{drawingFile}});
        Trigger(ActionId::SaveAction);
    }
    ASSERT_EQ(form->Document.FileName, drawingFile);

    Trigger(ActionId::TranslateAllTasksAction);
    auto* program = qobject_cast<TEditForm*>(form->ProgramWindow.data());
    ASSERT_NE(program, nullptr);
    // Every name fits: nothing to tell.
    EXPECT_TRUE(messages.Texts().empty());

    // "(Prüfung)" typed on the program's last line, an empty one.
    ProgEdit::TProgramEdit* editor = program->Editor;
    auto& m = editor->Model();
    m.CaretLine = m.LineCount() - 1;
    m.CaretCol = 1;
    ASSERT_EQ(m.LineText(m.CaretLine), "");
    editor->setFocus();
    for (const QChar c : QString::fromUtf8("(Pr\xC3\xBC" "fung)")) testsupport::Key(editor, 0, Qt::NoModifier, QString(c));
    Settle();

    const std::string programFile = dir_.File("Teil Gr\xC3\xB6\xC3\x9F" "e.GCD");
    {
        FileDialogScript dialogs({{programFile}});
        ASSERT_TRUE(program->Save());
    }
    const std::string bytes = testsupport::TempDir::Read(programFile);
    EXPECT_NE(bytes.find("(Drawing File: Teil Gr\xF6\xDF" "e.qrx)\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("(^Task Start: CodeBlock1^)\r\n(Ma\xDF \xE4 \xF6 \xFC)\r\n"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 11), "\r\n(Pr\xFC" "fung)");
    EXPECT_FALSE(HoldsUtf8Sequence(bytes));

    // The editor shows them as typed.
    const QStringList shown = Shown(*program);
    for (const char* text : {"(Drawing File: Teil Gr\xC3\xB6\xC3\x9F" "e.qrx)", "(Ma\xC3\x9F \xC3\xA4 \xC3\xB6 \xC3\xBC)",
                             "(Pr\xC3\xBC" "fung)"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
    qobject_cast<QMdiSubWindow*>(program->parentWidget())->showMaximized();
    Settle();
    Shot(main, "program_text_latin1");

    // So does its print.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir_.File("program.pdf")));
    ASSERT_TRUE(editor->Print(printer));
    const std::string printed = PdfText(dir_.File("program.pdf"));
    for (const char* text : {"Teil Gr\xC3\xB6\xC3\x9F" "e.qrx", "(Ma\xC3\x9F \xC3\xA4 \xC3\xB6 \xC3\xBC)",
                             "(Pr\xC3\xBC" "fung)"})
        EXPECT_NE(printed.find(text), std::string::npos) << text << "\n" << printed;

    // Opened again, the program is the same, and saved again the same bytes.
    const Lines saved = ProgramLines(*program);
    program->parentWidget()->close();
    Settle();
    ASSERT_TRUE(main.OpenFile(programFile));
    Settle();
    TEditForm* reopened = main.ActiveProgram();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(ProgramLines(*reopened), saved);
    ASSERT_TRUE(reopened->Save());
    EXPECT_EQ(testsupport::TempDir::Read(programFile), bytes);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(ProgramTextEncodingTest, AFileNameProgramTextCannotHoldIsWrittenWithQuestionMarksAndSaidOnce)
{
    TMainForm& main = Start();
    TDrawForm* form = DrawingWithCodeBlock("G90");
    ASSERT_NE(form, nullptr);
    const auto answer = OnModal<TCodeBlockPropsForm>([](TCodeBlockPropsForm& d) {
        d.CodeBlockMemo->setPlainText("M05");
        d.OkBtn->click();
    });
    Trigger(ActionId::NewCodeBlockAction);
    ASSERT_EQ(Rows(), (QStringList{"CodeBlock1", "CodeBlock2"}));
    const std::string drawingFile = dir_.File("Teil \xCE\xA9.qrx");
    {
        FileDialogScript dialogs({{drawingFile}});
        Trigger(ActionId::SaveAction);
    }
    ASSERT_EQ(form->Document.FileName, drawingFile);

    MessageScript messages;
    Trigger(ActionId::TranslateAllTasksAction);
    auto* program = qobject_cast<TEditForm*>(form->ProgramWindow.data());
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(messages.Texts(),
              Lines{"The file name \"Teil \xCE\xA9.qrx\" holds characters that program text cannot hold (it holds "
                    "Latin-1 characters only). The program's comment names the file \"Teil ?.qrx\"."});
    const Lines lines = ProgramLines(*program);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "(Drawing File: Teil ?.qrx)"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "(^Task Start: CodeBlock2^)"), lines.end());

    // The program is there now: translating again says nothing more.
    main.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
    Settle();
    Trigger(ActionId::TranslateAllTasksAction);
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(ProgramLines(*program), lines);
}
