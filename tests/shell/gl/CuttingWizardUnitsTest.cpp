// The Tools menu's cutting wizard puts its line into the active program: it
// opens in the unit of the drawing that program belongs to, so that going
// through its steps as they stand gives a feed the program reads right.
#include "drawing/DrawForm.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tests/shell/ContourDrawings.h"
#include "tests/shell/gl/InstalledPlate.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/CuttingWizardChoices.h"
#include "tests/support/Waits.h"
#include "wizards/CuttingWizardForm.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <filesystem>
#include <regex>

using namespace contourdrawings;
using shell::ActionId;

namespace {

class CuttingWizardUnitsTest : public WorkbenchTest {
protected:
    TMainForm& Main() { return workbench_->Main(); }
    TDrawForm* OpenPlate()
    {
        TMainForm& main = Start({QString::fromStdString(dir_.File("Plate.qrx"))});
        if (!testsupport::WaitUntil([&] { return main.ActiveDrawing() != nullptr; })) return nullptr;
        Settle();
        return main.ActiveDrawing();
    }
    void Activate(QWidget* window)
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        ASSERT_NE(sub, nullptr);
        Main().MdiArea->setActiveSubWindow(sub);
        Settle();
    }
    // Ctrl+3's command: the wizard it opens.
    TCuttingWizardForm* OpenWizard()
    {
        Main().Action(ActionId::CuttingWizardAction)->trigger();
        Settle();
        return qobject_cast<TCuttingWizardForm*>(Main().WizardWindow(TWizardKind::Cutting));
    }
    void CloseWizard()
    {
        Main().Action(ActionId::CuttingWizardAction)->trigger();
        Settle();
    }
    // The feed of the line for face milling gray cast iron, the unit left
    // as the wizard opened.
    static double FeedOfFaceMilling(TCuttingWizardForm& w)
    {
        testsupport::FaceMillGrayIron(w);
        std::smatch feed;
        const std::string line = w.CommandEdit->text().toStdString();
        if (!std::regex_search(line, feed, std::regex("F([0-9.]+)"))) return -1;
        return std::stod(feed[1]);
    }
};

TEST_F(CuttingWizardUnitsTest, TheToolsMenusWizardOpensInTheUnitOfTheProgramItWritesInto)
{
    ASSERT_TRUE(installedplate::Prepare(dir_, {{"square", Shape::Square, Tangent, CompOff, 2, 0}}));
    std::filesystem::create_directories(dir_.File("Install/Params"));
    std::filesystem::copy_file(std::string(TORVANE_SOURCE_DIR) + "/data/Params/params.sql",
                               dir_.File("Install/Params/params.sql"));
    TDrawForm* drawing = OpenPlate();
    ASSERT_NE(drawing, nullptr);
    Main().Action(ActionId::ViewProgramAction)->trigger();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return drawing->ProgramWindow != nullptr; }));
    auto* program = qobject_cast<TEditForm*>(drawing->ProgramWindow.data());
    ASSERT_NE(program, nullptr);

    // The millimetre estimate of the same cut, from the metric drawing's program.
    Activate(program);
    TCuttingWizardForm* wizard = OpenWizard();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->UnitsRadioGroup->ItemIndex(), 0);
    const double metricFeed = FeedOfFaceMilling(*wizard);
    EXPECT_NEAR(metricFeed, 7556.79, 0.01);
    CloseWizard();

    struct Case {
        const char* active;
        int units;
    };
    for (const Case c : {Case{"program", 1}, Case{"drawing", 1}, Case{"program", 0}, Case{"drawing", 0}}) {
        SCOPED_TRACE(std::string(c.active) + (c.units ? " of an inch drawing" : " of a millimetre drawing"));
        drawing->Document.Units = static_cast<std::uint8_t>(c.units);
        Activate(std::string(c.active) == "program" ? static_cast<QWidget*>(program) : drawing);
        wizard = OpenWizard();
        ASSERT_NE(wizard, nullptr);
        EXPECT_EQ(wizard->UnitsRadioGroup->ItemIndex(), c.units);
        // Computed in inches it differs from the millimetre figure by the
        // rounding of the tables' factors only, a few percent: never by 25.4.
        const double expected = c.units ? metricFeed / 25.4 : metricFeed;
        EXPECT_NEAR(FeedOfFaceMilling(*wizard), expected, expected * 0.05);
        CloseWizard();
    }
    Finish();
}

} // namespace
