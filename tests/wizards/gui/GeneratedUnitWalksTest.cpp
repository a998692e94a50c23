// The cutting wizard walked by a seeded generator: its pages in any order,
// a choice in any list or radio group of the page shown, a number typed
// into any field, and the unit switched on the General page at any step,
// on the bundled tools and machines. Each walk ends on the Finish step,
// which must show what a fresh walk of the same steps in the final unit
// shows (the unit chosen from the start, each number typed as the same
// quantity in that unit): the same command, status, message and report, on
// the same working data.
//
// TORVANE_WIZARD_WALKS=N walks N times (CI walks a share);
// TORVANE_WIZARD_WALK_SEED=S walks the one of that seed.
#include "machdata/ParamsDataModule.h"
#include "platform/RadioGroup.h"
#include "tests/support/CasesThisRun.h"
#include "tests/support/CuttingWizardChoices.h"
#include "tests/support/TempDir.h"
#include "tests/wizards/IsoDefinition.h"
#include "tests/wizards/gui/FakeWizardHost.h"
#include "wizards/CuttingWizardForm.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using wizards::TUnitSystem;

namespace {

constexpr unsigned CiWalkCount = 300;

enum class TMeasure { None, Length, Speed, Power };

// A field a walk types into: its page, its handler, what it measures, and
// the numbers a user types there in millimetres (in inches: by 25.4).
struct Field {
    QLineEdit* TCuttingWizardForm::*edit;
    void (TCuttingWizardForm::*leave)();
    int page;
    TMeasure measure;
    double low, high;
    bool whole = false;
};

const std::vector<Field>& Fields()
{
    using F = TCuttingWizardForm;
    static const std::vector<Field> fields = {
        {&F::ToolDiameterEdit, &F::ToolDiameterEditChange, 1, TMeasure::Length, 1, 40},
        {&F::TeethNumberEdit, &F::TeethNumberEditChange, 1, TMeasure::None, 1, 8, true},
        {&F::WidthEdit, &F::WidthEditChange, 2, TMeasure::Length, 0.2, 40},
        {&F::DepthEdit, &F::DepthEditChange, 2, TMeasure::Length, 0.1, 20},
        {&F::FeedPerToothEdit, &F::FeedPerToothEditChange, 2, TMeasure::Length, 0.01, 0.6},
        {&F::OptCuttingSpeedEdit, &F::OptCuttingSpeedEditChange, 2, TMeasure::Speed, 10, 700},
        {&F::OptFeedEdit, &F::OptFeedEditChange, 2, TMeasure::Length, 0.01, 0.6},
        {&F::AvgCuttingSpeedEdit, &F::AvgCuttingSpeedEditChange, 2, TMeasure::Speed, 10, 900},
        {&F::AvgFeedEdit, &F::AvgFeedEditChange, 2, TMeasure::Length, 0.01, 0.4},
        {&F::SpindlePowerEdit, &F::SpindlePowerEditChange, 3, TMeasure::Power, 1, 30},
        {&F::MaxSpindleSpeedEdit, &F::MaxSpindleSpeedEditChange, 3, TMeasure::None, 500, 30000},
        {&F::MaxFeedrateEdit, &F::MaxFeedrateEditChange, 3, TMeasure::Length, 500, 30000},
        {&F::EfficiencyEdit, &F::EfficiencyEditChange, 3, TMeasure::None, 0.5, 0.95},
    };
    return fields;
}

// A quantity typed in one unit as the same quantity in the other: inches
// by 25.4 mm, feet by 0.3048 m, horsepower by the wizard's 1.341 a kW.
double Converted(double value, TMeasure measure, bool toInches)
{
    switch (measure) {
    case TMeasure::Length: return toInches ? value / 25.4 : value * 25.4;
    case TMeasure::Speed: return toInches ? value / 0.3048 : value * 0.3048;
    case TMeasure::Power: return toInches ? value * double(1.341f) : value / double(1.341f);
    case TMeasure::None: return value;
    }
    return value;
}

std::string Exact(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// One step of a walk, as the generator chose it on the first walk.
struct Step {
    enum Kind { Page, List, Radio, Type, SwitchUnits } kind = Page;
    int page = 0;
    QComboBox* TCuttingWizardForm::*list = nullptr;
    platform::TRadioGroup* TCuttingWizardForm::*radio = nullptr;
    int index = 0;
    int field = 0;        // Type: into Fields()[field]
    double value = 0;     // as typed
    bool inches = false;  // the unit it was typed in
    std::string text;

    std::string Told() const
    {
        switch (kind) {
        case Page: return "page " + std::to_string(page);
        case List: return "list on page " + std::to_string(page) + " item " + std::to_string(index);
        case Radio: return "radio on page " + std::to_string(page) + " item " + std::to_string(index);
        case Type: return "type " + text + (inches ? " (in)" : " (mm)") + " into field " + std::to_string(field);
        case SwitchUnits: return "units switched";
        }
        return {};
    }
};

void Go(TCuttingWizardForm& w, int page) { w.StepsPageControl->setCurrentIndex(page); }

void Pick(QComboBox* list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

void TypeInto(TCuttingWizardForm& w, const Field& field, const std::string& text)
{
    QLineEdit* edit = w.*field.edit;
    edit->setText(QString::fromStdString(text));
    edit->setModified(true);
    (w.*field.leave)();
}

// What the Finish step shows and the working data it was made from.
std::vector<std::string> Finish(TCuttingWizardForm& w)
{
    std::vector<std::string> shown = {w.CommandEdit->text().toStdString(), w.StatusLabel->text().toStdString(),
                                      w.MessageLabel->text().toStdString()};
    for (int row = 0; row < w.ReportListView->topLevelItemCount(); ++row)
        shown.push_back("row " + std::to_string(row) + ": " + w.ReportListView->topLevelItem(row)->text(1).toStdString());
    const wizards::TCuttingWizardModel& m = w.Model();
    for (double v : {m.ToolDiameter, m.CutWidth, m.CutDepth, m.FeedPerTooth, m.Data.OptCuttingSpeed, m.Data.OptFeed,
                     m.Data.AvgCuttingSpeed, m.Data.AvgFeed, m.Data.UnitPower, m.SpindlePower, m.MaxFeedrate,
                     m.MaxSpindleSpeed, m.Efficiency})
        shown.push_back(Exact(v));
    shown.push_back(std::to_string(m.ToolTeeth));
    return shown;
}

class GeneratedUnitWalks : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dir.Path() / "Params");
        fs::copy_file(fs::path(TORVANE_SOURCE_DIR) / "data/Params/params.sql", dir.Path() / "Params/params.sql");
        params = std::make_unique<TParamsDataModule>(nullptr, dir.Path().string());
        host.lang = &Iso();
    }
    // Back to the database's first tool and machine, as a wizard opens on them.
    void Rewind()
    {
        params->tbManufacturers->First();
        params->tbTools->First();
        params->tbMachines->First();
    }

    // The walk of the seed, its steps chosen as it goes.
    std::vector<std::string> Walk(unsigned seed, bool& startInches, std::vector<Step>& steps)
    {
        std::mt19937 random(seed);
        const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
        const auto between = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
        Rewind();
        startInches = pick(2) == 1;
        TCuttingWizardForm w(host, nullptr, nullptr, startInches ? TUnitSystem::Inches : TUnitSystem::Millimeters);
        bool inches = startInches;
        const int count = 4 + pick(16);
        using F = TCuttingWizardForm;
        const std::vector<std::pair<int, QComboBox* F::*>> lists = {
            {0, &F::MaterialComboBox},     {0, &F::BrinellHardness},      {0, &F::MachiningType},
            {1, &F::ToolDBLookupComboBox}, {1, &F::LifeTime},             {1, &F::ToolTypeComboBox},
            {1, &F::ToolMaterialComboBox}, {3, &F::MachineDBLookupComboBox}};
        const std::vector<std::pair<int, platform::TRadioGroup* F::*>> radios = {{1, &F::ToolStateRadioGroup},
                                                                                  {3, &F::SpindleRadioGroup}};
        for (int k = 0; k < count; ++k) {
            Step step;
            switch (pick(5)) {
            case 0:
                step.kind = Step::Page;
                step.page = pick(5);
                break;
            case 1: {
                const auto& [page, list] = lists[std::size_t(pick(int(lists.size())))];
                // The page is shown first: its list may fill as it is entered.
                Go(w, page);
                step.page = page;
                if ((w.*list)->count() > 0) {
                    step.kind = Step::List;
                    step.list = list;
                    step.index = pick((w.*list)->count());
                }
                break;
            }
            case 2: {
                const auto& [page, radio] = radios[std::size_t(pick(int(radios.size())))];
                step.kind = Step::Radio;
                step.page = page;
                step.radio = radio;
                step.index = pick(page == 1 ? 2 : 3);
                break;
            }
            case 3: {
                step.kind = Step::Type;
                step.field = pick(int(Fields().size()));
                const Field& f = Fields()[std::size_t(step.field)];
                step.page = f.page;
                step.inches = inches;
                double v = between(f.low, f.high);
                if (f.whole) v = std::round(v);
                else if (inches && f.measure == TMeasure::Length) v /= 25.4;
                char text[40];
                std::snprintf(text, sizeof text, f.whole ? "%.0f" : "%.6g", v);
                step.text = text;
                step.value = std::stod(step.text);
                break;
            }
            default:
                step.kind = Step::SwitchUnits;
                inches = !inches;
                break;
            }
            Take(w, step, nullptr);
            steps.push_back(step);
        }
        Go(w, 4);
        finalInches_ = inches;
        return Finish(w);
    }

    // The same steps again from the start in the final unit.
    std::vector<std::string> Fresh(const std::vector<Step>& steps, bool inches)
    {
        Rewind();
        TCuttingWizardForm w(host, nullptr, nullptr, inches ? TUnitSystem::Inches : TUnitSystem::Millimeters);
        for (const Step& step : steps) Take(w, step, &inches);
        Go(w, 4);
        return Finish(w);
    }

    // One step; in a fresh walk (`inches` its unit) a switch of unit only
    // visits the General page, and a number is typed in the walk's unit.
    static void Take(TCuttingWizardForm& w, const Step& step, const bool* inches)
    {
        Go(w, step.kind == Step::SwitchUnits ? 0 : step.page);
        switch (step.kind) {
        case Step::Page: break;
        case Step::List: Pick(w.*step.list, step.index); break;
        case Step::Radio: testsupport::Click(w.*step.radio, step.index); break;
        case Step::Type: {
            const Field& f = Fields()[std::size_t(step.field)];
            const bool convert = inches && *inches != step.inches && f.measure != TMeasure::None;
            TypeInto(w, f, convert ? Exact(Converted(step.value, f.measure, *inches)) : step.text);
            break;
        }
        case Step::SwitchUnits:
            if (!inches) testsupport::Click(w.UnitsRadioGroup, w.UnitsRadioGroup->ItemIndex() == 1 ? 0 : 1);
            break;
        }
    }

    testsupport::TempDir dir;
    std::unique_ptr<TParamsDataModule> params;
    FakeWizardHost host;
    bool finalInches_ = false;
};

unsigned Count()
{
    if (const char* all = std::getenv("TORVANE_WIZARD_WALKS")) return unsigned(std::max(1, std::atoi(all)));
    return testsupport::CasesThisRun(CiWalkCount);
}

} // namespace

TEST_F(GeneratedUnitWalks, EachFinishEqualsAFreshWalksInItsUnit)
{
    std::vector<unsigned> seeds;
    if (const char* one = std::getenv("TORVANE_WIZARD_WALK_SEED")) seeds.push_back(unsigned(std::strtoul(one, nullptr, 10)));
    else
        for (unsigned i = 1; i <= Count(); ++i) seeds.push_back(i);
    unsigned failed = 0, switched = 0, estimated = 0;
    for (const unsigned seed : seeds) {
        bool startInches = false;
        std::vector<Step> steps;
        const std::vector<std::string> walked = Walk(seed, startInches, steps);
        const std::vector<std::string> fresh = Fresh(steps, finalInches_);
        const bool anySwitch =
            std::any_of(steps.begin(), steps.end(), [](const Step& s) { return s.kind == Step::SwitchUnits; });
        switched += anySwitch;
        estimated += walked[1] == "Done!";
        if (walked == fresh) continue;
        ++failed;
        std::ostringstream told;
        told << "seed " << seed << ", from " << (startInches ? "inches" : "millimetres") << " to "
             << (finalInches_ ? "inches" : "millimetres") << ":";
        for (const Step& s : steps) told << "\n    " << s.Told();
        for (std::size_t k = 0; k < walked.size() && k < fresh.size(); ++k)
            if (walked[k] != fresh[k]) told << "\n  shown \"" << walked[k] << "\", a fresh walk \"" << fresh[k] << "\"";
        ADD_FAILURE() << told.str();
    }
    std::printf("%zu walks, %u with the unit switched, %u with a command, %u failed\n", seeds.size(), switched,
                estimated, failed);
}
