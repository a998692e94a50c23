// Native drawings in the workbench: a DXF drawing saved through Save As as a
// native drawing and opened again, native files refused with their line and
// no window left behind, and a save that fails keeping the drawing modified;
// a drawing holding a task of every kind opened, saved with Ctrl+S, Save As
// and Save All, and reopened, its bytes unchanged each time; a drawing saved
// while its program has no name.
#include "drawing/DrawForm.h"
#include "drawing/GLBox.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "shell/RecentFiles.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/DrawingFileBytes.h"
#include "tests/support/FileDialogScript.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Waits.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <filesystem>

using shell::ActionId;
using testsupport::FileDialogScript;
using testsupport::MessageScript;

namespace {

const std::string kFixtures = TORVANE_SOURCE_DIR "/tests/drawfiles/data/";

class QrxDrawingTest : public WorkbenchTest {
protected:
    int WindowCount() { return int(workbench_->Main().MdiArea->subWindowList().size()); }
    void Trigger(ActionId id)
    {
        workbench_->Main().Action(id)->trigger();
        Settle();
    }
    // A copy of a fixture in the test's folder.
    std::string CopyFixture(const std::string& name, const std::string& as = {})
    {
        const std::string copy = dir_.File(as.empty() ? name : as);
        std::filesystem::copy_file(kFixtures + name, copy);
        return copy;
    }
    // The fixture copied and opened: the drawing window it shows, or none.
    TDrawForm* OpenFixture(TMainForm& main, const std::string& name)
    {
        if (!main.OpenFile(CopyFixture(name))) return nullptr;
        Settle();
        return main.ActiveDrawing();
    }
    // The shortcut pressed in the main window, as the user does.
    void Press(TMainForm& main, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        ASSERT_TRUE(testsupport::ActivateAndWait(main));
        QTest::keyClick(&main, key, modifiers);
        Settle();
    }
};

} // namespace

TEST_F(QrxDrawingTest, DxfDrawingSavedAsNativeAndOpenedAgain)
{
    const std::string dxf = CopyFixture("blocks.dxf");
    const std::string qrx = dir_.File("blocks.qrx");
    TMainForm& main = Start();
    MessageScript messages;
    ASSERT_TRUE(main.OpenFile(dxf));
    Settle();
    TDrawForm* drawing = main.ActiveDrawing();
    ASSERT_NE(drawing, nullptr);
    const int entities = drawing->Document.EntityCount();
    drawing->SetModified(true);

    // Save of a DXF drawing is Save As, proposing the native name.
    {
        FileDialogScript dialogs({{qrx}});
        Trigger(ActionId::SaveAction);
        ASSERT_EQ(dialogs.Requests().size(), 1u);
        const platform::FileDialogRequest& request = dialogs.Requests()[0];
        EXPECT_TRUE(request.save);
        EXPECT_EQ(request.title, "Save Drawing");
        EXPECT_EQ(request.filter, "Torvane Drawing (*.QRX)|*.QRX");
        EXPECT_EQ(request.defaultExt, "QRX");
        EXPECT_TRUE(request.overwritePrompt);
        EXPECT_EQ(request.fileName, qrx);
    }
    EXPECT_TRUE(messages.Texts().empty());
    ASSERT_TRUE(std::filesystem::exists(qrx));
    EXPECT_EQ(drawing->Document.FileName, qrx);
    EXPECT_EQ(drawing->windowTitle().toStdString(), "Drawing - " + qrx);
    EXPECT_FALSE(drawing->Document.IsModified());
    // Save now writes the native file without asking.
    {
        FileDialogScript dialogs;
        drawing->SetModified(true);
        Trigger(ActionId::SaveAction);
        EXPECT_TRUE(dialogs.Requests().empty());
    }
    EXPECT_TRUE(std::filesystem::exists(dir_.File("blocks.~qr")));
    EXPECT_FALSE(drawing->Document.IsModified());

    drawing->parentWidget()->close();
    Settle();
    ASSERT_EQ(WindowCount(), 0);
    ASSERT_TRUE(main.OpenFile(qrx));
    Settle();
    TDrawForm* reopened = main.ActiveDrawing();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Document.EntityCount(), entities);
    EXPECT_FALSE(reopened->Document.IsModified());
    EXPECT_EQ(reopened->windowTitle().toStdString(), "Drawing - " + qrx);
    EXPECT_TRUE(messages.Texts().empty());
    Shot(main, "qrx_reopened");
}

TEST_F(QrxDrawingTest, RefusedNativeDrawingLeavesNoWindow)
{
    const std::string bad =
        dir_.Write("bad.qrx", "<?xml version=\"1.0\"?>\r\n<body>\r\n<display views=\"1\">\r\n"
                              "  <view_data id=\"4\" />\r\n</display>\r\n</body>\r\n");
    TMainForm& main = Start();
    MessageScript messages;
    EXPECT_FALSE(main.OpenFile(bad));
    EXPECT_FALSE(main.OpenFile(dir_.File("absent.qrx")));
    Settle();
    EXPECT_EQ(WindowCount(), 0);
    ASSERT_EQ(messages.Texts().size(), 2u);
    EXPECT_EQ(messages.Texts()[0],
              "Language Definition File Parsing Error:\r\nInvalid file format.\r\nFile: " + bad + "\r\nLine: 4.");
    EXPECT_EQ(messages.Texts()[1], "The file you are tyring to open does not exist. Please select another file.");
    for (const auto& request : messages.Requests()) EXPECT_EQ(request.caption, "LDF Parsing Error");
}

TEST_F(QrxDrawingTest, AFailedSaveSaysWhyAndKeepsTheDrawingModified)
{
    TMainForm& main = Start();
    MessageScript messages;
    TDrawForm* drawing = OpenFixture(main, "blocks.dxf");
    ASSERT_NE(drawing, nullptr);
    drawing->SetModified(true);
    const std::string target = dir_.File("missing/blocks.qrx");
    FileDialogScript dialogs({{target}});
    Trigger(ActionId::SaveAsAction);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0].rfind("Cannot save the drawing because drawing file is marked as read-only or used "
                                        "by another program.\r\n\r\n",
                                        0),
              0u);
    EXPECT_NE(messages.Texts()[0].find(target), std::string::npos);
    EXPECT_EQ(messages.Requests()[0].caption, "Torvane Plenwork");
    EXPECT_EQ(messages.Requests()[0].flags & platform::MB_ICONMASK, unsigned(platform::MB_ICONERROR));
    EXPECT_TRUE(drawing->Document.IsModified());
    EXPECT_FALSE(std::filesystem::exists(target));
}

// A DXF drawing whose program was made but not yet saved is saved as a
// native drawing: the program is asked for its name first (beside the
// drawing, under its name), so that the drawing names it at once. A program
// left without a name is asked for again at the next save of the drawing.
TEST_F(QrxDrawingTest, ADrawingSavedBeforeItsProgramNamesItOnceTheProgramIsNamed)
{
    TMainForm& main = Start();
    MessageScript messages;
    TDrawForm* drawing = OpenFixture(main, "blocks.dxf");
    ASSERT_NE(drawing, nullptr);
    Trigger(ActionId::ViewProgramAction);
    TEditForm* program = main.ActiveProgram();
    ASSERT_NE(program, nullptr);
    ASSERT_EQ(program->LinkedDrawing.data(), drawing);
    ASSERT_TRUE(program->Untitled);
    program->Editor->Model().SelectAll();
    program->Editor->Model().PasteText("G0 X1 Y2");
    main.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(drawing->parentWidget()));
    Settle();
    ASSERT_EQ(main.ActiveDrawing(), drawing);

    const std::string qrx = dir_.File("blocks.qrx");
    const std::string gcd = dir_.File("blocks.gcd");
    // The program's name is refused: the drawing is saved naming none.
    {
        FileDialogScript dialogs({{qrx}, {}});
        Trigger(ActionId::SaveAction);
        ASSERT_EQ(dialogs.Requests().size(), 2u);
        EXPECT_EQ(dialogs.Requests()[0].title, "Save Drawing");
        const platform::FileDialogRequest& asked = dialogs.Requests()[1];
        EXPECT_EQ(asked.title, "Save Program");
        EXPECT_TRUE(asked.save);
        EXPECT_TRUE(asked.overwritePrompt);
        EXPECT_EQ(asked.fileName, gcd);
    }
    EXPECT_NE(testsupport::TempDir::Read(qrx).find("<prog_name></prog_name>"), std::string::npos);
    EXPECT_TRUE(program->Untitled);
    EXPECT_FALSE(std::filesystem::exists(gcd));
    EXPECT_FALSE(drawing->Document.IsModified());

    // The next save asks again; named, the program is written and the
    // drawing names it in the same save.
    {
        FileDialogScript dialogs({{gcd}});
        Trigger(ActionId::SaveAction);
        ASSERT_EQ(dialogs.Requests().size(), 1u);
        EXPECT_EQ(dialogs.Requests()[0].title, "Save Program");
    }
    EXPECT_NE(testsupport::TempDir::Read(qrx).find("<prog_name>blocks.gcd</prog_name>"), std::string::npos);
    EXPECT_EQ(testsupport::TempDir::Read(gcd).rfind("G0 X1 Y2", 0), 0u);
    EXPECT_FALSE(program->Untitled);
    EXPECT_EQ(program->FileName(), gcd);
    EXPECT_EQ(drawing->Document.ProgramFileName, gcd);
    EXPECT_FALSE(drawing->Document.IsModified());
    // Named, the program is not asked about again.
    {
        FileDialogScript dialogs;
        Trigger(ActionId::SaveAction);
        EXPECT_TRUE(dialogs.Requests().empty());
    }
    EXPECT_TRUE(messages.Texts().empty());
}

// Saved first, under a name of its own, the program makes its drawing
// modified: the drawing asks to be saved, and then names it.
TEST_F(QrxDrawingTest, AProgramNamedByItsOwnSaveLeavesItsDrawingToBeSaved)
{
    const std::string qrx = CopyFixture("all-kinds.qrx", "Plate.qrx");
    TMainForm& main = Start();
    MessageScript messages;
    ASSERT_TRUE(main.OpenFile(qrx));
    Settle();
    TDrawForm* drawing = main.ActiveDrawing();
    ASSERT_NE(drawing, nullptr);
    drawing->Document.ProgramFileName.clear();
    drawing->SetModified(false);
    Trigger(ActionId::ViewProgramAction);
    TEditForm* program = main.ActiveProgram();
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(program->Untitled);
    const std::string gcd = dir_.File("own.gcd");
    {
        FileDialogScript dialogs({{gcd}});
        Trigger(ActionId::SaveAction);
        ASSERT_EQ(dialogs.Requests().size(), 1u);
    }
    EXPECT_TRUE(std::filesystem::exists(gcd));
    EXPECT_EQ(drawing->Document.ProgramFileName, gcd);
    EXPECT_TRUE(drawing->Document.IsModified());
    main.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(drawing->parentWidget()));
    Settle();
    {
        FileDialogScript dialogs;
        Trigger(ActionId::SaveAction);
        EXPECT_TRUE(dialogs.Requests().empty());
    }
    EXPECT_NE(testsupport::TempDir::Read(qrx).find("<prog_name>own.gcd</prog_name>"), std::string::npos);
    EXPECT_TRUE(messages.Texts().empty());
}

// A new user opens a drawing holding a task of every kind with Ctrl+O,
// saves it with Ctrl+S without changing anything, closes it and opens it
// again from the recent files: the file keeps its bytes (but where it
// says it lies and which file it is: the test file keeps a folder elsewhere
// and no file number), the file it
// replaced is kept as the backup, and nothing asks or complains.
TEST_F(QrxDrawingTest, EveryKindOpenedSavedWithCtrlSAndReopened)
{
    const std::string file = CopyFixture("all-kinds.qrx", "Part.qrx");
    const std::string original = testsupport::TempDir::Read(file);
    TMainForm& main = Start();
    MessageScript messages;
    {
        FileDialogScript dialogs({{file}});
        ASSERT_EQ(main.Action(ActionId::OpenAction)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        Press(main, Qt::Key_O, Qt::ControlModifier);
        ASSERT_EQ(dialogs.Requests().size(), 1u);
    }
    TDrawForm* drawing = main.ActiveDrawing();
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->Document.Tasks.size(), 10u);
    EXPECT_FALSE(drawing->Document.IsModified());
    EXPECT_EQ(main.MruList->GetFile(0), file);

    {
        FileDialogScript dialogs;
        ASSERT_EQ(main.Action(ActionId::SaveAction)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        Press(main, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(dialogs.Requests().empty());
    }
    EXPECT_EQ(testsupport::FileNumberAside(testsupport::TempDir::Read(file)), testsupport::AtPath(original, file));
    EXPECT_EQ(testsupport::TempDir::Read(dir_.File("Part.~qr")), original);
    EXPECT_FALSE(drawing->Document.IsModified());
    Shot(main, "qrx_every_kind");

    drawing->parentWidget()->close();
    Settle();
    ASSERT_EQ(WindowCount(), 0);
    ASSERT_TRUE(main.OpenFile(main.MruList->GetFile(0)));
    Settle();
    drawing = main.ActiveDrawing();
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->Document.Tasks.size(), 10u);
    Press(main, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(testsupport::FileNumberAside(testsupport::TempDir::Read(file)), testsupport::AtPath(original, file));
    EXPECT_TRUE(messages.Texts().empty());
}

// Save As writes the drawing under the new name with the same bytes but for
// who it is and where it lies: a drawing of its own, which goes on with the
// texts of the drawing it was (the program it names holds none); Save All
// then writes every open drawing again, each keeping its bytes and its
// backup.
TEST_F(QrxDrawingTest, EveryKindThroughSaveAsAndSaveAll)
{
    const std::string first = CopyFixture("all-kinds.qrx", "First.qrx");
    const std::string second = CopyFixture("all-kinds.qrx", "Second.qrx");
    const std::string original = testsupport::TempDir::Read(first);
    const std::string renamed = dir_.File("Renamed.qrx");
    TMainForm& main = Start();
    MessageScript messages;
    ASSERT_TRUE(main.OpenFile(first));
    Settle();
    {
        FileDialogScript dialogs({{renamed}});
        Trigger(ActionId::SaveAsAction);
        ASSERT_EQ(dialogs.Requests().size(), 1u);
    }
    const std::string kept = "<drawing_id>3F09A6C2D41E7B58</drawing_id>";
    ASSERT_NE(original.find(kept), std::string::npos);
    const std::string variant = main.ActiveDrawing()->Document.Identity();
    EXPECT_NE(variant, "3F09A6C2D41E7B58");
    std::string renamedBytes = testsupport::AtPath(original, renamed);
    renamedBytes.replace(renamedBytes.find(kept), kept.size(),
                         "<drawing_id>" + variant + "</drawing_id>");
    const std::string path = "<drawing_path>" + renamed + "</drawing_path>\r\n";
    renamedBytes.insert(renamedBytes.find(path) + path.size(),
                        "<continues drawing_id=\"3F09A6C2D41E7B58\" file=\"First.qrx\" prints=\"\"/>\r\n");
    EXPECT_EQ(testsupport::FileNumberAside(testsupport::TempDir::Read(renamed)), renamedBytes);
    EXPECT_EQ(main.ActiveDrawing()->Document.FileName, renamed);
    ASSERT_TRUE(main.OpenFile(second));
    Settle();
    ASSERT_EQ(WindowCount(), 2);
    // Second.qrx, another copy of the test file, is the drawing the file
    // keeps: no open drawing has its identity now.
    EXPECT_EQ(main.ActiveDrawing()->Document.Identity(), "3F09A6C2D41E7B58");
    {
        FileDialogScript dialogs;
        Trigger(ActionId::SaveAllAction);
        EXPECT_TRUE(dialogs.Requests().empty());
    }
    EXPECT_EQ(testsupport::FileNumberAside(testsupport::TempDir::Read(renamed)), renamedBytes);
    EXPECT_EQ(testsupport::FileNumberAside(testsupport::TempDir::Read(dir_.File("Renamed.~qr"))), renamedBytes);
    EXPECT_EQ(testsupport::FileNumberAside(testsupport::TempDir::Read(second)), testsupport::AtPath(original, second));
    EXPECT_EQ(testsupport::TempDir::Read(dir_.File("Second.~qr")), original);
    EXPECT_EQ(testsupport::TempDir::Read(first), original);
    EXPECT_TRUE(messages.Texts().empty());
}

// A file refused for any task kind says why and where, opens no window and
// leaves the recent files as they were.
TEST_F(QrxDrawingTest, RefusedTaskElementsLeaveNoWindowAndTheRecentFilesAlone)
{
    struct Case {
        std::string tasks;  // the refusal stands on line 5
        std::string message;
    };
    const Case cases[] = {
        {"<procedure name=\"p\">\n<state>done</state>\n", "Invalid file format."},
        {"<procedure name=\"p\">\n<params_num>1</params_num><param>x</param>\n",
         "'x' is not a valid floating point value"},
        {"<pocket name=\"k\">\n<params cutwidth=\"50\"/>\n", "Invalid file format."},
        {"<pocket name=\"k\">\n<contour name=\"\">\n", "Invalid file format."},
        {"<codeblock name=\"b\">\n<param>1</param>\n", "Invalid file format."},
        {"<codeblock name=\"b\"/>\n<mesh_task name=\"m\" mesh_id=\"0\">\n", "Invalid file format."},
    };
    const std::string good = CopyFixture("all-kinds.qrx", "Good.qrx");
    TMainForm& main = Start();
    ASSERT_TRUE(main.OpenFile(good));
    Settle();
    main.ActiveDrawing()->parentWidget()->close();
    Settle();
    MessageScript messages;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tasks);
        messages.Clear();
        const std::string bad = dir_.Write("bad.qrx", "<?xml version=\"1.0\"?>\r\n<body>\r\n<tasks>\r\n" + c.tasks +
                                                          "</tasks>\r\n</body>\r\n");
        EXPECT_FALSE(main.OpenFile(bad));
        Settle();
        EXPECT_EQ(WindowCount(), 0);
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_EQ(messages.Texts()[0], "Language Definition File Parsing Error:\r\n" + c.message + "\r\nFile: " + bad +
                                           "\r\nLine: 5.");
        EXPECT_EQ(main.MruList->GetFile(0), good);
        EXPECT_EQ(main.MruList->GetFile(1), "");
    }
}
