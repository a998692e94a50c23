// The cutting wizard as the properties dialogs open it: in the unit of the
// drawing whose task they edit, and its feed handed back in that unit,
// whichever unit the user then computes in. The real contour, pocket and
// procedure dialogs on a drawing of either unit open the real wizard, which
// is driven through the worked example of its help page.
#include "contour/Contour.h"
#include "contour/ContourPropsForm.h"
#include "contour/ContourPropsHost.h"
#include "drawing/DrawDocument.h"
#include "geometry/LineEntity.h"
#include "machdata/MacrosDataModule.h"
#include "machdata/ParamsDataModule.h"
#include "platform/ParamsGrid.h"
#include "platform/RadioGroup.h"
#include "platform/NumberFormat.h"
#include "tasks/CuttingWizardRunner.h"
#include "tasks/Pocket.h"
#include "tasks/PocketPropsForm.h"
#include "tasks/Procedure.h"
#include "tasks/ProcedureBuilders.h"
#include "tasks/ProcedurePropsForm.h"
#include "tests/support/CuttingWizardChoices.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/TempDir.h"
#include "tests/support/Waits.h"
#include "tests/wizards/IsoDefinition.h"
#include "tests/wizards/gui/FakeWizardHost.h"
#include "wizards/CuttingWizardForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using wizards::TUnitSystem;

namespace {

// The wizard as the workbench runs it for the dialogs, on a main window of
// the test's own.
struct Runner : TCuttingWizardRunner {
    Runner() { host.lang = &Iso(); }
    int RunCuttingWizard(QWidget* owner, TCutCond& cond, int units) override
    {
        return TCuttingWizardForm::RunModal(host, owner, cond, units != 0 ? TUnitSystem::Inches : TUnitSystem::Millimeters);
    }
    FakeWizardHost host;
};

struct ContourHost : TContourPropsHost {
    ProgEdit::TProgramEditModel* ProgramEditor() override { return nullptr; }
    void ShowContour(TContour*) override {}
    void Redraw() override {}
    void ContourApplied(TContour&, bool) override {}
    void StartLocate(const TContour&, TContour*, int, bool) override {}
    const TLangDefFile* LangDef() override { return &Iso(); }
    TCuttingWizardRunner* CuttingWizard() override { return wizard; }
    TCuttingWizardRunner* wizard = nullptr;
};

struct PocketHost : TPocketPropsHost {
    ProgEdit::TProgramEditModel* ProgramEditor() override { return nullptr; }
    const TLangDefFile* LangDef() override { return &Iso(); }
    void Redraw() override {}
    void TasksReplaced(int) override {}
    TCuttingWizardRunner* CuttingWizard() override { return wizard; }
    TCuttingWizardRunner* wizard = nullptr;
};

struct ProcedureHost : TProcedurePropsHost {
    ProgEdit::TProgramEditModel* ProgramEditor() override { return nullptr; }
    const TLangDefFile* LangDef() override { return &Iso(); }
    void TaskChanged(TTask&) override {}
    TCuttingWizardRunner* CuttingWizard() override { return wizard; }
    TCuttingWizardRunner* wizard = nullptr;
};

// What the wizard showed and computed before the user inserted.
struct Seen {
    int openedIn = -1;  // the units list's choice when it opened
    double feed = 0;    // the estimate's feed, in the wizard's unit
    int spindle = 0;
};

// The worked example of the wizard's help page computed in the given unit,
// then inserted.
testsupport::ModalHandler InsertTheExample(TUnitSystem units, Seen& seen)
{
    return testsupport::OnModal<TCuttingWizardForm>([units, &seen](TCuttingWizardForm& w) {
        seen.openedIn = w.UnitsRadioGroup->ItemIndex();
        if (seen.openedIn == 1) SaveShot(w, "CuttingWizardOpenedInInches");
        testsupport::EnterTheWorkedExample(w, units);
        seen.feed = w.Model().Last.FeedRate;
        seen.spindle = w.Model().Last.S;
        w.InsertBtn->click();
    });
}

double Number(const std::string& text)
{
    double value = 0;
    EXPECT_TRUE(platform::TryStrToFloat(text, value)) << "'" << text << "'";
    return value;
}

// A feed a minute in the wizard's unit as the drawing's unit gives it.
double InDrawingUnit(double feed, TUnitSystem wizard, int drawing)
{
    const bool wizardInches = wizard == TUnitSystem::Inches;
    if (wizardInches == (drawing != 0)) return feed;
    return wizardInches ? feed * 25.4 : feed / 25.4;
}

class WizardFeedUnits : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dir.Path() / "Params");
        fs::create_directories(dir.Path() / "Macros");
        fs::copy_file(fs::path(TORVANE_SOURCE_DIR) / "data/Params/params.sql", dir.Path() / "Params/params.sql");
        fs::copy_file(fs::path(TORVANE_SOURCE_DIR) / "data/Macros/macros.sql", dir.Path() / "Macros/macros.sql");
        params = std::make_unique<TParamsDataModule>(nullptr, dir.Path().string());
        macros = std::make_unique<TMacrosDataModule>(nullptr, dir.Path().string());
    }
    // A drawing of the unit with a square contour and a pocket on it.
    void Draw(int units)
    {
        doc = std::make_unique<TDrawDocument>();
        doc->NewDrawing(1);
        doc->Units = static_cast<std::uint8_t>(units);
        auto square = std::make_unique<TContour>("Contour1", "", &Iso(), doc.get());
        for (auto [x1, y1, x2, y2] : {std::array{0, 0, 3, 0}, {3, 0, 3, 2}, {3, 2, 0, 2}, {0, 2, 0, 0}})
            EXPECT_TRUE(square->AddEntity(
                doc->AddEntity(std::make_unique<TLineEntity>(x1, y1, 0, x2, y2, 0), doc->Layers[0].get(), true), false,
                true, true));
        square->RegisterEntities();
        square->autoApproach.tool_num = 4;
        contour = square.get();
        doc->Tasks.push_back(std::move(square));
        auto p = std::make_unique<TPocket>("Pocket1", "", &Iso(), doc.get());
        p->tool_num = 4;
        p->tool_diam = units != 0 ? 16 / 25.4 : 16;
        p->cut_width = 50;
        p->safe_level = 0.2;
        p->depth = 0.1;
        p->dpp = 0.1;
        pocket = p.get();
        doc->Tasks.push_back(std::move(p));
    }
    Plenwork::TProcedure& AddProcedure(int number)
    {
        auto p = std::make_unique<Plenwork::TProcedure>("Procedure" + std::to_string(number), "", doc.get());
        p->procedureNumber = static_cast<int8_t>(number);
        p->toolNumber = 4;
        doc->Tasks.push_back(std::move(p));
        return static_cast<Plenwork::TProcedure&>(*doc->Tasks.back());
    }

    testsupport::TempDir dir;
    std::unique_ptr<TParamsDataModule> params;
    std::unique_ptr<TMacrosDataModule> macros;
    std::unique_ptr<TDrawDocument> doc;
    TContour* contour = nullptr;
    TPocket* pocket = nullptr;
    Runner runner;
};

} // namespace

// The help page's example gives 1471.168 mm/min in millimetres and 57.6
// in/min in inches. Each caller's feed field, and a procedure's feed value,
// gets it in the drawing's unit; the spindle speed is the same in both.
TEST_F(WizardFeedUnits, EveryFeedTheWizardFillsIsInTheUnitOfItsDrawing)
{
    // A caller opens its dialog on the drawing's task, presses its
    // Wizard... button, and gives what its fields then hold: the feed field,
    // a procedure's feed value where its pattern has one, the spindle field.
    struct Filled {
        std::string feed, value, spindle;
    };
    struct Caller {
        std::string what;
        bool feedValue;  // a procedure whose pattern has a feed value
        std::function<Filled()> call;
    };
    std::vector<Caller> callers = {
        {"contour", false,
         [this] {
             ContourHost host;
             host.wizard = &runner;
             TContourPropsForm form(nullptr, &host);
             form.SetContour(contour);
             form.show();
             EXPECT_TRUE(testsupport::WaitActive(form));
             form.CuttingWizardButton->click();
             return Filled{form.DefaultFeedEdit->text().toStdString(), {}, form.DefaultSpindleEdit->text().toStdString()};
         }},
        {"pocket", false,
         [this] {
             PocketHost host;
             host.wizard = &runner;
             TPocketPropsForm form(nullptr, *pocket, &host);
             form.show();
             EXPECT_TRUE(testsupport::WaitActive(form));
             form.CuttingWizardButton->click();
             return Filled{form.CutFeedEdit->text().toStdString(), {}, form.SpindleSpeedEdit->text().toStdString()};
         }},
    };
    for (int number = 0; number <= Plenwork::LastProcedure; ++number)
        callers.push_back({"procedure " + std::to_string(number), Plenwork::FeedParamOf(number) >= 0,
                           [this, number] {
            ProcedureHost host;
            host.wizard = &runner;
            TProcedurePropsForm form(nullptr, AddProcedure(number), &host);
            form.show();
            EXPECT_TRUE(testsupport::WaitActive(form));
            form.CuttingWizardButton->click();
            const int row = Plenwork::FeedParamOf(number);
            return Filled{form.DefaultFeedEdit->text().toStdString(),
                          row >= 0 ? form.ProcedureParamsGrid->Value(row) : std::string(),
                          form.DefaultSpindleEdit->text().toStdString()};
        }});

    for (const int drawing : {0, 1}) {
        for (const TUnitSystem wizard : {TUnitSystem::Millimeters, TUnitSystem::Inches}) {
            for (const Caller& caller : callers) {
                SCOPED_TRACE(caller.what + (drawing ? ", inch drawing" : ", millimetre drawing") +
                             (wizard == TUnitSystem::Inches ? ", wizard in inches" : ", wizard in millimetres"));
                Draw(drawing);
                testsupport::MessageScript messages;
                Seen seen;
                const auto insert = InsertTheExample(wizard, seen);
                const Filled filled = caller.call();
                EXPECT_FALSE(insert.Armed());
                EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
                EXPECT_EQ(seen.openedIn, drawing);
                EXPECT_NEAR(seen.feed, wizard == TUnitSystem::Inches ? 57.6 : 1471.168, 0.005);
                const double expected = InDrawingUnit(seen.feed, wizard, drawing);
                EXPECT_NEAR(Number(filled.feed), expected, 1e-6 * expected);
                if (caller.feedValue) {
                    EXPECT_NEAR(Number(filled.value), expected, 1e-6 * expected);
                }
                EXPECT_EQ(Number(filled.spindle), seen.spindle);
            }
        }
    }
}
