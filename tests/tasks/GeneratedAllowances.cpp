// Allowances, stocks and start levels as wide as a user may type them: for
// every procedure that has one, the value from 0 through the tool's width
// to past the pocket's half width (the circular pocket's radius, half the
// rectangular pocket's shorter side, half a slot's width), and the groove's
// starting Z from its top to below its bottom; the other values typical,
// with a bundled tool, in millimetres and in inches. Where the value leaves
// the tool room the procedure must cut its pocket whole and keep off the
// walls; where it does not, it may refuse the values.
// Then the pockets cut level by level (the circular pocket's allowance and
// stock, the rectangular pocket's allowance, the spiral's allowance and the
// pocket task's finishing allowance, the task's pocket drawn as a ring, a
// circle, a rectangle or an L) with the same values, several passes deep:
// every level comes within a stepover of the finishing pass, and only the
// finishing pass cuts deeper than a pass.
#include "tests/tasks/MachiningCase.h"
#include "tests/tasks/PocketFamily.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace machining {
namespace {

// A procedure and the letter of its allowance, stock or start Z.
struct Setting {
    int number;
    char letter;
};

const std::vector<Setting>& Settings()
{
    static const std::vector<Setting> settings = {{3, 'A'}, {3, 'K'}, {4, 'A'}, {8, 'K'},
                                                  {9, 'K'}, {10, 'K'}, {33, 'K'}, {14, 'S'}};
    return settings;
}

// The pocket task among the settings, its finishing allowance as its letter.
constexpr int PocketTask = -1;

// Those cut level by level through their allowance, in several passes.
const std::vector<Setting>& LevelSettings()
{
    static const std::vector<Setting> settings = {{3, 'A'}, {3, 'K'}, {4, 'A'}, {33, 'K'}, {PocketTask, 'A'}};
    return settings;
}

// The value's share of the half width (of the depth, for a start Z below
// the top): 0, then a share drawn within each band, exactly the half width,
// and past it.
struct Band {
    double low, high;
};

const std::vector<Band>& Bands()
{
    static const std::vector<Band> bands = {{0, 0},       {0.02, 0.1}, {0.1, 0.25}, {0.25, 0.45},
                                            {0.45, 0.6},  {0.6, 0.75}, {0.75, 0.9}, {0.9, 0.99},
                                            {1, 1},       {1, 1.1},    {1.1, 1.6},  {1.6, 3}};
    return bands;
}

// The value's place among the procedure's.
std::size_t IndexOf(int number, char letter) { return ProcedureLetters(number).find(letter); }

double& ValueOf(std::vector<double>& values, int number, char letter) { return values.at(IndexOf(number, letter)); }

// What the value is a share of: the pocket's half width, or for a start
// Z how deep the groove goes below its top.
double Whole(const std::vector<double>& values, int number)
{
    const auto at = [&](char letter) { return values.at(IndexOf(number, letter)); };
    switch (number) {
    case 3:
    case 33: return std::abs(at('R'));
    case 4: return std::min(at('U'), at('V')) / 2;
    case 14: return at('T') - at('B');
    default: return std::abs(at('W')) / 2;
    }
}

unsigned CountOf(const std::vector<Setting>& settings) { return unsigned(settings.size() * 2 * Bands().size()); }

// The case of an index among the settings: each setting in turn, in both
// units, in every band, so that a tenth of them still sees each.
struct DrawnSetting {
    const Setting& setting;
    bool inch;
    const Band& band;
};

DrawnSetting DrawnAt(const std::vector<Setting>& settings, unsigned index)
{
    const unsigned rest = unsigned(index / settings.size());
    return {settings[index % settings.size()], rest % 2 == 1, Bands()[(rest / 2) % Bands().size()]};
}

std::string ShareText(double share) { return Text(share) + " of the half width"; }

// Several passes: 2 to 6, of a depth from a few millimetres to 30.
std::string InPasses(Generator& g, double unit, double& top, double& bottom, double& perPass)
{
    const double depth = Rounded(g.Of({4.0, 6.0, 12.0, 30.0}) * unit, 0.001);
    const double passes = 2 + g.Pick(5);
    bottom = top - depth;
    perPass = Rounded(depth / passes, 0.001);
    return ", " + Text(passes) + " passes of " + Text(depth);
}

// A pocket task of a shape for allowances, its finishing allowance a share
// of the shape's half width, several passes deep.
Case PocketInPasses(unsigned seed, bool inch, const Band& band)
{
    Generator g(seed);
    Case c;
    c.seed = seed;
    c.inch = inch;
    const double unit = inch ? 1 / 25.4 : 1;
    PocketValues v = TypicalValues(g, inch, 1 + g.Pick(3));
    const Sizes size(g, inch, v.tool.diameterMm * unit);
    const AllowancePocket pocket = AllowancePocketShape(g, size, unit, unsigned(g.Pick(4)));
    const double share = g.Between(band.low, band.high);
    v.finish = Rounded(share * pocket.halfWidth, 0.001);
    double bottom = 0;
    const std::string passes = InPasses(g, unit, v.top, bottom, v.perPass);
    v.depth = v.top - bottom;
    c.kind = "pocket, finishing allowance " + ShareText(share) + passes;
    return DrawnPocketCase(c, pocket.drawn, v);
}

// The cases in several passes are taken once, or as many times over, each
// time with other seeds, as TORVANE_LEVEL_ROUNDS says (by hand).
unsigned LevelRounds()
{
    const char* rounds = std::getenv("TORVANE_LEVEL_ROUNDS");
    return rounds ? std::max(1u, unsigned(std::strtoul(rounds, nullptr, 10))) : 1;
}

} // namespace

unsigned AllowanceCaseCount() { return CountOf(Settings()) + LevelRounds() * CountOf(LevelSettings()); }

Case AllowanceCase(unsigned seed)
{
    // The cases of every width first, then those in several passes.
    const unsigned index = seed - AllowanceSeeds;
    const bool inPasses = index >= CountOf(Settings());
    const auto [v, inch, band] = inPasses ? DrawnAt(LevelSettings(), (index - CountOf(Settings())) % CountOf(LevelSettings()))
                                          : DrawnAt(Settings(), index);
    if (v.number == PocketTask) return PocketInPasses(seed, inch, band);

    Generator g(seed);
    const testsupport::Rs274Tool tool =
        testsupport::BundledEndMills()[std::size_t(g.Of({0, 0, 1, 1, 2, 3, 4}))];
    std::vector<double> values = TypicalProcedureValues(g, v.number, tool, inch);
    const double share = g.Between(band.low, band.high);
    const double whole = Whole(values, v.number);
    double& value = ValueOf(values, v.number, v.letter);
    if (v.letter == 'S')
        value = Rounded(ValueOf(values, v.number, 'T') - share * whole, 0.001);
    else
        value = Rounded(share * whole, 0.001);
    std::string family = std::string(1, v.letter) + " " +
                         (v.letter == 'S' ? Text(share) + " of the depth below the top" : ShareText(share));
    if (inPasses)
        family += InPasses(g, inch ? 1 / 25.4 : 1, ValueOf(values, v.number, 'T'), ValueOf(values, v.number, 'B'),
                           ValueOf(values, v.number, 'Q'));
    return GivenProcedureCase(seed, family, v.number, values, tool, inch);
}

} // namespace machining
