// The new contour dialog's checks and the next entity dialog's rows and
// highlight.
#include "contour/NewContourForm.h"
#include "contour/NextEntityForm.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"
#include "langdef/LangDefFile.h"
#include "platform/StringTable.h"
#include "tasks/Task.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>
#include <utility>
#include <vector>

using testsupport::MessageScript;

namespace {

// Stands in for a contour in the task list. It has a name and the contour kind and translates to
// nothing, so these tests need no drawing and no entities.
class Named : public TTask {
public:
    explicit Named(std::string name) : TTask(std::move(name), "") { kind = KindContour; }
    void Translate(TNcOutput&, int&, int) override {}
};

struct NewContourDialog : ::testing::Test {
    NewContourDialog()
    {
        // The dialog member is built before this body runs, so it is handed a list that is still
        // empty. A vector of unique_ptr cannot be copied, so the dialog has to read this very
        // list, and the name is there by the time OK is clicked.
        tasks.push_back(std::make_unique<Named>("Contour1"));
    }
    void SetUp() override
    {
        // The tests ask QApplication::focusWidget(), which is null unless a window of the program
        // is active. If activation fails, the fatal assertion keeps the test body from running.
        dialog.show();
        ASSERT_TRUE(testsupport::WaitActive(dialog));
    }
    // OK with these texts: the message shown, "" when the dialog closed.
    std::string Ok(const QString& name, const QString& description = {})
    {
        dialog.NameEdit->setText(name);
        dialog.DescriptionEdit->setText(description);
        // Made just before the click, so what it gathers belongs to this attempt alone and not to
        // an earlier refusal in the same test.
        MessageScript messages;
        dialog.OkBtn->click();
        // An empty string says only that no message came, so a test that expects acceptance also
        // checks result().
        return messages.Texts().empty() ? std::string() : messages.Texts().front();
    }

    // Members are destroyed in reverse order, so the dialog goes before the list and the language
    // definition it was given. Keep it declared last.
    std::vector<std::unique_ptr<TTask>> tasks;
    TLangDefFile lang;
    TNewContourForm dialog{nullptr, tasks, &lang};
};

} // namespace

TEST_F(NewContourDialog, OkFollowsTheName)
{
    EXPECT_EQ(dialog.windowTitle(), "New Contour Name");
    EXPECT_EQ(dialog.ContourNameLabel->text(), "Contour &name:");
    EXPECT_FALSE(dialog.OkBtn->isEnabled());
    dialog.NameEdit->setText("C");
    EXPECT_TRUE(dialog.OkBtn->isEnabled());
    dialog.NameEdit->clear();
    EXPECT_FALSE(dialog.OkBtn->isEnabled());
    // Setting a line edit's text moves no focus in Qt, so the name field has had it since the
    // dialog opened.
    EXPECT_EQ(QApplication::focusWidget(), dialog.NameEdit);
}

// All attempts share one dialog, so each refusal must leave it usable for the next, and the
// accepted one has to come last because it closes the dialog.
TEST_F(NewContourDialog, RefusalsKeepTheDialogOpenOnTheOffendingField)
{
    // A duplicate that also holds "&" is refused for the "&".
    EXPECT_EQ(Ok("Contour1&"), platform::LoadStr(272));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Ok("Contour1"), platform::LoadStr(237));
    EXPECT_EQ(QApplication::focusWidget(), dialog.NameEdit);
    // The name is free here, so the check gets past it and the refusal can only concern the
    // description. The focus was on the name just before, which shows that it moves.
    EXPECT_EQ(Ok("Contour2", "Inner & outer"), platform::LoadStr(273));
    EXPECT_EQ(QApplication::focusWidget(), dialog.DescriptionEdit);
    // A name the markers could not hold.
    EXPECT_EQ(Ok("Side (left)"), "Task name cannot contain '(': the program text marks its tasks with it.");
    EXPECT_EQ(Ok("A^B"), "Task name cannot contain '^': the program text marks its tasks with it.");
    EXPECT_TRUE(dialog.isVisible());
    // Names compare exactly, as the task list does; texts stand untrimmed.
    EXPECT_EQ(Ok("contour1", " outer "), "");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.DescriptionEdit->text(), " outer ");
}

TEST_F(NewContourDialog, CancelChecksNothing)
{
    // OK would refuse this name as a duplicate, so the absence of a message shows that Cancel
    // skips the check.
    dialog.NameEdit->setText("Contour1");
    MessageScript messages;
    dialog.CancelBtn->click();
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(NextEntityDialog, ListsTheCandidatesAndHighlightsTheChosenOne)
{
    TLineEntity up(0, 0, 0, 0, 10, 0);
    // Both (0, 0) and (5, 5) lie 5 from (5, 0), the centre, which the row's last column shows. A
    // line has no centre and leaves that column empty.
    TArcEntity arc(TPointEx(0, 0, 0), TPointEx(5, 5, 0), TPointEx(5, 0, 0), TArcObject::Counterclockwise,
                   TArcObject::PlaneXY);
    TLineEntity right(0, 0, 0, 12.25, 0.0005, 1);

    // Declared before the dialog because the callback writes to it by reference, and the dialog
    // already calls it for the first row before it is shown.
    std::vector<std::pair<TGeomEntity*, bool>> highlights;
    TNextEntityForm dialog(nullptr, {&up, &arc, &right},
                           [&](TGeomEntity* candidate, bool redraw) { highlights.push_back({candidate, redraw}); });
    EXPECT_EQ(dialog.windowTitle(), "Select Next Entity");
    ASSERT_EQ(dialog.ListView->topLevelItemCount(), 3);
    QTreeWidgetItem* line = dialog.ListView->topLevelItem(0);
    QTreeWidgetItem* arcRow = dialog.ListView->topLevelItem(1);
    EXPECT_EQ(line->text(0), "Line");
    EXPECT_EQ(line->text(1), "0, 0, 0");
    EXPECT_EQ(line->text(2), "0, 10, 0");
    EXPECT_EQ(line->text(3), "");
    EXPECT_EQ(arcRow->text(0), "Arc");
    EXPECT_EQ(arcRow->text(3), "5, 0, 0");
    EXPECT_FALSE(arcRow->text(1).isEmpty());
    // Coordinates are rounded to three decimals without trailing zeros: 0.0005 becomes 0.001,
    // while 12.25 and 1 stay as they are.
    EXPECT_EQ(dialog.ListView->topLevelItem(2)->text(2), "12.25, 0.001, 1");

    // The first row is chosen and shown at once.
    EXPECT_EQ(dialog.SelectedIndex(), 0);
    ASSERT_FALSE(highlights.empty());
    // The cast gives the pair the list's element type; without it make_pair would deduce a
    // TLineEntity pointer.
    EXPECT_EQ(highlights.back(), std::make_pair(static_cast<TGeomEntity*>(&up), true));
    dialog.ListView->setCurrentItem(arcRow);
    EXPECT_EQ(dialog.SelectedIndex(), 1);
    EXPECT_EQ(highlights.back(), std::make_pair(static_cast<TGeomEntity*>(&arc), true));
    // Qt keeps the current item when the selection is cleared, so the -1 shows that the index
    // follows the selection and not the current row.
    dialog.ListView->clearSelection();
    EXPECT_EQ(dialog.SelectedIndex(), -1);
    EXPECT_EQ(highlights.back().first, nullptr);

    // Closing takes the highlight away without a redraw.
    dialog.ListView->setCurrentItem(line);
    dialog.show();
    dialog.OkBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.SelectedIndex(), 0);
    EXPECT_EQ(highlights.back(), std::make_pair(static_cast<TGeomEntity*>(nullptr), false));
}
