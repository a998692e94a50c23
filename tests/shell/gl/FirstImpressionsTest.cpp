// What a new user meets first: the bundled drawing and program open from the
// command line in windows of a usable size, every default tool button shows
// its own picture, nothing enabled is dead, and the program text commands
// reach the active program window.
#include "drawing/DrawForm.h"
#include "progedit/ProgramEdit.h"
#include "shell/DockToolBar.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tests/shell/gui/ShellFixture.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QWidgetAction>

#include <filesystem>

using shell::ActionId;

namespace {

class FirstImpressionsTest : public WorkbenchTest {
protected:
    // A copy of a bundled sample, so that no test writes the originals.
    QString Sample(const char* name)
    {
        const std::string copy = dir_.File(name);
        std::filesystem::copy_file(std::string(TORVANE_SOURCE_DIR) + "/data/Samples/" + name, copy,
                                   std::filesystem::copy_options::overwrite_existing);
        return QString::fromStdString(copy);
    }
    TMainForm& StartOnSamples()
    {
        TMainForm& main = Start({Sample("Plate.dxf"), Sample("Plate.gcd")});
        Settle();
        return main;
    }
    static QMdiSubWindow* WindowOf(TMainForm& main, int tag)
    {
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (sub->widget()->property("Tag").toInt() == tag) return sub;
        return nullptr;
    }
    // Every enabled command of the table, for the active window, that has no handler.
    static QStringList DeadCommands(TMainForm& main)
    {
        main.UpdateCommandState();
        QStringList dead;
        const auto& table = shell::ActionTable();
        for (std::size_t i = 0; i < table.size(); ++i) {
            const auto id = static_cast<ActionId>(i);
            if (main.Action(id)->isEnabled() && !main.HasHandler(id)) dead << table[i].name;
        }
        return dead;
    }
};

TEST_F(FirstImpressionsTest, SampleWindowsOpenAtLeastHalfTheClientArea)
{
    TMainForm& main = StartOnSamples();
    const QSize room = main.MdiArea->viewport()->size();
    ASSERT_EQ(main.MdiArea->subWindowList().size(), 2);
    for (QMdiSubWindow* sub : main.MdiArea->subWindowList()) {
        SCOPED_TRACE(sub->windowTitle().toStdString());
        EXPECT_GE(sub->width() * 2, room.width());
        EXPECT_GE(sub->height() * 2, room.height());
        EXPECT_TRUE(QRect(QPoint(0, 0), room).contains(sub->geometry().topLeft()));
    }
    // The drawing window shows its own picture, not the program's.
    QMdiSubWindow* drawing = WindowOf(main, TDrawForm::kTag);
    ASSERT_NE(drawing, nullptr);
    EXPECT_TRUE(QFile::exists(":/program/DrawingIcon.svg"));
    EXPECT_FALSE(drawing->widget()->windowIcon().pixmap(32).isNull());
    EXPECT_NE(drawing->widget()->windowIcon().cacheKey(), main.windowIcon().cacheKey());
    // The second window is one cascade step from the first.
    const auto windows = main.MdiArea->subWindowList();
    EXPECT_GT(windows[1]->x(), windows[0]->x());
    EXPECT_GT(windows[1]->y(), windows[0]->y());
    Shot(main, "first-impressions");
}

TEST_F(FirstImpressionsTest, NoEnabledCommandWithoutAHandler)
{
    TMainForm& main = Start();
    EXPECT_EQ(DeadCommands(main), QStringList{}) << "no window";

    main.NewDrawingActionExecute();
    main.NewProgramActionExecute();
    Settle();
    QMdiSubWindow* drawing = WindowOf(main, TDrawForm::kTag);
    QMdiSubWindow* program = WindowOf(main, TEditForm::kTag);
    ASSERT_TRUE(drawing && program);

    main.MdiArea->setActiveSubWindow(drawing);
    Settle();
    ASSERT_TRUE(main.ActiveDrawing());
    EXPECT_EQ(DeadCommands(main), QStringList{}) << "drawing";

    main.MdiArea->setActiveSubWindow(program);
    Settle();
    ASSERT_TRUE(main.ActiveProgram());
    EXPECT_EQ(DeadCommands(main), QStringList{}) << "program";
    // The program's text commands are live.
    for (ActionId id : {ActionId::UndoTextAction, ActionId::CutTextAction, ActionId::CopyTextAction,
                        ActionId::PasteTextAction, ActionId::SelectAllTextAction, ActionId::DeleteTextLineAction})
        EXPECT_TRUE(main.Action(id)->isEnabled()) << shell::ActionDef(id).name;
}

TEST_F(FirstImpressionsTest, DefaultToolButtonsShowTheirOwnPictures)
{
    TMainForm& main = StartOnSamples();
    int buttons = 0;
    for (QToolBar* bar : main.findChildren<TDockToolBar*>()) {
        for (QAction* action : bar->actions()) {
            // Dividers are no buttons.
            if (action->isSeparator() || qobject_cast<QWidgetAction*>(action)) continue;
            ++buttons;
            const QString name = action->objectName();
            SCOPED_TRACE(name.toStdString());
            EXPECT_FALSE(action->icon().isNull());
            EXPECT_TRUE(QFile::exists(":/pictures/" + name + ".svg"));
            // Drawn from the vector picture, sharp at both sizes.
            for (int size : {16, 32}) {
                const QImage image = action->icon().pixmap(QSize(size, size)).toImage();
                ASSERT_EQ(image.width(), size);
                int inked = 0;
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x) inked += qAlpha(image.pixel(x, y)) > 0;
                EXPECT_GT(inked, size * size / 16);
            }
        }
    }
    EXPECT_GT(buttons, 40);
}

TEST_F(FirstImpressionsTest, TextCommandsWorkOnTheActiveProgram)
{
    TMainForm& main = StartOnSamples();
    QMdiSubWindow* sub = WindowOf(main, TEditForm::kTag);
    ASSERT_TRUE(sub);
    main.MdiArea->setActiveSubWindow(sub);
    Settle();
    auto& model = main.ActiveProgram()->Editor->Model();
    const unsigned lines = model.LineCount();
    ASSERT_GT(lines, 3u);
    const std::string first = model.LineText(0);

    main.Action(ActionId::SelectAllTextAction)->trigger();
    main.Action(ActionId::CutTextAction)->trigger();
    EXPECT_EQ(model.LineCount() <= 1 ? model.LineText(0) : "not empty", "");
    main.Action(ActionId::PasteTextAction)->trigger();
    EXPECT_EQ(model.LineText(0), first);
    main.Action(ActionId::DeleteTextLineAction)->trigger();
    main.Action(ActionId::UndoTextAction)->trigger();
    EXPECT_EQ(model.LineText(0), first);
}

} // namespace
