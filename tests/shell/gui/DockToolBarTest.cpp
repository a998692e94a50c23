// The tool bars' layout and buttons kept in the registry.
#include "shell/DockToolBar.h"
#include "shell/MainForm.h"
#include "tests/shell/gui/ShellFixture.h"

#include <QFrame>
#include <QMainWindow>
#include <QToolButton>
#include <QWidgetAction>

using shell::ActionId;
using shell::ActionIndex;

namespace {

// Tests here write registry values first, then start the workbench, close it, and read back what
// it stored. Values put in after Start() would come too late for the restoring of the bars.
class DockToolBarTest : public WorkbenchTest {
protected:
    // Writes a bar's list as the workbench stores it: a count, then values numbered from 1. Three
    // entries give ButtonCount 3 and Button1 to Button3. extraCount makes the count claim more
    // entries than are written.
    static void StoreButtons(const std::string& caption, const std::vector<int>& buttons, int extraCount = 0)
    {
        Put("Toolbars\\" + caption + "\\Buttons", [&](platform::Registry& r) {
            r.WriteInteger("ButtonCount", static_cast<int>(buttons.size()) + extraCount);
            for (std::size_t i = 0; i < buttons.size(); ++i)
                r.WriteInteger("Button" + std::to_string(i + 1), buttons[i]);
        });
    }
    // Band is the wished position among the bands, and NewRow says whether the bar begins a row.
    // The bar's buttons live in a subkey and are not touched here.
    static void StoreLayout(const std::string& caption, bool visible, bool active, int band, bool newRow)
    {
        Put("Toolbars\\" + caption, [&](platform::Registry& r) {
            r.WriteInteger("Visible", visible ? 1 : 0);
            r.WriteBool("Active", active);
            r.WriteInteger("Band", band);
            r.WriteBool("NewRow", newRow);
        });
    }
    // The bar's entries: a command's name, or "|" and the width of a divider.
    static QStringList Entries(TDockToolBar* bar)
    {
        QStringList entries;
        for (QAction* action : bar->actions()) {
            // Dividers are widget actions and commands are not, so the cast tells them apart.
            if (auto* divider = qobject_cast<QWidgetAction*>(action))
                entries << QString("|%1").arg(bar->widgetForAction(divider)->width());
            else
                entries << action->objectName();
        }
        return entries;
    }
    static int Band(TMainForm& main, TDockToolBar* bar) { return main.CoolBar->BandIndex(bar); }
};

} // namespace

TEST_F(DockToolBarTest, FirstStartShowsEveryBarOnItsOwnRowAndClosingStoresThem)
{
    TMainForm& main = Start();
    const auto& bars = main.CoolBar->Toolbars();
    ASSERT_EQ(bars.size(), 6u);
    // The Program bar's commands are never offered: it has no buttons and stays hidden.
    EXPECT_TRUE(main.ProgramToolBar->actions().isEmpty());
    EXPECT_TRUE(main.ProgramToolBar->isHidden());
    // Stops one short of the end: the last bar is Program, which has no buttons and was checked
    // above.
    for (std::size_t i = 0; i + 1 < bars.size(); ++i) {
        SCOPED_TRACE(bars[i]->windowTitle().toStdString());
        EXPECT_EQ(Band(main, bars[i]), static_cast<int>(i));
        EXPECT_TRUE(main.CoolBar->BandBreak(bars[i]));
        EXPECT_TRUE(bars[i]->Active);
        EXPECT_FALSE(bars[i]->actions().isEmpty());
        for (QAction* action : bars[i]->actions()) {
            // Dividers have no tool button, so the cast skips them. Auto-raise is Qt's flat look,
            // in which the frame appears only under the mouse.
            if (auto* button = qobject_cast<QToolButton*>(bars[i]->widgetForAction(action))) {
                EXPECT_TRUE(button->autoRaise());
            }
        }
    }
    EXPECT_TRUE(main.StandardEditToolBar->isHidden());    // the drawing menu's bar is the shown one
    EXPECT_FALSE(main.StandardDrawToolBar->isHidden());
    // The layout is written when the workbench closes, so the registry is read only after this
    // call.
    Finish();

    EXPECT_EQ(ReadInt("Toolbars\\Contour", "Visible"), 1);
    EXPECT_EQ(ReadInt("Toolbars\\Contour", "Active"), 1);
    EXPECT_EQ(ReadInt("Toolbars\\Contour", "NewRow"), 1);
    // Bands count from 0: the two standard bars take 0 and 1, and Contour is third.
    EXPECT_EQ(ReadInt("Toolbars\\Contour", "Band"), 2);
    // The 15 include the dividers; the fourth entry, -1, is one of them.
    EXPECT_EQ(ReadInt("Toolbars\\Contour\\Buttons", "ButtonCount"), 15);
    EXPECT_EQ(ReadInt("Toolbars\\Contour\\Buttons", "Button1"), ActionIndex(ActionId::NewContourAction));
    EXPECT_EQ(ReadInt("Toolbars\\Contour\\Buttons", "Button4"), -1);
    EXPECT_EQ(ReadInt("Toolbars\\Contour\\Buttons", "Button15"), ActionIndex(ActionId::DeleteTaskAction));
}

TEST_F(DockToolBarTest, StoredButtonsComeBackInOrderAndGoBackUnchanged)
{
    // Two commands around a divider, a stale fourth entry and one beyond the table.
    StoreButtons("Contour", {ActionIndex(ActionId::NewContourAction), -1, ActionIndex(ActionId::MarkTaskAction)});
    // The count stays 3, so Button4 lies beyond the list: it must not become a button, and it must
    // not survive the next store.
    Put("Toolbars\\Contour\\Buttons", [](platform::Registry& r) { r.WriteInteger("Button4", 7); });
    // 100000 lies outside the command table. It is dropped on its own, and the entries around it
    // are kept.
    StoreButtons("Editing", {-1, -1, 100000, ActionIndex(ActionId::MakeUppercaseAction)});
    TMainForm& main = Start();
    EXPECT_EQ(Entries(main.ContourToolBar), (QStringList{"NewContourAction", "|8", "MarkTaskAction"}));
    // Two dividers in a row are two dividers; a number naming no command is skipped.
    EXPECT_EQ(Entries(main.EditingToolBar), (QStringList{"|8", "|8", "MakeUppercaseAction"}));
    Finish();

    EXPECT_EQ(ReadInt("Toolbars\\Contour\\Buttons", "ButtonCount"), 3);
    EXPECT_EQ(ReadInt("Toolbars\\Contour\\Buttons", "Button1"), ActionIndex(ActionId::NewContourAction));
    EXPECT_EQ(ReadInt("Toolbars\\Contour\\Buttons", "Button2"), -1);
    EXPECT_EQ(ReadInt("Toolbars\\Contour\\Buttons", "Button3"), ActionIndex(ActionId::MarkTaskAction));
    platform::Registry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(Key("Toolbars\\Contour\\Buttons")));
    // Storing three entries removes the fourth value, not merely leaves it uncounted.
    EXPECT_FALSE(reg.ValueExists("Button4"));
}

TEST_F(DockToolBarTest, AHugeStoredCountNeitherHangsNorRestoresAnything)
{
    // The count becomes 1 + 2000000000, which still fits a 32-bit integer, while only Button1
    // exists.
    StoreButtons("Contour", {ActionIndex(ActionId::NewContourAction)}, 2000000000);
    TMainForm& main = Start();
    // The list cannot be read whole: the default buttons stand.
    EXPECT_EQ(main.ContourToolBar->actions().size(), 15);
    Finish();
    // Closing replaces the huge count with the number of buttons the bar really has.
    EXPECT_EQ(ReadInt("Toolbars\\Contour\\Buttons", "ButtonCount"), 15);
}

TEST_F(DockToolBarTest, BandsRowsAndGroups)
{
    // Restored in list order: a band number beyond the bands placed so far
    // appends, a smaller one inserts; an unwanted group bar stays hidden.
    StoreLayout("Standard Editing", true, true, 5, true);
    StoreLayout("Standard Drawing", false, false, 0, true);
    StoreLayout("Contour", true, true, 99, false);
    TMainForm& main = Start();
    // Standard Editing asks for 5 while no band is placed and becomes 0. Standard Drawing asks for
    // 0, goes in front and moves it to 1. Contour asks for 99 and is appended as 2.
    EXPECT_EQ(Band(main, main.StandardDrawToolBar), 0);
    EXPECT_EQ(Band(main, main.StandardEditToolBar), 1);
    EXPECT_EQ(Band(main, main.ContourToolBar), 2);
    // Stored without a new row, so Contour continues the row of the band before it.
    EXPECT_FALSE(main.CoolBar->BandBreak(main.ContourToolBar));
    // The two standard bars share group 0, and choosing either member must not bring up a bar
    // stored as inactive.
    for (int index : {0, 1}) {
        main.CoolBar->SelectToolbar(0, index);
        EXPECT_TRUE(main.StandardDrawToolBar->isHidden()) << index;
    }
    // The loop ended on index 1, so the editing bar is chosen again before its visibility is
    // checked.
    main.CoolBar->SelectToolbar(0, 0);
    EXPECT_FALSE(main.StandardEditToolBar->isHidden());
    Finish();
    EXPECT_EQ(ReadInt("Toolbars\\Standard Drawing", "Active"), 0);
    EXPECT_EQ(ReadInt("Toolbars\\Standard Drawing", "Visible"), 0);
}

TEST_F(DockToolBarTest, ButtonOptionsFromTheBaseKey)
{
    Put("", [](platform::Registry& r) {
        r.WriteBool("FlatButtons", false);
        r.WriteBool("ShowHints", false);
    });
    TMainForm& main = Start();
    QAction* first = main.StandardDrawToolBar->actions().front();
    auto* button = qobject_cast<QToolButton*>(main.StandardDrawToolBar->widgetForAction(first));
    // The first entry must be a command; a divider would give no tool button, and the next check
    // would use a null pointer.
    ASSERT_NE(button, nullptr);
    // FlatButtons was stored as false, so the button keeps its raised frame, the reverse of the
    // first-start test.
    EXPECT_FALSE(button->autoRaise());
    // A checkable command's button is a check button.
    auto* rotate = qobject_cast<QToolButton*>(main.DisplayToolBar->widgetForAction(
        main.Action(ActionId::DrawingViewRotateAction)));
    ASSERT_NE(rotate, nullptr);
    EXPECT_TRUE(rotate->isCheckable());
}
