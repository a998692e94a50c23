// Procedures a new user fills in: every pattern with a path, with typical
// values and with those at the edge (a slot little wider than the tool, a
// pocket with little room, passes and allowances empty and given, leads of
// 0, clearances given and empty), in millimetres and some in inches, each
// with a tool of the bundled database and its diameter as D. The wall each
// one cuts, and where its part and its stock stand, follow from the values
// as the pattern's page of the macro-program library describes them.
// Families of values a tuned generator misses (allowances and stocks below
// 0, stepovers over 100 %, lifts below the depth of cut) take each procedure
// they apply to in both units.
// Drilling cycles are followed by a position pattern and drill at its
// positions; a pattern alone visits them.
#include "platform/NumberFormat.h"
#include "tasks/Procedure.h"
#include "tests/tasks/MachiningCase.h"
#include "tests/tasks/PlaneShapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace machining {
namespace {

using planeshapes::Along;
using planeshapes::Loop;
using testsupport::PlaneArea;
using testsupport::PlanePoint;
constexpr double E = Plenwork::NotSpecified;

struct Pattern {
    int number;
    const char* name;
    const char* letters;  // the values' letters, in their order
};

const std::vector<Pattern>& Patterns()
{
    static const std::vector<Pattern> patterns = {
        {0, "face milling, one way", "XYLWAODSCZHF"},
        {1, "face milling, back and forth", "XYLWAODSCZF"},
        {2, "face milling of a circle", "XYRODSCZF"},
        {3, "circular pocket", "XYRCTBQDSAKFPG"},
        {4, "rectangular pocket", "XYUVCTBQDSAFPG"},
        {5, "bore", "XYRCTZDFP"},
        {6, "boss", "XYRIOCZDF"},
        {7, "slot outline", "XYUVWIOCZDF"},
        {8, "closed slot pocket", "XYLWACTBDSKQFP"},
        {9, "open slot pocket", "XYLWACTBDSKEQF"},
        {10, "arc slot pocket", "XYRWAECTBDSKQF"},
        {11, "closed slot contour", "XYLWACTZDFP"},
        {12, "open slot contour", "XYLWACTZDEF"},
        {13, "arc slot contour", "XYRWAECTZDFP"},
        {14, "groove back and forth", "XYLACTBSQF"},
        {15, "positions along a line", "XYAPN"},
        {16, "positions round a parallelogram", "XYABPQNM"},
        {17, "grid of positions", "XYAPQNM"},
        {18, "grid of positions, rows back and forth", "XYAPQNM"},
        {19, "positions round a rectangle", "XYUVNMS"},
        {20, "positions on a circle", "XYRAN"},
        {21, "positions on an arc", "XYRASN"},
        {22, "high-speed peck drilling", "IRZUVDF"},
        {24, "drilling", "IRZF"},
        {25, "spot drilling with dwell", "IRZDF"},
        {26, "peck drilling", "IRZUVF"},
        {27, "tapping", "IRZADF"},
        {28, "boring", "IRZF"},
        {29, "boring, spindle stop", "IRZDF"},
        {31, "boring, manual return", "IRZDF"},
        {32, "boring with dwell", "IRZDF"},
        {33, "spiral pocket", "XYRCTBQDSEKFP"},
    };
    return patterns;
}

const Pattern& PatternOf(int number)
{
    return *std::find_if(Patterns().begin(), Patterns().end(), [&](const Pattern& p) { return p.number == number; });
}

// A procedure's values by their letters; a value not set stays empty.
class Values {
public:
    explicit Values(int number) : pattern_(&PatternOf(number)), values_(std::strlen(pattern_->letters), E) {}

    // A letter the pattern does not have is empty, and cannot be set.
    double& operator[](char letter) { return values_.at(Index(letter)); }
    double operator[](char letter) const { return Index(letter) < values_.size() ? values_[Index(letter)] : E; }
    bool Has(char letter) const { return Plenwork::IsSpecified((*this)[letter]); }
    double Or(char letter, double otherwise) const { return Has(letter) ? (*this)[letter] : otherwise; }
    // Empty or 0 mean the same.
    double OrWhenZero(char letter, double otherwise) const { return Or(letter, 0) == 0 ? otherwise : (*this)[letter]; }
    const std::vector<double>& All() const { return values_; }

    // A refusal names one of them: "The value refused is B (3)"; or,
    // refusing the drawing's safety level, the top T or the Z it cuts at,
    // which the level must clear.
    std::vector<std::string> RefusalNames() const
    {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < values_.size(); ++i) {
            const char letter = pattern_->letters[i];
            const std::string value =
                Plenwork::IsSpecified(values_[i]) ? platform::FloatToStr(values_[i]) : std::string("empty");
            names.push_back("The value refused is " + std::string(1, letter) + " (" + value + ")");
            if (letter == 'T' || letter == 'Z') names.push_back(", Z " + value + ".");
            if (letter == 'Z') names.push_back("above Z " + value + ", the level it cuts at");
        }
        return names;
    }

    std::string Described() const
    {
        std::ostringstream out;
        for (std::size_t i = 0; i < values_.size(); ++i)
            out << (i ? ", " : "") << pattern_->letters[i] << " "
                << (Plenwork::IsSpecified(values_[i]) ? Text(values_[i]) : "empty");
        return out.str();
    }

private:
    std::size_t Index(char letter) const
    {
        const char* at = std::strchr(pattern_->letters, letter);
        return at && letter ? std::size_t(at - pattern_->letters) : values_.size();
    }

    const Pattern* pattern_;
    std::vector<double> values_;
};

// The random values of one procedure, in the drawing's unit.
class Filler {
public:
    Filler(Generator& g, double unit, double diameter) : g(g), unit(unit), d(diameter) {}

    // A length of low to high tool diameters, as typed.
    double Length(double low, double high) const { return std::max(grain(), Rounded(d * g.Between(low, high), grain())); }
    double Mm(double millimetres) const { return unit == 1 ? millimetres : Rounded(millimetres * unit, 0.001); }
    double grain() const { return unit == 1 ? 0.5 : 0.01; }
    double Place() const { return Rounded(g.Between(-40, 40) * unit, grain()); }
    double Angle() const { return g.Of({0.0, 0.0, 30.0, 90.0, -45.0, std::round(g.Between(0, 360))}); }
    double Sign() const { return g.Chance(0.5) ? 1 : -1; }
    // Slot widths: well wider than the tool, a little wider, or as wide.
    double SlotWidth(bool edge) const
    {
        if (!edge) return d + Length(0.3, 3);
        return d + g.Of({0.0, Mm(0.2), Rounded(0.2 * d, 0.001), Rounded(0.5 * d, 0.001)});
    }
    // A clearance above the top, a little or well, or none: at the top or
    // below it the procedure is refused (the clearance families, in
    // GeneratedSettingsTest.cpp).
    double Clearance(double top) const { return g.Of({E, top + Mm(5), top + Mm(0.5)}); }
    void Levels(Values& v, char bottom) const
    {
        v['T'] = Mm(g.Of({0.0, 0.0, 2.0, -1.0}));
        v[bottom] = v['T'] - Mm(g.Of({2.0, 4.0, 5.0, 6.0}));
        v['C'] = Clearance(v['T']);
    }
    void Passes(Values& v) const { v['Q'] = g.Of({E, 0.0, Mm(2), Mm(2.5), v['T'] - v['B']}); }
    double Feed() const { return Mm(g.Of({300.0, 400.0})); }
    double OptionalFeed() const { return g.Of({E, 0.0, Mm(100)}); }
    double Allowance() const { return g.Of({E, 0.0, Mm(0.3), Mm(0.5)}); }

    Generator& g;
    double unit;
    double d;
};

double Rounded3(double value) { return Rounded(value, 0.001); }

// The slot of width w from the first end centre a length l on in the
// direction (degrees).
Loop Slot(PlanePoint a, double l, double degrees, double w) { return planeshapes::Stadium(a, Along(a, degrees, l), w / 2); }

// A slot open at one end: the middle of the open end o, the slot running
// at `degrees` a length l to the centre of its round end, w wide; the stock
// is the slot, the part the material round it on the slot's side of the
// open end (as far as `reach`).
void OpenSlot(PlanePoint o, double l, double degrees, double w, double reach, Loop& stock, Loop& part)
{
    const double half = w / 2;
    const PlanePoint end = Along(o, degrees, l);
    const PlanePoint p0 = Along(o, degrees + 90, half), p1 = Along(end, degrees + 90, half);
    const PlanePoint p2 = Along(end, degrees - 90, half), p3 = Along(o, degrees - 90, half);
    stock = {testsupport::PlanePiece::Line(p3, p2), testsupport::PlanePiece::Arc(p2, p1, end, false),
             testsupport::PlanePiece::Line(p1, p0), testsupport::PlanePiece::Line(p0, p3)};
    const PlanePoint q0 = Along(o, degrees + 90, half + reach), q3 = Along(o, degrees - 90, half + reach);
    const PlanePoint q1 = Along(q0, degrees, l + half + reach), q2 = Along(q3, degrees, l + half + reach);
    part = {testsupport::PlanePiece::Line(p0, p1), testsupport::PlanePiece::Arc(p1, p2, end, true),
            testsupport::PlanePiece::Line(p2, p3), testsupport::PlanePiece::Line(p3, q3),
            testsupport::PlanePiece::Line(q3, q2), testsupport::PlanePiece::Line(q2, q1),
            testsupport::PlanePiece::Line(q1, q0), testsupport::PlanePiece::Line(q0, p0)};
}

// The part round a pocket of this outline, the pocket its stock.
void Pocket(Case& c, const Loop& outline)
{
    c.work.part = PlaneArea({outline}, true);
    c.work.stock = PlaneArea({outline});
}

// The part inside the shape, the stock a band of the tool's width round it.
void Outside(Case& c, const Loop& shape, const Loop& band)
{
    c.work.part = PlaneArea({shape});
    c.work.stock = PlaneArea({band, shape});
}

// The values of one procedure with a path, typical ones or those at the
// edge.
Values Fill(int number, const Filler& f, bool edge)
{
    Generator& g = f.g;
    const double d = f.d, r = d / 2;
    Values v(number);
    v['X'] = f.Place();
    v['Y'] = f.Place();
    v['F'] = f.Feed();
    if (number != 14) v['D'] = d;
    switch (number) {
    case 0:
    case 1:
        v['L'] = f.Length(edge ? 0.2 : 1, 8);
        v['W'] = f.Length(edge ? 0.1 : 0.5, 6);
        v['A'] = f.Angle();
        v['O'] = g.Of({0.0, Rounded3(r / 2), f.Mm(2), f.Mm(5)});
        v['S'] = g.Of({30.0, 50.0, 70.0, 100.0});
        v['Z'] = f.Mm(g.Of({0.0, -1.0, -2.0}));
        if (number == 0) {
            v['H'] = f.Mm(g.Of({2.0, 5.0}));
            v['C'] = g.Of({E, v['Z'] + f.Mm(5), v['Z'] + f.Mm(10)});
        } else {
            v['C'] = v['Z'] + f.Mm(g.Of({2.0, 5.0, 10.0}));
        }
        break;
    case 2:
        v['R'] = edge ? Rounded3(d * g.Of({0.2, 0.45, 0.5, 0.6})) : f.Length(0.5, 5);
        v['O'] = g.Of({0.0, f.Mm(1), f.Mm(5)});
        v['S'] = g.Of({30.0, 50.0, 70.0, 100.0});
        v['Z'] = f.Mm(g.Of({0.0, -1.0}));
        v['C'] = v['Z'] + f.Mm(g.Of({2.0, 10.0}));
        break;
    case 3:
    case 33: {
        f.Levels(v, 'B');
        f.Passes(v);
        v['S'] = g.Of({30.0, 40.0, 50.0, 70.0, 100.0});
        v['K'] = number == 3 ? g.Of({E, 0.0, f.Mm(0.3)}) : f.Allowance();
        if (number == 3) {
            v['A'] = f.Allowance();
            v['G'] = f.OptionalFeed();
        } else {
            v['E'] = g.Of({E, 0.0, 30.0, 90.0});
        }
        v['P'] = f.OptionalFeed();
        const double kept = number == 3 ? v.Or('A', 0) : v.Or('K', 0);
        const double room = edge ? g.Of({f.Mm(0.3), Rounded3(d * v['S'] / 200), Rounded3(d * v['S'] / 100 * 1.5)})
                                 : f.Length(0.5, 7);
        v['R'] = (number == 3 ? f.Sign() : 1) * (r + kept + room);
        break;
    }
    case 4:
        f.Levels(v, 'B');
        f.Passes(v);
        v['S'] = g.Of({E, 0.0, 50.0, 75.0, 100.0, 100.0});
        v['A'] = f.Allowance();
        v['P'] = f.OptionalFeed();
        v['G'] = f.OptionalFeed();
        v['U'] = edge ? d + g.Of({f.Mm(0.5), Rounded3(d / 2)}) : f.Length(1.5, 12);
        v['V'] = f.Length(1.5, 10);
        if (g.Chance(0.5)) std::swap(v['U'], v['V']);
        break;
    case 5:
        f.Levels(v, 'Z');
        v['C'] = g.Of({E, v['T'] + f.Mm(3)});
        v['P'] = f.OptionalFeed();
        v['R'] = f.Sign() * (r + (edge ? f.Mm(g.Of({0.1, 0.5})) : f.Length(0.2, 2.5)));
        break;
    case 6:
        v['R'] = f.Sign() * f.Length(edge ? 0.05 : 0.3, 5);
        v['I'] = g.Of({E, 0.0, f.Mm(2), d});
        v['O'] = g.Of({E, 0.0, f.Mm(3)});
        v['Z'] = f.Mm(g.Of({0.0, -2.0, -4.0}));
        v['C'] = v['Z'] + f.Mm(g.Of({2.0, 5.0}));
        break;
    case 7: {
        const PlanePoint other = Along({v['X'], v['Y']}, f.Angle(), f.Length(edge ? 0.1 : 0.5, 5));
        v['U'] = Rounded3(other.x);
        v['V'] = Rounded3(other.y);
        v['W'] = f.Sign() * f.Length(edge ? 0.05 : 0.3, 3);
        v['I'] = g.Of({E, 0.0, f.Mm(2)});
        v['O'] = g.Of({E, 0.0, f.Mm(3)});
        v['Z'] = f.Mm(g.Of({0.0, -2.0}));
        v['C'] = v['Z'] + f.Mm(g.Of({2.0, 5.0}));
        break;
    }
    case 8:
    case 9:
    case 11:
    case 12: {
        const bool pocket = number == 8 || number == 9, open = number == 9 || number == 12;
        v['L'] = open && g.Chance(0.2) ? 0 : f.Length(edge ? 0.05 : 0.3, 8);
        v['W'] = f.Sign() * f.SlotWidth(edge);
        v['A'] = open ? g.Of({E, 0.0, 30.0, 90.0, 180.0}) : g.Of({E, 0.0, 30.0, 90.0, -120.0});
        f.Levels(v, pocket ? 'B' : 'Z');
        if (pocket) {
            v['S'] = g.Of({30.0, 50.0, 70.0, 100.0});
            v['K'] = g.Of({E, 0.0, f.Mm(0.3)});
            f.Passes(v);
        }
        if (number == 8 || number == 11) v['P'] = f.OptionalFeed();
        if (open) v['E'] = g.Of({E, 0.0, f.Mm(2), f.Mm(5)});
        break;
    }
    case 10:
    case 13:
        v['W'] = f.Sign() * f.SlotWidth(edge);
        v['R'] = Rounded(std::abs(v['W']) / 2 + f.Length(edge ? 0.1 : 0.5, 6), f.grain());
        v['A'] = g.Of({0.0, 10.0, 45.0, 120.0, std::round(g.Between(0, 360))});
        v['E'] = v['A'] + g.Of({30.0, 90.0, 180.0, 250.0, -30.0, -90.0, -200.0});
        f.Levels(v, number == 10 ? 'B' : 'Z');
        if (number == 10) {
            v['S'] = g.Of({30.0, 50.0, 70.0, 100.0});
            v['K'] = g.Of({E, 0.0, f.Mm(0.3)});
            f.Passes(v);
        } else {
            v['P'] = f.OptionalFeed();
        }
        break;
    case 14:
        v['L'] = f.Length(0.5, 10);
        v['A'] = f.Angle();
        v['T'] = f.Mm(g.Of({0.0, 0.0, 2.0}));
        v['B'] = v['T'] - f.Mm(g.Of({0.5, 1.0, 2.0}));
        v['C'] = f.Clearance(v['T']);
        v['S'] = g.Of({E, 0.0, v['T'] - f.Mm(0.3)});
        v['Q'] = g.Of({E, 0.0, f.Mm(0.25), f.Mm(0.5)});
        break;
    }
    return v;
}

// The letters of a procedure's wall allowances and finishing stocks.
std::string AllowanceLetters(int number)
{
    switch (number) {
    case 3: return "AK";
    case 4: return "A";
    case 8:
    case 9:
    case 10:
    case 33: return "K";
    default: return "";
    }
}

// Whether the value S of a procedure number is its stepover.
bool Stepover(int number) { return number <= 4 || (number >= 8 && number <= 10) || number == 33; }

// What the values cut, as the pattern's page says, for a tool of diameter
// d: the part and the stock, the levels, the floor to clear; and whether
// they leave the tool room to cut. A one-way face stands up to faceTop where
// it is given (NaN: no higher than the lift).
void Derive(Case& c, int number, const Values& v, double d, double faceTop = std::nan(""))
{
    cutmeasure::Work& w = c.work;
    const double r = d / 2;
    const double tiny = c.inch ? 0.0004 : 0.01;
    const PlanePoint at{v['X'], v['Y']};
    w.radius = r;
    w.inch = c.inch;
    if (v.Has('T')) w.top = v['T'];
    w.floor = v.Has('B') ? v['B'] : v.Or('Z', 0);
    switch (number) {
    case 0:
        // Unless told, the face's material is no thicker than the lift.
        w.top = std::isnan(faceTop) ? v['Z'] + std::min(v['H'], v.Or('C', 1e300) - v['Z']) : faceTop;
        w.stock = PlaneArea({planeshapes::Rectangle(at, v['L'], v['W'], v['A'])});
        break;
    case 1:
        w.top = v['C'];
        w.stock = PlaneArea({planeshapes::Rectangle(at, v['L'], v['W'], v['A'])});
        break;
    case 2:
        w.top = v['C'];
        w.stock = PlaneArea({planeshapes::Circle(at, v['R'])});
        break;
    case 3:
    case 33: {
        const double kept = number == 3 ? v.Or('A', 0) : v.Or('K', 0);
        Pocket(c, planeshapes::Circle(at, std::abs(v['R'])));
        // The circular pocket leaves its allowance on the wall; the spiral
        // takes its own off at the bottom.
        if (number == 3) w.allowance = kept;
        c.cuttable = std::abs(v['R']) - r - kept > tiny;
        // The spiral's page says it refuses a pocket with no more than one
        // stepover of room beyond the tool and its allowance.
        // Its stepover counts up to the tool's diameter.
        if (number == 33) c.cuttable = v['R'] - r - kept > d * std::min(v['S'], 100.0) / 100 + tiny;
        break;
    }
    case 4:
        Pocket(c, planeshapes::Rectangle({at.x - v['U'] / 2, at.y - v['V'] / 2}, v['U'], v['V']));
        // Its page says an allowance past half the shorter side is refused:
        // there are no walls to leave it on.
        c.cuttable = std::min(v['U'], v['V']) > d + tiny && 2 * v.Or('A', 0) < std::min(v['U'], v['V']) - tiny;
        break;
    case 5:
        Pocket(c, planeshapes::Circle(at, std::abs(v['R'])));
        w.band = d;
        // Its page says a bore no more than 0.001 wider than the tool is
        // refused.
        c.cuttable = std::abs(v['R']) > r + std::max(tiny, 0.001);
        break;
    case 6: {
        const double boss = std::abs(v['R']);
        Outside(c, planeshapes::Circle(at, boss), planeshapes::Circle(at, boss + d));
        w.top = v['C'];
        w.band = d;
        // A boss of no radius has no side to go round.
        if (!(boss > 0)) c.cuttable = false;
        break;
    }
    case 7: {
        const PlanePoint b{v['U'], v['V']};
        const double half = std::abs(v['W']);
        Outside(c, planeshapes::Stadium(at, b, half), planeshapes::Stadium(at, b, half + d));
        w.top = v['C'];
        w.band = d;
        // A slot of no width or no length has no outline to go round.
        if (!(half > 0) || (b.x == at.x && b.y == at.y)) c.cuttable = false;
        break;
    }
    case 8:
    case 9:
    case 11:
    case 12: {
        const bool open = number == 9 || number == 12;
        const double width = std::abs(v['W']), direction = v.Or('A', 0), kept = v.Has('K') ? v['K'] : 0;
        if (open) {
            Loop stock, part;
            OpenSlot(at, v['L'], direction + 90, width, 3 * d, stock, part);
            w.part = PlaneArea({part});
            w.stock = PlaneArea({stock});
        } else {
            Pocket(c, Slot(at, v['L'], direction, width));
        }
        w.allowance = kept;
        if (number >= 11) w.band = d;
        c.cuttable = width > d + 2 * kept + tiny && (open || v['L'] > 0);
        break;
    }
    case 10:
    case 13: {
        const double width = std::abs(v['W']), kept = v.Has('K') ? v['K'] : 0;
        // Its page says the slot runs from A to E, at most a whole turn:
        // one ends where it starts and makes a ring, as does one whose ends
        // fall together most of a turn apart; ends that fall together
        // nearer than that leave no slot.
        const double sweep = std::abs(v['E'] - v['A']);
        const PlanePoint from = Along(at, v['A'], v['R']), to = Along(at, v['E'], v['R']);
        const bool together = std::abs(from.x - to.x) <= 0.001 && std::abs(from.y - to.y) <= 0.001;
        if (sweep == 360 || (together && sweep > 180 && sweep < 360)) {
            const Loop outer = planeshapes::Circle(at, v['R'] + width / 2);
            const Loop inner = planeshapes::Circle(at, v['R'] - width / 2);
            w.part = PlaneArea::Pocket(outer, {inner}, true);
            w.stock = PlaneArea::Pocket(outer, {inner});
        } else {
            Pocket(c, planeshapes::ArcSlot(at, v['R'], v['A'], v['E'], width / 2));
        }
        w.allowance = kept;
        if (number == 13) w.band = d;
        // Nor does a slot whose inner side's ends fall together.
        const double inner = 2 * (v['R'] - width / 2) * std::sin(sweep * Pi / 360);
        c.cuttable = width > d + 2 * kept + tiny && v['R'] > width / 2 && sweep <= 360 && sweep > 0 &&
                     !(together && sweep < 180) && !(sweep < 180 && std::abs(inner) < 0.002);
        if (sweep > 360) c.mustRefuse = true;
        // Ends that come nearer each other than the slot is wide overlap:
        // the slot is their union, which a loop that runs round both does
        // not enclose. Such a slot is not measured.
        // They overlap where the chord between their middles, not the arc
        // between them, is shorter than the slot is wide. An inner side a
        // hair long is not measured either: its loop crosses itself there.
        const double gap = 2 * v['R'] * std::sin((360 - sweep) * Pi / 360);
        if (sweep < 360 && !together && gap < width + tiny) c.measured = false;
        if (sweep < 180 && std::abs(inner) < 0.002) c.measured = false;
        break;
    }
    case 14:
        Pocket(c, planeshapes::Stadium(at, Along(at, v.Or('A', 0), v['L']), r));
        w.wholeStock = true;
        // A groove that would start below its bottom is refused.
        c.cuttable = v.OrWhenZero('S', v['T']) > v['B'] + tiny;
        break;
    }
    // The pages say a clearance below the top, or not above the Z a
    // pattern without a top cuts at, and a negative length or width are
    // refused; a face of no length or width leaves nothing to measure.
    // Levels are held as the program prints them: a clearance that prints
    // as the top comes down at rapid to the top, and is refused with it.
    const auto printed = [&c](double level) { return Rounded(level, c.inch ? 0.0001 : 0.001); };
    if (v.Has('C') && !(printed(v['C']) > printed(v.Has('T') ? v['T'] : v['Z']))) c.cuttable = false;
    if ((number <= 1 || number == 9 || number == 12) && v['L'] < 0) c.cuttable = false;
    if (number <= 1 && v['W'] < 0) c.cuttable = false;
    // A one-way face lifted by no height would come down at rapid to its cut.
    if (number == 0 && !(v['H'] > 0)) c.cuttable = false;
    if (number <= 1 && !(v['L'] > 0 && v['W'] > 0)) c.measured = false;
    // A bottom, or the Z a contour is cut at, not below the top cuts
    // nothing but air: the pages say it is refused.
    if (v.Has('T') && !(w.floor < v['T'])) {
        c.cuttable = false;
        c.mustRefuse = true;
    }
    // The pages say a tool without a diameter, a stepover below a
    // thousandth and a depth per pass too small for a path of at most a
    // million moves are refused.
    if (v.Has('D') && !(v['D'] > 0)) c.cuttable = false;
    if (Stepover(number) && v.Has('D') && v['D'] * v.OrWhenZero('S', number == 4 ? 50 : 0) / 100 < 0.001)
        c.cuttable = false;
    if (v.Has('Q') && v.Has('B') && v.Or('Q', 0) > 0 && (v['T'] - v['B']) / v['Q'] > 250000) c.cuttable = false;
    if (number == 3 || number == 4 || number == 33) {
        // Level by level, passes no further apart than the tool is wide.
        w.levels = LevelsDown(v['T'], v['B'], v.OrWhenZero('Q', v['T'] - v['B']), c.inch);
        w.stepover = d * std::min(number == 4 ? v.OrWhenZero('S', 50) : v['S'], 100.0) / 100;
        // A circular pocket whose allowance leaves its tool centre a
        // thousandth or less of room cuts its levels by plunging: their
        // circles are too small for a control. No level has a wall to reach.
        // As written, its radius is rounded to the program's last digit: in
        // millimetres below one and a half thousandths it reads as one or
        // none, in inches below half a ten-thousandth as none.
        const double room = std::abs(v['R']) - d / 2 - v.Or('A', 0);
        if (number == 3 && room <= (c.inch ? 0.00005 : 0.0015) + 1e-9) w.levels.clear();
    }
    // A groove started below its top stands no higher than there; one
    // started above it, no higher than its top.
    w.stockTop = number == 14 ? std::min(v.OrWhenZero('S', v['T']), v['T']) : w.top;
    // A negative allowance or stock would cut into the wall: the pages say
    // it is refused, and a path written for it keeps to the wall all the same.
    w.allowance = std::max(0.0, w.allowance);
    for (const char letter : AllowanceLetters(number))
        if (v.Or(letter, 0) < 0) c.cuttable = false;
}

// Values a new user types at the edges the pages speak of, each with the
// tool it is for: a spiral pocket with a 6 mm tool, the closed slot
// contour of a slot far wider than the tool, the open slot pocket a fifth
// wider than the tool at half its diameter's stepover, the rectangular
// pocket at full stepover.
struct Typed {
    int number;
    int tool;
    std::vector<std::pair<char, double>> values;
};

const std::vector<Typed>& TypedValues()
{
    static const std::vector<Typed> typed = {
        {33, 2, {{'X', 0}, {'Y', 0}, {'R', 20}, {'C', 5}, {'T', 0}, {'B', -4}, {'Q', 2}, {'D', 6}, {'S', 40},
                 {'F', 300}, {'P', 100}}},
        {11, 2, {{'X', 10}, {'Y', 10}, {'L', 40}, {'W', 20}, {'A', 0}, {'C', 5}, {'T', 0}, {'Z', -4}, {'D', 6},
                 {'F', 300}, {'P', 100}}},
        {9, 1, {{'X', 0}, {'Y', 0}, {'L', 30}, {'W', 12}, {'A', 0}, {'C', 5}, {'T', 0}, {'B', -3}, {'D', 10},
                {'S', 50}, {'E', 2}, {'F', 300}}},
        {4, 1, {{'X', 0}, {'Y', 0}, {'U', 60}, {'V', 40}, {'T', 0}, {'B', -4}, {'Q', 2}, {'D', 10}, {'S', 100},
                {'F', 300}}},
    };
    return typed;
}

} // namespace

const std::vector<int>& PathProcedures()
{
    static const std::vector<int> numbers = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 33};
    return numbers;
}

const std::vector<int>& RunnableCycles()
{
    static const std::vector<int> numbers = {22, 24, 25, 26, 27, 28, 29, 31, 32};
    return numbers;
}

namespace {

// Derives what the values cut, translates them as Translate All does with
// the tool, and notes what was built. `setup` changes the drawing or the
// procedure before the translation.
void Translate(Case& c, int number, const Values& values, const testsupport::Rs274Tool& tool,
               double faceTop = std::nan(""), const BenchSetup& setup = {})
{
    const double d = tool.diameterMm / (c.inch ? 25.4 : 1);
    c.measured = true;
    Derive(c, number, values, d, faceTop);

    Workbench bench(c.inch);
    Plenwork::TProcedure& p = bench.AddProcedure("P", number, values.All(), tool.number, 1200);
    if (setup) setup(bench, p);
    bench.TranslateAll(c);
    c.built = !p.Refused() && p.GetElementCount() > 0;
    c.what = values.Described() + "; tool " + std::to_string(tool.number) + (c.inch ? ", inch" : ", mm");
    c.refusalNames = values.RefusalNames();
    if (!std::isnan(faceTop)) c.what += "; the face's top at Z " + Text(faceTop);
}

testsupport::Rs274Tool AnyTool(Generator& g)
{
    return testsupport::BundledEndMills()[std::size_t(g.Of({0, 0, 1, 1, 2, 3, 4}))];
}

} // namespace

Case ProcedureCase(unsigned seed, int number)
{
    Generator g(seed);
    Case c;
    c.seed = seed;
    c.kind = std::string(PatternOf(number).name) + " (" + std::to_string(number) + ")";
    const std::vector<testsupport::Rs274Tool>& tools = testsupport::BundledEndMills();
    testsupport::Rs274Tool tool = AnyTool(g);
    Values values(number);
    const auto typed = std::find_if(TypedValues().begin(), TypedValues().end(),
                                    [&](const Typed& t) { return t.number == number; });
    if (typed != TypedValues().end() && g.Chance(0.25)) {
        tool = tools[std::size_t(typed->tool - 1)];
        for (const auto& [letter, value] : typed->values) values[letter] = value;
    } else {
        c.inch = g.Chance(0.15);
        values = Fill(number, Filler(g, c.inch ? 1 / 25.4 : 1, tool.diameterMm / (c.inch ? 25.4 : 1)), g.Chance(0.3));
    }
    Translate(c, number, values, tool);
    return c;
}

std::string ProcedureLetters(int number) { return PatternOf(number).letters; }

std::vector<double> TypicalProcedureValues(Generator& g, int number, const testsupport::Rs274Tool& tool, bool inch)
{
    const double unit = inch ? 1 / 25.4 : 1;
    return Fill(number, Filler(g, unit, tool.diameterMm * unit), false).All();
}

Case GivenProcedureCase(unsigned seed, const std::string& family, int number, const std::vector<double>& values,
                        const testsupport::Rs274Tool& tool, bool inch)
{
    Case c;
    c.seed = seed;
    c.inch = inch;
    c.kind = std::string(PatternOf(number).name) + " (" + std::to_string(number) + "), " + family;
    Values given(number);
    const std::string letters = PatternOf(number).letters;
    for (std::size_t i = 0; i < letters.size() && i < values.size(); ++i) given[letters[i]] = values[i];
    Translate(c, number, given, tool);
    return c;
}

namespace {

// The values a tuned generator misses, one family at a time, each case in
// millimetres and in inches: every allowance and stock of every procedure
// below 0 (a lot, a little, next to nothing) and at 0;
// stepovers of more than the tool's diameter for every procedure that has
// one; a one-way face whose lift is less than the depth of cut, with and
// without a clearance, which may lie below the face's top too.
struct Edge {
    const char* family;
    int number;
    char letter;   // the value set
    double value;  // in millimetres; for the lift, its share of the depth of cut
    bool inch;
};

const std::vector<Edge>& Edges()
{
    static const std::vector<Edge> edges = [] {
        std::vector<Edge> all;
        for (const bool inch : {false, true}) {
            for (const int number : {3, 4, 8, 9, 10, 33})
                for (const char letter : AllowanceLetters(number))
                    for (const double value : {-2.0, -0.3, -0.02, 0.0})
                        all.push_back({"allowance", number, letter, value, inch});
            for (const int number : {0, 1, 2, 3, 4, 8, 9, 10, 33})
                for (const double percent : {110.0, 150.0, 200.0, 300.0, 500.0})
                    all.push_back({"stepover", number, 'S', percent, inch});
            for (const double share : {0.05, 0.25, 0.5, 0.95})
                for (const char clearance : {'-', 'C'})
                    all.push_back({clearance == 'C' ? "lift, clearance" : "lift", 0, 'H', share, inch});
        }
        return all;
    }();
    return edges;
}

} // namespace

unsigned EdgeProcedureCount() { return unsigned(Edges().size()); }

Case EdgeProcedureCase(unsigned seed, unsigned index)
{
    const Edge& e = Edges().at(index);
    Generator g(seed);
    Case c;
    c.seed = seed;
    c.inch = e.inch;
    c.kind = std::string(PatternOf(e.number).name) + " (" + std::to_string(e.number) + "), " + e.family;
    const testsupport::Rs274Tool tool = AnyTool(g);
    const double unit = c.inch ? 1 / 25.4 : 1;
    const Filler f(g, unit, tool.diameterMm * unit);
    Values values = Fill(e.number, f, false);
    double faceTop = std::nan("");
    if (e.letter == 'H') {
        // The face stands 1 to 5 mm above Z; the lift is a share of that,
        // the clearance a little above the lift or above the top.
        const double depth = f.Mm(g.Of({1.0, 2.0, 3.0, 5.0}));
        faceTop = values['Z'] + depth;
        values['H'] = std::max(f.grain() / 10, Rounded3(depth * e.value));
        values['C'] = std::string(e.family).find("clearance") == std::string::npos
                          ? E
                          : Rounded3(values['Z'] + g.Of({values['H'] * 1.5, depth + f.Mm(2)}));
    } else if (e.letter == 'S') {
        values['S'] = e.value;
    } else {
        // Next to nothing: a thousandth of an inch, as typed.
        values[e.letter] = e.value == -0.02 && c.inch ? -0.001 : f.Mm(e.value);
    }
    Translate(c, e.number, values, tool, faceTop);
    return c;
}

namespace {

// The values of a drilling cycle: no initial level, no return amount and no
// dwell where the dialect's cycle has no word for them, a spindle angle of 0.
Values CycleValues(int number, Generator& g)
{
    Values v(number);
    v['R'] = g.Of({2.0, 3.0});
    v['Z'] = g.Of({-5.0, -10.0, -12.0});
    v['F'] = g.Of({90.0, 100.0});
    if (number == 22 || number == 26) v['U'] = g.Of({1.5, 3.0});
    if (number == 27) v['A'] = 0;
    if (number == 25 || number == 27 || number == 29 || number == 31 || number == 32) v['D'] = g.Of({0.5, 1.0});
    return v;
}

// A position pattern's values, and the positions they name as its page
// describes them.
Values PatternValues(int number, Generator& g, std::vector<TPointEx>& positions)
{
    Values v(number);
    v['X'] = Rounded(g.Between(-40, 40), 1);
    v['Y'] = Rounded(g.Between(-40, 40), 1);
    const PlanePoint first{v['X'], v['Y']};
    auto add = [&](PlanePoint p) { positions.emplace_back(p.x, p.y, 0); };
    switch (number) {
    case 15:
        v['A'] = g.Of({0.0, 30.0, 90.0, 200.0});
        v['P'] = g.Of({7.5, 10.0, 15.0});
        v['N'] = 1 + g.Pick(5);
        for (int k = 0; k < v['N']; ++k) add(Along(first, v['A'], k * v['P']));
        break;
    case 16: {
        v['A'] = g.Of({E, 0.0, 30.0});
        v['B'] = g.Of({E, 0.0, 60.0, 120.0});
        v['P'] = g.Of({8.0, 10.0});
        v['Q'] = g.Of({6.0, 12.0});
        v['N'] = 2 + g.Pick(3);
        v['M'] = 2 + g.Pick(3);
        const double a = v.Or('A', 0), b = v.OrWhenZero('B', 90);
        const int n = int(v['N']), m = int(v['M']);
        PlanePoint p = first;
        // Round the four sides, each corner once.
        for (int k = 0; k < n - 1; ++k, p = Along(p, a, v['P'])) add(p);
        for (int k = 0; k < m - 1; ++k, p = Along(p, b, v['Q'])) add(p);
        for (int k = 0; k < n - 1; ++k, p = Along(p, a + 180, v['P'])) add(p);
        for (int k = 0; k < m - 1; ++k, p = Along(p, b + 180, v['Q'])) add(p);
        break;
    }
    case 17:
    case 18:
        v['A'] = g.Of({E, 0.0, 45.0});
        v['P'] = g.Of({8.0, 10.0});
        v['Q'] = g.Of({6.0, 12.0});
        v['N'] = 2 + g.Pick(3);
        v['M'] = 2 + g.Pick(3);
        for (int row = 0; row < v['M']; ++row)
            for (int k = 0; k < v['N']; ++k)
                add(Along(Along(first, v.Or('A', 0) + 90, row * v['Q']), v.Or('A', 0), k * v['P']));
        break;
    case 19: {
        v['U'] = g.Of({20.0, 30.0});
        v['V'] = g.Of({12.0, 24.0});
        v['N'] = 2 + g.Pick(3);
        v['M'] = 2 + g.Pick(3);
        v['S'] = g.Of({E, 1.0, -1.0});
        const int n = int(v['N']), m = int(v['M']);
        const double p = v['U'] / (n - 1), q = v['V'] / (m - 1);
        for (int k = 0; k < n; ++k) add({first.x + k * p, first.y}), add({first.x + k * p, first.y + v['V']});
        for (int k = 1; k + 1 < m; ++k) add({first.x, first.y + k * q}), add({first.x + v['U'], first.y + k * q});
        break;
    }
    case 20:
        v['R'] = g.Of({20.0, 30.0});
        v['A'] = g.Of({0.0, 15.0, 90.0});
        v['N'] = 1 + g.Pick(8);
        for (int k = 0; k < v['N']; ++k) add(Along(first, v['A'] + k * 360 / v['N'], v['R']));
        break;
    case 21: {
        v['R'] = g.Of({20.0, 30.0});
        v['A'] = g.Of({E, 0.0, 15.0});
        v['S'] = g.Of({20.0, 30.0, -45.0});
        v['N'] = (g.Chance(0.5) ? 1 : -1) * (1 + g.Pick(5));
        const int n = int(v['N']);
        for (int k = 0; k < std::abs(n); ++k)
            add(Along(first, v.Or('A', 0) + (n > 0 ? 1 : -1) * k * v['S'], v['R']));
        break;
    }
    }
    return v;
}

} // namespace

Case DrillingCase(unsigned seed, int cycle, int pattern)
{
    Generator g(seed);
    Case c;
    c.seed = seed;
    Workbench bench(false);
    const Plenwork::TProcedure* drill = nullptr;
    std::string what;
    if (cycle != 0) {
        const Values values = CycleValues(cycle, g);
        drill = &bench.AddProcedure("Drill", cycle, values.All(), 3, 1200);
        c.holeBottom = values['Z'];
        what = values.Described() + "; then " + PatternOf(pattern).name + ": ";
        c.drills = true;
        c.kind = std::string(PatternOf(cycle).name) + " (" + std::to_string(cycle) + ") at positions";
    } else {
        c.visits = true;
        c.kind = std::string(PatternOf(pattern).name) + " (" + std::to_string(pattern) + ") alone";
    }
    const Values values = PatternValues(pattern, g, c.holes);
    const Plenwork::TProcedure& holes = bench.AddProcedure("Holes", pattern, values.All());
    bench.TranslateAll(c);
    c.built = !(drill && drill->Refused()) && !holes.Refused();
    c.what = what + values.Described();
    return c;
}

namespace {

// The lengths among a cycle's or a pattern's values in the unit, as typed
// to the digits the program writes (four decimals in inches).
void InUnit(Values& values, const char* lengths, double unit)
{
    for (const char* letter = lengths; *letter; ++letter)
        if (values.Has(*letter)) values[*letter] = Rounded(values[*letter] * unit, unit == 1 ? 0.001 : 0.0001);
}

} // namespace

Case DrillingLevelCase(unsigned seed, int cycle, int pattern, LevelAt at)
{
    Generator g(seed);
    Case c;
    c.seed = seed;
    c.inch = seed % 3 == 0;
    const double unit = c.inch ? 1 / 25.4 : 1;
    Values values = CycleValues(cycle, g);
    // Lengths and the feed; not the dwell nor the spindle angle.
    InUnit(values, "RZUVF", unit);
    Values positions = PatternValues(pattern, g, c.holes);
    // Pattern 19's S and 21's S are a turn and an angle.
    InUnit(positions, pattern == 16 || pattern == 17 || pattern == 18 ? "XYPQ" : pattern == 15 ? "XYP" : "XYUVR",
           unit);
    for (TPointEx& hole : c.holes) hole = hole * unit;
    const double plane = values['R'];
    const double level = SafetyLevelNear(plane, at, c.inch);
    c.kind = std::string(PatternOf(cycle).name) + " (" + std::to_string(cycle) + ") at " + PatternOf(pattern).name +
             ", the safety level " + Described(at) + " its retract plane R";

    Workbench bench(c.inch);
    bench.host.drawing.SafetyLevel = level;
    bench.AddProcedure("Drill", cycle, values.All(), 3, 1200);
    bench.AddProcedure("Holes", pattern, positions.All());
    bench.TranslateAll(c);
    c.built = !bench.TaskText("Drill").empty() || !bench.TaskText("Holes").empty();
    c.what = values.Described() + "; then " + positions.Described() + "; the drawing's safety level " + Text(level) +
             (c.inch ? ", inch" : ", mm");
    c.holeBottom = values['Z'];
    c.drills = true;
    // Boring with a manual return (31) stops at the bottom for the operator
    // to take the tool out, which the interpreter does not do.
    if (cycle != 31) c.planeRapidFloor = plane;
    c.floorClears = true;
    if (level < plane) {
        const std::vector<LowLevel> low = {{DrawingSafetyLevel, level, InitialSettings}};
        c.cuttable = false;
        c.refusals = {LevelRefusal("Drill", low, RetractPlaneR, plane),
                      PatternLevelRefusal("Holes", "Drill", low, plane)};
    }
    return c;
}

namespace {

// A procedure of typical values, in inches three times in ten, as the
// families of the drawing's settings draw it.
struct SettingsProcedure {
    Case c;
    testsupport::Rs274Tool tool;
    double unit = 1;
    Values values;
};

// Faces and what stands on them (a boss, a slot's outline) are open at
// their sides; the other procedures cut into a plate.
bool CutsIntoAPlate(int number) { return number != 0 && number != 1 && number != 2 && number != 6 && number != 7; }

SettingsProcedure DrawSettingsProcedure(unsigned seed, int number, Generator& g)
{
    SettingsProcedure p{{}, {}, 1, Values(number)};
    p.c.seed = seed;
    p.c.inch = g.Chance(0.3);
    p.tool = AnyTool(g);
    p.unit = p.c.inch ? 1 / 25.4 : 1;
    p.values = Fill(number, Filler(g, p.unit, p.tool.diameterMm * p.unit), false);
    return p;
}

} // namespace

Case SafetyLevelProcedureCase(unsigned seed, int number, LevelAt at)
{
    Generator g(seed);
    SettingsProcedure drawn = DrawSettingsProcedure(seed, number, g);
    Case& c = drawn.c;
    const testsupport::Rs274Tool& tool = drawn.tool;
    const Values& values = drawn.values;
    // The level the drawing's must lie above, as the pages say: the top T;
    // a pattern without one, the level it cuts at. Above it, a pattern
    // without a top is measured with the level above the top its work
    // takes here (Derive).
    const bool stated = values.Has('T');
    const double refused = stated ? values['T'] : values['Z'];
    const bool above = at == LevelAt::JustAbove;
    c.kind = std::string(PatternOf(number).name) + " (" + std::to_string(number) + "), the safety level " +
             Described(at) + (stated || above ? " its top" : " the level it cuts at");
    double level = 0;
    Translate(c, number, values, tool, std::nan(""), [&](Workbench& bench, Plenwork::TProcedure&) {
        level = SafetyLevelNear(above ? c.work.top : refused, at, c.inch);
        bench.host.drawing.SafetyLevel = level;
    });
    c.what += "; the drawing's safety level " + Text(level);
    c.work.plate = CutsIntoAPlate(number);
    if (!above) {
        c.cuttable = false;
        c.refusals = {SafetyLevelRefusal("P", level, refused, stated ? TopT : MachiningZ)};
    }
    return c;
}

Case ClearanceProcedureCase(unsigned seed, int number, LevelAt at)
{
    Generator g(seed);
    SettingsProcedure drawn = DrawSettingsProcedure(seed, number, g);
    Case& c = drawn.c;
    Values& values = drawn.values;
    // The level it must lie above, as the pages say: the top T; a pattern
    // without one, the machining Z it cuts at.
    const bool stated = values.Has('T');
    const double top = stated ? values['T'] : values['Z'];
    const double clearance = SafetyLevelNear(top, at, c.inch);
    values['C'] = clearance;
    // A face at least as wide as the tool, as for the initial point: the
    // measure finds a narrower one unvisited whatever its levels.
    if (number == 0 || number == 1) values['W'] = std::max(values['W'], drawn.tool.diameterMm * drawn.unit);
    c.kind = std::string(PatternOf(number).name) + " (" + std::to_string(number) + "), its clearance C " +
             Described(at) + (stated ? " its top T" : " its machining Z");
    Translate(c, number, values, drawn.tool);
    c.work.plate = CutsIntoAPlate(number);
    if (!AboveTheTop(at)) {
        c.cuttable = false;
        const std::vector<LowLevel> low = {{ClearanceC, clearance, ProcedureProperties}};
        c.refusals = {LevelRefusal("P", low, stated ? TopT : MachiningZ, top)};
    }
    return c;
}

// A place over the middle of the case's work: the average of the corners
// of its stock's outline, or of its part's where it has no stock.
PlanePoint OverTheWork(const cutmeasure::Work& work)
{
    const auto& loops = work.stock.Loops().empty() ? work.part.Loops() : work.stock.Loops();
    PlanePoint sum{0, 0};
    if (loops.empty() || loops.front().empty()) return sum;
    for (const auto& piece : loops.front()) sum = {sum.x + piece.start.x, sum.y + piece.start.y};
    const double n = double(loops.front().size());
    return {sum.x / n, sum.y / n};
}

Case InitialPointProcedureCase(unsigned seed, int number, LevelAt at)
{
    Generator g(seed);
    SettingsProcedure drawn = DrawSettingsProcedure(seed, number, g);
    Case& c = drawn.c;
    const testsupport::Rs274Tool& tool = drawn.tool;
    const double unit = drawn.unit;
    Values& values = drawn.values;
    // A face at least as wide as the tool: the measure finds a narrower one
    // unvisited whatever the initial point.
    if (number == 0 || number == 1) values['W'] = std::max(values['W'], tool.diameterMm * unit);
    const bool over = g.Chance(0.5);
    c.kind = std::string(PatternOf(number).name) + " (" + std::to_string(number) + "), the initial point " +
             Described(at) + " its top";
    TPointEx initial;
    Translate(c, number, values, tool, std::nan(""), [&](Workbench& bench, Plenwork::TProcedure&) {
        const PlanePoint where = over ? OverTheWork(c.work) : PlanePoint{400 * unit, 300 * unit};
        initial = TPointEx(where.x, where.y, SafetyLevelNear(c.work.top, at, c.inch));
        bench.host.drawing.InitialPoint = initial;
    });
    c.work.plate = CutsIntoAPlate(number);
    c.what += "; the initial point " + Text(initial.x) + ", " + Text(initial.y) + ", " + Text(initial.z) +
              (over ? ", over the work" : ", beside it");
    return c;
}

Case NewInchProcedureCase(unsigned seed, int number)
{
    Generator g(seed);
    Case c;
    c.seed = seed;
    c.inch = true;
    c.kind = std::string(PatternOf(number).name) + " (" + std::to_string(number) + "), new in an inch drawing";
    const testsupport::Rs274Tool tool = AnyTool(g);
    Values values = Fill(number, Filler(g, 1 / 25.4, tool.diameterMm / 25.4), g.Chance(0.3));
    values['F'] = E;
    const auto feed = std::size_t(std::strchr(PatternOf(number).letters, 'F') - PatternOf(number).letters);
    // Its other feeds are slower than the definition's.
    c.fastestFeed = DefinitionFeedInch;
    Translate(c, number, values, tool, std::nan(""), [feed](Workbench&, Plenwork::TProcedure& p) {
        std::vector<double> params = p.Params();
        params[feed] = p.cutCond.feed;
        p.SetParams(std::move(params));
    });
    c.what += "; F as the dialog fills it in";
    return c;
}

} // namespace machining
