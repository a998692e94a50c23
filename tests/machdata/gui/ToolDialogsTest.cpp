// The New Tool and Select Tool windows over a sample tool library, driven
// the way a user drives them: keys, clicks and double clicks.
#include "machdata/NewToolForm.h"
#include "machdata/ParamsDataModule.h"
#include "machdata/SelectToolForm.h"
#include "machdata/dbctrls/DBEdit.h"
#include "machdata/dbctrls/DBGrid.h"
#include "machdata/dbctrls/DBLookupComboBox.h"
#include "platform/BitmapButtons.h"
#include "platform/MessageService.h"
#include "platform/Registry.h"

#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/TempDir.h"
#include "tests/support/Typing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Runs action on the modal dialog once it is open, while the returned handler lives.
testsupport::ModalHandler OnModal(std::function<void(QWidget*)> action)
{
    // The lambda copies action, because the parameter ends with this call while the handler runs
    // the action later, from inside the dialog's own event loop.
    return testsupport::OnModal<QWidget>([action](QWidget& dialog) { action(&dialog); });
}

using testsupport::Key;
using testsupport::Type;

void Mouse(QWidget* target, QEvent::Type type, QPoint at)
{
    // The point is in target's own coordinates and is mapped for the global position. Qt wants the
    // buttons still held after the event, so a release passes NoButton there while a press or
    // double click passes the left button.
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void SetBitmapButtons(bool on)
{
    platform::Registry reg;
    reg.OpenKey(platform::kBaseKey, true);
    // Off removes the value instead of writing false, so the plain case runs with no setting
    // stored at all.
    if (on)
        reg.WriteBool("BitmapButtons", true);
    else
        reg.DeleteValue("BitmapButtons");
    reg.CloseKey();
}

void SaveScreenshot(QWidget* w, const char* name)
{
    // Pictures are written only when the environment variable names a directory; an ordinary run
    // skips this.
    if (const char* dir = std::getenv("TORVANE_SCREENSHOT_DIR"))
        w->grab().save(QString::fromStdString((fs::path(dir) / name).string()));
}

// Gives each test its own library in a fresh directory, so tools inserted or deleted by one test
// cannot reach the next. The directory is declared first and so is destroyed last, after the
// module and the form that work on it.
struct ToolDialogs : ::testing::Test {
    testsupport::TempDir dir;
    std::unique_ptr<TParamsDataModule> module;
    std::unique_ptr<TNewToolForm> form;

    void SetUp() override
    {
        fs::create_directories(dir.Path() / "Params");
        fs::copy_file(fs::path(TORVANE_SOURCE_DIR) / "data/Params/params.sql", dir.Path() / "Params/params.sql");
        // The module must exist before the form, which looks it up while being constructed.
        module = std::make_unique<TParamsDataModule>(nullptr, dir.Path().string());
        form = std::make_unique<TNewToolForm>(nullptr);   // binds to the application's module
    }
    void TearDown() override
    {
        // Released in the reverse order of SetUp, so the form never outlives the module it is
        // bound to.
        form.reset();
        module.reset();
    }
};

} // namespace

TEST_F(ToolDialogs, CancelledNewToolLeavesTheTableUnchanged)
{
    EXPECT_EQ(NewToolForm, form.get());
    const int before = module->tbTools->RecordCount();
    std::vector<std::string> shown;
    // InsertTool does not return until the window closes, so the handler has to be in place before
    // the call and the returned object kept alive across it. What the user sees is collected in
    // shown and compared afterwards.
    const auto answer = OnModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog, form.get());
        EXPECT_EQ(dialog->windowTitle(), "New Tool");
        for (QWidget* w : {static_cast<QWidget*>(form->TCodeDBEdit), static_cast<QWidget*>(form->OffsetDBEdit),
                           static_cast<QWidget*>(form->DiameterDBEdit), static_cast<QWidget*>(form->TeethDBEdit)})
            shown.push_back(static_cast<QLineEdit*>(w)->text().toStdString());
        shown.push_back(form->TypeDBLookupComboBox->currentText().toStdString());
        shown.push_back(form->MaterialDBLookupComboBox->currentText().toStdString());
        SaveScreenshot(dialog, "new-tool.png");
        form->CancelBtn->click();
    });
    EXPECT_FALSE(module->InsertTool(40, 3, 6.35f, 4, 2, 6));
    // The arguments 40, 3, 6.35f and the final 6 come back as T code, offset, diameter and teeth.
    // The 4 and 2 are keys, which the combo boxes show as Reamer and Uncoated Carbide. The float
    // must appear as 6.35, without the digits a widening to double would add.
    EXPECT_EQ(shown, (std::vector<std::string>{"40", "3", "6.35", "6", "Reamer", "Uncoated Carbide"}));
    EXPECT_EQ(module->tbTools->RecordCount(), before);
    // Minus one is the answer for a T code that the table does not hold.
    EXPECT_EQ(module->GetToolOffsetNumber(40), -1);
    // Browse shows that the started insert was dropped, not left pending on the table.
    EXPECT_EQ(module->tbTools->State(), machdata::DataSetState::Browse);
}

TEST_F(ToolDialogs, ConfirmedNewToolStoresWhatTheUserTyped)
{
    const int before = module->tbTools->RecordCount();
    const auto answer = OnModal([&](QWidget*) {
        // The window opens filled with the arguments of InsertTool, here diameter 5 and 5 teeth.
        // What is typed replaces them, so the stored row must show 8.5 and 3.
        Type(form->DiameterDBEdit, "8.5");
        Type(form->TeethDBEdit, "3");
        form->TypeDBLookupComboBox->setFocus();
        Key(form->TypeDBLookupComboBox, Qt::Key_Down);      // End Mill -> Chamfer
        form->MaterialDBLookupComboBox->setFocus();
        Key(form->MaterialDBLookupComboBox, Qt::Key_Down);  // High Speed Steel -> Uncoated Carbide
        form->OkBtn->click();
    });
    EXPECT_TRUE(module->InsertTool(41, 0, 5.0f, 7, 1, 5));
    EXPECT_EQ(module->tbTools->RecordCount(), before + 1);
    // The field objects read the row under the table's cursor, so the new tool has to be located
    // before its values are checked.
    ASSERT_TRUE(module->LocateTool(41));
    EXPECT_DOUBLE_EQ(module->tbToolsNominalDiameter->AsFloat(), 8.5);
    EXPECT_EQ(module->tbToolsTeethNumber->AsInteger(), 3);
    EXPECT_EQ(module->tbToolsNameString->AsString(), "Chamfer");
    EXPECT_EQ(module->tbToolsMaterialString->AsString(), "Uncoated Carbide");
    // The offset was not touched in the window, so the 0 passed to InsertTool is stored as it
    // came.
    EXPECT_EQ(module->tbToolsOffsetNumber->AsInteger(), 0);
}

TEST_F(ToolDialogs, TextAFieldCannotHoldKeepsTheWindowOpen)
{
    testsupport::MessageScript script;
    bool stillOpen = false;
    // A refused OK leaves the modal loop running, so one handler can play three attempts: abc as
    // diameter, 4x as T code, then valid values. Visibility is read right after the first click,
    // since the last one closes the window.
    const auto answer = OnModal([&](QWidget* dialog) {
        Type(form->DiameterDBEdit, "abc");
        form->OkBtn->click();
        stillOpen = dialog->isVisible();
        Type(form->DiameterDBEdit, "12");
        Type(form->TCodeDBEdit, "4x");
        form->OkBtn->click();
        Type(form->TCodeDBEdit, "42");
        form->OkBtn->click();
    });
    EXPECT_TRUE(module->InsertTool(42, 0, 5.0f, 7, 1, 5));
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(script.Requests().size(), 2u);
    EXPECT_EQ(script.Requests()[0].text, "'abc' is not a valid floating point value.");
    // The mask keeps only the icon bits, so the check does not depend on which buttons the message
    // box has.
    EXPECT_EQ(script.Requests()[0].flags & platform::MB_ICONMASK, platform::MB_ICONERROR);
    EXPECT_EQ(script.Requests()[1].text, "'4x' is not a valid integer value.");
    ASSERT_TRUE(module->LocateTool(42));
    EXPECT_DOUBLE_EQ(module->tbToolsNominalDiameter->AsFloat(), 12.0);
}

TEST_F(ToolDialogs, ATCodeTheLibraryHoldsIsRefused)
{
    // Tasks find their tool by the first tool of its T code: a second T4
    // could never be used, and would be stored without a word.
    const int before = module->tbTools->RecordCount();
    ASSERT_TRUE(module->LocateTool(4));
    // Kept to show at the end that the refused entry did not overwrite the existing tool 4.
    const double diameter = module->tbToolsNominalDiameter->AsFloat();
    testsupport::MessageScript script;
    bool stillOpen = false, onTCode = false;
    const auto answer = OnModal([&](QWidget* dialog) {
        Type(form->TCodeDBEdit, "4");
        form->OkBtn->click();
        stillOpen = dialog->isVisible();
        // After the refusal the cursor is back in the T code field with its text selected, so the
        // next keystrokes replace the 4.
        onTCode = dialog->focusWidget() == form->TCodeDBEdit && form->TCodeDBEdit->selectedText() == "4";
        Type(form->TCodeDBEdit, "43");
        form->OkBtn->click();
    });
    EXPECT_TRUE(module->InsertTool(42, 0, 8.0f, 7, 1, 5));
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(onTCode);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, "Key violation.");
    EXPECT_EQ(script.Requests()[0].flags & platform::MB_ICONMASK, platform::MB_ICONERROR);
    // The corrected code is stored; tool 4 is still the only T4.
    EXPECT_EQ(module->tbTools->RecordCount(), before + 1);
    ASSERT_TRUE(module->LocateTool(43));
    EXPECT_DOUBLE_EQ(module->tbToolsNominalDiameter->AsFloat(), 8.0);
    // Locating T4 proves only that one exists, so the whole table is walked and each match adds 1.
    int fours = 0;
    for (module->tbTools->First(); !module->tbTools->Eof(); module->tbTools->Next())
        fours += module->tbToolsTCode->AsInteger() == 4;
    EXPECT_EQ(fours, 1);
    // The walk leaves the cursor at the end of the table; it must return to tool 4 before the
    // diameter is read.
    ASSERT_TRUE(module->LocateTool(4));
    EXPECT_DOUBLE_EQ(module->tbToolsNominalDiameter->AsFloat(), diameter);
}

TEST_F(ToolDialogs, NewTaskOnAnEmptyLibraryCanBeCancelled)
{
    while (!module->tbTools->IsEmpty()) module->tbTools->Delete();
    testsupport::MessageScript script;
    int opened = 0;
    // Counting the openings catches a command that would show the window again after Cancel, as
    // the library is still empty then.
    const auto answer = OnModal([&](QWidget*) {
        ++opened;
        form->CancelBtn->click();
    });
    int tCode = -1;
    EXPECT_FALSE(module->ToolForNewTask(tCode));   // Cancel ends the command instead of asking again
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(module->tbTools->IsEmpty());
    EXPECT_EQ(script.Texts(), std::vector<std::string>{"Tools database is empty. You need to define a tool for the new task."});

    const auto answer2 = OnModal([&](QWidget*) { form->OkBtn->click(); });
    EXPECT_TRUE(module->ToolForNewTask(tCode));
    // OK without typing stores the tool as proposed, and on an empty library its T code is 1,
    // handed back through the reference.
    EXPECT_EQ(tCode, 1);
}

TEST_F(ToolDialogs, ButtonsArePlainUnlessPicturesAreWanted)
{
    // The setting is written before the forms are built, and each block builds new ones. The
    // fixture's form dates from before the change and is not examined.
    SetBitmapButtons(false);
    {
        TNewToolForm plainNew(nullptr, module.get());
        TSelectToolForm plainSelect(nullptr, module.get());
        for (QPushButton* b : {plainNew.OkBtn, plainNew.CancelBtn, plainNew.HelpBtn, plainSelect.OkBtn, plainSelect.CancelBtn}) {
            EXPECT_EQ(b->height(), platform::kDialogButtonHeight - 2) << b->text().toStdString();
            EXPECT_TRUE(b->icon().isNull()) << b->text().toStdString();
        }
    }
    SetBitmapButtons(true);
    {
        TNewToolForm pictureNew(nullptr, module.get());
        TSelectToolForm pictureSelect(nullptr, module.get());
        SaveScreenshot(&pictureNew, "new-tool-pictures.png");
        for (QPushButton* b : {pictureNew.OkBtn, pictureNew.CancelBtn, pictureNew.HelpBtn, pictureSelect.OkBtn, pictureSelect.CancelBtn}) {
            EXPECT_EQ(b->height(), platform::kDialogButtonHeight) << b->text().toStdString();
            EXPECT_FALSE(b->icon().isNull()) << b->text().toStdString();
        }
    }
    // The registry value would outlast this test, so it is removed again.
    SetBitmapButtons(false);
}

TEST_F(ToolDialogs, HelpOpensTheToolTopic)
{
    testsupport::MessageScript script;
    form->HelpBtnClick();   // the help file is not installed in the test tree
    ASSERT_EQ(script.Requests().size(), 1u);
    // Only the tail of the path is compared, because the directory before it depends on where the
    // tests run.
    EXPECT_NE(script.Requests()[0].text.find("/Help/Plenwork.chm"), std::string::npos) << script.Requests()[0].text;
}

TEST_F(ToolDialogs, DoubleClickOnARowChoosesThatTool)
{
    // Starting on the first record makes sure that record 4 at the end is the result of the click.
    module->tbTools->First();
    TSelectToolForm select(nullptr);
    EXPECT_EQ(select.windowTitle(), "Select Tool");
    std::vector<std::string> titles;
    for (int c = 0; c < select.ToolLibraryDBGrid->model()->columnCount(); ++c)
        titles.push_back(select.ToolLibraryDBGrid->model()->headerData(c, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"T-Code", "Type", "Diameter", "Length", "Offset Num", "Material", "Teeth Num"}));
    // Designed widths, widened only where a title would be cut.
    const QFontMetrics metrics(select.ToolLibraryDBGrid->horizontalHeader()->font());
    // The larger of the two counts: a title 35 pixels wide leaves the column at 40, one of 46
    // needs at least 46.
    EXPECT_GE(select.ToolLibraryDBGrid->columnWidth(0), std::max(40, metrics.horizontalAdvance("T-Code")));
    EXPECT_EQ(select.ToolLibraryDBGrid->columnWidth(5), 120);

    std::string rowText;
    const auto answer = OnModal([&](QWidget* dialog) {
        SaveScreenshot(dialog, "select-tool.png");
        auto* grid = select.ToolLibraryDBGrid;
        // Model rows count from 0 and RecNo from 1, so row 3 is record 4. Column 1 is Type, the
        // text that tbToolsNameString must give for the chosen tool.
        const QModelIndex cell = grid->model()->index(3, 1);
        rowText = grid->model()->data(cell).toString().toStdString();
        const QPoint at = grid->visualRect(cell).center();
        // Events sent directly are not combined into a double click by Qt, so the full sequence is
        // spelled out, with the double click in place of the second press. They go to the viewport
        // because visualRect uses its coordinates.
        Mouse(grid->viewport(), QEvent::MouseButtonPress, at);
        Mouse(grid->viewport(), QEvent::MouseButtonRelease, at);
        Mouse(grid->viewport(), QEvent::MouseButtonDblClick, at);
        Mouse(grid->viewport(), QEvent::MouseButtonRelease, at);
    });
    EXPECT_EQ(select.exec(), QDialog::Accepted);
    EXPECT_EQ(module->tbTools->RecNo(), 4);
    EXPECT_EQ(module->tbToolsNameString->AsString(), rowText);
    EXPECT_EQ(module->tbToolsTCode->AsInteger(), 4);
}

TEST_F(ToolDialogs, CtrlDeleteAsksBeforeDeletingATool)
{
    TSelectToolForm select(nullptr, module.get());
    auto* grid = select.ToolLibraryDBGrid;
    module->tbTools->Locate("TCode", std::int64_t{2});
    EXPECT_EQ(grid->currentIndex().row(), 1);   // the grid follows the table's cursor
    const int before = module->tbTools->RecordCount();
    // The answers are used in order: the first question gets Cancel and keeps the row, the second
    // gets OK and deletes it.
    testsupport::MessageScript script({platform::IDCANCEL, platform::IDOK});
    Key(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(module->tbTools->RecordCount(), before);
    Key(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(module->tbTools->RecordCount(), before - 1);
    // Tool 2 itself is gone, not merely some row: the cancelled attempt left the cursor on it for
    // the second one.
    EXPECT_EQ(module->GetToolOffsetNumber(2), -1);
    EXPECT_EQ(script.Texts(), (std::vector<std::string>{"Delete record?", "Delete record?"}));
    EXPECT_EQ(grid->model()->rowCount(), before - 1);
}
