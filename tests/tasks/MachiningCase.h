#pragma once
// One generated pocket or procedure, as a new user would make it: drawn or
// filled in, in a drawing of its own, translated by Translate All in the
// bundled ISO dialect; and what its program must do on the interpreter,
// derived from the drawing and the values alone.
#include "geometry/PointEx.h"
#include "tests/support/Rs274.h"
#include "tests/tasks/CutMeasure.h"
#include "tests/tasks/IsoWorkbench.h"

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

class TContour;

namespace machining {

struct Case {
    unsigned seed = 0;
    std::string kind;  // "pocket", "spiral pocket (33)", ...
    std::string what;  // the shape and the values as the user gives them
    bool inch = false;
    // The program as Translate All wrote it, its lines numbered (N1, N2, ...)
    // so that the interpreter names the line of each move.
    std::string program;
    std::vector<std::string> messages;  // shown while translating
    // Of those, the task's own notes on its translation (a pocket says which
    // walls its tool does not reach): information, not a fault.
    std::vector<std::string> notes;
    bool built = true;                  // the task made its path or cycle
    // The values leave the tool room to cut: a refusal is a fault. Values
    // that cannot be cut (a slot no wider than the tool) may be refused.
    bool cuttable = true;
    // Whether there is room to cut is what the measure finds: a piece of
    // the region where the tool centre may stand (pockets).
    bool roomMeasured = false;
    // Measured against the drawing (pockets and procedures with a path).
    bool measured = false;
    cutmeasure::Work work;
    // What may stay on the floor where the tool could reach (the help page
    // of the task says so): spots up to this wide.
    double allowedSpot = 0;
    // Drilling: the holes and their bottom; a pattern alone: the positions
    // it visits.
    bool drills = false, visits = false;
    std::vector<TPointEx> holes;
    double holeBottom = 0;
    // The fastest feed its values give, in the drawing's unit a minute: a
    // straight feed move of the program at a faster one is a fault (0: not
    // checked; an arc may run its centre faster, for its edge to cut at
    // the feed).
    double fastestFeed = 0;
    // The messages a refusal of the case must say (a drilling cycle's and
    // its pattern's); a case that is not refused with them is a fault (none:
    // no refusal asked for).
    std::vector<std::string> refusals;
    // No rapid of the program may move in the plane below this level, nor at
    // it unless floorClears (NaN: not checked; for cases not measured).
    double planeRapidFloor = std::numeric_limits<double>::quiet_NaN();
    bool floorClears = false;
    // A procedure's refusal names the value it refuses: one of its messages
    // holds one of these ("The value refused is B (3)"), a letter of the
    // procedure with its value as typed. None: the refusal names nothing.
    std::vector<std::string> refusalNames;
    // The values ask for what the pattern cannot cut as they say (a bottom
    // not below the top): a written program is a fault.
    bool mustRefuse = false;
};

// Runs the cases through the interpreter together, measures each, and
// fails with each case's faults; prints a line of figures under the title.
void MeasureAll(const std::vector<Case>& cases, const char* title, std::chrono::steady_clock::time_point begun);

// The random choices of one case.
class Generator {
public:
    explicit Generator(unsigned seed) : random_(seed) {}
    double Unit() { return std::uniform_real_distribution<double>(0, 1)(random_); }
    double Between(double low, double high) { return low + (high - low) * Unit(); }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    template <typename T> T Of(std::initializer_list<T> values) { return *(values.begin() + Pick(int(values.size()))); }
    bool Chance(double share) { return Unit() < share; }

private:
    std::mt19937 random_;
};

// A drawing with its task list and program, the program in the drawing's
// unit, the safety level above every case's clearance.
struct Workbench : tasklisttest::IsoWorkbench {
    explicit Workbench(bool inch);
    // Translate All; the program numbered line by line, and the messages
    // shown while it ran.
    void TranslateAll(Case& c);
};

// Where a case puts the drawing's safety level against the top of its
// task's work: 5 mm (0.2 in) below it, a hundredth of a millimetre (a
// thousandth of an inch) below it, at it, as far above it. The translation
// refuses the task but above it; a procedure without a top T is refused at
// and below the level it cuts at, and cuts its part with the level above
// the top its measure takes. The tasks' own levels are put well above it
// too (5 mm, 0.2 in).
enum class LevelAt { WellBelow, JustBelow, At, JustAbove, WellAbove };
inline constexpr LevelAt EveryLevelAt[] = {LevelAt::WellBelow, LevelAt::JustBelow, LevelAt::At, LevelAt::JustAbove};
inline constexpr LevelAt EveryLevelAround[] = {LevelAt::WellBelow, LevelAt::JustBelow, LevelAt::At,
                                               LevelAt::JustAbove, LevelAt::WellAbove};
// Whether a level there lies above the top.
inline bool AboveTheTop(LevelAt at) { return at == LevelAt::JustAbove || at == LevelAt::WellAbove; }
double SafetyLevelNear(double top, LevelAt at, bool inch);
// "a hair below", ...
std::string Described(LevelAt at);

// How the messages name a level a task's rapid moves run at, the top of its
// work, and where a level is raised (the string table's numbers).
enum LevelName : int {
    DrawingSafetyLevel = 1666,
    DrawingInitialPoint = 1667,
    ApproachSafeLevel = 1668,
    EscapeSafeLevel = 1669,
    PocketSafetyLevel = 1670,
    ClearanceC = 1671,
    InitialLevelI = 1672,
};
enum TopName : int {
    ContourWorkLevel = 1673,
    PocketWorkLevel = 1674,
    TopT = 1675,
    MachiningZ = 1676,
    RetractPlaneR = 1677,
};
enum RaisedIn : int {
    InitialSettings = 1678,
    ContourProperties = 1679,
    PocketProperties = 1680,
    ProcedureProperties = 1681,
};

// A level that does not clear the work, as a refusal names it.
struct LowLevel {
    LevelName name;
    double z;
    RaisedIn raise;
};
// The message that refuses the task for these levels, in their order: each
// not above the top (a drilling cycle's: below its retract plane R).
std::string LevelRefusal(const std::string& task, const std::vector<LowLevel>& levels, TopName top, double topZ);
// The same for a position pattern that drills with the cycle before it.
std::string PatternLevelRefusal(const std::string& pattern, const std::string& cycle,
                                const std::vector<LowLevel>& levels, double retractPlane);
// The warning of a task's dialog for these levels: where they are raised
// is said for the drawing's own.
std::string LevelWarning(const std::string& task, const std::vector<LowLevel>& levels, TopName top, double topZ);
// The message that refuses the task for the drawing's safety level alone.
std::string SafetyLevelRefusal(const std::string& task, double level, double top, TopName name);
// The message that refuses a contour whose initial point is not above its
// workpiece level.
std::string InitialPointRefusal(const std::string& task, double initialZ, double top);

// The default feed of the bundled language definitions, in millimetres a
// minute, and as a task of an inch drawing takes it.
inline constexpr double DefinitionFeedMm = 500;
inline constexpr double DefinitionFeedInch = DefinitionFeedMm / 25.4;

// A change to a case's drawing or procedure before it is translated.
using BenchSetup = std::function<void(Workbench&, Plenwork::TProcedure&)>;

// The levels a pocket cuts at, from the top down to the floor a depth per
// pass apart, the last the floor itself (a step that falls short of it by
// no more than a thousandth of a millimetre counts as the floor), or the
// floor alone without a positive depth per pass: as the pages of the
// pocket task and the pocket procedures give them. None where they are no
// levels to measure: a floor not below the top, or thousands of them.
std::vector<double> LevelsDown(double top, double floor, double perPass, bool inch);

// Rounded to steps of `step` (values as a user types them).
double Rounded(double value, double step);
// "1.5", "-20", "0.333": a value as the failure text shows it.
std::string Text(double value);

// A pocket's values as the user fills them in, in the drawing's unit.
struct PocketValues {
    testsupport::Rs274Tool tool;
    int width = 50;  // cutting width, percent
    double finish = 0, depth = 0, perPass = 0, bottom = 0, top = 0, safe = 0;
    bool oneWay = false, lowering = false;
    // The feeds a new pocket starts with (the language's), else 400 and 100
    // millimetres a minute.
    bool newFeeds = false;
};

// The values as a failure shows them: "tool 2 (6 mm), cut_width 50, ...".
std::string Described(const PocketValues& values, bool inch);
// The pocket of these contours (the outline first) as the last task of the
// bench's drawing, translated by Translate All: the case's program and
// messages, and whether it built a path.
void TranslatePocket(Case& c, Workbench& bench, const PocketValues& values, std::unique_ptr<TContour> outline,
                     std::vector<std::unique_ptr<TContour>> islands);
// Measured against the part the drawing holds: the outline's inside less
// every island (islands that cross stand as one), cut to the depth, all
// of its floor that the tool reaches.
void MeasureAsDrawn(Case& c, const std::vector<testsupport::PlanePiece>& outline,
                    const std::vector<std::vector<testsupport::PlanePiece>>& islands, const PocketValues& values);

Case PocketCase(unsigned seed);
// Pockets nobody tuned the path to: features exactly as wide as the tool
// and a hair either side, chains of hundreds to thousands of short lines,
// regions in several pieces, allowances wider than the tool; in
// millimetres and inches, with the bundled tools 1 to 3.
Case TightPocketCase(unsigned seed);
Case ChainPocketCase(unsigned seed);
Case PiecesPocketCase(unsigned seed);
Case WideAllowancePocketCase(unsigned seed);
// Every pocket a user makes of a real drawing: each closed chain that no
// other holds (or that an island holds) as outline, the closed chains
// directly inside it as islands; tools 1 to 3, in millimetres, and the
// drawing scaled into inches. Empty where the drawings are not at hand.
// The seed of a case: SamplePocketSeeds, and ten for each pocket before
// it, its tool's number, and 5 more in inches.
constexpr unsigned SamplePocketSeeds = 150000;
std::vector<Case> SamplePocketCases();
// Each procedure number with a path: face milling 0 to 2, pockets, bores,
// bosses, slots and grooves 3 to 14, the spiral pocket 33.
const std::vector<int>& PathProcedures();
Case ProcedureCase(unsigned seed, int number);
// Procedures at the values a tuned generator misses (allowances and stocks
// below 0 and at 0, stepovers over 100 %, lifts below the depth of cut), in
// both units: how many, and the one of an index below that.
unsigned EdgeProcedureCount();
Case EdgeProcedureCase(unsigned seed, unsigned index);
// The letters of a procedure's values in their order ("XYRCTBQDSAKFPG" for
// the circular pocket), and the typical values ProcedureCase fills in for
// it with the tool, in the drawing's unit, in that order.
std::string ProcedureLetters(int number);
std::vector<double> TypicalProcedureValues(Generator& g, int number, const testsupport::Rs274Tool& tool, bool inch);
// The procedure of these values, translated and judged as ProcedureCase's
// are; its kind names the pattern and the family.
Case GivenProcedureCase(unsigned seed, const std::string& family, int number, const std::vector<double>& values,
                        const testsupport::Rs274Tool& tool, bool inch);
// Every value of every procedure with a path, one at a time, at what may be
// typed into it, in both units (GeneratedFieldValues.cpp): how many, how
// many a run takes (every one with TORVANE_ALL_FIELD_VALUES=1, those of the
// seeds TORVANE_FIELD_VALUE_SEEDS lists with it set, else an
// even share of them), and the case of an index below the count.
unsigned FieldValueCaseCount();
std::vector<unsigned> FieldValueIndicesThisRun();
Case FieldValueCase(unsigned index);
// Every allowance, stock and start Z of the procedures that have one, from
// 0 to past the pocket's half width (a start Z from the top to below the
// bottom), in millimetres and inches (GeneratedAllowances.cpp): how many,
// and the case of a seed from AllowanceSeeds on.
constexpr unsigned AllowanceSeeds = 210001;
unsigned AllowanceCaseCount();
Case AllowanceCase(unsigned seed);
// A procedure of each number with a path, its values as ProcedureCase fills
// them in typically, with the drawing's safety level near its top.
Case SafetyLevelProcedureCase(unsigned seed, int number, LevelAt at);
// A procedure with the drawing's initial point, over the middle of its work
// or beside it, well below, a hair below, at or a hair above its top: it
// never goes down to that point, and cuts its part at every one of them.
Case InitialPointProcedureCase(unsigned seed, int number, LevelAt at);
// A procedure of each number with a path, its values as ProcedureCase fills
// them in typically, with its clearance C near its top T (or, without one,
// near the machining Z it cuts at).
Case ClearanceProcedureCase(unsigned seed, int number, LevelAt at);
// A drilling cycle the interpreter runs and a position pattern after it, in
// millimetres or inches, with the drawing's safety level near the cycle's
// retract plane R: below it both are refused; at R or above, the holes are
// drilled and no rapid in the plane runs below R.
Case DrillingLevelCase(unsigned seed, int cycle, int pattern, LevelAt at);
// A procedure made new in an inch drawing: its values as ProcedureCase
// fills them in, but its feed F left empty for its dialog to fill in from
// the new procedure's feedrate.
Case NewInchProcedureCase(unsigned seed, int number);
// The drilling cycles the interpreter runs (all but fine boring 23 and back
// boring 30, which are threading and a cycle with other words there).
const std::vector<int>& RunnableCycles();
// A cycle followed by the position pattern; cycle 0: the pattern alone.
Case DrillingCase(unsigned seed, int cycle, int pattern);

} // namespace machining
