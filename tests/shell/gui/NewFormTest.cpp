// The New command's question, answered as a user answers it.
#include "drawing/DrawForm.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "shell/NewForm.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/ModalDialog.h"

#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class NewFormTest : public WorkbenchTest {
protected:
    // Runs New and answers its dialog with answer, once the dialog shows.
    void RunNew(const std::function<void(TNewForm&)>& answer)
    {
        bool answered = false;
        const auto handler = testsupport::OnModal<TNewForm>([&](TNewForm& dialog) {
            answered = true;
            answer(dialog);
        });
        workbench_->Main().NewActionExecute();
        Settle();
        EXPECT_TRUE(answered);
    }
    static void DoubleClickRow(TNewForm& dialog, int row)
    {
        const QPoint at = dialog.NewListView->visualItemRect(dialog.NewListView->item(row)).center();
        QTest::mouseClick(dialog.NewListView->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(dialog.NewListView->viewport(), Qt::LeftButton, {}, at);
    }
    int Windows() { return static_cast<int>(workbench_->Main().MdiArea->subWindowList().size()); }
};

} // namespace

TEST_F(NewFormTest, AnswersMakeADrawingOrAProgram)
{
    TMainForm& main = Start();

    // It opens on "New drawing" (OK makes a drawing: the OpenGL tests show it).
    RunNew([](TNewForm& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Create  New");
        EXPECT_EQ(dialog.NewListView->count(), 2);
        EXPECT_EQ(dialog.NewListView->item(1)->text(), "New program");
        EXPECT_EQ(dialog.SelectedIndex(), 0);
        // No "BitmapButtons" value: plain buttons, 2 pixels lower.
        EXPECT_EQ(dialog.OkBtn->height(), 23);
        EXPECT_TRUE(dialog.OkBtn->icon().isNull());
        dialog.CancelBtn->click();
    });
    EXPECT_EQ(Windows(), 0);

    // A double click on "New program" answers at once.
    RunNew([](TNewForm& dialog) { DoubleClickRow(dialog, 1); });
    ASSERT_NE(main.ActiveProgram(), nullptr);
    EXPECT_EQ(main.ActiveProgram()->windowTitle(), "Program - Program1.gcd");

    // Nothing selected (a click on the list's empty part) and OK: a program.
    RunNew([](TNewForm& dialog) {
        QTest::mouseClick(dialog.NewListView->viewport(), Qt::LeftButton, {},
                          QPoint(5, dialog.NewListView->viewport()->height() - 3));
        EXPECT_EQ(dialog.SelectedIndex(), -1);
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_EQ(main.ActiveProgram()->windowTitle(), "Program - Program2.gcd");

    // Cancel and Escape make nothing.
    const int before = Windows();
    RunNew([](TNewForm& dialog) { dialog.CancelBtn->click(); });
    RunNew([](TNewForm& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(Windows(), before);
}

TEST_F(NewFormTest, PictureButtonsWhenTheUserWantsThem)
{
    Put("", [](platform::Registry& r) { r.WriteBool("BitmapButtons", true); });
    Start();
    RunNew([](TNewForm& dialog) {
        EXPECT_EQ(dialog.OkBtn->height(), 25);
        EXPECT_FALSE(dialog.OkBtn->icon().isNull());
        dialog.CancelBtn->click();
    });
}
