// A contour of one circle runs it the way the chain says: a circle drawn
// clockwise, one made counter-clockwise that the contour runs backwards, or
// the other way round. Through the interpreter, every turn of the tool's
// centre round the circle's centre at or below the work runs that way, on
// the contour's side at the tool's radius from the wall: a hole is cut from
// its inside, a boss from its outside, climb or conventional as the side
// and the way round say.
#include "contour/Contour.h"
#include "geometry/ArcEntity.h"
#include "tests/contour/CompensatedContours.h"
#include "tests/support/Rs274.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace comprun;

// How the circle is drawn and how the contour runs it.
enum class Made {
    FromCentreTurnedClockwise,   // centre and radius, its direction then set clockwise
    ThroughItsStartClockwise,    // start, end and centre, clockwise, from 37 degrees
    CounterClockwiseRunBackwards,
    ClockwiseRunBackwards,
    Mirrored,  // a counter-clockwise circle mirrored, as a transformation copies it
};

class CircleWays : public CompensatedContours {};

} // namespace

TEST_F(CircleWays, ACircleIsCutTheWayItsChainRunsOnTheContoursSide)
{
    const TPointEx centre(10, 20, 0);
    const double radius = 8, tool = 1.5;  // tool 3
    struct Case {
        const char* what;
        Made made;
        bool clockwise;  // the way the contour runs the circle
    };
    const Case cases[] = {
        {"circle from its centre, turned clockwise", Made::FromCentreTurnedClockwise, true},
        {"circle through its start, clockwise", Made::ThroughItsStartClockwise, true},
        {"counter-clockwise circle run backwards", Made::CounterClockwiseRunBackwards, true},
        {"clockwise circle run backwards", Made::ClockwiseRunBackwards, false},
        {"circle mirrored", Made::Mirrored, true},
    };
    struct Cut {
        const char* what;
        bool inside;
        Lead lead;
        double depth, perPass;  // both 0: one level, at the work
    };
    const Cut cuts[] = {
        {"inside, no lead, one level", true, {}, 0, 0},
        {"outside, no lead, one level", false, {}, 0, 0},
        {"inside, arc lead, in passes", true, {ArcLead, 2, Right}, 2, 1},
        {"outside, arc lead, in passes", false, {ArcLead, 2, Left}, 2, 1},
        {"inside, normal lead, one level", true, {Normal, 3, Left}, 0, 0},
    };
    for (const Case& k : cases) {
        for (const Cut& cut : cuts) {
            SCOPED_TRACE(std::string(k.what) + ", " + cut.what);
            contours.clear();
            std::unique_ptr<TArcEntity> drawn;
            if (k.made == Made::ThroughItsStartClockwise) {
                drawn = CircleFrom(centre, radius, 37, true);
            } else {
                drawn = std::make_unique<TArcEntity>(centre, radius, TArcObject::PlaneXY);
                if (k.made == Made::Mirrored)
                    drawn->TArcObject::Scale(TPointEx(centre.x, 0, 0), -1, 1, 0);
                else if (k.made != Made::CounterClockwiseRunBackwards)
                    drawn->dir = TArcObject::Clockwise;
            }
            ASSERT_EQ(drawn->kind, TGeomObject::KindCircle);
            ASSERT_EQ(drawn->IsClockwise(), k.made != Made::CounterClockwiseRunBackwards);
            TGeomEntity* circle = Add(std::move(drawn));
            // Right of clockwise travel is the circle's inside.
            const int8_t side = cut.inside == k.clockwise ? Right : Left;
            Lead lead = cut.lead;
            if (lead.type != NoLead) lead.side = side;  // the lead comes from the tool's side
            TContour& c = Finish({circle}, 3, side, lead, lead, cut.depth, cut.perPass);
            if (k.made == Made::CounterClockwiseRunBackwards || k.made == Made::ClockwiseRunBackwards) {
                circle->SetSwap(&c, 1);
                c.CalcApproach();
                c.CalcEscape();
            }
            ExpectCutsClean(c, tool, true);
            const auto run = Run(c);
            ASSERT_TRUE(run.ok) << run;
            const double wall = cut.inside ? radius - tool : radius + tool;
            int turns = 0;
            std::ostringstream wrong;
            for (const testsupport::Rs274Move& m : testsupport::Rs274Moves(run)) {
                if (m.kind != testsupport::Rs274Move::Kind::Arc || m.end.z > 1e-9) continue;
                if (std::hypot(m.centreFirst - centre.x, m.centreSecond - centre.y) > 1e-3) continue;
                ++turns;
                const double at = std::hypot(m.end.x - centre.x, m.end.y - centre.y);
                if (std::fabs(at - wall) > 0.01 || (m.turn < 0) != k.clockwise)
                    wrong << " arc to (" << m.end.x << ", " << m.end.y << ") " << at << " from the centre, turn "
                          << m.turn << ";";
            }
            EXPECT_GT(turns, 0);
            EXPECT_EQ(wrong.str(), "") << Program(c, bench.iso);
        }
    }
}
