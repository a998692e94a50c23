// Allowances, stocks and start levels as wide as a user may type them: for
// every procedure that has one, the value from 0 through the tool's width
// to past the pocket's half width (the circular pocket's radius, half the
// rectangular pocket's shorter side, half a slot's width), and the groove's
// starting Z from its top to below its bottom; the other values typical,
// with a bundled tool, in millimetres and in inches. Where the value leaves
// the tool room the procedure must cut its pocket whole and keep off the
// walls; where it does not, it may refuse the values.
#include "tests/tasks/MachiningCase.h"

#include <algorithm>
#include <cmath>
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

} // namespace

unsigned AllowanceCaseCount() { return unsigned(Settings().size() * 2 * Bands().size()); }

Case AllowanceCase(unsigned seed)
{
    // The first cases take every value in turn, in both units, so that a
    // tenth of them still sees each.
    const unsigned index = seed - AllowanceSeeds;
    const Setting& v = Settings()[index % Settings().size()];
    const unsigned rest = unsigned(index / Settings().size());
    const bool inch = rest % 2 == 1;
    const Band& band = Bands()[(rest / 2) % Bands().size()];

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
    const std::string family = std::string(1, v.letter) + " " + Text(share) +
                               (v.letter == 'S' ? " of the depth below the top" : " of the half width");
    return GivenProcedureCase(seed, family, v.number, values, tool, inch);
}

} // namespace machining
