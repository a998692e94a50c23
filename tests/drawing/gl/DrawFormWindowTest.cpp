// The drawing window's life: caption, status panels, activation, opening
// files through the readers, the close question and the pop-up menu.
#include "DrawFormFixture.h"

#include "drawing/MouseModes.h"
#include "platform/StringTable.h"
#include "tests/support/MessageScript.h"
#include "tests/support/TempDir.h"

#include <QMenu>

#include <filesystem>

using namespace drawformtest;

namespace {

// Readers that report what they are told to and fill the drawing a little.
class ScriptedReaders : public TDrawingReaders {
public:
    // The call is logged before the scripted result goes back, so a failing read is recorded too.
    // The limits are filled in either way, which lets a test follow them into the view's range.
    int ReadDxf(TDrawDocument& drawing, const std::string& fileName) override
    {
        files.push_back("dxf:" + fileName);
        drawing.Limits = {-50, 50, -20, 20, 0, 0};
        return dxfResult;
    }
    // The program name is stored exactly as the test gave it, so any path work seen after opening
    // was done by the form and not by the reader. Two views set this route apart from a DXF file,
    // which ends up with one.
    TQrxReadOutcome ReadQrx(TDrawDocument& drawing, const std::string& fileName) override
    {
        files.push_back("qrx:" + fileName);
        drawing.ProgramFileName = programFile;
        drawing.DisplaySettings.ViewCount = 2;
        return qrx;
    }
    // Calls in the order they came. The prefix tells which reader was chosen, and the size tells
    // whether one was called at all.
    std::vector<std::string> files;
    // Zero stands for a good read; a test sets 1 to make the read fail.
    int dxfResult = 0;
    TQrxReadOutcome qrx;
    std::string programFile;
};

using DrawFormWindow = DrawFormTest;

} // namespace

TEST_F(DrawFormWindow, CaptionAndStatusPanels)
{
    EXPECT_EQ(form->windowTitle(), "Drawing - Drawing1.qrx");
    EXPECT_EQ(form->property("Tag").toInt(), 1);
    EXPECT_TRUE(Doc().Untitled);
    // A new drawing is unsaved.
    EXPECT_EQ(shell.panels[2], "Modified");
    // The mark has to be cleared here, or the empty delete below could not be told apart from a
    // real one.
    form->SetModified(false);
    EXPECT_EQ(shell.panels[2], "");
    form->DeleteSelectedEntities(nullptr, true);  // nothing selected: no change
    EXPECT_EQ(shell.panels[2], "");
    AddLine(-10, 0, 10, 0);
    form->SelectAllEntities();
    form->DeleteSelectedEntities(nullptr, true);
    EXPECT_EQ(shell.panels[2], "Modified");

    // Panel 0: the pointer's drawing coordinates.
    emit form->GLBox->MousePosChange(1, 2, 3);
    EXPECT_EQ(shell.panels[0], "1.000;2.000;3.000");
    emit form->GLBox->MousePosChange(-1234.5678, 0.0004, -0.0006);
    // Values are rounded to three decimals, not cut off: -1234.5678 becomes -1234.568, 0.0004
    // becomes 0.000 and -0.0006 becomes -0.001.
    EXPECT_EQ(shell.panels[0], "-1234.568;0.000;-0.001");

    // Activation: the task list shows this drawing's tasks, the inspector
    // is cleared, the panels are written afresh.
    shell.panels.clear();
    // The recorded panel texts were emptied just before, so "Modified" and "Ready" below can only
    // have been written by this call.
    form->FormActivate();
    ASSERT_FALSE(shell.taskLists.empty());
    EXPECT_EQ(shell.taskLists.back().first, &Doc().Tasks);
    EXPECT_EQ(shell.taskLists.back().second, -1);
    EXPECT_EQ(shell.inspected.back(), nullptr);
    EXPECT_EQ(shell.panels[0], "");
    EXPECT_EQ(shell.panels[2], "Modified");
    EXPECT_EQ(shell.panels[3], "Ready");
}

TEST_F(DrawFormWindow, CloseQuestionYesNoCancel)
{
    // Cancel keeps the window and its changes.
    {
        // Each script lives in its own block, so its single answer and its recorded texts belong
        // to one attempt at closing.
        testsupport::MessageScript script({platform::IDCANCEL});
        EXPECT_FALSE(form->close());
        ASSERT_EQ(script.Texts().size(), 1u);
        EXPECT_EQ(script.Texts()[0], "File Drawing1.qrx has been modified. Save the file before closing?");
        // The flags word also carries the icon, so the mask cuts out the button set before the
        // comparison.
        EXPECT_EQ(script.Requests()[0].flags & platform::MB_BUTTONMASK, unsigned(platform::MB_YESNOCANCEL));
        EXPECT_EQ(script.Requests()[0].caption, platform::AppTitle());
    }
    // The steps that follow go through this pointer, so the test stops here if a refused close
    // freed the window after all.
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(Doc().IsModified());

    // Yes with a save that does not happen keeps the window open.
    {
        testsupport::MessageScript script({platform::IDYES});
        shell.saveSucceeds = false;
        EXPECT_FALSE(form->close());
        // The shell counts attempts, not successes: this refused save is number 1, and the one
        // that works below makes it 2.
        EXPECT_EQ(shell.saves, 1);
    }
    ASSERT_FALSE(form.isNull());

    // Yes with a save that succeeds closes the window, which frees itself.
    testsupport::MessageScript script({platform::IDYES});
    shell.saveSucceeds = true;
    AddLine(-10, 0, 10, 0);
    Grab();
    EXPECT_TRUE(form->close());
    EXPECT_EQ(shell.saves, 2);
    // The task list is emptied and the panels cleared.
    EXPECT_EQ(shell.taskLists.back().first, nullptr);
    EXPECT_EQ(shell.taskLists.back().second, -1);
    for (int panel = 0; panel < 4; ++panel) EXPECT_EQ(shell.panels[panel], "") << panel;
    // The window is freed by a deferred delete, which waits for the event loop. The test body does
    // not return to one here, so the pending event is sent by hand; only then does the guarded
    // pointer turn null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST_F(DrawFormWindow, NoClosesWithoutSavingAndAnUnchangedDrawingIsNotAsked)
{
    {
        testsupport::MessageScript script({platform::IDNO});
        EXPECT_TRUE(form->close());
        EXPECT_EQ(script.Texts().size(), 1u);
        EXPECT_EQ(shell.saves, 0);
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());

    // The first window is gone by now, so the second half of the test puts a fresh one in its
    // place.
    form = new TDrawForm(&shell);
    form->NewDrawing(2);
    // A new drawing starts out marked as modified. Without clearing the mark, the close below
    // would bring up the question again.
    form->SetModified(false);
    // No answers are scripted because no message is expected; the text list must still be empty
    // after the close.
    testsupport::MessageScript script;
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(script.Texts().empty());
}

TEST_F(DrawFormWindow, ClosingWhileLocatingIsRefused)
{
    // With the mark cleared, the save question cannot be the reason for a refusal, so the message
    // checked in the loop comes from the locate mode alone.
    form->SetModified(false);
    for (std::uint8_t mode : {mmLocateEntityPoint, mmLocateApproach, mmLocateEscape}) {
        form->SetMouseMode(mode);
        testsupport::MessageScript script;
        EXPECT_FALSE(form->close());
        ASSERT_EQ(script.Texts().size(), 1u);
        EXPECT_EQ(script.Texts()[0], "Please complete locate operation before closing the drawing window.");
        EXPECT_EQ(script.Requests()[0].flags & platform::MB_ICONMASK, unsigned(platform::MB_ICONWARNING));
    }
    // Closing during a view action ends the action first.
    SetViews(2);
    // This also leaves the last locate mode of the loop, which would otherwise still refuse the
    // close.
    form->SetMouseMode(mmRotate);
    form->GLBox->StartRotation();
    // A press and a move with no release leave the rotation under way at the moment the window is
    // asked to close.
    SendMouse(form->GLBox, QEvent::MouseButtonPress, Pixel(1, 0, 0));
    SendMouse(form->GLBox, QEvent::MouseMove, Pixel(1, 0, 0) + QPoint(0, 40));
    EXPECT_TRUE(form->close());
    // The document can still be read after a successful close, because the window is only freed
    // once its deferred delete is handled.
    EXPECT_EQ(Doc().DisplaySettings.Views[0].RotationX, 0);
}

TEST_F(DrawFormWindow, OpeningWithoutReadersSaysSoAndFails)
{
    testsupport::MessageScript script;
    EXPECT_FALSE(form->OpenDrawing("/tmp/part.dxf"));
    ASSERT_EQ(script.Texts().size(), 1u);
    // Only part of the sentence is compared, so the rest of the wording may change without
    // breaking the test.
    EXPECT_NE(script.Texts()[0].find("cannot read drawing files"), std::string::npos);
}

TEST_F(DrawFormWindow, OpeningAFileByItsExtension)
{
    ScriptedReaders readers;
    shell.readers = &readers;
    // Scale 4 and four views are planted so that the checks after opening can tell a real reset
    // from settings that were never touched.
    for (TViewSettings& view : Doc().DisplaySettings.Views) view.Scale = 4;
    Doc().DisplaySettings.ViewCount = 4;

    // A DXF file in capitals: one view in the drawing's default set-up, the
    // limits shown, the mark cleared.
    EXPECT_TRUE(form->OpenDrawing("/data/PART.DXF"));
    // The extension is matched without regard to case, yet the name reaches the reader unchanged,
    // capitals included.
    EXPECT_EQ(readers.files, std::vector<std::string>{"dxf:/data/PART.DXF"});
    EXPECT_EQ(form->windowTitle(), "Drawing - /data/PART.DXF");
    EXPECT_FALSE(Doc().Untitled);
    EXPECT_EQ(Doc().DisplaySettings.ViewCount, 1);
    // The third view is not shown with a view count of 1, but it is reset as well, so the planted
    // scale cannot come back when more views are switched on.
    EXPECT_EQ(Doc().DisplaySettings.Views[2], DrawingDefaultView());
    EXPECT_EQ(Doc().DisplaySettings.Range, (TViewportRange{-50, 50, -20, 20, 0, 0}));
    EXPECT_EQ(form->GLBox->ViewportCount(), 1);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(shell.panels[2], "");

    // A DXF reader that failed has said why itself.
    TDrawForm other(&shell);
    // The non-zero result must make OpenDrawing return false without a message box of its own, or
    // the user would be told twice.
    readers.dxfResult = 1;
    testsupport::MessageScript quiet;
    EXPECT_FALSE(other.OpenDrawing("/data/bad.dxf"));
    EXPECT_TRUE(quiet.Texts().empty());
}

TEST_F(DrawFormWindow, NativeReaderFailuresAreReportedWithTheirMessages)
{
    ScriptedReaders readers;
    shell.readers = &readers;
    const std::string caption = "LDF Parsing Error";
    // Pairs a reader's outcome with the full message it must produce. The outcome holds a status,
    // a text and a line number; in the syntax error case the text is copied into the message and
    // 17 turns up as "Line: 17."
    struct Case {
        TQrxReadOutcome outcome;
        std::string text;
    } cases[] = {
        {{TQrxReadOutcome::NotRead, "", 0},
         "The file you are tyring to open does not exist. Please select another file."},
        {{TQrxReadOutcome::SyntaxError, "expected end of tag", 17},
         "Language Definition File Parsing Error:\r\nexpected end of tag\r\nFile: /d/a.qrx\r\nLine: 17."},
        {{TQrxReadOutcome::InitError, "", 0},
         "Cannot initialize XML parser.\r\n\r\nNo language definition file will be loaded."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        readers.qrx = c.outcome;
        // A new window for each case keeps one failed opening from influencing the next.
        TDrawForm drawing(&shell);
        testsupport::MessageScript script;
        EXPECT_FALSE(drawing.OpenDrawing("/d/a.qrx"));
        ASSERT_EQ(script.Texts().size(), 1u);
        EXPECT_EQ(script.Texts()[0], c.text);
        EXPECT_EQ(script.Requests()[0].caption, caption);
        EXPECT_EQ(script.Requests()[0].flags & platform::MB_ICONMASK, unsigned(platform::MB_ICONWARNING));
    }
}

// The program named relative to the drawing is found beside the drawing,
// and the process's current folder stays as it was.
TEST_F(DrawFormWindow, ProgramFileIsTakenFromTheDrawingsFolder)
{
    testsupport::TempDir dir;
    // The drawing sits one level down, so that the ".." in the program name climbs to the
    // temporary folder itself.
    std::filesystem::create_directories(dir.Path() / "parts");
    // The content does not matter, since the scripted reader never opens the file; only the path
    // is used.
    const std::string drawing = dir.Write("parts/bracket.qrx", "<body/>");
    ScriptedReaders readers;
    readers.programFile = "../programs/bracket.gcd";
    shell.readers = &readers;
    const std::filesystem::path before = std::filesystem::current_path();

    ASSERT_TRUE(form->OpenDrawing(drawing));
    // The folder of the drawing plus "../programs/bracket.gcd" shrinks from
    // parts/../programs/bracket.gcd to programs/bracket.gcd. This works on the text of the path
    // alone, so the programs folder need not exist.
    const std::filesystem::path expected =
        (std::filesystem::path(drawing).parent_path() / "../programs/bracket.gcd").lexically_normal();
    EXPECT_EQ(Doc().ProgramFileName, expected.string());
    EXPECT_EQ(std::filesystem::current_path(), before);
    // The tasks of the file go to the task list.
    EXPECT_EQ(shell.taskLists.back().first, &Doc().Tasks);
    // The count comes from the two views the reader put into the display settings.
    EXPECT_EQ(form->GLBox->ViewportCount(), 2);

    // An absolute name stays; any other extension reads nothing.
    readers.programFile = "/nc/x.gcd";
    TDrawForm second(&shell);
    ASSERT_TRUE(second.OpenDrawing(dir.File("other.QRX")));
    EXPECT_EQ(second.Document.ProgramFileName, "/nc/x.gcd");
    TDrawForm third(&shell);
    EXPECT_TRUE(third.OpenDrawing(dir.File("notes.txt")));
    // The two entries are bracket.qrx and other.QRX. The text file added none, although opening it
    // returned true.
    EXPECT_EQ(readers.files.size(), 2u);
}

// The flag decides what happens while no program name has been set: false asks for nothing, true
// sends a request anyway. Once there is a name, false sends one too, so the shell records true and
// then false.
TEST_F(DrawFormWindow, ShowProgramAsksTheMainWindowOnlyWhenThereIsOne)
{
    form->ShowProgram(false);
    EXPECT_TRUE(shell.programRequests.empty());
    form->ShowProgram(true);
    Doc().ProgramFileName = "/nc/part.gcd";
    form->ShowProgram(false);
    EXPECT_EQ(shell.programRequests, (std::vector<bool>{true, false}));
}

TEST_F(DrawFormWindow, PopupMenuShowsTheMainWindowsCommands)
{
    const QList<QAction*> items = form->PopupMenu->actions();
    QStringList names;
    // Submenus are listed by their caption and commands by their object name, so the expected list
    // shows which is which.
    for (QAction* item : items) names << (item->isSeparator() ? "-" : item->menu() ? item->text() : item->objectName());
    EXPECT_EQ(names, (QStringList{"NewContourAction", "FinishContourAction", "CancelContourAction", "-",
                                  "SelectNextAction", "SelectAllContourAction", "UnselectPrevAction", "-",
                                  "DrawingLimitsAction", "WorkParamsAction", "-", "ViewProgramAction", "-", "&View",
                                  "&Presentation", "&Show"}));
    // The items are the commands themselves: their state is the menu's.
    EXPECT_EQ(items[0], shell.CommandAction("NewContourAction"));
    // Counted from zero with the four separators included, the submenus stand at 13, 14 and 15. A
    // new item in the menu shifts these positions.
    QMenu* view = items[13]->menu();
    QStringList viewItems;
    // Captions are compared here. The shell's commands carry their own name as text, while the
    // direction items have real captions with a mnemonic.
    for (QAction* item : view->actions()) viewItems << (item->isSeparator() ? "-" : item->text());
    EXPECT_EQ(viewItems, (QStringList{"DisplaySettingsAction", "-", "DrawingViewRotateAction", "DrawingViewShiftAction",
                                      "DrawingViewScaleAction", "ZoomWindowAction", "ZoomAllAction", "-", "&Top View",
                                      "&Bottom View", "&Left View", "Rig&ht View", "Fr&ont View", "B&ack View",
                                      "&Isometric View"}));
    EXPECT_EQ(items[14]->menu()->actions().size(), 5);
    EXPECT_EQ(items[15]->menu()->actions().size(), 3);

    // A direction item turns the view under the pointer.
    SendMouse(form->GLBox, QEvent::MouseMove, Pixel(0, 0, 0));
    // The view turned is the one the pointer was last over, so the mouse move above has to come
    // first.
    view->findChild<QAction*>("Front1")->trigger();
    EXPECT_EQ(Doc().DisplaySettings.Views[0].ViewType, vtFront);
    EXPECT_FLOAT_EQ(Doc().DisplaySettings.Views[0].RotationX, -90);
}
