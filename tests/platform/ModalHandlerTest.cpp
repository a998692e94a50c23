// The modal-dialog handler of the tests answers the dialog that opens while
// it lives, and nothing once it has gone.
#include "tests/support/ModalDialog.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>

TEST(ModalHandler, AnswersWhileItLivesAndNeverAfter)
{
    int early = 0;
    {
        // A dialog that never opens here: the handler goes with its scope.
        const auto unused = testsupport::OnModal<QDialog>([&early](QDialog& d) {
            ++early;
            d.reject();
        });
        EXPECT_TRUE(unused.Armed());
    }
    int answered = 0;
    const auto answer = testsupport::OnModal<QDialog>([&answered](QDialog& d) {
        ++answered;
        d.accept();
    });
    QDialog dialog;
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(early, 0);
    EXPECT_FALSE(answer.Armed());   // once only

    // Spent, it leaves the next dialog alone.
    QDialog second;
    QTimer::singleShot(50, &second, &QDialog::reject);
    EXPECT_EQ(second.exec(), QDialog::Rejected);
    EXPECT_EQ(answered, 1);
}
