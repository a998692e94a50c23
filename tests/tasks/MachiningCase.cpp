/*
 * Builds a pocket task from a set of test values, translates the whole task list and gathers in a
 * Case what the checks read. TranslatePocket hands the task to the list and lets TranslateAll fill
 * in the messages and the numbered program; MeasureAsDrawn separately sets down the geometry,
 * levels and stepover to hold that program against. Both read the case's inch flag, so it must be
 * set before them and agree with the bench's unit.
 */
#include "tests/tasks/MachiningCase.h"

#include "contour/Contour.h"
#include "tasks/Pocket.h"
#include "platform/NumberFormat.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "tests/support/MessageScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace machining {

Workbench::Workbench(bool inch) : IsoWorkbench(inch ? 1 : 25)
{
    // Set before any task is made, as a new task takes its default feed in the drawing's unit.
    host.drawing.Units = inch ? 1 : 0;
    // Only a frame line that is exactly G21 is changed; one with other words beside it would stay
    // metric.
    if (inch) std::replace(host.programFrame.begin(), host.programFrame.end(), std::string("G21"), std::string("G20"));
}

void Workbench::TranslateAll(Case& c)
{
    testsupport::MessageScript messages;
    list.TranslateAllTasks();
    c.messages = messages.Texts();
    std::ostringstream numbered;
    int number = 0;
    for (const std::string& line : Text()) {
        ++number;
        // Bare lines get no N word but are still counted, so N matches the line's place in the
        // text: a blank third line leaves N2 followed by N4.
        const bool bare = line.find_first_not_of(" \t") == std::string::npos || line == "%";
        numbered << (bare ? "" : "N" + std::to_string(number) + " ") << line << "\r\n";
    }
    c.program = numbered.str();
}

std::string Described(const PocketValues& v, bool inch)
{
    std::ostringstream what;
    what << "tool " << v.tool.number << " (" << v.tool.diameterMm << " mm), cut_width " << v.width << ", fin_all "
         << Text(v.finish) << ", depth " << Text(v.depth) << ", dpp " << Text(v.perPass) << ", fin_bot "
         << Text(v.bottom) << ", top " << Text(v.top) << ", safe_level " << Text(v.safe) << (inch ? ", inch" : ", mm");
    return what.str();
}

void TranslatePocket(Case& c, Workbench& bench, const PocketValues& v, std::unique_ptr<TContour> outline,
                     std::vector<std::unique_ptr<TContour>> islands)
{
    // Scales the tool diameter and the fixed feeds only, 400 becoming about 15.748; levels, depths
    // and the finishing allowance must come in the drawing's unit already.
    const double unit = c.inch ? 1 / 25.4 : 1;
    auto pocket = std::make_unique<TPocket>("Pocket1", "", &bench.host.lang, &bench.host.drawing);
    TPocket& p = *pocket;
    p.tool_num = v.tool.number;
    p.tool_diam = v.tool.diameterMm * unit;
    p.cut_width = v.width;
    // As its dialog stores the feed it shows: a new pocket's, its own.
    p.cut_feed = v.newFeeds ? p.cutCond.feed : 400 * unit;
    p.z_feed = v.newFeeds ? 0 : 100 * unit;
    p.fin_all = v.finish;
    p.safe_level = v.safe;
    p.depth = v.depth;
    p.top = v.top;
    p.fin_bot = v.bottom;
    p.dpp = v.perPass;
    p.uni_dir = v.oneWay;
    p.low = v.lowering;
    p.boundary = std::move(outline);
    p.islands = std::move(islands);
    // The list takes over the task here and leaves the pointer empty, so what follows goes through
    // the reference p.
    bench.list.AddTask(std::move(pocket), -1);
    bench.TranslateAll(c);
    c.built = p.GetElementCount() > 0;
    const auto noTool = [](int, double&) { return false; };
    c.notes = p.TranslationNotes(bench.host.lang, noTool);
}

void MeasureAsDrawn(Case& c, const std::vector<testsupport::PlanePiece>& outline,
                    const std::vector<std::vector<testsupport::PlanePiece>>& islands, const PocketValues& v)
{
    c.measured = true;
    c.roomMeasured = true;
    c.work.part = testsupport::PlaneArea::Pocket(outline, islands, true);
    c.work.stock = testsupport::PlaneArea::Pocket(outline, islands);
    c.work.top = c.work.stockTop = v.top;
    // The bottom allowance raises the floor: top 0, depth 10 and 0.5 left give -9.5.
    c.work.floor = v.top - v.depth + v.bottom;
    c.work.radius = v.tool.diameterMm / 2 / (c.inch ? 25.4 : 1);
    c.work.inch = c.inch;
    // The step between the parallel cuts: its cutting width of the radius.
    c.work.levels = LevelsDown(v.top, c.work.floor, v.perPass > 0 ? v.perPass : v.depth, c.inch);
    // A 10 mm tool at width 50 steps 2.5 mm.
    c.work.stepover = c.work.radius * v.width / 100;
}

std::vector<double> LevelsDown(double top, double floor, double perPass, bool inch)
{
    constexpr std::size_t MostLevels = 1000;
    const double near = inch ? 0.001 / 25.4 : 0.001;
    std::vector<double> levels;
    // Written as a negation so that a NaN also ends here, with no levels.
    if (!(top > floor) || !std::isfinite(top) || !std::isfinite(floor) || std::abs(top) > 1e9) return levels;
    if (!(perPass > 0) || !std::isfinite(perPass)) return {floor};
    for (double k = 1;; k += 1) {
        // Multiplied out from the top each time, so rounding errors don't add up over many passes.
        const double z = top - k * perPass;
        // A pass ending within a thousandth of a millimetre of the floor merges with it: from 0 to
        // -10 by 3.3333 gives -3.3333, -6.6666, -10.
        if (z <= floor + near) break;
        // Too many passes give an empty list, not a shortened one.
        if (levels.size() == MostLevels) return {};
        levels.push_back(z);
    }
    levels.push_back(floor);
    return levels;
}

double SafetyLevelNear(double top, LevelAt at, bool inch)
{
    switch (at) {
    case LevelAt::WellBelow: return top - (inch ? 0.2 : 5);
    case LevelAt::JustBelow: return top - (inch ? 0.001 : 0.01);
    case LevelAt::At: return top;
    case LevelAt::JustAbove: return top + (inch ? 0.001 : 0.01);
    }
    return top;
}

std::string Described(LevelAt at)
{
    switch (at) {
    case LevelAt::WellBelow: return "well below";
    case LevelAt::JustBelow: return "a hair below";
    case LevelAt::At: return "at";
    case LevelAt::JustAbove: return "a hair above";
    }
    return "";
}

std::string SafetyLevelRefusal(const std::string& task, double level, double top, bool stated)
{
    // The inner sentence is formatted first, then set into the outer one after the task's name.
    const std::string shortfall = platform::Format(platform::LoadStr(stated ? 1662 : 1663).c_str(),
                                                   platform::FloatToStr(level).c_str(),
                                                   platform::FloatToStr(top).c_str());
    return platform::Format(platform::LoadStr(1661).c_str(), task.c_str(), shortfall.c_str());
}

std::string InitialPointRefusal(const std::string& task, double initialZ, double top)
{
    const std::string shortfall = platform::Format(platform::LoadStr(1666).c_str(),
                                                   platform::FloatToStr(initialZ).c_str(),
                                                   platform::FloatToStr(top).c_str());
    return platform::Format(platform::LoadStr(1665).c_str(), task.c_str(), shortfall.c_str());
}

// Halves go away from zero, so -2.5 to a step of 1 gives -3; the step must not be zero.
double Rounded(double value, double step) { return std::round(value / step) * step; }

std::string Text(double value)
{
    std::ostringstream out;
    out.precision(6);
    // Rounding residue and negative zero both print as plain 0.
    out << (std::abs(value) < 1e-12 ? 0.0 : value);
    return out.str();
}

} // namespace machining
