// The macro library commands of the program menu's File menu, reached as a
// user reaches them: Register Custom Macro saves the active program as a
// macro-program's source and stores its row; Browse Macro Library opens the
// library window, whose View Source shows a source read-only in a program
// window. The library is a copy in the test's own installation folder.
#include "drawing/DrawForm.h"
#include "machdata/BrowseMacroForm.h"
#include "machdata/MacroRegForm.h"
#include "machdata/MacrosDataModule.h"
#include "machdata/dbctrls/DBEdit.h"
#include "machdata/dbctrls/DBGrid.h"
#include "machdata/dbctrls/DBNavigator.h"
#include "progedit/ProgramEdit.h"
#include "progedit/ProgramEditModel.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/ScreenMessages.h"
#include "tests/support/Typing.h"
#include "tests/support/Waits.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using shell::ActionId;

namespace {

class MacroLibraryCommandsTest : public WorkbenchTest {
protected:
    void SetUp() override
    {
        WorkbenchTest::SetUp();
        const fs::path data = fs::path(TORVANE_SOURCE_DIR) / "data/Macros";
        const fs::path macros = fs::path(dir_.File("Install")) / "Macros";
        fs::create_directories(macros / "Sources");
        fs::copy_file(data / "macros.sql", macros / "macros.sql");
        fs::copy_file(data / "Sources/O9101.Mac", macros / "Sources/O9101.Mac");
    }
    TMainForm& Main() { return workbench_->Main(); }
    std::string Source(int number) const
    {
        return (fs::path(dir_.File("Install")) / "Macros/Sources" / ("O" + std::to_string(number) + ".Mac")).string();
    }
    // The item of the program menu's File menu with this text.
    QAction* FileItem(const QString& text)
    {
        QMenu* file = Main().ProgramMenu.Menus.front();
        emit file->aboutToShow();
        for (QAction* item : file->actions())
            if (item->text() == text) return item;
        return nullptr;
    }
    TBrowseMacroForm* OpenBrowse()
    {
        QAction* browse = FileItem("&Browse Macro Library...");
        if (!browse) return nullptr;
        browse->trigger();
        Settle();
        const auto windows = Main().findChildren<TBrowseMacroForm*>();
        return windows.isEmpty() ? nullptr : windows.back();
    }
};

} // namespace

TEST_F(MacroLibraryCommandsTest, TheProgramFileMenuOffersBothCommands)
{
    TMainForm& main = Start();
    QAction* registerItem = main.Action(ActionId::RegisterMacroAction);
    QAction* browseItem = main.Action(ActionId::BrowseMacroLibraryAction);
    // Without a program window only browsing makes sense.
    EXPECT_FALSE(registerItem->isEnabled());
    EXPECT_TRUE(browseItem->isEnabled());

    main.Action(ActionId::NewProgramAction)->trigger();
    Settle();
    EXPECT_EQ(MenuTitles(main), kProgramMenu);
    QMenu* file = main.ProgramMenu.Menus.front();
    const QList<QAction*> items = file->actions();
    const int at = static_cast<int>(items.indexOf(registerItem));
    ASSERT_GT(at, 0);
    EXPECT_TRUE(items[at - 1]->isSeparator());
    EXPECT_EQ(items[at - 1]->objectName(), "N11");
    EXPECT_TRUE(items[at - 1]->isVisible());
    EXPECT_EQ(items[at + 1], browseItem);
    EXPECT_EQ(registerItem->text(), "&Register Custom Macro...");
    EXPECT_EQ(browseItem->text(), "&Browse Macro Library...");
    EXPECT_EQ(registerItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    for (QAction* item : {registerItem, browseItem}) {
        EXPECT_TRUE(item->isVisible()) << item->text().toStdString();
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    }

    // Closing the program leaves nothing to register.
    main.ActiveProgram()->Editor->Model().Saved = true;
    main.Action(ActionId::CloseWindowAction)->trigger();
    Settle();
    ASSERT_TRUE(main.MdiArea->subWindowList().isEmpty());
    EXPECT_FALSE(registerItem->isEnabled());
    EXPECT_TRUE(browseItem->isEnabled());
}

TEST_F(MacroLibraryCommandsTest, CtrlRRegistersTheActiveProgramAsAMacroProgram)
{
    TMainForm& main = Start();
    main.Action(ActionId::NewProgramAction)->trigger();
    Settle();
    TEditForm* program = main.ActiveProgram();
    ASSERT_NE(program, nullptr);
    const std::string text = program->Editor->Model().AllText();
    ASSERT_FALSE(text.empty());

    bool shown = false;
    const auto answer = testsupport::OnModal<TMacroRegForm>([&](TMacroRegForm& d) {
        shown = true;
        Shot(d, "register-macro-shell");
        testsupport::Type(d.NumberDBEdit, "120");
        testsupport::Type(d.NameDBEdit, "Slot cleanup");
        d.OkBtn->click();
    });
    QTest::keySequence(main.MdiArea->currentSubWindow()->widget(), QKeySequence(Qt::CTRL | Qt::Key_R));
    Settle();
    ASSERT_TRUE(shown);

    // The program went to the source file, which the window edits from now on.
    ASSERT_TRUE(fs::exists(Source(120)));
    EXPECT_EQ(program->FileName(), Source(120));
    EXPECT_EQ(program->Editor->Model().AllText(), text);
    EXPECT_FALSE(program->Untitled);
    ASSERT_NE(MacrosDataModule, nullptr);
    ASSERT_TRUE(MacrosDataModule->MacrosTable->Locate("Number", std::int64_t{120}));
    EXPECT_EQ(MacrosDataModule->MacrosTableName->AsString(), "Slot cleanup");
    EXPECT_EQ(main.ActiveProgram(), program);
}

TEST_F(MacroLibraryCommandsTest, BrowseShowsASourceReadOnlyInAProgramWindow)
{
    TMainForm& main = Start();
    main.Action(ActionId::NewProgramAction)->trigger();
    Settle();
    QPointer<TBrowseMacroForm> browse = OpenBrowse();
    ASSERT_TRUE(browse);
    EXPECT_TRUE(browse->isVisible());
    EXPECT_FALSE(browse->isModal());
    Shot(*browse, "browse-macro-library-shell");

    ASSERT_TRUE(MacrosDataModule->MacrosTable->Locate("Number", std::int64_t{9101}));
    const int before = static_cast<int>(main.MdiArea->subWindowList().size());
    browse->TextBtn->click();
    Settle();
    ASSERT_EQ(main.MdiArea->subWindowList().size(), before + 1);
    TEditForm* source = main.ActiveProgram();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->windowTitle().toStdString(), Source(9101));
    EXPECT_EQ(source->FileName(), Source(9101));
    EXPECT_TRUE(source->Editor->Model().ReadOnly);
    EXPECT_TRUE(source->ReadOnlyMenuItem->isChecked());
    EXPECT_TRUE(source->LinkedDrawing.isNull());
    EXPECT_NE(source->Editor->Model().AllText().find("O9101"), std::string::npos);

    // A macro-program without its source file: reported, the window stays empty.
    testsupport::MessageScript script;
    ASSERT_TRUE(MacrosDataModule->MacrosTable->Locate("Number", std::int64_t{9102}));
    browse->TextBtn->click();
    Settle();
    EXPECT_EQ(script.Requests().size(), 1u);
    ASSERT_EQ(main.MdiArea->subWindowList().size(), before + 2);
    EXPECT_EQ(main.ActiveProgram()->windowTitle().toStdString(), Source(9102));
    EXPECT_EQ(main.ActiveProgram()->Editor->Model().AllText(), "");

    // A source open already is shown in its window.
    ASSERT_TRUE(MacrosDataModule->MacrosTable->Locate("Number", std::int64_t{9101}));
    browse->TextBtn->click();
    Settle();
    EXPECT_EQ(main.MdiArea->subWindowList().size(), before + 2);
    EXPECT_EQ(main.ActiveProgram(), source);

    // Close closes the window; each command opens one of its own.
    browse->OkBtn->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(browse);
    QPointer<TBrowseMacroForm> again = OpenBrowse();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isVisible());
}

TEST_F(MacroLibraryCommandsTest, ASourceThatCannotBeWrittenRegistersNothing)
{
    // No Sources folder to write into.
    fs::remove_all(fs::path(dir_.File("Install")) / "Macros/Sources");
    TMainForm& main = Start();
    main.Action(ActionId::NewProgramAction)->trigger();
    Settle();
    TEditForm* program = main.ActiveProgram();
    ASSERT_NE(program, nullptr);
    const std::string untitled = program->FileName();
    const int before = MacrosDataModule->MacrosTable->RecordCount();

    testsupport::MessageScript script;
    bool stayed = false;
    const auto answer = testsupport::OnModal<TMacroRegForm>([&](TMacroRegForm& d) {
        testsupport::Type(d.NumberDBEdit, "121");
        testsupport::Type(d.NameDBEdit, "Nowhere");
        d.OkBtn->click();
        stayed = d.isVisible() && d.NumberDBEdit->text() == "121";
        d.CancelBtn->click();
    });
    FileItem("&Register Custom Macro...")->trigger();
    Settle();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(script.Requests().size(), 1u);   // the save's own report
    EXPECT_FALSE(fs::exists(Source(121)));
    EXPECT_EQ(program->FileName(), untitled);
    EXPECT_TRUE(program->Untitled);
    EXPECT_EQ(MacrosDataModule->MacrosTable->RecordCount(), before);
    EXPECT_FALSE(MacrosDataModule->MacrosTable->Locate("Number", std::int64_t{121}));
}

// The library window stays on top of the main window. The question its
// table asks as a row is saved (a number that another macro-program holds,
// typed into a row of the user's own) opens on top of the library, not
// behind it, where it would hold the keyboard unseen.
TEST_F(MacroLibraryCommandsTest, TheLibrarysQuestionOpensOnTopOfIt)
{
    TMainForm& main = Start();
    main.Action(ActionId::NewProgramAction)->trigger();
    Settle();
    QPointer<TBrowseMacroForm> library = OpenBrowse();
    ASSERT_TRUE(library);
    ASSERT_TRUE(library->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ASSERT_TRUE(testsupport::ActivateAndWait(*library));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return QApplication::activeWindow() == library; }));

    // Two macro-programs of the user's, typed into the table.
    machdata::DBGrid* grid = library->MacrosDBGrid;
    QAbstractItemModel* model = grid->model();
    for (const auto& [number, name] : {std::pair{"120", "Drill here"}, std::pair{"43", "Probe"}}) {
        library->MacrosDBNavigator->ButtonOf(machdata::DBNavigator::Insert)->click();
        const int row = MacrosDataModule->MacrosTable->DisplayRow();
        ASSERT_TRUE(model->setData(model->index(row, 0), number, Qt::EditRole));
        ASSERT_TRUE(model->setData(model->index(row, 1), name, Qt::EditRole));
        ASSERT_TRUE(model->setData(model->index(row, 2), "Contours and Slots", Qt::EditRole));
        library->MacrosDBNavigator->ButtonOf(machdata::DBNavigator::Post)->click();
        Settle();
        ASSERT_EQ(MacrosDataModule->MacrosTable->State(), machdata::DataSetState::Browse) << name;
    }

    // On Probe's row: F2 on its number, 120, Enter, the tick.
    ASSERT_TRUE(MacrosDataModule->MacrosTable->Locate("Number", std::int64_t{43}));
    Settle();
    grid->setFocus();
    grid->setCurrentIndex(model->index(MacrosDataModule->MacrosTable->RecNo() - 1, 0));
    testsupport::Key(grid, Qt::Key_F2);
    QWidget* editor = library->focusWidget();
    ASSERT_NE(editor, grid);
    testsupport::Type(editor, "120");
    testsupport::Key(editor, Qt::Key_Return);
    Settle();

    testsupport::ScreenMessages screen;
    QString text;
    QWidget* parent = nullptr;
    QWindow* transient = nullptr;
    const auto answer = testsupport::OnModal<QMessageBox>([&](QMessageBox& box) {
        text = box.text();
        parent = box.parentWidget();
        transient = box.windowHandle() ? box.windowHandle()->transientParent() : nullptr;
        // The screen as the window system stacks it, to look at.
        if (const char* shots = std::getenv("TORVANE_TEST_SHOTS"); shots && testsupport::WaitExposed(box))
            box.screen()->grabWindow(0).save(QString(shots) + "/library-question-screen.png");
        box.button(QMessageBox::No)->click();
    });
    library->MacrosDBNavigator->ButtonOf(machdata::DBNavigator::Post)->click();
    Settle();
    EXPECT_EQ(text.toStdString(), "Number 120 is already used by the macro-program \"Drill here\".\nDo you want to replace it?");
    EXPECT_EQ(parent, library.data());
    EXPECT_EQ(transient, library->windowHandle());
    // No: the row waits for another number.
    EXPECT_NE(MacrosDataModule->MacrosTable->State(), machdata::DataSetState::Browse);
    library->MacrosDBNavigator->ButtonOf(machdata::DBNavigator::Cancel)->click();
}
