/*
 * Runs the main window through start, use and close, and checks both what it shows and what it
 * leaves in the stored settings. Settings written with Put have to be there before Start, which
 * reads them, and the values a run stores are read back after Finish, which writes them. A second
 * Start within one test stands for the next run on the same settings. Moves, resizes and state
 * changes depend on the window system, so the tests wait for them before they go on or close the
 * window.
 */
#include "drawing/AddEntityForm.h"
#include "drawing/DrawForm.h"
#include "gccomp/GcCompiler.h"
#include "machdata/MacrosDataModule.h"
#include "machdata/NewToolForm.h"
#include "machdata/ParamsDataModule.h"
#include "wizards/MacroWizardForm.h"
#include "langdef/LangDefFile.h"
#include "shell/Assistant.h"
#include "shell/DockToolBar.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "shell/Panel.h"
#include "shell/SplashForm.h"
#include "shell/Workbench.h"
#include "tasks/TaskListForm.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Waits.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <memory>

using shell::ActionId;

namespace {

// Waits until the window system has put the window's frame at pos and given
// it the size: under a window manager a move or resize is a request that
// takes effect in its own time.
bool Placed(QWidget& window, QPoint pos, QSize size)
{
    // Both have to hold at the same moment, since position and size may arrive separately. For a
    // top-level window pos() includes the frame, while size() leaves it out.
    return testsupport::WaitUntil([&] { return window.pos() == pos && window.size() == size; });
}

// Both helpers ask the running workbench on each call, so they are of use only between Start and
// Finish.
class MainFormTest : public WorkbenchTest {
protected:
    bool Enabled(ActionId id) { return workbench_->Main().Action(id)->isEnabled(); }
    bool Checked(ActionId id) { return workbench_->Main().Action(id)->isChecked(); }
};

} // namespace

// Nothing is stored beforehand, so the values read after the close are the built-in defaults,
// apart from those the run itself determines.
TEST_F(MainFormTest, FirstStartShowsTheDrawingMenuAndWritesTheDefaultsOnClose)
{
    TMainForm& main = Start();
    EXPECT_EQ(MainForm, &main);
    EXPECT_EQ(main.windowTitle(), "Torvane Fennick");
    EXPECT_EQ(main.AppTitle, "Torvane Plenwork");
    EXPECT_EQ(SplashForm, nullptr);
    ASSERT_NE(TaskListForm, nullptr);
    EXPECT_TRUE(TaskListForm->isHidden());
    // The data modules and windows of the whole run, on the installation folder.
    EXPECT_EQ(main.InstallPath, dir_.File("Install"));
    EXPECT_NE(ParamsDataModule, nullptr);
    EXPECT_NE(MacrosDataModule, nullptr);
    EXPECT_NE(NewToolForm, nullptr);
    EXPECT_NE(MacroWizardForm, nullptr);
    EXPECT_NE(AddEntityForm, nullptr);
    EXPECT_EQ(main.GcComp->SysPath(), dir_.File("Install"));
    EXPECT_FALSE(main.GcComp->DebugInfo());
    EXPECT_EQ(main.pos(), QPoint(0, 0));
    EXPECT_EQ(main.size(), QSize(800, 600));
    // An empty language definition, nothing parsed.
    ASSERT_NE(main.LangDefFile(), nullptr);
    EXPECT_EQ(main.LangDefFileName, "");

    // No child window: the drawing menu, the drawing bars, no drawing, program or save command.
    EXPECT_EQ(MenuTitles(main), kDrawingMenu);
    // isHidden reports the widget's own state. isVisible would also be false for a bar whose
    // parent is not shown, and could not tell the two cases apart.
    EXPECT_FALSE(main.StandardDrawToolBar->isHidden());
    EXPECT_TRUE(main.StandardEditToolBar->isHidden());
    EXPECT_TRUE(main.EditingToolBar->isHidden());
    EXPECT_TRUE(main.ProgramToolBar->isHidden());
    EXPECT_FALSE(main.ContourToolBar->isHidden());
    for (ActionId id : {ActionId::SaveAction, ActionId::SaveAsAction, ActionId::SaveAllAction, ActionId::AddEntityAction,
                        ActionId::NewContourAction, ActionId::CutTextAction, ActionId::PrintAction,
                        ActionId::DisplaySettingsAction})
        EXPECT_FALSE(Enabled(id)) << shell::ActionDef(id).name;
    for (ActionId id : {ActionId::NewAction, ActionId::OpenAction, ActionId::ExitAction, ActionId::AboutAction,
                        ActionId::CascadeAction})
        EXPECT_TRUE(Enabled(id)) << shell::ActionDef(id).name;
    EXPECT_EQ(main.Assistant->State(), 1);
    // Commands this workbench does not offer stay hidden for the whole run.
    for (ActionId id : {ActionId::CompileProgramAction, ActionId::OpenCLDataAction, ActionId::CheckUpdateAction})
        EXPECT_FALSE(main.Action(id)->isVisible()) << shell::ActionDef(id).name;
    // The first start names the installation folder as the macro library.
    EXPECT_TRUE(main.Action(ActionId::OvraHelpAction)->isVisible());
    // Default shortcuts, and default buttons for the six bars (none on the Program bar).
    EXPECT_EQ(main.Action(ActionId::NewContourAction)->shortcut(), QKeySequence(Qt::Key_F4));
    EXPECT_EQ(main.Action(ActionId::TaskPropertiesAction)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Return));
    ASSERT_EQ(main.DefaultButtons.size(), 6u);
    EXPECT_TRUE(main.DefaultButtons[5].empty());
    EXPECT_EQ(main.DefaultButtons[0].size(), 19u);
    // The default lists hold action indices, whereas a tool bar holds the actions themselves,
    // which is why this line and the next compare different things.
    EXPECT_EQ(main.DefaultButtons[3].front(), shell::ActionIndex(ActionId::MakeUppercaseAction));
    EXPECT_EQ(main.StandardDrawToolBar->actions().front(), main.Action(ActionId::NewAction));
    // Panels as the defaults have them.
    EXPECT_FALSE(main.LeftPanel->isHidden());
    EXPECT_FALSE(main.EntityInspectorPanel->isHidden());
    EXPECT_FALSE(main.TaskListPanel->isHidden());
    EXPECT_FALSE(main.AssistantPanel->isHidden());
    EXPECT_TRUE(main.BottomPanel->isHidden());
    EXPECT_TRUE(main.AdPanel->isHidden());
    EXPECT_TRUE(Checked(ActionId::EntityInspectorAction));
    EXPECT_TRUE(Checked(ActionId::TaskListAction));
    EXPECT_TRUE(Checked(ActionId::AssistantPanelAction));
    EXPECT_EQ(main.LeftPanel->width(), 170);

    // The main window is gone after this call, so the reference main must not be used below; only
    // the global pointers and the stored settings are looked at.
    Finish();
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_EQ(ParamsDataModule, nullptr);
    EXPECT_EQ(TaskListForm, nullptr);
    // The state is stored as a number: 0 for normal, 1 for minimised and 2 for maximised, as the
    // tests for closing in those states show.
    EXPECT_EQ(ReadInt("Windows\\Main Window", "Window State"), 0);
    EXPECT_EQ(ReadInt("Windows\\Main Window", "Top"), 0);
    EXPECT_EQ(ReadInt("Windows\\Main Window", "Left"), 0);
    EXPECT_EQ(ReadInt("Windows\\Main Window", "Height"), 600);
    EXPECT_EQ(ReadInt("Windows\\Main Window", "Width"), 800);
    // Each shortcut is stored under its action's index as text, so "0" is NewAction. Moving an
    // action to another index would give a user's stored key to a different command.
    EXPECT_EQ(ReadText("ShortCuts", "0"), "Ctrl+N");
    EXPECT_EQ(ReadText("ShortCuts", std::to_string(shell::ActionIndex(ActionId::DeleteEntityAction))), "Ctrl+X");
    EXPECT_EQ(ReadText("ShortCuts", std::to_string(shell::ActionIndex(ActionId::ExitAction))), "");
    EXPECT_EQ(ReadInt("Windows", "Entity Inspector"), 1);
    EXPECT_EQ(ReadInt("Spline Properties", "Number of Segments"), 100);
    EXPECT_EQ(ReadInt("Contour Transformation", "Offset Side"), -1);
    EXPECT_EQ(ReadInt("Drawing Options", "Show Contour Direction"), 1);
    EXPECT_EQ(ReadInt("Drawing Colors\\3", "Color"), 0x00FFFF);
    EXPECT_EQ(ReadInt("Drawing Colors\\2", "Style"), 3);
    EXPECT_EQ(ReadInt("Translate Options", "HighlighSelection"), 0);
    EXPECT_EQ(ReadInt("Aux Windows", "Left Panel Width"), 170);
    EXPECT_EQ(ReadInt("Aux Windows", "Assistant Panel Visible"), 1);
    EXPECT_EQ(ReadInt("Aux Windows", "Bottom Panel Visible"), 0);
    // The value is a floating-point number, so it is read from the registry directly instead of
    // through ReadInt or ReadText.
    platform::Registry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(Key("ChamferFillet")));
    EXPECT_EQ(reg.ReadFloat("Param"), 1.0);
}

// The first run changes one or more values of each kind (placement, panels, bars, drawing and
// transformation options, a colour, a shortcut) and the second run must come up with them.
TEST_F(MainFormTest, ReopensWithTheSettingsItStored)
{
    {
        // The inner block ends the life of this reference together with the first run, so the
        // second run can use the same name for its own window.
        TMainForm& main = Start();
        // setGeometry places the area inside the frame and move places the frame itself. The move
        // comes last, so the frame ends at 40,30 whatever the title bar's height.
        main.setGeometry(QRect(main.pos() + QPoint(0, 0), QSize(900, 650)));
        main.move(40, 30);
        // These calls toggle: both panels are shown by default, so one call hides each.
        main.EntityInspectorActionExecute();
        main.AssistantPanelActionExecute();
        main.TaskListToolBarMenuItem->trigger();
        main.Drawing.SplineProps.Order = 7;
        main.Transform.ContourName = "Shifted";
        main.TranslateOptions.HighlightSelection = true;
        main.Drawing.Colors.DrawingColors[deBackground] = 0xFFFFFF;
        main.Action(ActionId::NewAction)->setShortcut(QKeySequence("Ctrl+Shift+N"));
        Settle();
        // The close stores the placement the window has at that time, so the requested one must
        // have taken effect before Finish.
        ASSERT_TRUE(Placed(main, {40, 30}, {900, 650}));
        EXPECT_TRUE(main.EntityInspectorPanel->isHidden());
        EXPECT_FALSE(Checked(ActionId::EntityInspectorAction));
        Finish();
    }
    // The inspector's state is stored under two keys, "Aux Windows" and "Windows", and the two
    // must agree.
    EXPECT_EQ(ReadInt("Aux Windows", "Entity Inspector Visible"), 0);
    EXPECT_EQ(ReadInt("Aux Windows", "Assistant Panel Visible"), 0);
    EXPECT_EQ(ReadInt("Aux Windows", "Task List ToolBar"), 0);
    EXPECT_EQ(ReadInt("Windows", "Entity Inspector"), 0);
    EXPECT_EQ(ReadInt("Windows\\Main Window", "Width"), 900);
    EXPECT_EQ(ReadText("ShortCuts", "0"), "Ctrl+Shift+N");

    TMainForm& main = Start();
    // Where it was left (a window manager places the frame in its own time),
    // not a title bar's height higher.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return main.pos() == QPoint(40, 30); }))
        << main.pos().x() << "," << main.pos().y();
    EXPECT_EQ(main.size(), QSize(900, 650));
    // The task list alone fills the left panel.
    EXPECT_TRUE(main.EntityInspectorPanel->isHidden());
    EXPECT_FALSE(main.TaskListPanel->isHidden());
    EXPECT_FALSE(main.LeftPanel->isHidden());
    EXPECT_FALSE(Checked(ActionId::EntityInspectorAction));
    EXPECT_TRUE(main.AssistantPanel->isHidden());
    EXPECT_FALSE(Checked(ActionId::AssistantPanelAction));
    // The tool bar has a state of its own: it stays hidden although the task list's panel is
    // shown.
    EXPECT_TRUE(main.TaskListToolBar->isHidden());
    EXPECT_FALSE(main.TaskListToolBarMenuItem->isChecked());
    EXPECT_EQ(main.Drawing.SplineProps.Order, 7);
    EXPECT_EQ(main.Transform.ContourName, "Shifted");
    EXPECT_TRUE(main.TranslateOptions.HighlightSelection);
    EXPECT_EQ(main.Drawing.Colors.DrawingColors[deBackground], 0xFFFFFFu);
    EXPECT_EQ(main.Action(ActionId::NewAction)->shortcut(), QKeySequence("Ctrl+Shift+N"));
    // A shortcut the first run left alone comes back too, because the close stored the defaults
    // along with the changed key.
    EXPECT_EQ(main.Action(ActionId::NewContourAction)->shortcut(), QKeySequence(Qt::Key_F4));
}

// Three stored texts stand for three cases: a valid key is taken, while an empty text and an
// unreadable one both leave the command without a shortcut.
TEST_F(MainFormTest, StoredShortcutsKeepBuiltInOnesWhereEmptyOrUnknown)
{
    Put("ShortCuts", [](platform::Registry& r) {
        r.WriteString(std::to_string(shell::ActionIndex(ActionId::NewAction)), "Ctrl+Alt+N");
        r.WriteString(std::to_string(shell::ActionIndex(ActionId::OpenAction)), "");
        r.WriteString(std::to_string(shell::ActionIndex(ActionId::SaveAction)), "Ctrl+Nonsense");
    });
    TMainForm& main = Start();
    EXPECT_EQ(main.Action(ActionId::NewAction)->shortcut(), QKeySequence("Ctrl+Alt+N"));
    // The key exists, so no defaults are assigned: the rest keep none.
    EXPECT_TRUE(main.Action(ActionId::OpenAction)->shortcut().isEmpty());
    EXPECT_TRUE(main.Action(ActionId::SaveAction)->shortcut().isEmpty());
    EXPECT_TRUE(main.Action(ActionId::NewContourAction)->shortcut().isEmpty());
    // The defaults replace stored keys as well: NewAction goes from Ctrl+Alt+N back to Ctrl+N, and
    // NewContourAction, which had none, gets F4.
    main.SetDefaultShortcuts();
    EXPECT_EQ(main.Action(ActionId::NewAction)->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(main.Action(ActionId::NewContourAction)->shortcut(), QKeySequence(Qt::Key_F4));
}

TEST_F(MainFormTest, ClosingMaximisedStoresThePlacementBeforeIt)
{
    {
        TMainForm& main = Start();
        main.move(25, 35);
        main.resize(640, 480);
        // The normal placement has to be in effect before the window is maximised, since it is the
        // one the close must store.
        ASSERT_TRUE(Placed(main, {25, 35}, {640, 480}));
        main.showMaximized();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return main.isMaximized(); }));
        Finish();
    }
    // The state says maximised, while the four numbers below describe the normal window, 640 by
    // 480 at 25,35, and not the size of the screen.
    EXPECT_EQ(ReadInt("Windows\\Main Window", "Window State"), 2);
    EXPECT_EQ(ReadInt("Windows\\Main Window", "Left"), 25);
    EXPECT_EQ(ReadInt("Windows\\Main Window", "Top"), 35);
    EXPECT_EQ(ReadInt("Windows\\Main Window", "Width"), 640);
    EXPECT_EQ(ReadInt("Windows\\Main Window", "Height"), 480);

    TMainForm& main = Start();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return main.isMaximized(); }));
    // Leaving the maximised state shows that the stored normal size was applied underneath it;
    // otherwise the next start would lose the user's own size.
    main.showNormal();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return main.size() == QSize(640, 480); })) << main.size().width();
}

// A window closed while minimised must not open minimised next time, where it
// is easily taken for a program that did not start.
TEST_F(MainFormTest, ClosingMinimisedDoesNotStartMinimised)
{
    {
        TMainForm& main = Start();
        main.move(15, 20);
        main.resize(700, 500);
        ASSERT_TRUE(Placed(main, {15, 20}, {700, 500}));
        main.showMinimized();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return main.isMinimized(); }));
        Finish();
    }
    // The minimised state is stored as normal, with the size the window had before, 700 by 500.
    EXPECT_EQ(ReadInt("Windows\\Main Window", "Window State"), 0);
    EXPECT_EQ(ReadInt("Windows\\Main Window", "Width"), 700);

    // A stored minimised state (from an older run) opens normal as well.
    Put("Windows\\Main Window", [](platform::Registry& r) { r.WriteInteger("Window State", 1); });
    TMainForm& main = Start();
    EXPECT_FALSE(main.isMinimized());
    // Only the state was overwritten above, so the size of the first run still applies.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return main.size() == QSize(700, 500); })) << main.width();
}

TEST_F(MainFormTest, CommandLineFilesOpenInOrderByExtension)
{
    const std::string program = dir_.Write("first.gcd", "%\r\nG0 X1\r\nM02\r\n");
    // The extension is in upper case on purpose: the file must still be taken for a drawing.
    const std::string drawing = dir_.Write("second.QRX", "<body>\n<show><limits/></show>\n</body>\n");
    const std::string macro = dir_.Write("third.mac", "O9001\n");
    const std::string missing = dir_.File("absent.gcd");
    // The messages come while Start opens the files, so the script has to be in place before it.
    testsupport::MessageScript messages;
    TMainForm& main = Start({QString::fromStdString(program), QString::fromStdString(missing),
                             QString::fromStdString(drawing), QString::fromStdString(macro)});

    const auto windows = main.MdiArea->subWindowList();
    // Four files give two windows: the missing program opens none, and neither does the drawing
    // that was refused.
    ASSERT_EQ(windows.size(), 2);
    // Tag 2 marks a program window; the .mac file further down gets the same kind as the .gcd
    // file.
    EXPECT_EQ(windows[0]->widget()->property("Tag").toInt(), 2);
    EXPECT_EQ(windows[0]->windowTitle().toStdString(), "Program - " + program);
    EXPECT_EQ(windows[1]->widget()->property("Tag").toInt(), 2);
    EXPECT_EQ(windows[1]->windowTitle().toStdString(), "Program - " + macro);
    // The messages follow the order of the command line: first the missing file, which was second,
    // then the drawing, which was third.
    ASSERT_EQ(messages.Texts().size(), 2u);
    EXPECT_EQ(messages.Texts()[0], "Requested file is not found at specified location.");
    EXPECT_EQ(messages.Requests()[0].caption, "Torvane Plenwork");
    // The drawing went to the drawing window, which refused it (a window
    // that shows a drawing needs OpenGL).
    EXPECT_EQ(messages.Texts()[1], "Language Definition File Parsing Error:\r\nInvalid file format.\r\nFile: " +
                                       drawing + "\r\nLine: 2.");
}

// Ctrl+F4 and Ctrl+W are workbench commands (New Pocket, Remove Spaces), not
// the sub-window's own close keys.
TEST_F(MainFormTest, SubWindowKeysDoNotCloseTheWindow)
{
    const std::string program = dir_.Write("keys.gcd", "G0\n");
    TMainForm& main = Start({QString::fromStdString(program)});
    QApplication::setActiveWindow(&main);
    // Shortcuts reach only the active window, so sending the keys earlier would prove nothing.
    ASSERT_TRUE(testsupport::WaitActive(main));
    QMdiSubWindow* sub = main.MdiArea->subWindowList().value(0);
    ASSERT_NE(sub, nullptr);
    main.MdiArea->setActiveSubWindow(sub);
    Settle();
    // The spy tells a key that ran the command from one that was merely swallowed, which the
    // number of windows alone could not.
    QSignalSpy removeSpaces(main.Action(ActionId::RemoveSpacesAction), &QAction::triggered);
    QTest::keyClick(sub->widget(), Qt::Key_W, Qt::ControlModifier);
    QTest::keyClick(sub->widget(), Qt::Key_F4, Qt::ControlModifier);
    Settle();
    // The command runs when it is offered (it has a handler).
    EXPECT_EQ(removeSpaces.count(), main.Action(ActionId::RemoveSpacesAction)->isEnabled() ? 1 : 0);
    EXPECT_EQ(main.MdiArea->subWindowList().size(), 1);
    // A QMdiSubWindow gives its system menu a close shortcut of its own, which would compete with
    // the workbench's commands, so no item there may keep one.
    for (QAction* item : sub->systemMenu()->actions()) EXPECT_TRUE(item->shortcut().isEmpty());
}

TEST_F(MainFormTest, ProgressBarShowsBelowOneHundred)
{
    TMainForm& main = Start();
    main.SetProgress(50);
    EXPECT_FALSE(main.ProgressBar->isHidden());
    EXPECT_EQ(main.ProgressBar->value(), 50);
    main.SetProgress(99);
    EXPECT_FALSE(main.ProgressBar->isHidden());
    EXPECT_EQ(main.ProgressBar->value(), 99);
    for (int done : {100, -1, 250}) {
        // The bar is brought up at 40 first, so that each of the three values has something to
        // hide and reset. Without it the second and third would find the bar hidden already.
        main.SetProgress(40);
        main.SetProgress(done);
        EXPECT_TRUE(main.ProgressBar->isHidden()) << done;
        EXPECT_EQ(main.ProgressBar->value(), 0) << done;
    }
    // Zero is a progress value like 1 to 99 and shows the bar, while -1 hides it. The bar also has
    // to be showing for the hint checks that follow.
    main.SetProgress(0);
    EXPECT_FALSE(main.ProgressBar->isHidden());

    // A hint covers the panels and the bar; no hint brings them back.
    main.ShowHint("Translating");
    EXPECT_TRUE(main.ProgressBar->isHidden());
    EXPECT_EQ(main.StatusBar->currentMessage(), "Translating");
    main.ShowHint();
    EXPECT_FALSE(main.ProgressBar->isHidden());
    EXPECT_TRUE(main.StatusBar->currentMessage().isEmpty());
}

TEST_F(MainFormTest, ColourIndicesConvertBothWays)
{
    // The way there and back gives the same index only if the 16 colours all differ: with two
    // alike, the search would return one index for both.
    for (int i = 0; i <= 15; ++i) EXPECT_EQ(TMainForm::ColorToColorIndex(TMainForm::ColorIndexToColor(i)), i);
    // Index 16, just past the colours, stands for no colour, and clNone converts back to it.
    EXPECT_EQ(TMainForm::ColorIndexToColor(16), platform::clNone);
    EXPECT_EQ(TMainForm::ColorToColorIndex(platform::clNone), 16);
}

TEST_F(MainFormTest, PanelTogglesArrangeTheLeftPanel)
{
    TMainForm& main = Start();
    // The left panel holds the task list and the inspector and is shown as long as one of them is.
    // Hiding the first keeps it, hiding the second removes it, and bringing either back restores
    // it.
    main.TaskListActionExecute();
    EXPECT_TRUE(main.TaskListPanel->isHidden());
    EXPECT_FALSE(main.LeftPanel->isHidden());
    main.EntityInspectorActionExecute();
    EXPECT_TRUE(main.EntityInspectorPanel->isHidden());
    EXPECT_TRUE(main.LeftPanel->isHidden());
    EXPECT_FALSE(Checked(ActionId::EntityInspectorAction));
    main.TaskListActionExecute();
    EXPECT_FALSE(main.LeftPanel->isHidden());
    EXPECT_TRUE(Checked(ActionId::TaskListAction));
    main.AssistantPanelActionExecute();
    EXPECT_TRUE(main.AssistantPanel->isHidden());
    EXPECT_FALSE(Checked(ActionId::AssistantPanelAction));
}

// A new language definition reaches every program window before the old one
// is freed: while the new file is being read (and its error shown), the
// windows still hold the old, living definition.
TEST_F(MainFormTest, NewLanguageDefinitionReachesEveryProgramWindow)
{
    const std::string program = dir_.Write("lang.gcd", "G0\n");
    TMainForm& main = Start({QString::fromStdString(program)});
    auto* programForm = qobject_cast<TEditForm*>(main.MdiArea->subWindowList().value(0)->widget());
    ASSERT_NE(programForm, nullptr);
    // Window and workbench share one definition object by pointer, so freeing the old one before
    // the window has the new one would leave it pointing to freed memory.
    EXPECT_EQ(programForm->LangDefFile(), main.LangDefFile());

    const TLangDefFile* heldDuringLoad = nullptr;
    const TLangDefFile* currentDuringLoad = nullptr;
    // The file does not exist, so loading it reports an error, and this handler runs in the middle
    // of LoadLangDefFile. That is the moment at which both pointers are taken for comparison.
    auto previous = platform::SetMessageHandler([&](const platform::MessageRequest&) {
        heldDuringLoad = programForm->LangDefFile();
        currentDuringLoad = main.LangDefFile();
        return platform::IDOK;
    });
    main.LoadLangDefFile(dir_.File("missing.ldf"));
    // The handler refers to local variables of this test, so the previous one is put back before
    // they go out of scope.
    platform::SetMessageHandler(std::move(previous));
    EXPECT_EQ(heldDuringLoad, currentDuringLoad);
    EXPECT_EQ(programForm->LangDefFile(), main.LangDefFile());
    // The name is taken over even though the file could not be read, and the status panel shows it
    // without its folder.
    EXPECT_EQ(main.LangDefFileName, dir_.File("missing.ldf"));
    EXPECT_EQ(main.StatusPanels[5]->text(), "missing.ldf");
}

TEST_F(MainFormTest, StartsWithTheNewestLanguageDefinitionOfTheHistory)
{
    const std::string ldf = dir_.Write("mill.ldf", "<?xml version=\"1.0\"?>\n<!DOCTYPE LDF>\n<LDF></LDF>\n");
    // Entry "0" is the newest of the history, and Count tells how many entries there are. Both
    // must be stored before Start, which loads that entry.
    Put("LDF History", [&](platform::Registry& r) {
        r.WriteInteger("Count", 1);
        r.WriteString("0", ldf);
    });
    testsupport::MessageScript messages;
    TMainForm& main = Start();
    EXPECT_EQ(main.LangDefFileName, ldf);
    ASSERT_NE(main.LangDefFile(), nullptr);
    EXPECT_EQ(main.LangDefFile()->FileName, ldf);
    EXPECT_EQ(main.StatusPanels[5]->text(), "mill.ldf");
}

// The last panel, the language definition's name, takes the rest of the bar:
// at its 50 pixels a name such as "IsoMilling.ldf" showed cut at both ends.
TEST_F(MainFormTest, LastStatusPanelShowsTheWholeLanguageFileName)
{
    const std::string ldf = dir_.Write("IsoMilling.ldf", "<?xml version=\"1.0\"?>\n<!DOCTYPE LDF>\n<LDF></LDF>\n");
    Put("LDF History", [&](platform::Registry& r) {
        r.WriteInteger("Count", 1);
        r.WriteString("0", ldf);
    });
    testsupport::MessageScript messages;
    TMainForm& main = Start();
    main.resize(1000, 700);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return main.size() == QSize(1000, 700); }));
    QLabel& last = *main.StatusPanels[5];
    ASSERT_EQ(last.text(), "IsoMilling.ldf");
    // The text is drawn inside the contents rectangle, so that width is compared; the label's full
    // width would count its frame as room for text.
    EXPECT_GE(last.contentsRect().width(), last.fontMetrics().horizontalAdvance(last.text()));
    EXPECT_GE(last.width(), 50);
    // The panels before it keep their widths.
    EXPECT_EQ(main.StatusPanels[4]->width(), 150);
}

// The first panel shows a drawing's cursor position whole, however large the
// numbers: a centred text cut at both ends would show other numbers.
TEST_F(MainFormTest, TheFirstStatusPanelShowsItsNumbersWhole)
{
    TMainForm& main = Start();
    main.resize(1000, 700);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return main.size() == QSize(1000, 700); }));
    QLabel& first = *main.StatusPanels[0];
    // Taken before any text is set, as the measure for the widening checked at the end.
    const int fixed = first.width();
    // The short "1:1" comes last on purpose: the panel is still expected to be wider than at the
    // start after it, so a panel once widened does not shrink back.
    for (const QString& position : {QString("3507.545;-1204.250;0.000"), QString("-99999.999;-99999.999;-99999.999"),
                                    QString("123456789.000;-123456789.000;-99999.999"), QString("1:1")}) {
        main.SetStatusText(0, position);
        // The new width takes effect through the layout, so pending events are handled before it
        // is measured.
        Settle();
        EXPECT_EQ(first.text(), position);
        EXPECT_GE(first.contentsRect().width(), first.fontMetrics().horizontalAdvance(position))
            << position.toStdString();
        if (position.startsWith("3507")) Shot(*main.StatusBar, "status-bar-coordinates");
    }
    // Five digits before the point fit from the start; a larger number widens it.
    EXPECT_GT(first.width(), fixed);
    // The room for the wider panel must not be taken from this one, which keeps its 150 pixels.
    EXPECT_EQ(main.StatusPanels[4]->width(), 150);
}

TEST_F(MainFormTest, PostedRequestsRunFromTheEventQueue)
{
    TMainForm& main = Start();
    QSignalSpy about(main.Action(ActionId::TileVertAction), &QAction::triggered);
    main.PostExecuteAction(main.Action(ActionId::TileVertAction));
    // Nothing may run inside the posting call itself; the count rises only when Settle lets the
    // event queue run.
    EXPECT_EQ(about.count(), 0);
    Settle();
    EXPECT_EQ(about.count(), 1);

    // A posted action that is gone by then is skipped.
    auto* gone = new QAction(&main);
    main.PostExecuteAction(gone);
    // The action is deleted between posting and running, so a request that kept a plain pointer
    // would reach freed memory in the Settle below.
    delete gone;
    Settle();
    EXPECT_EQ(about.count(), 1);
}
