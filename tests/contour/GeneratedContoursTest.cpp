// The compensation check against the interpreter on contours that nobody
// picked: a seeded generator makes closed and open chains of lines and arcs
// (polygons with concave and convex corners and bulges, rectangles with a
// notch and slots around the tool's width, round and rounded shapes, open
// walks), in millimetres and inches, cut on either side with the bundled
// tools, every kind of approach and escape at sizes around the tool radius,
// one or several depth passes. Each contour is translated as the workbench
// translates it and run through rs274 with a tool table of the same
// diameters; the check must let through exactly what the interpreter runs.
//
// The interpreter runs some paths that cut into the drawn chain (the tool's
// centre comes nearer it than the radius): the check may refuse those. A
// failure prints the case's seed and what was generated.
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"
#include "tests/contour/CompensatedRun.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Rs274Batch.h"
#include "tests/tasks/NcTestDialect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr unsigned CaseCount = 520;
constexpr double MmPerInch = 25.4;

// One element of a generated chain, in the order and direction it is cut.
struct Piece {
    bool arc = false;
    TPointEx a, b, centre;
    bool clockwise = false;
    bool circle = false;
};

using Chain = std::vector<Piece>;

Piece Straight(TPointEx a, TPointEx b) { return {false, a, b, {}, false, false}; }

Piece Round(TPointEx centre, double radius, double from, double sweep)
{
    const TPointEx a(centre.x + radius * std::cos(from), centre.y + radius * std::sin(from), 0);
    const TPointEx b(centre.x + radius * std::cos(from + sweep), centre.y + radius * std::sin(from + sweep), 0);
    return {true, a, b, centre, sweep < 0, false};
}

class Generator {
public:
    explicit Generator(unsigned seed) : random_(seed) {}

    double Unit() { return std::uniform_real_distribution<double>(0, 1)(random_); }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    template <typename T> T Of(std::initializer_list<T> values) { return *(values.begin() + Pick(int(values.size()))); }

    // Corners round a centre at random distances: concave and convex
    // corners, some edges bulging in or out.
    Chain Polygon(double r, std::string& what)
    {
        const int corners = 3 + Pick(5);
        std::vector<double> angles;
        for (int i = 0; i < corners; ++i) angles.push_back(TwoPi * Unit());
        std::sort(angles.begin(), angles.end());
        std::vector<TPointEx> points;
        for (double angle : angles) {
            const double distance = r * (3 + 9 * Unit());
            points.emplace_back(distance * std::cos(angle), distance * std::sin(angle), 0);
        }
        Chain chain;
        for (int i = 0; i < corners; ++i) {
            const TPointEx a = points[i], b = points[(i + 1) % corners];
            const double chord = Distance2D(a, b);
            if (chord < 1e-6) continue;
            if (Unit() < 0.3) {
                const double radius = chord / 2 * (1.05 + 2 * Unit());
                const double rise = std::sqrt(radius * radius - chord * chord / 4);
                const TPointEx along = (b - a) / chord, left(-along.y, along.x, 0);
                const bool centreLeft = Unit() < 0.5;
                const TPointEx centre = (a + b) / 2 + left * (centreLeft ? rise : -rise);
                chain.push_back({true, a, b, centre, !centreLeft, false});
            } else {
                chain.push_back(Straight(a, b));
            }
        }
        what = "polygon of " + std::to_string(corners);
        return chain;
    }

    // A rectangle with a notch in its bottom edge, square or round, around
    // the tool's width.
    Chain Notched(double r, std::string& what)
    {
        const double width = r * (10 + 10 * Unit()), height = r * (8 + 8 * Unit());
        const double notch = 2 * r * Of({0.6, 0.9, 1.0, 1.05, 1.2, 1.6, 2.5});
        const double depth = r * (1.5 + 3 * Unit());
        const double x0 = 2 * r + (width - 4 * r - notch) * Unit();
        const bool round = Unit() < 0.4;
        Chain chain{Straight({0, 0, 0}, {x0, 0, 0})};
        if (round) {
            const double half = notch / 2;
            chain.push_back(Straight({x0, 0, 0}, {x0, depth - half, 0}));
            chain.push_back(Round({x0 + half, depth - half, 0}, half, Pi, -Pi));
            chain.push_back(Straight({x0 + notch, depth - half, 0}, {x0 + notch, 0, 0}));
        } else {
            chain.push_back(Straight({x0, 0, 0}, {x0, depth, 0}));
            chain.push_back(Straight({x0, depth, 0}, {x0 + notch, depth, 0}));
            chain.push_back(Straight({x0 + notch, depth, 0}, {x0 + notch, 0, 0}));
        }
        chain.push_back(Straight({x0 + notch, 0, 0}, {width, 0, 0}));
        chain.push_back(Straight({width, 0, 0}, {width, height, 0}));
        chain.push_back(Straight({width, height, 0}, {0, height, 0}));
        chain.push_back(Straight({0, height, 0}, {0, 0, 0}));
        what = std::string(round ? "round" : "square") + " notch " + std::to_string(notch / (2 * r)) + " tools wide";
        return chain;
    }

    // A slot with round ends around the tool's width.
    Chain Slot(double r, std::string& what)
    {
        const double width = 2 * r * Of({0.8, 0.99, 1.0, 1.01, 1.2, 2.0, 3.0});
        const double length = r * (2 + 8 * Unit());
        const double half = width / 2;
        what = "slot " + std::to_string(width / (2 * r)) + " tools wide";
        return {Straight({0, 0, 0}, {length, 0, 0}), Round({length, half, 0}, half, -Pi / 2, Pi),
                Straight({length, width, 0}, {0, width, 0}), Round({0, half, 0}, half, Pi / 2, Pi)};
    }

    Chain Circle(double r, std::string& what)
    {
        const double radius = r * Of({0.8, 1.0, 1.01, 1.2, 2.0, 4.0});
        Piece circle{true, {radius, 0, 0}, {radius, 0, 0}, {0, 0, 0}, false, true};
        what = "circle " + std::to_string(radius / r) + " tool radii";
        return {circle};
    }

    // A rectangle with rounded corners around the tool's radius.
    Chain Rounded(double r, std::string& what)
    {
        const double width = r * (6 + 10 * Unit()), height = r * (6 + 10 * Unit());
        const double c = r * Of({0.5, 0.99, 1.0, 1.01, 1.5, 2.5});
        what = "rounded rectangle, corners " + std::to_string(c / r) + " tool radii";
        return {Straight({c, 0, 0}, {width - c, 0, 0}), Round({width - c, c, 0}, c, -Pi / 2, Pi / 2),
                Straight({width, c, 0}, {width, height - c, 0}), Round({width - c, height - c, 0}, c, 0, Pi / 2),
                Straight({width - c, height, 0}, {c, height, 0}), Round({c, height - c, 0}, c, Pi / 2, Pi / 2),
                Straight({0, height - c, 0}, {0, c, 0}), Round({c, c, 0}, c, Pi, Pi / 2)};
    }

    // An open walk of lines and arcs that goes on straight or turns either
    // way at each joint.
    Chain Walk(double r, std::string& what)
    {
        const int count = 2 + Pick(5);
        Chain chain;
        TPointEx at(0, 0, 0);
        double heading = TwoPi * Unit();
        for (int i = 0; i < count; ++i) {
            if (i > 0 && Unit() < 0.6) heading += (Unit() - 0.5) * 5;
            if (Unit() < 0.45) {
                const double radius = r * (0.8 + 5 * Unit());
                const bool clockwise = Unit() < 0.5;
                const double sweep = (0.3 + 2.2 * Unit()) * (clockwise ? -1 : 1);
                const double toCentre = heading + (clockwise ? -Pi / 2 : Pi / 2);
                const TPointEx centre = at + TPointEx(std::cos(toCentre), std::sin(toCentre), 0) * radius;
                const Piece arc = Round(centre, radius, toCentre + Pi, sweep);
                chain.push_back(arc);
                at = arc.b;
                heading += sweep;
            } else {
                const TPointEx end = at + TPointEx(std::cos(heading), std::sin(heading), 0) * (r * (1 + 6 * Unit()));
                chain.push_back(Straight(at, end));
                at = end;
            }
        }
        what = "open walk of " + std::to_string(count);
        return chain;
    }

    // The chain of a later pass that the first check refused: line, arc,
    // line, arc, line, at a size of its own.
    Chain Steps(double r, std::string& what)
    {
        const double s = r / 3 * (0.6 + 0.8 * Unit());
        what = "steps";
        return {Straight({0, 10 * s, 0}, {30 * s, 10 * s, 0}), Round({30 * s, 30 * s, 0}, 20 * s, -Pi / 2, Pi / 2),
                Straight({50 * s, 30 * s, 0}, {70 * s, 30 * s, 0}), Round({90 * s, 30 * s, 0}, 20 * s, Pi, -Pi / 2),
                Straight({90 * s, 50 * s, 0}, {90 * s, 90 * s, 0})};
    }

private:
    std::mt19937 random_;
};

Chain Reversed(Chain chain)
{
    std::reverse(chain.begin(), chain.end());
    for (Piece& piece : chain) {
        std::swap(piece.a, piece.b);
        piece.clockwise = !piece.clockwise;
    }
    return chain;
}

Chain Placed(Chain chain, double turn, TPointEx shift, double scale)
{
    auto place = [&](TPointEx p) {
        return TPointEx((p.x * std::cos(turn) - p.y * std::sin(turn) + shift.x) * scale,
                        (p.x * std::sin(turn) + p.y * std::cos(turn) + shift.y) * scale, 0);
    };
    for (Piece& piece : chain) {
        piece.a = place(piece.a);
        piece.b = place(piece.b);
        piece.centre = place(piece.centre);
    }
    return chain;
}

// One generated contour, translated, with what the check says of it.
struct Case {
    unsigned seed = 0;
    std::string what;
    double toolRadius = 0;  // in the drawing's unit
    bool inch = false;
    std::string program;
    bool refused = false;
    std::vector<testsupport::PlanePiece> drawn;  // the chain as cut
};

Case Generate(unsigned seed, const TLangDefFile& iso, const TLangDefFile& threeDecimals)
{
    Generator g(seed);
    Case c;
    c.seed = seed;
    c.inch = g.Unit() < 0.3;
    const testsupport::Rs274Tool tool = comprun::EndMills()[g.Pick(int(comprun::EndMills().size()))];
    const double r = tool.diameterMm / 2;  // shapes are made in millimetres
    std::string shape;
    Chain chain;
    bool closed = true;
    switch (g.Pick(7)) {
    case 0: chain = g.Polygon(r, shape); break;
    case 1: chain = g.Notched(r, shape); break;
    case 2: chain = g.Slot(r, shape); break;
    case 3: chain = g.Circle(r, shape); break;
    case 4: chain = g.Rounded(r, shape); break;
    case 5:
        chain = g.Walk(r, shape);
        closed = false;
        break;
    default:
        chain = g.Steps(r, shape);
        closed = false;
        break;
    }
    const bool reversed = g.Unit() < 0.5;
    if (reversed) chain = Reversed(chain);
    const double scale = c.inch ? 1 / MmPerInch : 1;
    const double turn = g.Unit() < 0.5 ? 0 : TwoPi * g.Unit();
    chain = Placed(chain, turn, {r * (20 * g.Unit() - 10), r * (20 * g.Unit() - 10), 0}, scale);
    c.toolRadius = r * scale;

    TDrawDocument doc;
    doc.NewDrawing(1);
    doc.Units = c.inch ? 1 : 0;
    doc.SafetyLevel = 10 * scale;
    // The tool starts far off the shape or somewhere over it.
    TPointEx low(1e9, 1e9, 0), high(-1e9, -1e9, 0);
    for (const Piece& piece : chain)
        for (const TPointEx& p : {piece.a, piece.b}) {
            low = TPointEx(std::min(low.x, p.x), std::min(low.y, p.y), 0);
            high = TPointEx(std::max(high.x, p.x), std::max(high.y, p.y), 0);
        }
    const bool far = g.Unit() < 0.5;
    const double margin = far ? 6 * c.toolRadius : 0;
    doc.InitialPoint = TPointEx(low.x - margin + (high.x - low.x + 2 * margin) * (far ? g.Pick(2) : g.Unit()),
                                low.y - margin + (high.y - low.y + 2 * margin) * (far ? g.Pick(2) : g.Unit()),
                                10 * scale);

    const bool rounded = !c.inch && g.Unit() < 0.4;
    const TLangDefFile& lang = rounded ? threeDecimals : iso;
    TContour contour("Generated", "", &lang, &doc);
    for (const Piece& piece : chain) {
        std::unique_ptr<TGeomEntity> entity;
        if (piece.circle) {
            auto circle = std::make_unique<TArcEntity>(piece.centre, Distance2D(piece.a, piece.centre),
                                                       TArcObject::PlaneXY);
            if (piece.clockwise) circle->Reverse();
            entity = std::move(circle);
        } else if (piece.arc) {
            const int dir = piece.clockwise ? TArcObject::Clockwise : TArcObject::Counterclockwise;
            entity = std::make_unique<TArcEntity>(piece.a, piece.b, piece.centre, dir, TArcObject::PlaneXY);
        } else {
            entity = std::make_unique<TLineEntity>(piece.a, piece.b);
        }
        TGeomEntity* added = doc.AddEntity(std::move(entity), doc.Layers[0].get(), true);
        EXPECT_TRUE(contour.AddEntity(added, false, true, true)) << "seed " << seed;
    }
    contour.RegisterEntities();

    const int side = g.Pick(2);
    auto lead = [&](TAutoApproachData& record) {
        record.type = static_cast<int8_t>(g.Pick(4));
        record.param = c.toolRadius * g.Of({0.5, 0.9, 1.0, 1.1, 1.5, 2.5, 4.0});
        record.normal_dir = static_cast<int8_t>(g.Pick(2));
        record.z_safe = 5 * scale;
    };
    lead(contour.autoApproach);
    lead(contour.autoEscape);
    contour.autoApproach.offset_side = static_cast<int8_t>(side);
    contour.autoApproach.tool_num = tool.number;
    contour.autoApproach.z_work = 0;
    contour.depthPerPass = 2 * scale;
    contour.depth = g.Of({0.0, 2.0, 3.0}) * scale;
    contour.CalcApproach();
    contour.CalcEscape();

    std::ostringstream what;
    what << shape << (closed ? ", closed" : ", open") << (reversed ? ", reversed" : "") << ", "
         << (c.inch ? "inch" : "mm") << (rounded ? " (3 decimals)" : "") << ", tool " << tool.number << " ("
         << tool.diameterMm << " mm), tool " << (side == 0 ? "left" : "right") << ", approach "
         << int(contour.autoApproach.type) << " (" << contour.autoApproach.param << ", side "
         << int(contour.autoApproach.normal_dir) << "), escape " << int(contour.autoEscape.type) << " ("
         << contour.autoEscape.param << ", side " << int(contour.autoEscape.normal_dir) << "), depth " << contour.depth;
    c.what = what.str();

    contour.PrepareTranslation(lang);
    c.refused = contour.CheckCompensation(contour.CompensationRadius()).verdict.fault != TCompensationFault::None;

    c.program = comprun::Program(contour, lang, c.inch);
    c.drawn = comprun::Drawn(contour);
    return c;
}

class GeneratedContours : public testing::Test {
protected:
    comprun::Bench bench;
    std::unique_ptr<TLangDefFile> threeDecimals = nctest::Dialect();
    testsupport::MessageScript messages;
};

} // namespace

TEST_F(GeneratedContours, TheCompensationCheckLetsThroughWhatTheInterpreterRuns)
{
    const auto begun = std::chrono::steady_clock::now();
    std::vector<Case> cases;
    std::vector<testsupport::Rs274Job> jobs;
    for (unsigned seed = 1; seed <= CaseCount; ++seed) {
        cases.push_back(Generate(seed, bench.iso, *threeDecimals));
        jobs.push_back({cases.back().program, comprun::EndMills()});
    }
    const std::vector<testsupport::Rs274Result> runs = testsupport::RunRs274Jobs(jobs);

    std::size_t refused = 0, run = 0, gouging = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        refused += c.refused;
        run += runs[i].ok;
        if (c.refused == !runs[i].ok) continue;
        // Refused, though the interpreter runs it: only where the tool cuts
        // into the chain.
        if (c.refused) {
            const double nearest = comprun::NearestCut(runs[i], c.drawn, c.toolRadius / 20);
            if (nearest < c.toolRadius - (c.inch ? 1e-4 : 2e-3)) {
                ++gouging;
                continue;
            }
        }
        ADD_FAILURE() << "seed " << c.seed << ": " << c.what << "\nthe check " << (c.refused ? "refuses" : "passes")
                      << " it, " << runs[i] << "\n"
                      << c.program;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    std::printf("%zu generated contours in %.1f s: %zu refused by the check, %zu run by rs274, %zu of those "
                "refused for cutting into the chain\n",
                cases.size(), seconds, refused, run, gouging);
    // Both verdicts come up often enough to mean something.
    EXPECT_GT(refused, cases.size() / 5);
    EXPECT_GT(run, cases.size() / 5);
}
