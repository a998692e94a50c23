// Pockets and procedures that nobody picked: a seeded generator draws
// pockets and fills in every procedure with a path (GeneratedPockets.cpp,
// GeneratedProcedures.cpp), and drilling cycles with each position pattern;
// families of pockets no path was tuned to (features as wide as the tool,
// chains of many short lines, regions in pieces, allowances wider than the
// tool: GeneratedTightPockets.cpp, GeneratedChainPockets.cpp), procedures
// with allowances, stocks and start levels from 0 to past the pocket's half
// width (GeneratedAllowances.cpp), every value of every procedure at what
// may be typed into it (GeneratedFieldValues.cpp), and the pockets of the
// closed chains of real drawings (SamplePockets.cpp); each is translated by
// Translate All in the bundled ISO dialect and run through rs274 with the
// tools' real diameters.
//
// On the interpreter's canonical moves (CutMeasure.h), against the drawing
// the values describe: at or below the top of the work the tool centre
// never comes nearer the part's walls than the radius, by more than 0.05 mm
// (0.002 in), on any move, rapids too; no rapid at or below the top runs
// through material that no move before it removed, and where the work is
// a plate (the settings families, GeneratedSettingsTest.cpp) none in the
// plane runs along its top where that still stands; the tool reaches the
// full depth and goes no deeper; every point of the part's walls that a
// tool could touch lies within the radius (and the allowance) of a cut at
// the floor; every separate piece of the region where the tool centre may
// stand is entered at the floor, and the floor the
// tool can reach is cut, but for spots the task's help page says stay (and
// slivers up to a millimetre across in the families of pockets drawn at
// the tool's own width, PocketFamily.h). Pockets cut level by level (the
// pocket task, the circular, rectangular and spiral pockets) come within a
// stepover of their finishing pass on every level, and no feed cuts deeper
// than from the level above it but the finishing pass, within a stepover of
// where it runs.
// Values that leave the tool room to cut are not refused (for a pocket:
// where the region of the centre has a piece); a drilling cycle drills
// once at each of its pattern's positions and nowhere else, and a pattern
// alone visits them. A task that builds its path says nothing while it is
// translated but its own notes (a pocket names the walls its tool cannot
// reach). A case that asks for a refusal (the drawing's settings,
// GeneratedSettingsTest.cpp) is refused with its messages, one that gives
// its fastest feed moves straight at none faster, and one that names the
// level its rapids must cross above (a mesh's surface, a drilling cycle's
// retract plane) has no rapid in the plane below it. A procedure's refusal
// names the value it refuses, and one whose values cut nothing they say (a
// bottom not below its top) is refused. No program feeds at 0 or holds a
// block of a feed alone.
//
// A failure prints the case's seed, the values, each fault (what, how
// deep, where, at which Z, on which line of the program) with the lines
// round it, and the whole program of the first case of each kind of fault
// (and of the case whose seed TORVANE_SHOW_SEED names).
#include "tests/support/CasesThisRun.h"
#include "tests/support/Rs274Batch.h"
#include "tests/tasks/CutMeasure.h"
#include "tests/tasks/DrilledHoles.h"
#include "tests/tasks/MachiningCase.h"
#include "tests/tasks/PlaneRapids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using machining::Case;
using machining::Text;

constexpr unsigned PocketCount = 260;
constexpr unsigned ProceduresOfEachKind = 14;
// Seeds of each family start apart, so that adding cases to one leaves the
// others as they were.
constexpr unsigned ProcedureSeeds = 10001, DrillingSeeds = 20001, EdgeProcedureSeeds = 30001;
// The pocket families no path was tuned to (the sample drawings' pockets
// are numbered from machining::SamplePocketSeeds).
constexpr unsigned TightCount = 147, ChainCount = 120, PiecesCount = 60, WideAllowanceCount = 48;
constexpr unsigned TightSeeds = 110001, ChainSeeds = 120001, PiecesSeeds = 130001, WideAllowanceSeeds = 140001;
// Spots of the floor this narrow stay by the grid's cells and the
// program's three decimals: no path leaves them.
constexpr double GrainSpotMm = 0.1, GrainSpotInch = 0.004;

struct Fault {
    std::string kind;
    std::string text;
    int line = 0;  // of the program, 0 when none
};

std::string Point(testsupport::PlanePoint p) { return "(" + Text(p.x) + ", " + Text(p.y) + ")"; }

// Which chain of the drawing a piece belongs to, and the piece.
std::string WallText(const cutmeasure::Work& work, int piece)
{
    int index = piece;
    const auto& loops = work.part.Loops();
    for (std::size_t k = 0; k < loops.size(); ++k) {
        if (index >= int(loops[k].size())) {
            index -= int(loops[k].size());
            continue;
        }
        const testsupport::PlanePiece& p = loops[k][std::size_t(index)];
        const std::string chain = "chain " + std::to_string(k) + " (" + (k == 0 ? "the wall" : "an island") + "), ";
        if (p.arc && testsupport::Distance(p.start, p.end) < 1e-9)
            return chain + "the circle round " + Point(p.centre) + " of radius " +
                   Text(testsupport::Distance(p.start, p.centre));
        return chain + "its " + (p.arc ? "arc " : "line ") + Point(p.start) + " - " + Point(p.end) +
               (p.arc ? " round " + Point(p.centre) : "");
    }
    return "no wall";
}

// The fastest feed rate of a straight feed move, and the block that set
// it. An arc may run its centre faster, so that the edge cuts at the feed.
struct FeedSet {
    double feed = 0;
    int block = 0;
};

FeedSet FastestStraightFeed(const testsupport::Rs274Result& run)
{
    static const std::string set = "SET_FEED_RATE(", straight = "STRAIGHT_FEED(";
    FeedSet fastest, current;
    for (std::size_t i = 0; i < run.canon.size(); ++i) {
        const std::string& line = run.canon[i];
        if (line.compare(0, set.size(), set) == 0)
            current = {std::strtod(line.c_str() + set.size(), nullptr), i < run.blocks.size() ? run.blocks[i] : 0};
        else if (line.compare(0, straight.size(), straight) == 0 && current.feed > fastest.feed)
            fastest = current;
    }
    return fastest;
}

// Whether one of the case's messages names one of its values as refused.
bool NamesARefusedValue(const Case& c)
{
    for (const std::string& m : c.messages)
        for (const std::string& name : c.refusalNames)
            if (m.find(name) != std::string::npos) return true;
    return false;
}

// A control refuses to feed at 0, and a block of a feed word alone moves
// nothing: neither belongs in a program.
std::vector<Fault> FeedFaults(const std::string& program)
{
    std::vector<Fault> faults;
    std::istringstream in(program);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (const auto remark = line.find('('); remark != std::string::npos) line.erase(remark);
        std::istringstream words(line);
        std::vector<std::string> block;
        for (std::string word; words >> word;)
            if (word[0] != 'N') block.push_back(word);
        for (const std::string& word : block)
            if (word.size() > 1 && word[0] == 'F' && !(std::strtod(word.c_str() + 1, nullptr) > 0))
                faults.push_back({"zero feed", word, number});
        if (block.size() == 1 && block[0][0] == 'F') faults.push_back({"a block of a feed alone", block[0], number});
    }
    return faults;
}

std::vector<Fault> Judge(const Case& c, const testsupport::Rs274Result& run, const cutmeasure::Report& report)
{
    std::vector<Fault> faults;
    std::string messages, unasked;
    for (const std::string& m : c.messages) {
        messages += "\n    \"" + m + "\"";
        if (std::find(c.notes.begin(), c.notes.end(), m) == c.notes.end()) unasked += "\n    \"" + m + "\"";
    }
    if (!c.refusals.empty()) {
        std::string asked;
        bool said = true;
        for (const std::string& refusal : c.refusals) {
            asked += (asked.empty() ? "\"" : ", \"") + refusal + "\"";
            said = said && std::find(c.messages.begin(), c.messages.end(), refusal) != c.messages.end();
        }
        if (c.built || !said)
            faults.push_back({"not refused as asked",
                              asked + " asked for; " + (c.built ? "written" : "refused") + ", saying:" + messages});
        if (!c.built) return faults;
        // Written all the same: what it cuts is measured too.
        unasked.clear();
    }
    if (!c.built) {
        if (!c.refusalNames.empty() && !NamesARefusedValue(c)) {
            std::string names;
            for (const std::string& n : c.refusalNames) names += (names.empty() ? "" : ", ") + n;
            faults.push_back({"refusal naming no value", "refused without naming one of " + names + ":" + messages});
        }
        if (c.roomMeasured && report.pieces.count > 0)
            faults.push_back({"refusal of values that leave room to cut",
                              "refused, though the tool centre may stand round " + Point(report.pieces.at) +
                                  " with room " + Text(report.pieces.room) + " across:" + messages});
        else if (c.cuttable && !c.roomMeasured)
            faults.push_back({"refusal of values that leave room to cut", "refused:" + messages});
        return faults;
    }
    if (!unasked.empty()) faults.push_back({"message at translation", unasked});
    if (c.mustRefuse) faults.push_back({"written though its values cut nothing they say", "the values: " + c.what});
    for (Fault& f : FeedFaults(c.program)) faults.push_back(std::move(f));
    if (!run.ok) {
        std::ostringstream text;
        text << run;
        faults.push_back({"interpreter error", text.str(), run.line});
        return faults;
    }
    if (c.fastestFeed > 0)
        if (const FeedSet fastest = FastestStraightFeed(run); fastest.feed > c.fastestFeed * (1 + 1e-6))
            faults.push_back({"feed faster than the values give", "F " + Text(fastest.feed) + ", the fastest " +
                                                                      Text(c.fastestFeed) + " a minute",
                              fastest.block});
    if (c.drills) {
        const auto drilled = drilltest::DrillsExactlyAt(run, c.holes, c.holeBottom);
        if (!drilled) faults.push_back({"holes not drilled as the pattern places them", drilled.message()});
    }
    if (c.visits) {
        for (const TPointEx& p : c.holes) {
            const auto moves = testsupport::Rs274Moves(run);
            const bool visited = std::any_of(moves.begin(), moves.end(), [&](const testsupport::Rs274Move& m) {
                return std::abs(m.end.x - p.x) < 0.001 && std::abs(m.end.y - p.y) < 0.001;
            });
            if (!visited) faults.push_back({"position not visited", Point({p.x, p.y})});
        }
    }
    if (!std::isnan(c.planeRapidFloor)) {
        // The program's numbers have three decimals, the interpreter's four.
        const planerapids::Lowest lowest = planerapids::LowestOf(run);
        const double floor = c.planeRapidFloor;
        if (c.floorClears ? lowest.z < floor - 1e-6 : lowest.z <= floor + 1e-6)
            faults.push_back({"rapid across at or below the top", "a rapid in the plane at Z " + Text(lowest.z) +
                                                                       (c.floorClears ? ", below " : ", not above ") +
                                                                       Text(floor),
                              lowest.block});
    }
    if (!c.measured) return faults;

    const cutmeasure::Work& w = c.work;
    const double level = cutmeasure::LevelTolerance(w);
    if (report.gouge.depth > cutmeasure::GougeTolerance(w))
        faults.push_back({"gouge", "the centre " + Text(report.gouge.depth) + " nearer than the radius to " +
                                       WallText(w, report.gouge.piece) + ", at " + Point(report.gouge.at) + " Z " +
                                       Text(report.gouge.z),
                          report.gouge.block});
    if (report.uncut.beyond > cutmeasure::GougeTolerance(w))
        faults.push_back({"wall left uncut", "the wall at " + Point(report.uncut.at) + ", on " +
                                                 WallText(w, report.uncut.piece) + ", " + Text(report.uncut.beyond) +
                                                 " further than the radius from every cut at the floor"});
    if (report.rapid.depth > 0)
        faults.push_back({"rapid through material", "material " + Text(report.rapid.depth) +
                                                        " above the tool's bottom at " + Point(report.rapid.at) +
                                                        ", the rapid at Z " + Text(report.rapid.z) + ", up to " +
                                                        Text(report.rapid.into) + " inside the tool's radius",
                          report.rapid.block});
    if (report.acrossTop.move >= 0)
        faults.push_back({"rapid across at or below the top", "a rapid in the plane at Z " + Text(report.acrossTop.z) +
                                                                   " over the work standing at Z " +
                                                                   Text(report.acrossTop.z + report.acrossTop.depth) +
                                                                   " at " + Point(report.acrossTop.at),
                          report.acrossTop.block});
    if (!(report.deepestFeed <= w.floor + level))
        faults.push_back({"full depth not reached",
                          "deepest feed at Z " + Text(report.deepestFeed) + ", the floor at " + Text(w.floor)});
    if (report.deepest < w.floor - level)
        faults.push_back({"below the floor", "down to Z " + Text(report.deepest) + ", the floor at " + Text(w.floor),
                          report.deepestBlock});
    if (report.pieces.missed > 0)
        faults.push_back({"piece not visited", std::to_string(report.pieces.missed) + " of the " +
                                                   std::to_string(report.pieces.count) +
                                                   " pieces of the region the tool centre may stand in never "
                                                   "entered at the floor; the largest round " +
                                                   Point(report.pieces.at) + ", room for the centre " +
                                                   Text(report.pieces.room) + " across"});
    if (!w.levels.empty()) {
        const double beyond = w.stepover + cutmeasure::StepoverTolerance(w, report.cell);
        if (report.shortLevel.gap > beyond)
            faults.push_back({"level short of the wall",
                              std::isinf(report.shortLevel.gap)
                                  ? "no feed at Z " + Text(report.shortLevel.z)
                                  : "at Z " + Text(report.shortLevel.z) + " the feeds stay " +
                                        Text(report.shortLevel.gap) + " from the finishing pass at " +
                                        Point(report.shortLevel.at) + ", the stepover " + Text(w.stepover)});
        if (report.deepCut.off > beyond)
            faults.push_back({"cut deeper than a pass", "a feed at Z " + Text(report.deepCut.z) + " cuts " +
                                                            Text(report.deepCut.depth) + " deep with its centre " +
                                                            Text(report.deepCut.off) + " off the finishing pass at " +
                                                            Point(report.deepCut.at) + ", the stepover " +
                                                            Text(w.stepover),
                              report.deepCut.block});
    }
    const double grain = std::max(c.inch ? GrainSpotInch : GrainSpotMm, c.allowedSpot);
    if (report.uncovered.widest > grain)
        faults.push_back({"floor left standing", Text(report.uncovered.area) + " square units, the widest spot " +
                                                     Text(report.uncovered.widest) + " across at " +
                                                     Point(report.uncovered.at) + " (cells of " +
                                                     Text(report.cell) + ")"});
    return faults;
}

std::vector<std::string> Lines(const std::string& program)
{
    std::vector<std::string> lines;
    std::istringstream in(program);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The lines round the one named, that one marked.
std::string Excerpt(const std::vector<std::string>& lines, int line)
{
    std::ostringstream out;
    for (int i = std::max(1, line - 4); i <= std::min(int(lines.size()), line + 4); ++i)
        out << (i == line ? "  >> " : "     ") << lines[std::size_t(i - 1)] << "\n";
    return out.str();
}

// How far beyond the work's box the tool centre goes, on a straight move
// or round the circle of an arc.
double Beyond(const testsupport::Rs274Result& run, const cutmeasure::Work& work)
{
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const testsupport::PlaneArea* area : {&work.part, &work.stock})
        for (const testsupport::PlanePiece& p : area->Pieces())
            for (const testsupport::PlanePoint q : {p.start, p.end}) {
                x0 = std::min(x0, q.x), y0 = std::min(y0, q.y);
                x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
            }
    if (x0 > x1) return 0;
    double beyond = 0;
    const auto out = [&](double x, double y, double r) {
        beyond = std::max({beyond, x0 - (x - r), (x + r) - x1, y0 - (y - r), (y + r) - y1});
    };
    // The program's first moves, up to its first in the plane, keep X and Y
    // where the interpreter stood before it, which a run of several
    // programs leaves where the one before ended.
    const std::vector<testsupport::Rs274Move> moves = testsupport::Rs274Moves(run);
    std::size_t first = 0;
    while (first < moves.size() && moves[first].kind != testsupport::Rs274Move::Kind::Arc &&
           moves[first].end.x == moves.front().end.x && moves[first].end.y == moves.front().end.y)
        ++first;
    for (const testsupport::Rs274Move& m : std::vector(moves.begin() + std::ptrdiff_t(first), moves.end())) {
        if (m.kind == testsupport::Rs274Move::Kind::Arc)
            out(m.centreFirst, m.centreSecond, std::hypot(m.end.x - m.centreFirst, m.end.y - m.centreSecond));
        else
            out(m.end.x, m.end.y, 0);
    }
    return beyond;
}

// No move of a generated case goes a metre (40 inches) beyond its work.
double FarOff(const Case& c) { return c.inch ? 40 : 1000; }

// Whether the case's whole program is to be shown with its faults.
bool Shown(unsigned seed)
{
    const char* shown = std::getenv("TORVANE_SHOW_SEED");
    return shown && std::to_string(seed) == shown;
}

} // namespace

void machining::MeasureAll(const std::vector<Case>& cases, const char* title,
                           std::chrono::steady_clock::time_point begun)
{
    std::vector<testsupport::Rs274Job> jobs;
    for (const Case& c : cases)
        jobs.push_back({c.built ? c.program : std::string("M2\n"), testsupport::BundledEndMills()});
    const std::vector<testsupport::Rs274Result> runs = testsupport::RunRs274Together(jobs);
    std::vector<cutmeasure::Report> reports(cases.size());
    std::vector<double> reach(cases.size(), 0);
    testsupport::ForEachInParallel(cases.size(), [&](std::size_t i) {
        const Case& c = cases[i];
        // A move far off the work is a fault of its own, and too long to
        // measure point by point.
        if (c.measured && c.built && runs[i].ok) reach[i] = Beyond(runs[i], c.work);
        if (c.measured && c.built && runs[i].ok && reach[i] <= FarOff(c))
            reports[i] = cutmeasure::Measure(c.work, runs[i]);
        // Refused: where the tool centre may stand, were there no move.
        if (c.roomMeasured && !c.built) {
            testsupport::Rs274Result none;
            none.ok = true;
            reports[i] = cutmeasure::Measure(c.work, none);
        }
    });

    std::map<std::string, int> faultCounts;
    std::size_t refused = 0, failed = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        refused += !c.built && (c.roomMeasured ? reports[i].pieces.count == 0 : !c.cuttable);
        std::vector<Fault> faults = reach[i] > FarOff(c)
                                        ? std::vector<Fault>{{"a move far off the work",
                                                              Text(reach[i]) + " beyond the work's box"}}
                                        : Judge(c, runs[i], reports[i]);
        if (faults.empty()) continue;
        ++failed;
        const std::vector<std::string> lines = Lines(c.program);
        std::ostringstream text;
        text << "seed " << c.seed << ": " << c.kind << ": " << c.what << "\n";
        bool first = false;
        for (const Fault& f : faults) {
            text << "  " << f.kind << ": " << f.text << (f.line > 0 ? " (line " + std::to_string(f.line) + ")" : "")
                 << "\n";
            if (f.line > 0) text << Excerpt(lines, f.line);
            first = first || faultCounts[f.kind]++ == 0;
        }
        if (first || Shown(c.seed)) text << "--- program ---\n" << c.program;
        ADD_FAILURE() << text.str();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    std::ostringstream summary;
    for (const auto& [kind, count] : faultCounts) summary << "; " << kind << ": " << count;
    std::printf("%zu %s in %.1f s: %zu refused as their pages say or for want of room, %zu with faults%s\n",
                cases.size(), title, seconds, refused, failed, summary.str().c_str());
}

namespace {

using machining::MeasureAll;

// The family's cases, a tenth of them in the whole-program run.
std::vector<Case> Family(unsigned first, unsigned count, Case (*make)(unsigned))
{
    std::vector<Case> cases;
    for (unsigned k = 0; k < testsupport::CasesThisRun(count); ++k) cases.push_back(make(first + k));
    return cases;
}

} // namespace

TEST(GeneratedMachining, PathsKeepToTheirDrawingClearTheirFloorAndDrillTheirHoles)
{
    const auto begun = std::chrono::steady_clock::now();
    std::vector<Case> cases;
    for (unsigned seed = 1; seed <= testsupport::CasesThisRun(PocketCount); ++seed)
        cases.push_back(machining::PocketCase(seed));
    unsigned seed = ProcedureSeeds;
    for (int number : machining::PathProcedures())
        for (unsigned k = 0; k < ProceduresOfEachKind; ++k, ++seed)
            if (k < testsupport::CasesThisRun(ProceduresOfEachKind)) cases.push_back(machining::ProcedureCase(seed, number));
    const unsigned edges = machining::EdgeProcedureCount();
    for (unsigned k = 0; k < edges; k += edges / testsupport::CasesThisRun(edges))
        cases.push_back(machining::EdgeProcedureCase(EdgeProcedureSeeds + k, k));
    seed = DrillingSeeds;
    for (int pattern = 15; pattern <= 21; ++pattern) {
        cases.push_back(machining::DrillingCase(seed++, 0, pattern));
        for (int cycle : machining::RunnableCycles()) cases.push_back(machining::DrillingCase(seed++, cycle, pattern));
    }
    MeasureAll(cases, "generated pockets and procedures", begun);
}

TEST(GeneratedMachining, FeaturesAsWideAsTheToolKeepEveryIslandAndEnterEveryPiece)
{
    const auto begun = std::chrono::steady_clock::now();
    MeasureAll(Family(TightSeeds, TightCount, machining::TightPocketCase), "pockets with features as wide as the tool",
               begun);
}

TEST(GeneratedMachining, ChainsOfManyShortLinesAreCutAsDrawn)
{
    const auto begun = std::chrono::steady_clock::now();
    MeasureAll(Family(ChainSeeds, ChainCount, machining::ChainPocketCase), "pockets of many short lines", begun);
}

TEST(GeneratedMachining, EveryPieceOfARegionInPiecesIsCleared)
{
    const auto begun = std::chrono::steady_clock::now();
    MeasureAll(Family(PiecesSeeds, PiecesCount, machining::PiecesPocketCase), "pockets in several pieces", begun);
}

TEST(GeneratedMachining, AllowancesWiderThanTheToolAreTakenOffWhole)
{
    const auto begun = std::chrono::steady_clock::now();
    MeasureAll(Family(WideAllowanceSeeds, WideAllowanceCount, machining::WideAllowancePocketCase),
               "pockets with allowances wider than the tool", begun);
}

TEST(GeneratedMachining, TheClosedChainsOfRealDrawingsArePocketedWhole)
{
    const auto begun = std::chrono::steady_clock::now();
    std::vector<Case> cases = machining::SamplePocketCases();
    if (cases.empty()) GTEST_SKIP() << "no sample drawings at " << TORVANE_SAMPLES_DIR;
    // A tenth of them, every tenth, in the whole-program run.
    const std::size_t every = cases.size() / testsupport::CasesThisRun(unsigned(cases.size()));
    std::vector<Case> taken;
    for (std::size_t i = 0; i < cases.size(); i += every) taken.push_back(std::move(cases[i]));
    cases = std::move(taken);
    MeasureAll(cases, "pockets of the closed chains of real drawings", begun);
}

TEST(GeneratedMachining, AllowancesStocksAndStartLevelsOfEveryWidthCutOnlyThePart)
{
    const auto begun = std::chrono::steady_clock::now();
    MeasureAll(Family(machining::AllowanceSeeds, machining::AllowanceCaseCount(), machining::AllowanceCase),
               "procedures and pockets with allowances, stocks and start levels from 0 to past the half width", begun);
}

TEST(GeneratedMachining, EveryValueOfEveryProcedureAtWhatMayBeTypedCutsThePartOrIsRefusedByName)
{
    const auto begun = std::chrono::steady_clock::now();
    std::vector<Case> cases;
    for (const unsigned index : machining::FieldValueIndicesThisRun()) cases.push_back(machining::FieldValueCase(index));
    MeasureAll(cases, "procedures with one value at what may be typed", begun);
}
