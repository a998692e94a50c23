// The customize dialog on the workbench's own tool bars and commands.
#include "shell/CustomizeDlg.h"
#include "shell/DockToolBar.h"
#include "shell/MainForm.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/ModalDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequenceEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using shell::ActionId;
using shell::ActionIndex;

namespace {

// The dialog is driven through its handlers and public controls, without being run modally, except
// in the last test. The helpers fill the gap by reading and selecting rows in its tree lists.
class CustomizeFormTest : public WorkbenchTest {
protected:
    // The callback holds the main window by reference, so the form must be gone before that window
    // is. A form kept local to the test body meets this.
    std::unique_ptr<TCustomizeForm> Open(TMainForm& main)
    {
        return std::make_unique<TCustomizeForm>(&main, main.CommandActionList(), *main.CoolBar, main.DefaultButtons,
                                                [&main] { main.SetDefaultShortcuts(); });
    }
    static QStringList Rows(QTreeWidget* list, int column = 0)
    {
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i) rows << list->topLevelItem(i)->text(column);
        return rows;
    }
    // Qt keeps the current item and the selection apart, so both are set, as a user's click would
    // do. The row must exist: it is used without a check.
    static void Select(QTreeWidget* list, int row)
    {
        list->setCurrentItem(list->topLevelItem(row));
        list->topLevelItem(row)->setSelected(true);
    }
    // A caption that is not in the list selects nothing and fails nothing, so the earlier
    // selection stays. If several rows match, the last one ends up current.
    static void SelectCommand(TCustomizeForm& form, const QString& caption)
    {
        for (int i = 0; i < form.AvailableCommandListView->topLevelItemCount(); ++i)
            if (form.AvailableCommandListView->topLevelItem(i)->text(0) == caption) Select(form.AvailableCommandListView, i);
    }
};

} // namespace

TEST_F(CustomizeFormTest, ToolbarsListAndGroups)
{
    TMainForm& main = Start();
    auto form = Open(main);
    EXPECT_EQ(form->windowTitle(), "Customize Environment");
    EXPECT_EQ(form->PageControl->tabText(0), "Dialogs and Toolbars ");
    Shot(*form, "customize-toolbars");
    form->PageControl->setCurrentIndex(1);
    Shot(*form, "customize-commands");
    form->PageControl->setCurrentIndex(0);
    QStringList listed;
    for (int i = 0; i < form->ToolbarListBox->count(); ++i) listed << form->ToolbarListBox->item(i)->text();
    // One Standard line stands for both standard bars here, while the combo box below names them
    // apart. The indices therefore differ: Contour is 1 in this list and 2 in the combo box.
    EXPECT_EQ(listed, (QStringList{"Standard", "Contour", "Editing", "Drawing Display", "Program"}));
    QStringList combo;
    for (int i = 0; i < form->ToolbarsComboBox->count(); ++i) combo << form->ToolbarsComboBox->itemText(i);
    EXPECT_EQ(combo, (QStringList{"Standard Editing", "Standard Drawing", "Contour", "Editing", "Drawing Display",
                                  "Program"}));
    // Commands without a picture, or hidden, are not offered.
    const QStringList offered = Rows(form->AvailableCommandListView);
    EXPECT_FALSE(offered.contains("Exit"));
    EXPECT_FALSE(offered.contains("Compile"));
    EXPECT_TRUE(offered.contains("Open"));
    // Sorted by group at first, by command after a click on its column.
    QStringList groups = Rows(form->AvailableCommandListView, 1);
    // QString compares by character code, so capitals sort before small letters in this check.
    EXPECT_TRUE(std::is_sorted(groups.begin(), groups.end()));
    form->AvailableCommandListViewColumnClick(0);
    QStringList captions = Rows(form->AvailableCommandListView);
    EXPECT_TRUE(std::is_sorted(captions.begin(), captions.end()));

    form->ToolbarListBox->item(0)->setCheckState(Qt::Unchecked);
    form->OkBtnClick();
    main.UpdateCommandState();
    EXPECT_FALSE(main.StandardEditToolBar->Active);
    EXPECT_FALSE(main.StandardDrawToolBar->Active);
    // Of the two standard bars, the drawing one is shown after a plain start, so only its hiding
    // proves that OK took effect.
    EXPECT_TRUE(main.StandardDrawToolBar->isHidden());
}

TEST_F(CustomizeFormTest, EditingAToolbarsButtons)
{
    TMainForm& main = Start();
    auto form = Open(main);
    // The same index is used for ToolbarButtons() and ToolbarChanged(): both count the bars in
    // combo box order.
    form->ToolbarsComboBox->setCurrentIndex(3);   // Editing
    const QStringList before = Rows(form->ToolbarCommandsListView);
    // Up on the first row and Down on the last change and mark nothing.
    Select(form->ToolbarCommandsListView, 0);
    form->UpButtonClick();
    Select(form->ToolbarCommandsListView, form->ToolbarCommandsListView->topLevelItemCount() - 1);
    form->DownButtonClick();
    EXPECT_EQ(Rows(form->ToolbarCommandsListView), before);
    EXPECT_FALSE(form->ToolbarChanged(3));
    // Add: appended without a row, second after the first row.
    form->ToolbarCommandsListView->clearSelection();
    // Clearing the selection leaves the current item in place, so it is reset as well to get a
    // list with no row chosen.
    form->ToolbarCommandsListView->setCurrentItem(nullptr);
    SelectCommand(*form, "Open");
    form->AddButtonClick();
    EXPECT_EQ(form->ToolbarButtons(3).back(), ActionIndex(ActionId::OpenAction));
    Select(form->ToolbarCommandsListView, 0);
    SelectCommand(*form, "Save");
    form->AddButtonClick();
    // With row 0 selected the new button lands at index 1, and the former second button moves to
    // index 2.
    EXPECT_EQ(form->ToolbarButtons(3)[1], ActionIndex(ActionId::SaveAction));
    EXPECT_TRUE(form->ToolbarChanged(3));
    Select(form->ToolbarCommandsListView, 1);
    form->SeparatorBtnClick();
    // Save at row 1 is selected, so the separator goes to index 2. It is kept as -1 in the list of
    // command indices, and shown as a row of its own.
    EXPECT_EQ(form->ToolbarButtons(3)[2], -1);
    EXPECT_EQ(form->ToolbarCommandsListView->topLevelItem(2)->text(0), "Separator");
    form->OkBtnClick();
    const std::vector<int> shown = main.EditingToolBar->ButtonIndices();
    // The bar reports the same list as the dialog, -1 for the separator included.
    EXPECT_EQ(shown, form->ToolbarButtons(3));
}

TEST_F(CustomizeFormTest, DefaultsAndCancel)
{
    TMainForm& main = Start();
    // The bar is emptied and Save gets an unusual key, so that defaults applied by either button
    // would be visible afterwards.
    main.ContourToolBar->Clear();
    main.Action(ActionId::SaveAction)->setShortcut(QKeySequence("Ctrl+Alt+Q"));
    {
        auto form = Open(main);
        form->DefaultBtnClick();
        // The defaults button marks each of the six bars as changed, but only in the dialog: the
        // bars themselves wait for OK.
        for (int bar = 0; bar < 6; ++bar) EXPECT_TRUE(form->ToolbarChanged(bar));
        // Unlike the bars, the keys are reset at once, so the reject() that follows does not bring
        // Ctrl+Alt+Q back.
        form->DefaultKeyboardBtnClick();
        form->reject();
    }
    // Cancel keeps the bars as they were, and the default keys already given.
    EXPECT_TRUE(main.ContourToolBar->actions().isEmpty());
    EXPECT_EQ(main.Action(ActionId::SaveAction)->shortcut(), QKeySequence("Ctrl+S"));
}

TEST_F(CustomizeFormTest, SharedKeysAndOkWithoutEdits)
{
    TMainForm& main = Start();
    const auto buttonsBefore = main.ContourToolBar->actions();
    auto form = Open(main);
    // Give Zoom All the key of Save: both have it after OK.
    int row = -1;
    for (int i = 0; i < form->ActionListView->topLevelItemCount(); ++i)
        if (form->ActionListView->topLevelItem(i)->text(0) == "Zoom All") row = i;
    // Stops the test if the caption was not found; Select would otherwise use a row that does not
    // exist.
    ASSERT_GE(row, 0);
    Select(form->ActionListView, row);
    form->HotKey->setKeySequence(QKeySequence("Ctrl+S"));
    // Setting the sequence only fills the key box. No focus moves in this test, so the handler for
    // leaving the box is called by hand to pass the key on to the selected command.
    form->HotKeyExit();
    form->OkBtnClick();
    EXPECT_EQ(main.Action(ActionId::ZoomAllAction)->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(main.Action(ActionId::SaveAction)->shortcut(), QKeySequence("Ctrl+S"));
    // No bar was rebuilt.
    EXPECT_EQ(main.ContourToolBar->actions(), buttonsBefore);
}

TEST_F(CustomizeFormTest, ReturnOnAFreshRegistryWritesTheFourOptions)
{
    TMainForm& main = Start();
    main.UpdateCommandState();
    // trigger() does nothing on a disabled action, and the dialog would never open.
    ASSERT_TRUE(main.Action(ActionId::CustomizeEnvironmentAction)->isEnabled());
    // Prepared before the trigger below, because a modal dialog keeps trigger() from returning
    // until it is closed.
    const auto answer = testsupport::OnModal<TCustomizeForm>([](TCustomizeForm& form) { QTest::keyClick(&form, Qt::Key_Return); });
    main.Action(ActionId::CustomizeEnvironmentAction)->trigger();
    // Nothing was edited, yet Return stores all four options with the values the dialog showed.
    EXPECT_EQ(ReadInt("", "FlatButtons"), 1);
    EXPECT_EQ(ReadInt("", "ShowHints"), 1);
    EXPECT_EQ(ReadInt("", "BitmapButtons"), 0);
    EXPECT_EQ(ReadInt("", "AutoUpdates"), 1);
}
