// Two enabled commands that share a key: the first in the table runs, once.
#include "shell/CommandAction.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

TEST(CommandAction, ASharedKeyRunsTheFirstEnabledCommandOfTheTable)
{
    QWidget window;
    std::vector<QAction*> table;
    int runs[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        auto* action = new TCommandAction(QString("Command %1").arg(i), &window, table);
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        QObject::connect(action, &QAction::triggered, [&runs, i] { ++runs[i]; });
        window.addAction(action);
        table.push_back(action);
    }
    table[0]->setEnabled(false);
    window.show();
    ASSERT_TRUE(testsupport::ActivateAndWait(window));

    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(runs[0], 0);
    EXPECT_EQ(runs[1], 2);
    EXPECT_EQ(runs[2], 0);

    // A key of one enabled command alone runs it as usual.
    table[1]->setEnabled(false);
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(runs[2], 1);
}
