// The cutting wizard on cuts nobody picked: a seeded generator walks the
// wizard's steps with every machine of the bundled database in turn, in
// millimetres and in inches, and with a tool of the database, a workpiece
// material and hardness, a tool life and state, a tool material, a cut and
// a wished feed per tooth drawn at random. Each command the Finish step
// writes runs through rs274, and the feed and spindle speed the control
// takes from it are held against the machine and the data:
//
// - the spindle speed is at most the machine's, the feed at most its feed
//   rate;
// - the feed is at most the teeth (one for the drilling kinds, which feed
//   per revolution) times the feed per tooth the estimate chose times the
//   spindle speed written: the tool never takes a larger chip than the data
//   give, however the machine's limits cut the speed;
// - the feed and speed handed to a properties dialog, in its unit, say the
//   same.
//
// A failure prints the case's seed and what was chosen.
#include "machdata/ParamsDataModule.h"
#include "tasks/Task.h"
#include "tests/support/CasesThisRun.h"
#include "tests/support/Rs274Batch.h"
#include "tests/support/TempDir.h"
#include "tests/wizards/IsoDefinition.h"
#include "wizards/CuttingWizardModel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace wizards;

namespace {

constexpr unsigned CaseCount = 600;
constexpr unsigned Seeds = 1;

// The tools and machines of the bundled database, read as the wizard reads
// its current records.
struct BundledDatabase {
    std::vector<TToolRecord> tools;
    std::vector<TMachineRecord> machines;

    BundledDatabase()
    {
        testsupport::TempDir install;
        std::filesystem::create_directories(install.Path() / "Params");
        std::filesystem::copy_file(std::filesystem::path(TORVANE_SOURCE_DIR) / "data/Params/params.sql",
                                   install.Path() / "Params/params.sql");
        TParamsDataModule module(nullptr, install.Path().string());
        machdata::Table& t = *module.tbTools;
        for (t.First(); !t.Eof(); t.Next())
            tools.push_back({t.FieldByName("NominalDiameter").AsFloat(), t.FieldByName("TeethNumber").AsInteger(),
                             t.FieldByName("Name").AsInteger(), t.FieldByName("Material").AsInteger()});
        machdata::Table& makers = *module.tbManufacturers;
        machdata::Table& m = *module.tbMachines;
        for (makers.First(); !makers.Eof(); makers.Next())
            for (m.First(); !m.Eof(); m.Next())
                machines.push_back({m.FieldByName("Name").AsString(), m.FieldByName("MaxFeedRate").AsFloat(),
                                    m.FieldByName("MaxSpindleSpeed").AsFloat(), m.FieldByName("SpindlePower").AsFloat(),
                                    m.FieldByName("SpindleEfficiency").AsFloat()});
    }
};

// The machining kind a tool type is for; none for the others.
bool KindFor(int toolType, TMachiningKind& kind)
{
    switch (toolType) {
    case 1: kind = TMachiningKind::Drilling; return true;
    case 3: kind = TMachiningKind::Tapping; return true;
    case 4: kind = TMachiningKind::Reaming; return true;
    case 6: kind = TMachiningKind::FaceMilling; return true;
    case 7: kind = TMachiningKind::EndMilling; return true;
    default: return false;
    }
}

struct Case {
    unsigned seed = 0;
    TCuttingWizardModel wizard;
    TMachineRecord machine;
    TCutCond record;
    TEstimate estimate;
    std::string choices;   // what was chosen, for a failure
};

const char* UnitName(TUnitSystem units) { return units == TUnitSystem::Inches ? "inches" : "millimetres"; }

// One walk through the wizard's steps, as a user's clicks and typing make it.
Case Walk(unsigned seed, const BundledDatabase& db)
{
    std::mt19937 random(seed);
    const auto pick = [&](int count) { return int(std::uniform_int_distribution<int>(0, count - 1)(random)); };
    const auto share = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(random); };
    std::ostringstream said;
    Case c;
    c.seed = seed;
    TCuttingWizardModel& w = c.wizard;

    // General: every machine in turn, in both units.
    c.machine = db.machines[seed % db.machines.size()];
    const TUnitSystem units = (seed / db.machines.size()) % 2 ? TUnitSystem::Inches : TUnitSystem::Millimeters;
    w.SetUnits(units);
    said << UnitName(units) << ", machine " << c.machine.Name;
    std::vector<TToolRecord> usable;
    for (const TToolRecord& tool : db.tools)
        if (TMachiningKind kind; KindFor(tool.Name, kind)) usable.push_back(tool);
    const TToolRecord tool = usable[std::size_t(pick(int(usable.size())))];
    KindFor(tool.Name, w.Keys.Kind);
    w.SetMaterial(pick(WorkpieceMaterialCount));
    const int ranges = int(HardnessRanges(w.Keys.Material).size());
    w.Keys.Hardness = ranges > 0 ? pick(ranges) : 0;
    said << ", kind " << int(w.Keys.Kind) << ", material " << w.Keys.Material << " hardness " << w.Keys.Hardness;

    // Tool: the database's, its life and state.
    w.CurrentTool = [tool] { return tool; };
    w.LoadTool(tool);
    w.ToolLife = std::array{15, 45, 90, 180}[std::size_t(pick(4))];
    w.Dull = pick(2) == 1;
    said << ", tool of " << tool.NominalDiameter << " mm with " << tool.TeethNumber << " teeth, life " << w.ToolLife
         << (w.Dull ? ", dull" : ", sharp");

    // Machining: the defaults, or a cut and a feed per tooth typed.
    w.EnterMachining();
    const double d = w.ToolDiameter;
    const bool drilling = w.Keys.Kind != TMachiningKind::EndMilling && w.Keys.Kind != TMachiningKind::FaceMilling;
    if (pick(2) == 1 || drilling) {
        w.CutWidth = drilling ? d : share(0.02, 1.0) * d;
        w.CutDepth = drilling ? share(0.3, 6) * d : share(0.01, 0.5) * d;
    }
    if (pick(2) == 1) w.FeedPerTooth = share(0, 3) * w.Data.OptFeed;
    // Back on the Tool step for another tool material.
    if (pick(3) == 0) w.Keys.ToolMaterial = pick(5);
    said << ", tool material " << w.Keys.ToolMaterial << ", cut " << w.CutWidth << " by " << w.CutDepth
         << ", feed per tooth " << w.FeedPerTooth;

    // Machine, and the spindle.
    w.LoadMachine(c.machine);
    w.Spindle = TSpindle(pick(3));
    // Now and then the unit is switched back on the General step before Finish.
    if (pick(8) == 0) {
        w.SetUnits(units == TUnitSystem::Inches ? TUnitSystem::Millimeters : TUnitSystem::Inches);
        said << ", then " << UnitName(w.Units);
    }
    // Opened from a properties dialog of a drawing in either unit.
    w.ResultUnits = pick(2) ? TUnitSystem::Inches : TUnitSystem::Millimeters;
    said << ", spindle " << int(w.Spindle) << ", the dialog's unit " << UnitName(w.ResultUnits);
    c.estimate = w.EnterFinish(Iso(), &c.record);
    c.choices = said.str();
    return c;
}

// The value a canonical call of that name set for the program's move (its
// last argument): what the control cuts with.
bool SetForTheMove(const testsupport::Rs274Result& run, const std::string& call, double& value)
{
    bool found = false;
    for (const std::string& line : run.canon) {
        if (line.rfind("STRAIGHT_FEED(", 0) == 0) break;
        if (line.rfind(call + "(", 0) != 0) continue;
        const auto comma = line.rfind(',');
        value = std::atof(line.c_str() + (comma == std::string::npos ? call.size() + 1 : comma + 1));
        found = true;
    }
    return found;
}

// What is wrong with the feed and speed of a case as the control takes
// them from its command.
std::vector<std::string> Faults(const Case& c, const testsupport::Rs274Result& run)
{
    const TCuttingWizardModel& w = c.wizard;
    const TEstimate& e = c.estimate;
    std::vector<std::string> faults;
    const auto fault = [&](const std::string& what, double value, double limit) {
        faults.push_back(what + " " + std::to_string(value) + ", more than " + std::to_string(limit));
    };
    std::ostringstream interpreter;
    interpreter << run;
    if (!run.ok) return {interpreter.str()};
    double feed = 0, speed = e.S;
    if (!SetForTheMove(run, "SET_FEED_RATE", feed)) return {"no feed set"};
    if (w.Spindle != TSpindle::Off && (!SetForTheMove(run, "SET_SPINDLE_SPEED", speed) || speed != e.S))
        faults.push_back("the spindle speed written is not the estimate's " + std::to_string(e.S));
    const bool perRevolution =
        w.Keys.Kind != TMachiningKind::EndMilling && w.Keys.Kind != TMachiningKind::FaceMilling;
    const int teeth = perRevolution ? 1 : w.ToolTeeth;
    // The feed word has three decimals.
    const double written = 0.0005;
    // The machine's own limits, its feed rate in the unit of the estimate
    // (the wizard's conversions may add a millionth).
    const auto feedCap = [&](TUnitSystem units) {
        return c.machine.MaxFeedRate / (units == TUnitSystem::Inches ? 25.4 : 1) * (1 + 1e-6);
    };
    if (speed > c.machine.MaxSpindleSpeed) fault("spindle speed", speed, c.machine.MaxSpindleSpeed);
    if (feed > feedCap(w.Units) + written) fault("feed", feed, feedCap(w.Units));
    const double chipFeed = teeth * e.Data.OptFeed * speed;
    if (feed > chipFeed + written)
        fault("feed (a chip of " + std::to_string(feed / (teeth * speed)) + " a tooth, the data's " +
                  std::to_string(e.Data.OptFeed) +
                  (speed == c.machine.MaxSpindleSpeed ? ", at the machine's spindle speed)" : ")"),
              feed, chipFeed);

    // What a properties dialog gets, in its own unit.
    const double toDialog = w.Units == w.ResultUnits ? 1 : (w.ResultUnits == TUnitSystem::Inches ? 1 / 25.4 : 25.4);
    if (std::fabs(c.record.spindle) != e.S || (c.record.spindle < 0) != (w.Spindle == TSpindle::CCW))
        faults.push_back("the dialog's spindle speed " + std::to_string(c.record.spindle));
    const double exact = 1 + 1e-12;
    if (c.record.feed > teeth * e.Data.OptFeed * e.S * toDialog * exact)
        fault("the dialog's feed", c.record.feed, teeth * e.Data.OptFeed * e.S * toDialog);
    if (c.record.feed > feedCap(w.ResultUnits)) fault("the dialog's feed", c.record.feed, feedCap(w.ResultUnits));
    return faults;
}

} // namespace

TEST(GeneratedCuttingWizard, TheFeedNeverTakesALargerChipThanTheDataAtTheSpeedWritten)
{
    const BundledDatabase db;
    ASSERT_FALSE(db.machines.empty());
    ASSERT_FALSE(db.tools.empty());
    const unsigned count = testsupport::CasesThisRun(CaseCount);
    std::vector<Case> cases;
    std::vector<testsupport::Rs274Job> jobs;
    for (unsigned i = 0; i < count; ++i) {
        Case c = Walk(Seeds + i, db);
        if (!c.estimate.Ok) continue;
        const bool inches = c.wizard.Units == TUnitSystem::Inches;
        jobs.push_back({std::string(inches ? "G20" : "G21") + " G90 G17\nT1 M6\n" + c.estimate.Command +
                        "\nG1 X1. Y1.\nM5\n"});
        cases.push_back(std::move(c));
    }
    const auto runs = testsupport::RunRs274Together(jobs);

    unsigned failed = 0, capped = 0;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const std::vector<std::string> faults = Faults(cases[k], runs[k]);
        if (cases[k].estimate.S == int(cases[k].wizard.MaxSpindleSpeed)) ++capped;
        if (faults.empty()) continue;
        ++failed;
        std::string text;
        for (const std::string& fault : faults) text += "\n    " + fault;
        ADD_FAILURE() << "seed " << cases[k].seed << ": " << cases[k].choices << "\n  " << cases[k].estimate.Command
                      << text;
    }
    std::printf("%u cases, %zu with a command (%u at the machine's spindle speed), %u failed\n", count, cases.size(),
                capped, failed);
    // Most walks end in a command: the generator reaches what it is for.
    EXPECT_GT(cases.size(), count / 3);
}
