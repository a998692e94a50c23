// The drawing window's contour commands: a new contour from the selection or
// by picking, the next connected entity (with the choice at a branch), taking
// the last one back, finishing into the task list and cancelling.
#include "DrawFormFixture.h"

#include "contour/NewContourForm.h"
#include "contour/NextEntityForm.h"
#include "drawing/MouseModes.h"
#include "machdata/ParamsDataModule.h"
#include "platform/StringTable.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/TempDir.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace drawformtest;
using testsupport::MessageScript;
using testsupport::OnModal;
using Entities = std::vector<TGeomEntity*>;

namespace {

// Confirms the new contour dialog with the proposed name (or another),
// while the returned handler lives.
testsupport::ModalHandler ConfirmName(std::string* proposed = nullptr, QString name = {})
{
    return OnModal<TNewContourForm>([proposed, name](TNewContourForm& dialog) {
        if (proposed) *proposed = dialog.NameEdit->text().toStdString();
        if (!name.isEmpty()) dialog.NameEdit->setText(name);
        dialog.OkBtn->click();
    });
}

class DrawFormContour : public DrawFormTest {
protected:
    void SetUp() override
    {
        DrawFormTest::SetUp();
        if (IsSkipped()) return;
        // A chain of three lines to a branch point (0, 40) where two more
        // meet, and one line apart.
        l1 = AddLine(-80, 0, -40, 0);
        l2 = AddLine(-40, 0, -40, 40);
        l3 = AddLine(-40, 40, 0, 40);
        l4 = AddLine(0, 40, 40, 40);
        l5 = AddLine(0, 40, 0, 0);
        apart = AddLine(60, -60, 80, -60);
    }
    Entities Chain() const
    {
        const auto& elements = form->Document.Contour->Elements();
        return {elements.begin(), elements.end()};
    }
    void SelectAll(std::initializer_list<TGeomEntity*> entities)
    {
        for (TGeomEntity* e : entities) Doc().Selection->AddEntity(e, false, true, true);
    }
    void StartEmptyContour()
    {
        const auto confirm = ConfirmName();
        form->NewContour();
        ASSERT_NE(Doc().Contour, nullptr);
    }
    TGeomEntity *l1 = nullptr, *l2 = nullptr, *l3 = nullptr, *l4 = nullptr, *l5 = nullptr, *apart = nullptr;
};

} // namespace

TEST_F(DrawFormContour, NewContourTakesTheSelectionWhenAskedTo)
{
    SelectAll({l1, l2, l3});
    MessageScript yes({platform::IDYES});
    std::string proposed;
    const auto confirm = ConfirmName(&proposed);
    form->NewContour();
    EXPECT_EQ(yes.Texts(), std::vector<std::string>{platform::LoadStr(214)});
    EXPECT_EQ(proposed, "Contour1");
    ASSERT_NE(Doc().Contour, nullptr);
    EXPECT_EQ(Doc().Contour->name, "Contour1");
    EXPECT_EQ(Chain(), (Entities{l1, l2, l3}));
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(form->GetMouseMode(), mmContour);
    // Not registered until it is finished.
    EXPECT_EQ(l1->useCount, 0);
    EXPECT_EQ(Doc().ContourCounter, 2);
}

TEST_F(DrawFormContour, NoKeepsTheSelectionAndStartsEmpty)
{
    SelectAll({l1, l2});
    MessageScript no({platform::IDNO});
    const auto confirm = ConfirmName();
    form->NewContour();
    ASSERT_NE(Doc().Contour, nullptr);
    EXPECT_TRUE(Chain().empty());
    EXPECT_EQ(Selected(), (Entities{l1, l2}));
}

TEST_F(DrawFormContour, ACancelledDialogStartsNothingButUsesUpItsNumber)
{
    const auto answer = OnModal<TNewContourForm>([](TNewContourForm& dialog) { dialog.CancelBtn->click(); });
    form->NewContour();
    EXPECT_EQ(Doc().Contour, nullptr);
    EXPECT_EQ(form->GetMouseMode(), mmReady);
    std::string proposed;
    const auto confirm = ConfirmName(&proposed);
    form->NewContour();
    EXPECT_EQ(proposed, "Contour2");
    EXPECT_EQ(Doc().Contour->name, "Contour2");
}

TEST_F(DrawFormContour, AnUnconnectedSelectionIsNoContour)
{
    SelectAll({l1, apart});
    MessageScript yes({platform::IDYES});
    bool dialogShown = false;
    const auto answer = OnModal<TNewContourForm>([&](TNewContourForm& dialog) {
        dialogShown = true;
        dialog.CancelBtn->click();
    });
    form->NewContour();
    ASSERT_EQ(yes.Texts().size(), 2u);
    EXPECT_EQ(yes.Texts()[1], platform::LoadStr(244));
    EXPECT_EQ(Doc().Contour, nullptr);
    // Nor does the dialog open from what the refusal left to do.
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(Selected(), (Entities{l1, apart}));
}

TEST_F(DrawFormContour, PickingAndNextEntitiesBuildTheChain)
{
    StartEmptyContour();
    Click(Pixel(0, -60, 0));
    Click(Pixel(0, -40, 20));
    EXPECT_EQ(Chain(), (Entities{l1, l2}));
    {
        // An entity that does not meet the chain's end is refused.
        MessageScript refused;
        Click(Pixel(0, 70, -60));
        EXPECT_EQ(refused.Texts().size(), 1u);
    }
    form->SelectNext();
    EXPECT_EQ(Chain(), (Entities{l1, l2, l3}));

    // At the branch the user chooses among the two others; the chosen one is
    // highlighted while the dialog is open.
    TGeomEntity* shownWhileOpen = nullptr;
    int rows = 0;
    const auto answer = OnModal<TNextEntityForm>([&](TNextEntityForm& dialog) {
        rows = dialog.ListView->topLevelItemCount();
        dialog.ListView->setCurrentItem(dialog.ListView->topLevelItem(1));
        shownWhileOpen = Doc().CandidateEntity;
        dialog.OkBtn->click();
    });
    form->SelectNext();
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(shownWhileOpen, l5);
    EXPECT_EQ(Doc().CandidateEntity, nullptr);
    EXPECT_EQ(Chain(), (Entities{l1, l2, l3, l5}));

    form->UnselectPrev();
    EXPECT_EQ(Chain(), (Entities{l1, l2, l3}));
    // Cancelling the choice leaves the chain for picking.
    const auto answer2 = OnModal<TNextEntityForm>([](TNextEntityForm& dialog) { dialog.CancelBtn->click(); });
    form->SelectNext();
    EXPECT_EQ(Chain(), (Entities{l1, l2, l3}));
}

TEST_F(DrawFormContour, SelectAutomaticallyFollowsTheChainToItsEnd)
{
    StartEmptyContour();
    Click(Pixel(0, -60, 0));
    Click(Pixel(0, -40, 20));
    const auto answer = OnModal<TNextEntityForm>([](TNextEntityForm& dialog) { dialog.OkBtn->click(); });  // the first: l4
    MessageScript quiet;
    form->SelectAllContour();
    EXPECT_EQ(Chain(), (Entities{l1, l2, l3, l4}));
    EXPECT_TRUE(quiet.Texts().empty());

    // Without a contour being formed the commands act on the selection.
    form->CancelContour();
    SelectAll({l5, l3});
    form->UnselectPrev();
    EXPECT_EQ(Selected(), Entities{l5});
    SelectAll({l3});
    form->SelectNext();
    EXPECT_EQ(Selected(), (Entities{l5, l3, l2}));
}

// Entities on a hidden layer cannot be clicked, and no command takes them:
// at the branch the choice is between the shown lines only, and the chain
// ends where only a hidden line goes on.
TEST_F(DrawFormContour, HiddenEntitiesStayOutOfTheChain)
{
    TLayer* hidden = AddLayer("Hidden", 0x00FF00, false);
    TGeomEntity* atBranch = AddLine(0, 40, -20, 70, hidden);
    TGeomEntity* beyond = AddLine(40, 40, 40, 70, hidden);
    StartEmptyContour();
    Click(Pixel(0, -60, 0));
    Click(Pixel(0, -40, 20));
    Click(Pixel(0, 40, 55));  // on the hidden line beyond l4: nothing is there to pick
    ASSERT_EQ(Chain(), (Entities{l1, l2}));

    // Select Automatically: l4 chosen among l4 and l5, then nothing more.
    std::vector<TGeomEntity*> offered;
    const auto answer = OnModal<TNextEntityForm>([&](TNextEntityForm& dialog) {
        for (int row = 0; row < dialog.ListView->topLevelItemCount(); ++row) {
            dialog.ListView->setCurrentItem(dialog.ListView->topLevelItem(row));
            offered.push_back(Doc().CandidateEntity);
        }
        dialog.ListView->setCurrentItem(dialog.ListView->topLevelItem(0));
        dialog.OkBtn->click();
    });
    MessageScript messages;
    form->SelectAllContour();
    EXPECT_EQ(offered, (Entities{l4, l5}));
    EXPECT_EQ(Chain(), (Entities{l1, l2, l3, l4}));
    EXPECT_TRUE(messages.Texts().empty());
    // Select Next Entity says there is nothing more.
    form->SelectNext();
    EXPECT_EQ(Chain(), (Entities{l1, l2, l3, l4}));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{platform::LoadStr(205)});

    // Shown again, the hidden lines are candidates like any other.
    hidden->visible = true;
    form->SelectNext();
    EXPECT_EQ(Chain(), (Entities{l1, l2, l3, l4, beyond}));
    (void)atBranch;
}

// A selection whose layer was hidden afterwards: New Contour takes what is
// still shown; Select All Entities selects only what is shown.
TEST_F(DrawFormContour, ASelectionLosesWhatWasHiddenBeforeItBecomesAContour)
{
    TLayer* later = AddLayer("Later", 0x00FF00);
    TGeomEntity* lead = AddLine(-80, -40, -80, 0, later);  // ends where l1 starts
    SelectAll({lead, l1, l2});
    later->visible = false;
    MessageScript yes({platform::IDYES});
    const auto confirm = ConfirmName();
    form->NewContour();
    EXPECT_EQ(yes.Texts(), std::vector<std::string>{platform::LoadStr(214)});
    ASSERT_NE(Doc().Contour, nullptr);
    EXPECT_EQ(Chain(), (Entities{l1, l2}));
    EXPECT_TRUE(Selected().empty());

    form->CancelContour();
    form->SelectAllEntities();
    EXPECT_EQ(Selected(), (Entities{l1, l2, l3, l4, l5, apart}));
    later->visible = true;
    form->SelectAllEntities();
    EXPECT_EQ(Selected(), (Entities{l1, l2, l3, l4, l5, apart, lead}));
}

TEST_F(DrawFormContour, FinishMakesItATaskBelowTheSelectedRow)
{
    {
        MessageScript empty;
        StartEmptyContour();
        form->FinishContour();
        EXPECT_EQ(empty.Texts(), std::vector<std::string>{platform::LoadStr(242)});
        ASSERT_NE(Doc().Contour, nullptr);
    }
    // Two tasks already, the first selected.
    for (const char* name : {"First", "Last"})
        Doc().Tasks.push_back(std::make_unique<TContour>(name, "", nullptr, &Doc()));
    Doc().SelectedTaskIndex = 0;
    int properties = 0;
    QObject::connect(shell.CommandAction("TaskPropertiesAction"), &QAction::triggered, [&] { ++properties; });

    Click(Pixel(0, -60, 0));
    Click(Pixel(0, -40, 20));
    form->SetModified(false);
    form->FinishContour();
    EXPECT_EQ(Doc().Contour, nullptr);
    EXPECT_EQ(form->GetMouseMode(), mmReady);
    ASSERT_EQ(Doc().Tasks.size(), 3u);
    EXPECT_EQ(Doc().Tasks[1]->name, "Contour1");
    auto* contour = static_cast<TContour*>(Doc().Tasks[1].get());
    EXPECT_TRUE(contour->entitiesRegistered);
    EXPECT_EQ(l1->useCount, 1);
    EXPECT_NE(l2->FindOwnerStruct(contour), nullptr);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(properties, 1);
    // The contour's entities stay when the drawing deletes them.
    EXPECT_FALSE(Doc().DeleteEntity(l1));
}

TEST_F(DrawFormContour, FinishTakesTheFirstToolAndCancellingTheDefaultToolKeepsTheContour)
{
    testsupport::TempDir install;
    TParamsDataModule params(nullptr, install.Path().string());
    bool confirm = false;
    int offers = 0;
    params.SetToolEditor([&] {
        ++offers;
        return confirm;
    });
    StartEmptyContour();
    Click(Pixel(0, -60, 0));
    {
        MessageScript messages;
        form->FinishContour();
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{platform::LoadStr(271)});
    }
    EXPECT_EQ(offers, 1);
    ASSERT_NE(Doc().Contour, nullptr);
    EXPECT_TRUE(Doc().Tasks.empty());

    confirm = true;
    MessageScript messages;
    form->FinishContour();
    ASSERT_EQ(Doc().Tasks.size(), 1u);
    EXPECT_EQ(Doc().Tasks[0]->GetToolNumber(), 1);
    EXPECT_EQ(params.tbTools->RecordCount(), 1);
}

TEST_F(DrawFormContour, CancelDropsTheContour)
{
    StartEmptyContour();
    Click(Pixel(0, -60, 0));
    Click(Pixel(0, -40, 20));
    form->CancelContour();
    EXPECT_EQ(Doc().Contour, nullptr);
    EXPECT_EQ(form->GetMouseMode(), mmReady);
    EXPECT_EQ(l1->useCount, 0);
    EXPECT_TRUE(Doc().Tasks.empty());
    EXPECT_TRUE(Doc().DeleteEntity(l1));
}
