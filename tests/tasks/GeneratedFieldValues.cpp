// Every value of every procedure with a path, one at a time, at what a user
// may type into it: below zero, 0, a millionth, a thousandth, a million and
// empty; each limit another value of the procedure sets (the tool's width
// against the pocket's, the bottom against the top, an allowance against
// the room left...) and a hair either side of it; angles at whole turns and
// a hair either side. The other values typical, with a bundled tool, in
// millimetres and in inches; a tool diameter D varied is the tool's own.
// What is written must cut the part as the values draw it and nothing more:
// no arc a control refuses, no feed of 0, no circle past the wall, no cut
// above the top or below the bottom; what is refused names a value.
#include "platform/NumberFormat.h"
#include "tests/support/CasesThisRun.h"
#include "tests/tasks/MachiningCase.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace machining {
namespace {

constexpr double E = Plenwork::NotSpecified;
constexpr long MeasuredMoves = 20000;
constexpr unsigned FirstSeed = 310001;

// A procedure's values by letter, as typed.
class Typed {
public:
    Typed(int number, std::vector<double>& values) : letters_(ProcedureLetters(number)), values_(values) {}
    double& operator[](char letter) { return values_.at(letters_.find(letter)); }
    // Empty, or a letter the procedure has not: otherwise.
    double Or(char letter, double otherwise) const
    {
        const std::size_t at = letters_.find(letter);
        return at != std::string::npos && Plenwork::IsSpecified(values_[at]) ? values_[at] : otherwise;
    }
    bool Has(char letter) const { return letters_.find(letter) != std::string::npos; }

private:
    std::string letters_;
    std::vector<double>& values_;
};

// A value set another value of the procedure limits it to.
struct Limit {
    char letter;
    const char* what;
    std::function<double(Typed&)> at;
};

std::vector<Limit> Limits(int number)
{
    const auto half = [](Typed& v) { return v['D'] / 2; };
    // The levels: the bottom at the top and one depth per pass below it.
    const std::vector<Limit> levels = {
        {'B', "T", [](Typed& v) { return v['T']; }},
        {'B', "T - Q", [](Typed& v) { return v['T'] - v.Or('Q', 1); }},
        {'Q', "T - B", [](Typed& v) { return v['T'] - v['B']; }},
        {'C', "T", [](Typed& v) { return v['T']; }},
        {'T', "B", [](Typed& v) { return v['B']; }},
    };
    // The stepover at the tool's width and at the smallest step.
    const std::vector<Limit> steps = {
        {'S', "100", [](Typed&) { return 100.0; }},
        {'S', "a step of 0.001", [](Typed& v) { return 0.1 / v['D']; }},
    };
    std::vector<Limit> limits;
    const auto add = [&](const std::vector<Limit>& more) { limits.insert(limits.end(), more.begin(), more.end()); };
    switch (number) {
    case 0:
    case 1:
        add(steps);
        add({{'W', "0", [](Typed&) { return 0.0; }},
             {'W', "D", [](Typed& v) { return v['D']; }},
             {'L', "0", [](Typed&) { return 0.0; }},
             {'C', "Z", [](Typed& v) { return v['Z']; }},
             {'Z', "C", [](Typed& v) { return v.Or('C', v['Z'] + v.Or('H', 0)); }}});
        if (number == 0) add({{'H', "0", [](Typed&) { return 0.0; }}, {'C', "Z + H", [](Typed& v) { return v['Z'] + v['H']; }}});
        break;
    case 2:
        add(steps);
        add({{'R', "D/2", half},
             {'C', "Z", [](Typed& v) { return v['Z']; }},
             {'Z', "C", [](Typed& v) { return v['C']; }},
             {'D', "2R", [](Typed& v) { return 2 * v['R']; }}});
        break;
    case 3:
        add(levels);
        add(steps);
        add({{'R', "D/2", half},
             {'R', "D/2 + A + K", [](Typed& v) { return v['D'] / 2 + v.Or('A', 0) + v.Or('K', 0); }},
             {'A', "R - D/2", [](Typed& v) { return std::abs(v['R']) - v['D'] / 2; }},
             {'A', "R - D/2 - K", [](Typed& v) { return std::abs(v['R']) - v['D'] / 2 - v.Or('K', 0); }},
             {'K', "R - D/2 - A", [](Typed& v) { return std::abs(v['R']) - v['D'] / 2 - v.Or('A', 0); }},
             {'D', "2R", [](Typed& v) { return 2 * std::abs(v['R']); }},
             {'D', "2(R - A)", [](Typed& v) { return 2 * (std::abs(v['R']) - v.Or('A', 0)); }}});
        break;
    case 4:
        add(levels);
        add(steps);
        add({{'U', "D", [](Typed& v) { return v['D']; }},
             {'U', "D + 2A", [](Typed& v) { return v['D'] + 2 * v.Or('A', 0); }},
             {'V', "D", [](Typed& v) { return v['D']; }},
             {'V', "U", [](Typed& v) { return v['U']; }},
             {'A', "(the shorter side - D) / 2", [](Typed& v) { return (std::min(v['U'], v['V']) - v['D']) / 2; }},
             {'A', "half the shorter side", [](Typed& v) { return std::min(v['U'], v['V']) / 2; }},
             {'D', "the shorter side", [](Typed& v) { return std::min(v['U'], v['V']); }}});
        break;
    case 5:
        add({{'R', "D/2", half},
             {'R', "D/2 + 0.001", [](Typed& v) { return v['D'] / 2 + 0.001; }},
             {'Z', "T", [](Typed& v) { return v['T']; }},
             {'C', "T", [](Typed& v) { return v['T']; }},
             {'D', "2R", [](Typed& v) { return 2 * std::abs(v['R']); }}});
        break;
    case 6:
        add({{'R', "0", [](Typed&) { return 0.0; }},
             {'C', "Z", [](Typed& v) { return v['Z']; }},
             {'Z', "C", [](Typed& v) { return v['C']; }}});
        break;
    case 7:
        add({{'W', "0", [](Typed&) { return 0.0; }},
             {'U', "X", [](Typed& v) { return v['X']; }},
             {'C', "Z", [](Typed& v) { return v['Z']; }},
             {'Z', "C", [](Typed& v) { return v['C']; }}});
        break;
    case 8:
    case 9:
    case 10:
        add(levels);
        add(steps);
        add({{'W', "D", [](Typed& v) { return v['D']; }},
             {'W', "D + 2K", [](Typed& v) { return v['D'] + 2 * v.Or('K', 0); }},
             {'K', "(W - D) / 2", [](Typed& v) { return (std::abs(v['W']) - v['D']) / 2; }},
             {'D', "W", [](Typed& v) { return std::abs(v['W']); }}});
        if (number != 10) add({{'L', "0", [](Typed&) { return 0.0; }}});
        break;
    case 11:
    case 12:
    case 13:
        add({{'W', "D", [](Typed& v) { return v['D']; }},
             {'Z', "T", [](Typed& v) { return v['T']; }},
             {'C', "T", [](Typed& v) { return v['T']; }},
             {'D', "W", [](Typed& v) { return std::abs(v['W']); }}});
        if (number != 13) add({{'L', "0", [](Typed&) { return 0.0; }}});
        break;
    case 14:
        add({{'B', "T", [](Typed& v) { return v['T']; }},
             {'T', "B", [](Typed& v) { return v['B']; }},
             {'S', "B", [](Typed& v) { return v['B']; }},
             {'S', "T", [](Typed& v) { return v['T']; }},
             {'Q', "T - B", [](Typed& v) { return v['T'] - v['B']; }},
             {'C', "T", [](Typed& v) { return v['T']; }},
             {'L', "0", [](Typed&) { return 0.0; }}});
        break;
    case 33:
        add(levels);
        add(steps);
        add({{'R', "D/2 + K + the stepover",
              [](Typed& v) { return v['D'] / 2 + v.Or('K', 0) + v['D'] * std::min(v['S'], 100.0) / 100; }},
             {'R', "D/2", half},
             {'K', "R - D/2 - the stepover",
              [](Typed& v) { return v['R'] - v['D'] / 2 - v['D'] * std::min(v['S'], 100.0) / 100; }},
             {'D', "2R", [](Typed& v) { return 2 * v['R']; }}});
        break;
    }
    // The ends of an arc slot: together, a whole turn apart, and two.
    if (number == 10 || number == 13) {
        add({{'R', "W/2", [](Typed& v) { return std::abs(v['W']) / 2; }},
             {'W', "2R", [](Typed& v) { return 2 * v['R']; }}});
        for (const double turn : {0.0, 360.0, -360.0, 720.0})
            limits.push_back({'E', turn == 0 ? "A" : turn > 0 ? "A + a turn" : "A - a turn",
                              [turn](Typed& v) { return v['A'] + turn; }});
    }
    return limits;
}

// The letters of the angles.
std::string Angles(int number)
{
    switch (number) {
    case 0:
    case 1:
    case 8:
    case 9:
    case 11:
    case 12:
    case 14: return "A";
    case 10:
    case 13: return "AE";
    case 33: return "E";
    default: return "";
    }
}

// One value of one procedure, in both units.
struct Slot {
    int number;
    char letter;
    std::string what;
    std::function<double(Typed&, bool inch)> value;
    // A value far off what the pattern is drawn for: it may leave room to
    // cut or not, and a refusal that names a value will do.
    bool far = false;
};

const std::vector<Slot>& Slots()
{
    static const std::vector<Slot> slots = [] {
        std::vector<Slot> all;
        for (const int number : PathProcedures()) {
            for (const char letter : ProcedureLetters(number)) {
                const auto fixed = [&](const char* what, double value, bool far) {
                    all.push_back({number, letter, what, [value](Typed&, bool) { return value; }, far});
                };
                fixed("-1", -1, true);
                fixed("0", 0, true);
                fixed("a millionth", 1e-6, true);
                fixed("a thousandth", 0.001, true);
                fixed("a million", 1e6, true);
                fixed("empty", E, true);
                if (Angles(number).find(letter) != std::string::npos)
                    for (const double a : {360.0, 720.0, -360.0, 359.999, 360.001, -359.999, -360.001, 0.001, -0.001})
                        fixed(Text(a).c_str(), a, false);
            }
            for (const Limit& limit : Limits(number)) {
                const auto near = [&](const std::string& what, int hairs, double millionths) {
                    all.push_back({number, limit.letter, limit.what + what,
                                   [at = limit.at, hairs, millionths](Typed& v, bool inch) {
                                       return at(v) + hairs * (inch ? 0.0001 : 0.001) + millionths * 1e-6;
                                   }});
                };
                near("", 0, 0);
                near(" and a hair", 1, 0);
                near(" less a hair", -1, 0);
                near(" and a millionth", 0, 1);
                near(" less a millionth", 0, -1);
            }
        }
        return all;
    }();
    return slots;
}

} // namespace

unsigned FieldValueCaseCount() { return unsigned(2 * Slots().size()); }

std::vector<unsigned> FieldValueIndicesThisRun()
{
    // A share of them, spread over every procedure, value and unit; all of
    // them when asked for.
    // The cases of the seeds TORVANE_FIELD_VALUE_SEEDS lists, alone.
    if (const char* seeds = std::getenv("TORVANE_FIELD_VALUE_SEEDS"); seeds && *seeds) {
        std::vector<unsigned> listed;
        for (const char* at = seeds; *at;) {
            char* end = nullptr;
            const unsigned long seed = std::strtoul(at, &end, 10);
            if (end == at) break;
            if (seed >= FirstSeed && seed - FirstSeed < FieldValueCaseCount()) listed.push_back(unsigned(seed - FirstSeed));
            at = *end ? end + 1 : end;
        }
        return listed;
    }
    const char* all = std::getenv("TORVANE_ALL_FIELD_VALUES");
    const unsigned every = all && *all && *all != '0' ? 1 : 50;
    const unsigned count = FieldValueCaseCount();
    std::vector<unsigned> indices;
    for (unsigned i = 0; i < count; i += every) indices.push_back(i);
    const unsigned taken = testsupport::CasesThisRun(unsigned(indices.size()));
    std::vector<unsigned> share;
    for (std::size_t k = 0; k < taken; ++k) share.push_back(indices[k * indices.size() / taken]);
    return share;
}

Case FieldValueCase(unsigned index)
{
    const Slot& slot = Slots().at(index / 2);
    const bool inch = index % 2 == 1;
    const unsigned seed = FirstSeed + index;
    Generator g(seed);
    testsupport::Rs274Tool tool = testsupport::BundledEndMills()[std::size_t(g.Of({0, 0, 1, 1, 2, 3, 4}))];
    std::vector<double> values = TypicalProcedureValues(g, slot.number, tool, inch);
    Typed typed(slot.number, values);
    const double value = slot.value(typed, inch);
    typed[slot.letter] = value;
    // A tool diameter is the tool's own: its program runs with no tool
    // change, the tool as wide as D.
    if (slot.letter == 'D') tool = {-1, value > 0 && Plenwork::IsSpecified(value) ? value * (inch ? 25.4 : 1) : 1};
    const std::string family = std::string(1, slot.letter) + " at " + slot.what + " (" +
                               (Plenwork::IsSpecified(value) ? platform::FloatToStr(value) : "empty") + ")";
    Case c = GivenProcedureCase(seed, family, slot.number, values, tool, inch);
    if (slot.far) c.cuttable = false;
    // What is written must run on the control all the same, but moves a
    // kilometre long (a value of a million), a tool a tenth of a millimetre
    // wide or less and programs of more than MeasuredMoves blocks are too
    // much to measure point by point.
    const auto blocks = std::count(c.program.begin(), c.program.end(), '\n');
    if (value == 1e6 || tool.diameterMm <= 0.1 || blocks > MeasuredMoves)
        c.measured = false;
    return c;
}

} // namespace machining
