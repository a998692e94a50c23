// The main window as the wizards' host: the toggle commands' check marks
// follow the wizard windows, a toggled window goes when it is turned off, and
// the active program is offered only while a program window is active.
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/CuttingWizardChoices.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/Rs274.h"
#include "platform/RadioGroup.h"
#include "tasks/Task.h"
#include "wizards/CuttingWizardForm.h"
#include "tests/support/Waits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <filesystem>

using shell::ActionId;
using testsupport::Choose;
using testsupport::FaceMillGrayIron;

namespace {

class WizardHostTest : public WorkbenchTest {
protected:
    // The bundled tools, machines and ISO definition in the test's installation folder.
    TMainForm& StartInstalled()
    {
        namespace fs = std::filesystem;
        fs::create_directories(dir_.File("Install/Params"));
        fs::create_directories(dir_.File("Install/LangDef"));
        fs::copy_file(std::string(TORVANE_SOURCE_DIR) + "/data/Params/params.sql", dir_.File("Install/Params/params.sql"));
        fs::copy_file(std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf",
                      dir_.File("Install/LangDef/IsoMilling.ldf"));
        return Start();
    }
    // Opens the file with the text in a program window at the place (window
    // area coordinates) and makes that window the active one.
    QMdiSubWindow* OpenProgramAt(TMainForm& main, const std::string& name, const std::string& text, const QRect& place)
    {
        main.OpenFile(dir_.Write(name + ".gcd", text));
        Settle();
        QMdiSubWindow* sub = main.MdiArea->currentSubWindow();
        sub->setGeometry(place);
        main.MdiArea->setActiveSubWindow(nullptr);
        main.MdiArea->setActiveSubWindow(sub);
        Settle();
        return sub;
    }
    TCuttingWizardForm* Cutting(TMainForm& main)
    {
        return qobject_cast<TCuttingWizardForm*>(main.WizardWindow(TWizardKind::Cutting));
    }
};

TEST_F(WizardHostTest, CheckMarksFollowTheWizardWindows)
{
    TMainForm& main = Start();
    const std::pair<TWizardKind, ActionId> wizards[] = {{TWizardKind::Language, ActionId::LangWizardAction},
                                                        {TWizardKind::Macro, ActionId::MacroWizardAction},
                                                        {TWizardKind::Cutting, ActionId::CuttingWizardAction}};
    for (auto [kind, id] : wizards) {
        EXPECT_FALSE(main.Action(id)->isChecked());
        main.WizardVisibilityChanged(kind, true);
        EXPECT_TRUE(main.Action(id)->isChecked());
        EXPECT_EQ(main.MacroWizardVisible, kind == TWizardKind::Macro);
        main.WizardVisibilityChanged(kind, false);
        EXPECT_FALSE(main.Action(id)->isChecked());
        EXPECT_FALSE(main.MacroWizardVisible);
    }
    Finish();
}

TEST_F(WizardHostTest, AToggledWizardIsMadeOnceAndReleasedWhenItGoes)
{
    TMainForm& main = Start();
    QAction* command = main.Action(ActionId::LangWizardAction);
    int made = 0;
    const auto make = [&]() -> QWidget* {
        ++made;
        return new QWidget(&main, Qt::Tool);
    };

    command->setChecked(true);
    main.ToggleWizard(TWizardKind::Language, make);
    QPointer<QWidget> window = main.WizardWindow(TWizardKind::Language);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(command->isChecked());

    // Turned off by the command: hidden at once, freed after its events.
    command->setChecked(false);
    main.ToggleWizard(TWizardKind::Language, make);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(main.WizardWindow(TWizardKind::Language), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);

    // Turned on again a new window; its own close turns the command off.
    command->setChecked(true);
    main.ToggleWizard(TWizardKind::Language, make);
    EXPECT_EQ(made, 2);
    window = main.WizardWindow(TWizardKind::Language);
    main.WizardVisibilityChanged(TWizardKind::Language, false);
    EXPECT_FALSE(command->isChecked());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    Finish();
}

TEST_F(WizardHostTest, TheMacroWizardIsOnlyHidden)
{
    TMainForm& main = Start();
    QWidget kept(nullptr, Qt::Tool);
    main.Action(ActionId::MacroWizardAction)->setChecked(true);
    main.ToggleWizard(TWizardKind::Macro, [&] { return &kept; });
    EXPECT_TRUE(kept.isVisible());
    EXPECT_TRUE(main.MacroWizardVisible);
    main.Action(ActionId::MacroWizardAction)->setChecked(false);
    main.ToggleWizard(TWizardKind::Macro, [&] { return &kept; });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(kept.isVisible());
    EXPECT_FALSE(main.MacroWizardVisible);
    Finish();
}

TEST_F(WizardHostTest, OffersTheActiveProgramOnly)
{
    TMainForm& main = Start();
    EXPECT_EQ(main.WizardActiveProgram(), nullptr);
    main.NewProgramActionExecute();
    Settle();
    ASSERT_NE(main.ActiveProgram(), nullptr);
    EXPECT_EQ(main.WizardActiveProgram(), &main.ActiveProgram()->Editor->Model());
    EXPECT_EQ(main.WizardOwner(), &main);
    EXPECT_EQ(main.WizardLangDef(), main.LangDefFile());
    Finish();
}

TEST_F(WizardHostTest, TheMacroWizardLeavesTheProgramsTextInView)
{
    namespace fs = std::filesystem;
    fs::create_directories(dir_.File("Install"));
    fs::copy(std::string(TORVANE_SOURCE_DIR) + "/data/Macros", dir_.File("Install/Macros"), fs::copy_options::recursive);
    TMainForm& main = StartInstalled();
    // A program window of the size at the place (window area coordinates), active.
    const auto open = [&](const char* text, const QRect& place) {
        OpenProgramAt(main, text, std::string("%\r\n") + text + "\r\nM30\r\n%\r\n", place);
        return main.ActiveProgram();
    };
    // The program's text as the screen shows it is the text the editor paints.
    const auto shownOnScreen = [](TEditForm* program) {
        QWidget* text = program->Editor->viewport();
        const QPoint corner = text->mapToGlobal(QPoint(0, 0));
        const QImage screen = QGuiApplication::primaryScreen()
                                  ->grabWindow(0, corner.x(), corner.y(), text->width(), text->height())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        return screen == text->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    TEditForm* first = open("G0X1Y1", {0, 0, 100, 120});
    ASSERT_NE(first, nullptr);
    QMdiSubWindow* sub = main.MdiArea->currentSubWindow();
    EXPECT_EQ(main.WizardProgramArea(), QRect(sub->mapToGlobal(QPoint(0, 0)), sub->size()));

    // Its first place, 150, 150, lies over the program window: it shows beside it.
    main.Action(ActionId::MacroWizardAction)->trigger();
    Settle();
    QWidget* wizard = main.WizardWindow(TWizardKind::Macro);
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(wizard->isVisible());
    EXPECT_FALSE(wizard->frameGeometry().intersects(main.WizardProgramArea()));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return shownOnScreen(first); }));

    // A program window that becomes active under the wizard: it steps aside.
    const QPoint under = main.MdiArea->viewport()->mapFromGlobal(wizard->pos() + QPoint(12, 10));
    TEditForm* second = open("G1X2Y2", {under, QSize(60, 60)});
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(wizard->frameGeometry().intersects(main.WizardProgramArea()));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return shownOnScreen(second); }));
    Finish();
}

// The language and cutting wizards insert at the program's caret, as the
// macro-program wizard does, and keep clear of the program as it does: shown
// over the program window they show beside it where there is room, and over
// a maximised program they leave the caret's line in view.
TEST_F(WizardHostTest, TheLanguageAndCuttingWizardsKeepTheProgramAndItsCaretInView)
{
    TMainForm& main = StartInstalled();
    std::string text;
    for (int i = 1; i <= 80; ++i) text += "G1 X" + std::to_string(i) + "\r\n";
    text += "M30";
    const QRect screen = main.screen()->availableGeometry();

    struct Case {
        ActionId command;
        TWizardKind kind;
    };
    for (const Case c : {Case{ActionId::LangWizardAction, TWizardKind::Language},
                         Case{ActionId::CuttingWizardAction, TWizardKind::Cutting}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        main.MdiArea->closeAllSubWindows();
        Settle();
        // The language wizard opens where it was left: over the program.
        const QPoint corner = main.MdiArea->viewport()->mapToGlobal(QPoint(0, 0));
        Put("Windows\\Language Wizard", [&](platform::Registry& r) {
            r.WriteInteger("Left", corner.x() + 20);
            r.WriteInteger("Top", corner.y() + 20);
            r.WriteInteger("PinDown", 1);
        });
        // A narrow program window, with room for the wizard on its right.
        OpenProgramAt(main, "narrow", text, {0, 0, 150, main.MdiArea->viewport()->height()});
        main.Action(c.command)->trigger();
        Settle();
        QWidget* wizard = main.WizardWindow(c.kind);
        ASSERT_NE(wizard, nullptr);
        ASSERT_TRUE(wizard->isVisible());
        const auto clearOfProgram = [&] { return !wizard->frameGeometry().intersects(main.WizardProgramArea()); };
        EXPECT_TRUE(testsupport::WaitUntil(clearOfProgram)) << "wizard " << wizard->x() << "," << wizard->y();

        // A program window that becomes active under it: it steps aside.
        const QPoint under = main.MdiArea->viewport()->mapFromGlobal(wizard->pos() + QPoint(12, 10));
        QMdiSubWindow* sub = OpenProgramAt(main, "under", text, {under, QSize(60, 60)});
        EXPECT_TRUE(testsupport::WaitUntil(clearOfProgram)) << "wizard " << wizard->x() << "," << wizard->y();

        // Maximised, the program leaves no room beside it: the wizard, moved
        // over the caret's line (the fourth), leaves that line in view when
        // the program becomes active again.
        sub->showMaximized();
        ProgEdit::TProgramEdit& editor = *main.ActiveProgram()->Editor;
        editor.Model().CaretLine = 3;
        editor.Model().UpdateCaret();
        Settle();
        const QRect caretLine = main.WizardCaretLineArea();
        ASSERT_FALSE(caretLine.isEmpty());
        wizard->move(caretLine.left() + 20, caretLine.top() - 40);
        ASSERT_TRUE(testsupport::WaitUntil([&] { return wizard->frameGeometry().intersects(caretLine); }));
        main.MdiArea->setActiveSubWindow(nullptr);
        main.MdiArea->setActiveSubWindow(sub);
        Settle();
        EXPECT_TRUE(testsupport::WaitUntil([&] { return !wizard->frameGeometry().intersects(main.WizardCaretLineArea()); }))
            << "wizard " << wizard->x() << "," << wizard->y() << " caret line at " << caretLine.y();
        EXPECT_TRUE(screen.contains(wizard->frameGeometry()));
        main.Action(c.command)->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Finish();
}

TEST_F(WizardHostTest, CtrlThreeTogglesTheCuttingWizardWhoseInsertGoesIntoTheProgram)
{
    TMainForm& main = StartInstalled();
    QAction* command = main.Action(ActionId::CuttingWizardAction);
    EXPECT_EQ(command->shortcut(), QKeySequence("Ctrl+3"));
    main.NewProgramActionExecute();
    Settle();
    ASSERT_NE(main.ActiveProgram(), nullptr);
    main.UpdateCommandState();
    EXPECT_TRUE(command->isEnabled());

    // The keys reach the main window, or the wizard while it is the active window.
    const auto keys = [&] {
        if (!QApplication::activeWindow()) {
            ASSERT_TRUE(testsupport::ActivateAndWait(main));
        }
        QTest::keySequence(main.MdiArea->currentSubWindow()->widget(), QKeySequence("Ctrl+3"));
        Settle();
    };
    keys();
    TCuttingWizardForm* wizard = Cutting(main);
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_TRUE(command->isChecked());
    EXPECT_EQ(wizard->parentWidget(), &main);
    Shot(main, "cutwiz-main-window");

    // Ctrl+3 again turns it off and frees it; once more gives a fresh one.
    QPointer<QWidget> first = wizard;
    keys();
    EXPECT_FALSE(command->isChecked());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    keys();
    wizard = Cutting(main);
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(command->isChecked());
    EXPECT_EQ(wizard->StepsPageControl->currentIndex(), 0);

    FaceMillGrayIron(*wizard);
    const std::string line = wizard->CommandEdit->text().toStdString();
    EXPECT_EQ(line, "M3 S2185. F7556.79 ");
    QPointer<QWidget> second = wizard;
    wizard->InsertBtn->click();
    Settle();
    ProgEdit::TProgramEditModel& program = main.ActiveProgram()->Editor->Model();
    EXPECT_NE(program.AllText().find(line), std::string::npos);
    // Not pinned: the wizard goes and the command loses its check mark.
    EXPECT_FALSE(command->isChecked());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(second);
    // A real control takes the program with the line and a cut at its feed.
    EXPECT_TRUE(testsupport::Rs274Accepts(program.AllText() + "\r\nG0 X0 Y0 Z5\r\nG1 Z-1\r\nG1 X50\r\nM5\r\nM30\r\n"));
    Finish();
}

TEST_F(WizardHostTest, ThePropertiesDialogsGetTheWizardModally)
{
    TMainForm& main = StartInstalled();
    QWidget dialog;
    TCutCond cond;
    cond.feed = 100;
    cond.spindle = 1000;
    // Cancelled after an estimate: the caller's record stays as it was.
    const auto answer = testsupport::OnModal<TCuttingWizardForm>([](TCuttingWizardForm& w) {
        FaceMillGrayIron(w);
        w.CancelBtn->click();
    });
    EXPECT_EQ(main.RunCuttingWizard(&dialog, cond, 0), 2);
    EXPECT_EQ(cond.feed, 100);
    EXPECT_EQ(cond.spindle, 1000);
    EXPECT_FALSE(main.Action(ActionId::CuttingWizardAction)->isChecked());
    // Inserted with CC&W: the last estimate, the speed negative.
    const auto answer2 = testsupport::OnModal<TCuttingWizardForm>([](TCuttingWizardForm& w) {
        FaceMillGrayIron(w);
        w.SpindleRadioGroup->SetItemIndex(2);
        emit w.SpindleRadioGroup->Clicked(2);
        w.BackBtn->click();
        w.NextBtn->click();
        w.InsertBtn->click();
    });
    EXPECT_EQ(main.RunCuttingWizard(&dialog, cond, 0), 1);
    EXPECT_NEAR(cond.feed, 7556.79, 0.01);
    EXPECT_EQ(cond.spindle, -2185);
    EXPECT_FALSE(main.Action(ActionId::CuttingWizardAction)->isChecked());
    // For an inch drawing's field: opened in inches, the estimate in in/min.
    int openedIn = -1;
    double estimated = 0;
    const auto answer3 = testsupport::OnModal<TCuttingWizardForm>([&](TCuttingWizardForm& w) {
        openedIn = w.UnitsRadioGroup->ItemIndex();
        FaceMillGrayIron(w);
        estimated = w.Model().Last.FeedRate;
        w.InsertBtn->click();
    });
    EXPECT_EQ(main.RunCuttingWizard(&dialog, cond, 1), 1);
    EXPECT_EQ(openedIn, 1);
    EXPECT_GT(estimated, 0);
    EXPECT_EQ(cond.feed, estimated);
    Finish();
}

} // namespace
