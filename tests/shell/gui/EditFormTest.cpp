// The program window in the workbench: new programs, opening, editing,
// saving, the question before a modified program closes, the status bar and
// the blocks the workbench writes into a program.
#include "drawing/DrawForm.h"
#include "langdef/LangDefFile.h"
#include "machdata/ParamsDataModule.h"
#include "platform/MessageService.h"
#include "progedit/EditorOptions.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/FileDialogScript.h"
#include "tests/support/MessageScript.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <optional>

using shell::ActionId;
using testsupport::FileDialogScript;
using testsupport::MessageScript;
using testsupport::TempDir;
using Lines = std::vector<std::string>;

namespace {

const std::string kFrame = "(Program created by Torvane Plenwork)\r\n(Language Definition File: )\r\n%\r\nM02\r\n";

class EditFormTest : public WorkbenchTest {
protected:
    TEditForm* Program(int index = 0)
    {
        QMdiSubWindow* sub = workbench_->Main().MdiArea->subWindowList().value(index);
        return sub ? qobject_cast<TEditForm*>(sub->widget()) : nullptr;
    }
    int WindowCount() { return static_cast<int>(workbench_->Main().MdiArea->subWindowList().size()); }
    QString Panel(int i) { return workbench_->Main().StatusPanels[static_cast<std::size_t>(i)]->text(); }
    void Trigger(ActionId id)
    {
        workbench_->Main().Action(id)->trigger();
        Settle();
    }
    // Closes the program's window as its close box does.
    void CloseWindow(TEditForm* program)
    {
        qobject_cast<QMdiSubWindow*>(program->parentWidget())->close();
        Settle();
    }
    static Lines LinesOf(TEditForm* program)
    {
        Lines lines;
        const auto& m = program->Editor->Model();
        for (unsigned i = 0; i < m.LineCount(); ++i) lines.push_back(m.LineText(i));
        return lines;
    }
};

} // namespace

TEST_F(EditFormTest, NewProgramsAreNumberedAndHoldTheFrame)
{
    TMainForm& main = Start();
    Trigger(ActionId::NewProgramAction);
    TEditForm* first = main.ActiveProgram();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), "Program - Program1.gcd");
    EXPECT_EQ(first->property("Tag").toInt(), 2);
    EXPECT_TRUE(first->Untitled);
    EXPECT_EQ(first->Editor->Model().AllText(), kFrame);
    EXPECT_EQ(main.NextProgramNumber, 2);

    Trigger(ActionId::NewProgramAction);
    TEditForm* second = main.ActiveProgram();
    EXPECT_EQ(second->windowTitle(), "Program - Program2.gcd");

    // The first save of an untitled program asks for its name in the remembered folder.
    std::filesystem::create_directories(dir_.Path() / "Out");
    const std::string target = dir_.File("Out/mill.gcd");
    FileDialogScript dialogs({{target}});
    MessageScript messages;
    Trigger(ActionId::SaveAction);
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    const platform::FileDialogRequest& request = dialogs.Requests()[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.title, "Save Program");
    EXPECT_EQ(request.filter, "G-Code Program (*.GCD)|*.GCD|All Files (*.*)|*.*");
    EXPECT_EQ(request.fileName, "Program2.gcd");
    EXPECT_EQ(request.initialDir, "");   // nothing remembered yet
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_EQ(TempDir::Read(target), kFrame);
    EXPECT_FALSE(second->Untitled);
    EXPECT_EQ(second->windowTitle().toStdString(), "Program - " + target);
    EXPECT_EQ(ReadText("Folders", "Save Program"), dir_.File("Out"));
    EXPECT_TRUE(messages.Texts().empty());

    // Saved: the next save asks nothing, and closing asks nothing either.
    Trigger(ActionId::SaveAction);
    EXPECT_EQ(dialogs.Requests().size(), 1u);
    CloseWindow(second);
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(WindowCount(), 1);
    Shot(main, "new-program");
}

TEST_F(EditFormTest, OpenEditSaveAndTheQuestionBeforeClosing)
{
    const std::string path = dir_.Write("part.gcd", "%\r\nG0 X1\r\nM02");
    TMainForm& main = Start({QString::fromStdString(path)});
    TEditForm* program = Program();
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->windowTitle().toStdString(), "Program - " + path);
    EXPECT_FALSE(program->Untitled);
    EXPECT_EQ(Panel(0), "1:1");
    EXPECT_EQ(Panel(2), "");
    EXPECT_EQ(Panel(3), "Insert");

    QTest::keyClicks(program->Editor, "N5 ");
    EXPECT_EQ(Panel(0), "1:4");
    EXPECT_EQ(Panel(2), "Modified");
    QTest::keyClick(program->Editor, Qt::Key_Insert);
    EXPECT_EQ(Panel(3), "Overwrite");

    // Save writes the file in place, keeping a backup, and asks for no name.
    FileDialogScript dialogs;
    Trigger(ActionId::SaveAction);
    EXPECT_TRUE(dialogs.Requests().empty());
    EXPECT_EQ(TempDir::Read(path), "N5 %\r\nG0 X1\r\nM02");
    EXPECT_EQ(TempDir::Read(dir_.File("part.~gc")), "%\r\nG0 X1\r\nM02");
    EXPECT_EQ(Panel(2), "");

    // Modified again (the X overwrites the %): Cancel keeps the window and the text.
    QTest::keyClicks(program->Editor, "X");
    MessageScript messages({platform::IDCANCEL});
    CloseWindow(program);
    ASSERT_EQ(messages.Requests().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], "File " + path + " has been modified. Save the file before closing?");
    EXPECT_EQ(messages.Requests()[0].caption, "Torvane Plenwork");
    EXPECT_EQ(messages.Requests()[0].flags, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
    ASSERT_EQ(WindowCount(), 1);
    EXPECT_FALSE(program->Editor->Model().Saved);

    // Yes saves and closes.
    messages.Answer(platform::IDYES);
    CloseWindow(program);
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_EQ(TempDir::Read(path), "N5 X\r\nG0 X1\r\nM02");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Panel(i), "") << i;

    // No closes without saving.
    ASSERT_TRUE(main.OpenFile(path));
    Settle();
    QTest::keyClicks(Program()->Editor, "Y");
    messages.Answer(platform::IDNO);
    CloseWindow(Program());
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_EQ(TempDir::Read(path), "N5 X\r\nG0 X1\r\nM02");
}

// Closing after Yes keeps the window when the program was not saved after
// all: the save dialog was cancelled, or the save failed.
TEST_F(EditFormTest, YesKeepsTheWindowWhenTheProgramWasNotSaved)
{
    TMainForm& main = Start();
    Trigger(ActionId::NewProgramAction);
    TEditForm* program = main.ActiveProgram();
    ASSERT_NE(program, nullptr);

    MessageScript messages({platform::IDYES});
    FileDialogScript dialogs;   // the save dialog is cancelled
    CloseWindow(program);
    ASSERT_EQ(WindowCount(), 1);
    EXPECT_TRUE(program->Untitled);
    EXPECT_FALSE(program->Editor->Model().Saved);

    // A folder that does not exist: the save fails and says so.
    messages.Answer(platform::IDYES);
    dialogs.Answer({dir_.File("missing/folder/prog.gcd")});
    CloseWindow(program);
    ASSERT_EQ(WindowCount(), 1);
    ASSERT_EQ(messages.Texts().size(), 3u);
    EXPECT_EQ(messages.Texts()[2], "Cannot save the file because it is marked as read-only or used by another program.");
    EXPECT_EQ(program->FileName(), "Program1.gcd");
    EXPECT_EQ(program->windowTitle(), "Program - Program1.gcd");
    EXPECT_TRUE(program->Untitled);
    EXPECT_FALSE(program->Editor->Model().Saved);

    // The unanswered question at the end of the run keeps the main window open too.
    EXPECT_FALSE(main.close());
    EXPECT_EQ(WindowCount(), 1);
}

TEST_F(EditFormTest, SaveAsNamesTheProgramOnlyAfterItWasSaved)
{
    const std::string path = dir_.Write("base.gcd", "G0 X1");
    Start({QString::fromStdString(path)});
    TEditForm* program = Program();
    ASSERT_NE(program, nullptr);

    MessageScript messages;
    FileDialogScript dialogs({{dir_.File("nowhere/copy.gcd")}, {dir_.File("copy.gcd")}});
    Trigger(ActionId::SaveAsAction);
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    EXPECT_EQ(dialogs.Requests()[0].fileName, path);
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(program->FileName(), path);
    EXPECT_EQ(program->windowTitle().toStdString(), "Program - " + path);

    Trigger(ActionId::SaveAsAction);
    EXPECT_EQ(program->FileName(), dir_.File("copy.gcd"));
    EXPECT_EQ(program->windowTitle().toStdString(), "Program - " + dir_.File("copy.gcd"));
    EXPECT_EQ(TempDir::Read(dir_.File("copy.gcd")), "G0 X1");
    EXPECT_EQ(ReadText("Folders", "Save Program"), dir_.Path().string());
}

TEST_F(EditFormTest, OpenCommandsOpenEachChosenFileAndRememberTheFolder)
{
    std::filesystem::create_directories(dir_.Path() / "A");
    std::filesystem::create_directories(dir_.Path() / "B");
    const std::string first = dir_.Write("A/one.gcd", "G0 X1");
    const std::string missing = dir_.File("A/absent.gcd");
    const std::string last = dir_.Write("B/two.MAC", "O9001");
    // A folder value of another type: the dialog starts in the sample drawings.
    Put("Folders", [](platform::Registry& r) { r.WriteInteger("Open File", 5); });
    TMainForm& main = Start();

    MessageScript messages;
    FileDialogScript dialogs({{first, missing, last}});
    Trigger(ActionId::OpenAction);
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    const platform::FileDialogRequest& request = dialogs.Requests()[0];
    EXPECT_FALSE(request.save);
    EXPECT_TRUE(request.multiSelect);
    EXPECT_EQ(request.title, "Open Drawing");
    EXPECT_EQ(request.defaultExt, "QRX");
    EXPECT_EQ(request.initialDir, dir_.File("Install/Samples/Drawings"));
    EXPECT_EQ(request.filter.rfind("Torvane Drawings (*.QRX)|*.QRX|DXF Files (*.DXF)|*.DXF|G-Code Programs", 0), 0u);

    ASSERT_EQ(WindowCount(), 2);
    EXPECT_EQ(Program(0)->FileName(), first);
    EXPECT_EQ(Program(1)->FileName(), last);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Requested file is not found at specified location."});
    EXPECT_EQ(ReadText("Folders", "Open File"), dir_.File("B"));

    // Open Program remembers its own folder. A file open already is shown
    // in its window: one window for one program file.
    dialogs.Answer({first});
    Trigger(ActionId::OpenProgramAction);
    EXPECT_EQ(dialogs.Requests()[1].title, "Open Program");
    EXPECT_EQ(dialogs.Requests()[1].initialDir, "");
    EXPECT_EQ(ReadText("Folders", "Open Program"), dir_.File("A"));
    EXPECT_EQ(WindowCount(), 2);
    EXPECT_EQ(main.ActiveProgram(), Program(0));
    dialogs.Answer({dir_.File("B/../A/one.gcd")});
    Trigger(ActionId::OpenProgramAction);
    EXPECT_EQ(WindowCount(), 2);
    dialogs.Answer({dir_.Write("A/three.gcd", "G0 X3")});
    Trigger(ActionId::OpenProgramAction);
    EXPECT_EQ(WindowCount(), 3);

    // A cancelled dialog opens nothing and remembers nothing.
    Trigger(ActionId::OpenDrawingAction);
    EXPECT_EQ(WindowCount(), 3);
    EXPECT_EQ(ReadText("Folders", "Open Drawing"), "");
    (void)main;
}

// A program's file written by someone else since the window read it (in
// place, as another program writes it, the same size): Save asks first, and
// the answer decides whose text the file holds; unanswered, nothing is saved
// or read. The same bytes written again, or the file removed, ask nothing:
// nothing of them is lost. A file that was empty when it was read is known
// as empty; one emptied since and read again leaves the window empty.
TEST_F(EditFormTest, ASaveOverAFileWrittenSinceAsksFirst)
{
    TMainForm& main = Start();
    struct Case {
        const char* what;
        std::string before;   // the file as the window reads it
        std::optional<std::string> meanwhile;   // none: the file is removed
        std::vector<int> answers;
        bool asked;
        std::string file;   // afterwards
        Lines window;
        bool saved;
    };
    const Lines mine{"N5 G0 X1"}, theirs{"G1 Y2"}, typedIntoEmpty{"N5 "};
    const Case cases[] = {
        {"Yes", "G0 X1", "G1 Y2", {platform::IDYES}, true, "N5 G0 X1", mine, true},
        {"No", "G0 X1", "G1 Y2", {platform::IDNO}, true, "G1 Y2", theirs, true},
        {"Cancel", "G0 X1", "G1 Y2", {platform::IDCANCEL}, true, "G1 Y2", mine, false},
        {"unanswered", "G0 X1", "G1 Y2", {}, true, "G1 Y2", mine, false},
        {"the same bytes", "G0 X1", "G0 X1", {}, false, "N5 G0 X1", mine, true},
        {"removed", "G0 X1", std::nullopt, {}, false, "N5 G0 X1", mine, true},
        {"read empty, Yes", "", "G1 Y2", {platform::IDYES}, true, "N5 ", typedIntoEmpty, true},
        {"read empty, No", "", "G1 Y2", {platform::IDNO}, true, "G1 Y2", theirs, true},
        {"read empty, Cancel", "", "G1 Y2", {platform::IDCANCEL}, true, "G1 Y2", typedIntoEmpty, false},
        {"read empty, empty still", "", "", {}, false, "N5 ", typedIntoEmpty, true},
        {"emptied, Yes", "G0 X1", "", {platform::IDYES}, true, "N5 G0 X1", mine, true},
        {"emptied, No", "G0 X1", "", {platform::IDNO}, true, "", Lines{""}, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir_.Write("part" + std::to_string(++n) + ".gcd", c.before);
        ASSERT_TRUE(main.OpenFile(path));
        Settle();
        TEditForm* program = main.ActiveProgram();
        ASSERT_NE(program, nullptr);
        QTest::keyClicks(program->Editor, "N5 ");
        if (c.meanwhile)
            std::ofstream(path, std::ios::binary) << *c.meanwhile;
        else
            std::filesystem::remove(path);

        MessageScript messages(c.answers);
        Trigger(ActionId::SaveAction);
        ASSERT_EQ(messages.Texts().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(messages.Texts()[0],
                      "The file " + path +
                          " has changed since this window read or last saved it: another window or program has "
                          "written it.\n\nSave this window's program over it?\nYes: the file holds this window's "
                          "program in place of what was written into it.\nNo: the window reads the file again, and "
                          "the changes made in this window are given up.\nCancel: nothing is saved or read, and the "
                          "window keeps its program.");
            EXPECT_EQ(messages.Requests()[0].flags,
                      platform::MB_YESNOCANCEL | platform::MB_ICONWARNING | platform::MB_DEFBUTTON3);
        }
        EXPECT_EQ(TempDir::Read(path), c.file);
        EXPECT_EQ(LinesOf(program), c.window);
        EXPECT_EQ(program->Editor->Model().Saved, c.saved);
        EXPECT_EQ(Panel(2), c.saved ? "" : "Modified");
        if (c.saved) {
            // The window knows the file as it is now: the next save asks nothing.
            QTest::keyClick(program->Editor, Qt::Key_Home);
            QTest::keyClicks(program->Editor, "X");
            Trigger(ActionId::SaveAction);
            EXPECT_EQ(messages.Texts().size(), c.asked ? 1u : 0u);
            EXPECT_EQ(TempDir::Read(path), "X" + c.file);
        } else {
            messages.Answer(platform::IDNO);   // closed without saving
        }
        CloseWindow(program);
        ASSERT_EQ(WindowCount(), 0);
    }
}

// An empty program file opened, written into and saved: the text goes into
// that file.
TEST_F(EditFormTest, AnEmptyFileOpenedIsSavedIntoItself)
{
    const std::string path = dir_.Write("empty.gcd", "");
    Start({QString::fromStdString(path)});
    TEditForm* program = Program();
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->FileName(), path);
    QTest::keyClicks(program->Editor, "G0 X1");
    MessageScript messages;
    FileDialogScript dialogs;
    Trigger(ActionId::SaveAction);
    EXPECT_TRUE(dialogs.Requests().empty());
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(TempDir::Read(path), "G0 X1");
}

TEST_F(EditFormTest, CLDataIsNotColoured)
{
    const std::string cl = dir_.Write("path.Cl", "GOTO/1,2,3");
    const std::string gcd = dir_.Write("path.GCD", "G0 X1");
    Start({QString::fromStdString(cl), QString::fromStdString(gcd)});
    ASSERT_EQ(WindowCount(), 2);
    EXPECT_FALSE(Program(0)->Editor->Model().SyntaxColoring);
    EXPECT_TRUE(Program(1)->Editor->Model().SyntaxColoring);
    Program(0)->ApplyEditorOptions();
    EXPECT_FALSE(Program(0)->Editor->Model().SyntaxColoring);
}

TEST_F(EditFormTest, EditorOptionsAreStoredAtTheEndAndReachEveryProgram)
{
    {
        TMainForm& main = Start();
        EXPECT_EQ(main.EditorOptions().BlockNumberFrom, 10);
        main.EditorOptions().Colors[3].Color = 0x0000FF;
        main.EditorOptions().RightMarginColumn = 72;
        Finish();
    }
    EXPECT_EQ(ReadInt("ProgEdit\\Editor Options", "BlockNumberFrom"), 10);
    EXPECT_EQ(ReadInt("ProgEdit\\Editor Options", "AutoBlockNumbers"), 1);
    EXPECT_EQ(ReadInt("ProgEdit\\Editor Options", "RightMarginColumn"), 72);
    EXPECT_EQ(ReadText("ProgEdit\\Editor Options", "FontName"), "Courier New");
    EXPECT_EQ(ReadInt("ProgEdit\\Editor Options\\Syntax Coloring\\Comment", "Color"), 0x0000FF);
    EXPECT_EQ(ReadInt("ProgEdit\\Editor Options\\Syntax Coloring\\G-Code", "Underline"), 1);

    const std::string path = dir_.Write("opt.gcd", "G0 X1 (a remark)");
    TMainForm& main = Start({QString::fromStdString(path)});
    EXPECT_EQ(main.EditorOptions().Colors[3].Color, 0x0000FFu);
    const ProgEdit::TProgramEditModel& m = Program()->Editor->Model();
    EXPECT_EQ(m.Colors[3].Color, 0x0000FFu);
    EXPECT_EQ(m.RightMargin, 72);
    EXPECT_EQ(m.BlockNumberFrom, 10);
    EXPECT_EQ(m.TabSize, 3);
    EXPECT_TRUE(m.AutoBlockNumbers);
}

TEST_F(EditFormTest, PreparingForTranslationWritesTheDrawingsBlocks)
{
    TMainForm& main = Start();
    TLangDefFile& lang = *main.LangDefFile();
    lang.PostProcessor.Elements[bfAbsoluteMode].Code = "G90";
    lang.PostProcessor.Elements[bfMetricSystem].Code = "G21";
    lang.PostProcessor.Elements[bfInchSystem].Code = "G20";
    // Tool 7 is in the parameters database, tool 9 is not.
    ParamsDataModule->SetToolEditor([] { return true; });
    ASSERT_TRUE(ParamsDataModule->InsertTool(7, 0, 6.35f, 7, 1, 2));

    const std::string path = dir_.Write("drw.gcd", "%\r\nG0 X0\r\nM02");
    ASSERT_TRUE(main.OpenFile(path));
    Settle();
    TEditForm* program = Program();
    program->PrepareForTranslation({"", 0, {9, 7, -1}});
    EXPECT_EQ(LinesOf(program), (Lines{"%", "(^Tools Info Start^)", "(^  T-Code  Diam.   Length  ^)",
                                       "(^  7       6.35    0       ^)", "(^  9       0       0       ^)",
                                       "(^Tools Info End^)", "(^Initial Settings^)", "G90", "G21",
                                       "(^End of Initial Settings^)", "", "G0 X0", "M02"}));

    // Again with other tasks, the drawing switched to inches: both blocks
    // follow it, in place, and nothing else changes.
    program->PrepareForTranslation({"", 1, {-1}});
    EXPECT_EQ(LinesOf(program), (Lines{"%", "(^Tools Info Start^)", "(^  T-Code  Diam.   Length  ^)",
                                       "(^Tools Info End^)", "(^Initial Settings^)", "G90", "G20",
                                       "(^End of Initial Settings^)", "", "G0 X0", "M02"}));

    // A new program for a drawing holds both blocks in its frame; an inch
    // drawing's lists the tool in inches (6.35 mm).
    auto* fresh = new TEditForm(true, main.NextProgramNumber++, nullptr);
    main.AddChildWindow(fresh);
    const shell::TDrawingFacts drawing{"/parts/plate.qrx", 1, {7}};
    fresh->InsertProgramTemplate(&drawing);
    EXPECT_EQ(LinesOf(fresh), (Lines{"(Program created by Torvane Plenwork)", "(Drawing File: plate.qrx)",
                                     "(Language Definition File: )", "%", "(^Tools Info Start^)",
                                     "(^  T-Code  Diam.   Length  ^)", "(^  7       0.25    0       ^)",
                                     "(^Tools Info End^)", "(^Initial Settings^)", "G90", "G20",
                                     "(^End of Initial Settings^)", "M02", ""}));
}

// A program whose lines carry block numbers, as Add Block Numbers leaves it
// (and as an older version left it, with a numbered program start): the
// blocks are found on their numbered lines and replaced where they stand.
TEST_F(EditFormTest, PreparingANumberedProgramReplacesItsBlocksInPlace)
{
    TMainForm& main = Start();
    TLangDefFile& lang = *main.LangDefFile();
    lang.PostProcessor.Elements[bfAbsoluteMode].Code = "G90";
    lang.PostProcessor.Elements[bfMetricSystem].Code = "G21";
    for (const char* start : {"%", "N30 %"}) {
        SCOPED_TRACE(start);
        const Lines numbered{"N10 (Program created by Torvane Plenwork)", "N20 (Language Definition File: )", start,
                             "N40 (^Tools Info Start^)", "N50 (^  T-Code  Diam.   Length  ^)",
                             "N60 (^  4       0       0       ^)", "N70 (^Tools Info End^)",
                             "N80 (^Initial Settings^)", "N90 G90", "N100 G21", "N110 (^End of Initial Settings^)",
                             "N120 (^Task Start: A^)", "N130 G0 X1", "N140 (^Task End: A^)", "N150 M02"};
        std::string text;
        for (const std::string& line : numbered) text += (text.empty() ? "" : "\r\n") + line;
        const std::string path = dir_.Write("numbered.gcd", text);
        ASSERT_TRUE(main.OpenFile(path));
        Settle();
        TEditForm* program = Program();
        program->PrepareForTranslation({"", 0, {7}});
        Lines expected(numbered.begin(), numbered.begin() + 3);
        expected.insert(expected.end(), {"(^Tools Info Start^)", "(^  T-Code  Diam.   Length  ^)",
                                         "(^  7       0       0       ^)", "(^Tools Info End^)"});
        expected.insert(expected.end(), numbered.begin() + 7, numbered.end());
        EXPECT_EQ(LinesOf(program), expected);
        program->Editor->Model().Saved = true;
        CloseWindow(program);
    }
}

TEST_F(EditFormTest, ReadOnlyProgramTakesNoText)
{
    const std::string path = dir_.Write("ro.gcd", "G0 X1");
    Start({QString::fromStdString(path)});
    TEditForm* program = Program();
    program->ReadOnlyMenuItem->trigger();
    EXPECT_TRUE(program->Editor->Model().ReadOnly);
    QTest::keyClicks(program->Editor, "abc");
    program->InsertProgramTemplate(nullptr);
    program->PrepareForTranslation({"", 0, {1}});
    EXPECT_EQ(LinesOf(program), Lines{"G0 X1"});
    EXPECT_TRUE(program->Editor->Model().Saved);
    // The popup menu offers the main window's editing commands and Read Only.
    const auto items = program->EditorPopupMenu->actions();
    EXPECT_EQ(items.front(), workbench_->Main().Action(ActionId::UndoTextAction));
    EXPECT_EQ(items.back(), program->ReadOnlyMenuItem);
}

