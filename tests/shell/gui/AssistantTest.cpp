// The assistant panel: which rows each state shows, where, when it rebuilds,
// and what a click does.
#include "shell/Assistant.h"
#include "shell/AssistantActions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <memory>

using shell::ActionId;

namespace {

// Each test gets a panel wired the way the main window wires it. Real QActions stand in for the
// commands, and executed_ keeps the order in which clicks ran them.
class AssistantTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One action per record, so the action at index i belongs to record i. Of() and the checks
        // on executed_ depend on this match.
        for (const auto& record : shell::AssistantRecords()) {
            (void)record;
            actions_.push_back(std::make_unique<QAction>(QString::number(actions_.size())));
        }
        std::vector<QAction*> pointers;
        // The panel gets plain pointers; ownership stays with actions_.
        for (const auto& a : actions_) pointers.push_back(a.get());
        // As the main window does: the command runs after the click.
        assistant_.Initialize(pointers, [this](QAction* action) {
            // A zero timer puts the command into the event loop, so the click's handler has
            // returned before the command can rebuild the panel and remove the clicked row.
            QTimer::singleShot(0, action, [this, action] {
                executed_.push_back(action);
                action->trigger();
            });
        });
        assistant_.resize(200, 400);
        assistant_.show();
    }
    // Returns headings and captions in control order. Pictures carry no text and drop out, so a
    // test can compare the wording of a state without counting controls.
    QStringList Texts()
    {
        QStringList texts;
        for (QWidget* control : assistant_.Controls())
            if (auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty())
                texts << label->text();
        return texts;
    }
    // Both events are delivered at once, without the event loop. When Click returns, the widget
    // has handled them, but a command queued by the zero timer still waits for processEvents().
    static void Click(QWidget* widget)
    {
        const QPointF at(2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            {});
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
    QAction* Of(int record) { return actions_[static_cast<std::size_t>(record)].get(); }

    // Members are destroyed in reverse order, so the panel goes before the actions it was given
    // pointers to. Keep assistant_ declared last.
    std::vector<std::unique_ptr<QAction>> actions_;
    std::vector<QAction*> executed_;
    TAssistant assistant_;
};

} // namespace

TEST(AssistantRecords, TableAndStates)
{
    const auto& records = shell::AssistantRecords();
    EXPECT_EQ(records[0].Caption, std::string("Create New Program"));
    EXPECT_EQ(records[65].Caption, std::string("Build Spline"));
    // Translate All runs its own command (not Translate Marked).
    EXPECT_EQ(records[50].Action, ActionId::TranslateAllTasksAction);
    EXPECT_EQ(records[49].Action, ActionId::TranslateMarkedTasksAction);
    EXPECT_EQ(records[13].Description, std::string("This command will remove block numbers in selected program\n"
                                                   "lines. If there is no selection, all nprogram lines will be "
                                                   "altered."));
    // These states have no rows under either heading. The rebuild test below uses the same four to
    // show a panel without controls.
    for (int state : {0, 3, 4, 10}) {
        EXPECT_TRUE(shell::AssistantStates()[std::size_t(state)].NextActions.empty()) << state;
        EXPECT_TRUE(shell::AssistantStates()[std::size_t(state)].AlsoActions.empty()) << state;
    }
}

TEST_F(AssistantTest, RowsOfAStateAndTheirPlaces)
{
    assistant_.ChangeState(6);
    // Nine rows stand under the first heading and eight under the second.
    EXPECT_EQ(Texts(), (QStringList{"What do you want to do?", "Select Next Entity", "Select Automatically",
                                    "Unselect Last Entity", "Create New Contour", "Build Chamfer", "Build Fillet",
                                    "Build Spline", "Perform Transformation", "Delete Selection",
                                    "You may also want to:", "Modify Linetypes", "Modify Layers",
                                    "Change View Settings", "Rotate Drawing", "Scale Drawing", "Shift Drawing",
                                    "Restore Original Zoom", "View Associated Program"}));
    // The list holds the heading, then three controls for each row: caption, picture, help
    // picture. The caption comes first although the picture stands to its left.
    const auto& c = assistant_.Controls();
    // Heading at 5, 5 in bold; first row 18 lower: picture at 5, caption at 25 one pixel down,
    // help picture 5 pixels after the caption's end.
    EXPECT_EQ(c[0]->pos(), QPoint(5, 5));
    EXPECT_TRUE(c[0]->font().bold());
    // The row starts at 5 + 18 = 23, and the caption one pixel lower, at 24.
    EXPECT_EQ(c[1]->pos(), QPoint(25, 24));
    EXPECT_EQ(c[2]->pos(), QPoint(5, 23));
    EXPECT_EQ(c[3]->pos(), QPoint(c[1]->x() + c[1]->width() + 5, 23));
    EXPECT_EQ(c[3]->toolTip(), "If you have two or more sequentially connected entities this\ncommand will "
                               "automatically select the next connected entity.");
    // State 7: only the first heading, five rows.
    assistant_.ChangeState(7);
    // One heading and five rows of three controls make 16; a second heading would make it 17.
    EXPECT_EQ(assistant_.Controls().size(), 1u + 5 * 3);
    EXPECT_EQ(Texts().front(), "What do you want to do?");
    EXPECT_FALSE(Texts().contains("You may also want to:"));
}

TEST_F(AssistantTest, RebuiltOnlyWhenTheStateChanges)
{
    // The first request builds, even an empty state.
    assistant_.ChangeState(0);
    EXPECT_EQ(assistant_.State(), 0);
    EXPECT_TRUE(assistant_.Controls().empty());
    for (int state : {3, 4, 10}) {
        assistant_.ChangeState(state);
        EXPECT_TRUE(assistant_.Controls().empty()) << state;
    }
    assistant_.ChangeState(1);
    // A copy of the pointers, taken before the repeated request. The comparison below is by
    // widget, so new rows with the same texts would not pass for the old ones.
    const std::vector<QWidget*> shown = assistant_.Controls();
    // Two headings and four rows of three controls: 14.
    EXPECT_EQ(shown.size(), 2u + 4 * 3);
    assistant_.ChangeState(1);
    EXPECT_EQ(assistant_.Controls(), shown);
}

TEST_F(AssistantTest, AClickRunsItsCommandAfterwardsAndDisabledRowsDoNothing)
{
    assistant_.ChangeState(1);
    // The command takes the clicked row away; it runs after the click.
    QObject::connect(Of(1), &QAction::triggered, [this] { assistant_.ChangeState(2); });
    // Under the first heading, the caption of row k, counted from 0, is control 1 + 3k: index 1
    // here and index 4 for the next row. The state lists record 1 before record 0, so row order is
    // not table order.
    QWidget* caption = assistant_.Controls()[1];   // "Create New Drawing"
    Click(caption);
    // Nothing may have run yet: the command is still waiting in the event loop.
    EXPECT_TRUE(executed_.empty());
    QApplication::processEvents();
    ASSERT_EQ(executed_.size(), 1u);
    EXPECT_EQ(executed_[0], Of(1));
    EXPECT_EQ(assistant_.State(), 2);

    // A disabled command's row is greyed and deaf, and follows its command.
    assistant_.ChangeState(1);
    Of(0)->setEnabled(false);
    QWidget* program = assistant_.Controls()[4];   // "Create New Program"
    EXPECT_FALSE(program->isEnabled());
    Click(program);
    // Without this, a command wrongly queued by the click would go unnoticed, because the count is
    // only raised from the event loop.
    QApplication::processEvents();
    EXPECT_EQ(executed_.size(), 1u);
    Of(0)->setEnabled(true);
    // The same widget is enabled again, with no change of state in between: the row follows its
    // command in place.
    EXPECT_TRUE(program->isEnabled());
    // The help picture does nothing.
    Click(assistant_.Controls()[3]);
    QApplication::processEvents();
    EXPECT_EQ(executed_.size(), 1u);
}
