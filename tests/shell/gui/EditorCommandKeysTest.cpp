// The Search and Format commands tried as a user tries them: a program opened
// from the command line, the keys pressed in its editor, the dialogs answered
// with the keyboard, and the messages read from the message log.
#include "langdef/LangDefFile.h"
#include "progedit/BlockNumbersForm.h"
#include "progedit/EditorOptions.h"
#include "progedit/EditorOptionsForm.h"
#include "progedit/FindForm.h"
#include "progedit/PrintOptionsForm.h"
#include "progedit/GotoForm.h"
#include "progedit/ProgramEdit.h"
#include "progedit/ReplaceForm.h"
#include "platform/RadioGroup.h"
#include "platform/UpDownEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "tests/shell/gl/QtWarnings.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/Waits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <cstdlib>
#include <filesystem>

using shell::ActionId;
using testsupport::TempDir;

namespace {

// Fixture for tests that drive a whole workbench by keyboard. Each test writes its input files
// first, starts the program on them with StartOn, sends keys with Press, and then compares the
// editor model, the saved file, the registry or the message log with what it expects. Messages are
// redirected to a file for the length of a test, so they can be checked as plain text.
class EditorCommandKeysTest : public WorkbenchTest {
protected:
    void SetUp() override
    {
        WorkbenchTest::SetUp();
        log_ = dir_.File("messages.log");
        ::setenv("TORVANE_MESSAGE_LOG", log_.c_str(), 1);
    }
    // The variable belongs to the whole process, so it is removed here; otherwise a later test in
    // the same run would inherit this test's log path.
    void TearDown() override { ::unsetenv("TORVANE_MESSAGE_LOG"); }
    // Sub-windows are counted in the order they were created, so index 0 is the first file given
    // to StartOn. An index out of range, or a sub-window holding some other widget, gives null,
    // and callers that are unsure assert on it before going on.
    TEditForm* Program(int index = 0)
    {
        QMdiSubWindow* sub = workbench_->Main().MdiArea->subWindowList().value(index);
        return sub ? qobject_cast<TEditForm*>(sub->widget()) : nullptr;
    }
    // Takes the files as command-line arguments and waits until the main window is active, because
    // shortcuts and the caret depend on activation. EXPECT is used since ASSERT cannot be used in
    // a function that returns a value.
    TMainForm& StartOn(const std::vector<std::string>& files)
    {
        QStringList list;
        for (const auto& f : files) list << QString::fromStdString(f);
        TMainForm& main = Start(list);
        EXPECT_TRUE(testsupport::ActivateAndWait(main));
        return main;
    }
    // A key as the user presses it: in the main window, active again after a
    // dialog closed, as the window manager makes it.
    static void Press(QWidget* editor, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* window = editor->window();
        if (!window->isActiveWindow()) {
            EXPECT_TRUE(testsupport::ActivateAndWait(*window));
        }
        // The key is handled before this call returns. If it opens a modal dialog, the call comes
        // back only once that dialog is closed, so a test must arrange its OnModal answer before
        // pressing the key.
        QTest::keyClick(editor, static_cast<Qt::Key>(key), mods);
        Settle();
    }
    // Reads the whole log from the start of the test, not just what is new, so a later check has
    // to repeat the messages already expected earlier.
    std::string Log() { return TempDir::Read(log_); }

    std::string log_;
};

} // namespace

TEST_F(EditorCommandKeysTest, SearchMenuOfProgramWindowsOnly)
{
    const std::string path = dir_.Write("a.gcd", "G0 X1");
    TMainForm& main = StartOn({path});
    EXPECT_EQ(MenuTitles(main), kProgramMenu);
    QMenu* search = nullptr;
    for (QAction* item : main.menuBar()->actions())
        if (item->text() == "&Search") search = item->menu();
    // Fatal, because the pointer is dereferenced in the next loop.
    ASSERT_NE(search, nullptr);
    QStringList captions;
    for (QAction* item : search->actions()) captions << item->text();
    // Compares order as well as wording, and a separator would show up as an empty caption, so any
    // added entry makes this fail.
    EXPECT_EQ(captions, (QStringList{"&Find...", "R&eplace...", "Search A&gain", "G&o to Line..."}));
    for (QAction* item : search->actions()) EXPECT_TRUE(item->isEnabled());
}

TEST_F(EditorCommandKeysTest, ReplaceEverythingWithStoredSettingsThenSave)
{
    // The settings are stored before the program starts. The dialog is then given only the search
    // text, so the replacement, the replace-all choice and the missing prompt must all come from
    // here.
    Put("ProgEdit\\Replace", [](platform::Registry& r) {
        r.WriteString("Replace Text", "G00");
        r.WriteBool("Replace all", true);
        r.WriteBool("Prompt on replace", false);
    });
    Put("ProgEdit\\Replace History", [](platform::Registry& r) {
        r.WriteInteger("Count", 1);
        r.WriteString("0", "G00");
    });
    Put("ProgEdit\\Search", [](platform::Registry& r) {
        r.WriteString("Find Text", "");
        r.WriteBool("Case Sensitive", true);
        r.WriteBool("Whole Word", false);
        r.WriteInteger("Direction", 0);
        r.WriteInteger("Origin", 1);
    });
    // Three matches, two of them on one line, with a G1 line between that must stay as it is. The
    // last line has no line end, and saving must not add one.
    const std::string path = dir_.Write("part.gcd", "%\r\nG0 X1\r\nG1 X2\r\nG0 X3 G0\r\nM30");
    TMainForm& main = StartOn({path});
    TEditForm* program = Program();
    ASSERT_NE(program, nullptr);
    QWidget* editor = program->Editor;
    // Down to the last line: entire scope still starts at the top.
    Press(editor, Qt::Key_End, Qt::ControlModifier);

    const auto answer = testsupport::OnModal<ProgEdit::TReplaceForm>([](ProgEdit::TReplaceForm& d) {
        QTest::keyClicks(d.FindComboBox->lineEdit(), "G0");
        QTest::keyClick(d.FindComboBox->lineEdit(), Qt::Key_Return);
    });
    Press(editor, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(main.LastSearchKind, 2);
    Press(editor, Qt::Key_S, Qt::ControlModifier);
    // The replacement G00 itself contains G0. The search must go on behind the inserted text:
    // looking at it again would turn G00 into G000 and never come to an end.
    EXPECT_EQ(TempDir::Read(path), "%\r\nG00 X1\r\nG1 X2\r\nG00 X3 G00\r\nM30");
    EXPECT_EQ(Log(), "");
}

TEST_F(EditorCommandKeysTest, NotFoundAndLineOutOfRangeAreLogged)
{
    const std::string path = dir_.Write("part.gcd", "%\r\nG0 X1\r\nM30");
    StartOn({path});
    QWidget* editor = Program()->Editor;

    const auto answer = testsupport::OnModal<ProgEdit::TFindForm>([](ProgEdit::TFindForm& d) {
        QTest::keyClicks(d.FindComboBox->lineEdit(), "Z9");
        QTest::keyClick(d.FindComboBox->lineEdit(), Qt::Key_Return);
    });
    Press(editor, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(Log(), "Information\tEditor has finished searching the file. Search string 'Z9' not found.\n");
    // The search text is stored even though nothing was found.
    EXPECT_EQ(ReadText("ProgEdit\\Search", "Find Text"), "Z9");

    // Go to 0: the message, the dialog stays until Escape, nothing stored.
    bool stayed = false;
    // The file has three lines, so 0 lies just below the allowed range of 1 to 3.
    const auto answer2 = testsupport::OnModal<ProgEdit::TGotoForm>([&](ProgEdit::TGotoForm& d) {
        QTest::keyClicks(d.LineComboBox->lineEdit(), "0");
        QTest::keyClick(d.LineComboBox->lineEdit(), Qt::Key_Return);
        // Read right after Return, while the dialog still runs. The Escape that follows is needed,
        // as the refused number leaves the dialog open and Press would not return.
        stayed = d.isVisible();
        QTest::keyClick(d.LineComboBox->lineEdit(), Qt::Key_Escape);
    });
    Press(editor, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(Log(), "Information\tEditor has finished searching the file. Search string 'Z9' not found.\n"
                     "Information\tLine number must be between 1 and 3.\n");
    platform::Registry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(Key("ProgEdit\\Search")));
    EXPECT_FALSE(reg.ValueExists("Go to line"));
}

TEST_F(EditorCommandKeysTest, SearchAgainRepeatsTheLastSearchInTheActiveWindow)
{
    // Origin 0 searches on from the caret, which lets each repeat move to the next match.
    Put("ProgEdit\\Search", [](platform::Registry& r) {
        r.WriteString("Find Text", "X1");
        r.WriteBool("Case Sensitive", true);
        r.WriteBool("Whole Word", false);
        r.WriteInteger("Direction", 0);
        r.WriteInteger("Origin", 0);
    });
    const std::string first = dir_.Write("a.gcd", "X1 X1\r\nX1");
    const std::string second = dir_.Write("b.gcd", "Y X1");
    TMainForm& main = StartOn({first, second});
    TEditForm* a = Program(0);
    TEditForm* b = Program(1);
    ASSERT_TRUE(a && b);
    // Two windows are open, so the first is made active explicitly; the search commands work on
    // the active one.
    main.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(a->parentWidget()));
    Settle();
    auto& ma = a->Editor->Model();

    // Before any search F3 does nothing.
    Press(a->Editor, Qt::Key_F3);
    EXPECT_FALSE(ma.Selected);

    const auto answer = testsupport::OnModal<ProgEdit::TFindForm>([](ProgEdit::TFindForm& d) {
        d.FindComboBox->setEditText("X1");
        QTest::keyClick(d.FindComboBox->lineEdit(), Qt::Key_Return);
    });
    Press(a->Editor, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(ma.SelStartCol, 1u);
    Press(a->Editor, Qt::Key_F3);
    EXPECT_EQ(ma.SelStartCol, 4u);
    Press(a->Editor, Qt::Key_F3);
    EXPECT_EQ(ma.SelStartLine, 1u);

    // The other window finds in its own text, with its own settings.
    main.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(b->parentWidget()));
    Settle();
    Press(b->Editor, Qt::Key_F3);
    EXPECT_TRUE(b->Editor->Model().Selected);
    // No Find dialog was opened for this window; in "Y X1" the match starts at column 3.
    EXPECT_EQ(b->Editor->Model().SelStartCol, 3u);

    // After Replace, F3 replaces again.
    const auto answer2 = testsupport::OnModal<ProgEdit::TReplaceForm>([](ProgEdit::TReplaceForm& d) {
        d.FindComboBox->setEditText("Y");
        d.ReplaceComboBox->setEditText("Z");
        d.AllCheckBox->setChecked(false);
        d.Options.OriginGroup->SetItemIndex(1);
        d.Buttons.OkBtn->click();
    });
    Press(b->Editor, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(b->Editor->Model().LineText(0), "Z X1");
    main.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(a->parentWidget()));
    Settle();
    // The earlier finds left the caret on the second line, so it is put back to the start of the
    // text and the selection dropped. The search fields are set in the model directly, without a
    // dialog: the main window remembers that the last command was Replace, while the texts come
    // from the active window's own model.
    ma.CaretLine = 0;
    ma.CaretCol = 1;
    ma.Selected = false;
    ma.FindText = "X1";
    ma.ReplaceText = "Q";
    ma.ReplaceAll = false;
    Press(a->Editor, Qt::Key_F3);
    // With ReplaceAll off one press changes one match, so the second X1 stays.
    EXPECT_EQ(ma.LineText(0), "Q X1");
}

TEST_F(EditorCommandKeysTest, FormatCommandsByKey)
{
    const std::string path = dir_.Write("part.gcd", "G0 X1\r\n\r\ng1 x2\r\nM30");
    TMainForm& main = StartOn({path});
    // Set after the start, on the definition the main window holds, and before the dialog that
    // checks against it is opened.
    main.LangDefFile()->MinBlockNumber = "20";
    QWidget* editor = Program()->Editor;
    auto& m = Program()->Editor->Model();

    // From 5 is below the language's minimum: 919, the field shows 20, and a
    // second Return numbers from 20 with the proposed step.
    const auto answer = testsupport::OnModal<ProgEdit::TBlockNumbersForm>([](ProgEdit::TBlockNumbersForm& d) {
        d.FromEdit->SetText("5");
        QTest::keyClick(d.FromEdit, Qt::Key_Return);
        QTest::keyClick(d.FromEdit, Qt::Key_Return);
    });
    Press(editor, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Log(), "Input Error\tMinimum block number defined in Language Definition File is 20.\n");
    // The empty line gets no number and uses none up: 20, 21 and 22 go to the three lines with
    // text.
    EXPECT_EQ(m.AllText(), "N20 G0 X1\r\n\r\nN21 g1 x2\r\nN22 M30");
    Press(editor, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(TempDir::Read(path), "N20 G0 X1\r\n\r\nN21 g1 x2\r\nN22 M30");

    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
        const char* text;
    };
    // Each step works on the text left by the one before, so the order matters. Upper case, lower
    // case, removing block numbers, removing spaces and inserting spaces follow one another, and
    // the empty line stays empty throughout.
    const Step steps[] = {
        {Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier, "N20 G0 X1\r\n\r\nN21 G1 X2\r\nN22 M30"},
        {Qt::Key_U, Qt::ControlModifier, "n20 g0 x1\r\n\r\nn21 g1 x2\r\nn22 m30"},
        {Qt::Key_B, Qt::ControlModifier, "g0 x1\r\n\r\ng1 x2\r\nm30"},
        {Qt::Key_W, Qt::ControlModifier, "g0x1\r\n\r\ng1x2\r\nm30"},
        {Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier, "g0 x 1 \r\n\r\ng1 x 2 \r\nm30 "},
    };
    for (const Step& s : steps) {
        // Set by hand before each key, so that the check below proves this very command marked the
        // text as changed.
        m.Saved = true;
        Press(editor, s.key, s.mods);
        EXPECT_EQ(m.AllText(), s.text);
        EXPECT_FALSE(m.Saved) << s.text;
    }
}

TEST_F(EditorCommandKeysTest, PrintByKey)
{
    const std::string path = dir_.Write("part.gcd", "G0 X1\r\nM30");
    TMainForm& main = StartOn({path});
    const std::string pdf = dir_.File("part.pdf");
    // Output into a PDF file needs no printer, and the file's existence shows whether anything was
    // printed.
    main.Printer().setOutputFormat(QPrinter::PdfFormat);
    main.Printer().setOutputFileName(QString::fromStdString(pdf));
    QWidget* editor = Program()->Editor;

    // Cancelled: nothing printed, the caret back.
    bool caretWhileAsked = true;
    // Starts as true so that the check fails if the dialog never appears.
    const auto answer = testsupport::OnModal<ProgEdit::TPrintOptionsForm>([&](ProgEdit::TPrintOptionsForm& d) {
        caretWhileAsked = Program()->Editor->CaretShown();
        d.Buttons.CancelBtn->click();
    });
    Press(editor, Qt::Key_P, Qt::ControlModifier);
    EXPECT_FALSE(caretWhileAsked);
    EXPECT_TRUE(Program()->Editor->CaretShown());
    EXPECT_FALSE(std::filesystem::exists(pdf));

    const auto answer2 = testsupport::OnModal<ProgEdit::TPrintOptionsForm>([](ProgEdit::TPrintOptionsForm& d) { d.Buttons.OkBtn->click(); });
    Press(editor, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(ReadInt("ProgEdit\\PrintOptionsDlg", "Use color"), 0);
}

// With no printer set up a print says so and how to print into a file; the
// print after it, into the PDF file chosen with Setup, is written, and no
// print warns of anything.
TEST_F(EditorCommandKeysTest, APrintAfterAFailedOneGoesToTheFileChosen)
{
    const std::string path = dir_.Write("part.gcd", "G0 X1\r\nM30");
    TMainForm& main = StartOn({path});
    // Neither a printer nor a file chosen, as on a computer without printers.
    main.Printer().setOutputFormat(QPrinter::PdfFormat);
    QWidget* editor = Program()->Editor;
    const std::string pdf = dir_.File("part.pdf");
    // Created after the start, so that only warnings from the printing steps are judged.
    testsupport::QtWarnings warnings;

    const auto answer = testsupport::OnModal<ProgEdit::TPrintOptionsForm>(
        [](ProgEdit::TPrintOptionsForm& d) { d.Buttons.OkBtn->click(); });
    Press(editor, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(Log(), platform::AppTitle() + "\t" + platform::LoadStr(1550) + "\n");

    bool fileOffered = false;
    const auto setup = testsupport::OnModal<QPrintDialog>([&](QPrintDialog& d) {
        // These are object names inside Qt's own print dialog, so both are checked before use. If
        // either is absent the dialog is still accepted, to let the test go on to the assertion
        // that reports it.
        auto* printers = d.findChild<QComboBox*>("printers");
        auto* file = d.findChild<QLineEdit*>("filename");
        fileOffered = printers && file && printers->findText("Print to File (PDF)") >= 0;
        if (fileOffered) {
            printers->setCurrentIndex(printers->findText("Print to File (PDF)"));
            file->setText(QString::fromStdString(pdf));
        }
        d.accept();
    });
    const auto answer2 = testsupport::OnModal<ProgEdit::TPrintOptionsForm>([](ProgEdit::TPrintOptionsForm& d) {
        // The click returns only when the print dialog opened by it has been answered by the
        // handler above; OK then prints with the file chosen there.
        d.SetupButton->click();
        d.Buttons.OkBtn->click();
    });
    Press(editor, Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(fileOffered);
    EXPECT_TRUE(std::filesystem::exists(pdf));
    // Still the single message of the first attempt: the successful print adds none.
    EXPECT_EQ(Log(), platform::AppTitle() + "\t" + platform::LoadStr(1550) + "\n");
    // The offscreen platform cannot fix a window's size to its contents, as
    // the print dialog asks; no fault of the program's.
    QStringList faults = warnings.Texts();
    faults.removeAll("This plugin does not support propagateSizeHints()");
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// Another program's window taking the activation drops the active program
// window's caret; coming back shows it again.
TEST_F(EditorCommandKeysTest, MainWindowActivationShowsAndDropsTheCaret)
{
    const std::string path = dir_.Write("part.gcd", "G0 X1");
    TMainForm& main = StartOn({path});
    ProgEdit::TProgramEdit* editor = Program()->Editor;
    EXPECT_TRUE(editor->CaretShown());
    // Without a parent it is a window of its own, so activating it takes the activation from the
    // main window.
    QWidget other;
    other.resize(100, 100);
    other.show();
    ASSERT_TRUE(testsupport::ActivateAndWait(other));
    Settle();
    EXPECT_FALSE(main.isActiveWindow());
    EXPECT_FALSE(editor->CaretShown());
    ASSERT_TRUE(testsupport::ActivateAndWait(main));
    Settle();
    EXPECT_TRUE(editor->CaretShown());
}

TEST_F(EditorCommandKeysTest, EditorOptionsReachEveryProgramWindow)
{
    const std::string first = dir_.Write("a.gcd", "G0 X1");
    const std::string second = dir_.Write("b.gcd", "G1 X2");
    TMainForm& main = StartOn({first, second});
    const auto answer = testsupport::OnModal<ProgEdit::TEditorOptionsForm>([](ProgEdit::TEditorOptionsForm& d) {
        d.TabSizeEdit->SetText("7");
        d.Buttons.OkBtn->click();
    });
    main.Action(ActionId::EditorOptionsAction)->trigger();
    Settle();
    EXPECT_EQ(main.EditorOptions().TabSize, 7);
    EXPECT_EQ(Program(0)->Editor->Model().TabSize, 7);
    EXPECT_EQ(Program(1)->Editor->Model().TabSize, 7);

    // Cancel keeps the options, and the windows are still given them.
    Program(0)->Editor->Model().TabSize = 2;
    // The 2 set above differs from both the kept 7 and the cancelled 9, so the last check tells
    // apart a window left alone, one given the cancelled value and one given the kept options
    // again.
    const auto answer2 = testsupport::OnModal<ProgEdit::TEditorOptionsForm>([](ProgEdit::TEditorOptionsForm& d) {
        d.TabSizeEdit->SetText("9");
        d.Buttons.CancelBtn->click();
    });
    main.Action(ActionId::EditorOptionsAction)->trigger();
    Settle();
    EXPECT_EQ(main.EditorOptions().TabSize, 7);
    EXPECT_EQ(Program(0)->Editor->Model().TabSize, 7);
}
