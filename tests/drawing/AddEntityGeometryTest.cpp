// The Add Entity window's computations: each definition type, the chaining
// of start point and tangent, and the parameters it refuses.
#include "drawing/AddEntityGeometry.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Step {
    const char* what;
    int kind, type;
    double a[4];
    bool ccw;
    int result;          // 0, 221 or 280
    double x, y;         // the start point afterwards
};

} // namespace

TEST(AddEntityGeometry, CasesOneAfterAnother)
{
    // Each step starts where the one before left the state.
    const Step steps[] = {
        {"slope 450 is 90: no y for an x", AddLine, 1, {450, 10}, true, 221, 0, 0},
        {"slope -90 likewise", AddLine, 1, {-90, 10}, true, 221, 0, 0},
        {"slope -270 likewise", AddLine, 1, {-270, 10}, true, 221, 0, 0},
        {"slope -180: no x for a y", AddLine, 2, {-180, 10}, true, 221, 0, 0},
        {"a line of 0.0005: start kept", AddLine, 0, {0.0005, 0.0005}, true, 221, 0, 0},
        {"line to (10, 0)", AddLine, 0, {10, 0}, true, 0, 10, 0},
        {"tangent, length 5", AddLine, 7, {5}, true, 0, 15, 0},
        {"slope 45 to x 20", AddLine, 1, {45, 20}, true, 0, 20, 5},
        {"slope angle, length", AddLine, 3, {90, 5}, true, 0, 20, 10},
        {"increment", AddLine, 4, {-20, 0}, true, 0, 0, 10},
        {"centre (0, 0), end off the circle", AddArc, 1, {0, 0, 0, -11}, true, 221, 0, 10},
        {"centre (0, 0), end (-10, 0), ccw", AddArc, 1, {0, 0, -10, 0}, true, 0, -10, 0},
        {"intermediate on the ccw sweep, cw asked", AddArc, 0, {0, -10, 10, 0}, false, 221, -10, 0},
        {"intermediate on the ccw sweep, ccw", AddArc, 0, {0, -10, 10, 0}, true, 0, 10, 0},
        {"central angle 360", AddArc, 6, {360, 0, 0}, true, 221, 10, 0},
        {"central angle 0.0005", AddArc, 6, {0.0005, 0, 0}, true, 221, 10, 0},
        {"central angle 90 about the origin", AddArc, 6, {90, 0, 0}, true, 0, 0, 10},
        {"radius too short for the chord", AddArc, 2, {1, 0, -10}, true, 221, 0, 10},
        {"circle through three collinear points", AddCircle, 0, {0, 20, 0, 30}, true, 221, 0, 10},
        {"circle of radius 0", AddCircle, 1, {0, 5, 5}, true, 221, 0, 10},
        {"circle centre, radius", AddCircle, 1, {3, 5, 5}, true, 0, 0, 10},
    };
    TAddEntityState state;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const TAddEntityState before = state;
        TEntityRecord record;
        EXPECT_EQ(ComputeEntity(s.kind, s.type, s.a, s.ccw, state, record), s.result);
        EXPECT_NEAR(state.startX, s.x, 1e-9);
        EXPECT_NEAR(state.startY, s.y, 1e-9);
        if (s.result != 0) {
            EXPECT_EQ(state.tangent, before.tangent);  // a refusal leaves the tangent too
        }
    }
}

TEST(AddEntityGeometry, TangentAtTheEndOfArcsBothWays)
{
    // From (10, 0) round the origin a quarter: counter-clockwise it ends at
    // (0, 10) heading -x (180); clockwise at (0, -10) heading -x as well.
    for (bool ccw : {true, false}) {
        TAddEntityState state{10, 0, 0};
        TEntityRecord record;
        const double a[4] = {90, 0, 0, 0};
        ASSERT_EQ(ComputeEntity(AddArc, 6, a, ccw, state, record), 0);
        EXPECT_NEAR(state.startY, ccw ? 10 : -10, 1e-9);
        EXPECT_NEAR(std::cos(state.tangent / 57.29577951308232), -1, 1e-9) << ccw;
        EXPECT_NEAR(record.p[2], 10, 1e-9);
        EXPECT_NEAR(record.p[4] - record.p[3], ccw ? 90 : -90, 1e-9);
        // A tangent line of 5 carries straight on.
        const double length[4] = {5};
        ASSERT_EQ(ComputeEntity(AddLine, 7, length, ccw, state, record), 0);
        EXPECT_NEAR(state.startX, -5, 1e-9);
    }
    // 359.99 is still an arc.
    TAddEntityState state{10, 0, 0};
    TEntityRecord record;
    const double almost[4] = {359.99, 0, 0, 0};
    EXPECT_EQ(ComputeEntity(AddArc, 6, almost, true, state, record), 0);
    // An arc that ends where it starts is a full circle: 280, nothing moves.
    TAddEntityState again{10, 0, 45};
    const double onStart[4] = {0, 0, 10, 0};
    EXPECT_EQ(ComputeEntity(AddArc, 1, onStart, true, again, record), 280);
    EXPECT_EQ(again.startX, 10);
    EXPECT_EQ(again.tangent, 45);
}

TEST(AddEntityGeometry, OtherDefinitionTypes)
{
    TEntityRecord record;
    // Radius, end point: the library's arc; the start moves to the end.
    TAddEntityState state{0, 0, 33};
    const double radius[4] = {5, 10, 0};
    ASSERT_EQ(ComputeEntity(AddArc, 2, radius, true, state, record), 0);
    EXPECT_NEAR(record.p[2], 5, 1e-9);
    EXPECT_NEAR(state.startX, 10, 1e-9);
    EXPECT_EQ(state.tangent, 33);  // kept by this type
    // Tangent, end point: from (10, 0) heading +y to (0, 10): centre (0, 0).
    TAddEntityState tangent{10, 0, 90};
    const double end[4] = {0, 10};
    ASSERT_EQ(ComputeEntity(AddArc, 4, end, true, tangent, record), 0);
    EXPECT_NEAR(record.p[0], 0, 1e-9);
    EXPECT_NEAR(record.p[1], 0, 1e-9);
    // Angle, end point: a half circle from (0, 0) to (10, 0).
    TAddEntityState half{0, 0, 0};
    const double angle[4] = {180, 10, 0};
    ASSERT_EQ(ComputeEntity(AddArc, 5, angle, true, half, record), 0);
    EXPECT_NEAR(record.p[0], 5, 1e-9);
    EXPECT_NEAR(record.p[2], 5, 1e-9);
    // Circle through three points.
    TAddEntityState circle{10, 0, 0};
    const double points[4] = {0, 10, -10, 0};
    ASSERT_EQ(ComputeEntity(AddCircle, 0, points, true, circle, record), 0);
    EXPECT_NEAR(record.p[0], 10, 1e-9);
    EXPECT_NEAR(record.p[1], 0, 1e-9);
    EXPECT_EQ(circle.startX, 10);  // a circle moves nothing on
}

// The picture of "2 Intermediate Points" shows the circle the window
// computes: through the start point (green) and the two points typed (red).
TEST(AddEntityGeometry, TheCirclePictureShowsTheStartPointAsTheThirdPoint)
{
    const std::string svg =
        testsupport::TempDir::Read(std::string(TORVANE_SOURCE_DIR) + "/data/previews/AddCircle0.svg");
    static const std::regex circle(
        R"re(<circle cx="([-\d.]+)" cy="([-\d.]+)" r="([\d.]+)" fill="([^"]*)")re");
    struct Mark {
        double x, y;
    };
    std::vector<Mark> typed, start;
    double cx = 0, cy = 0, r = 0;
    for (std::sregex_iterator it(svg.begin(), svg.end(), circle), end; it != end; ++it) {
        const Mark at{std::stod((*it)[1]), std::stod((*it)[2])};
        const std::string fill = (*it)[4];
        if (fill == "#c00000") typed.push_back(at);
        else if (fill == "#1a9e35") start.push_back(at);
        else if (std::stod((*it)[3]) > 10) cx = at.x, cy = at.y, r = std::stod((*it)[3]);
    }
    ASSERT_EQ(typed.size(), 2u);
    ASSERT_EQ(start.size(), 1u);
    ASSERT_GT(r, 0);

    TAddEntityState state{start[0].x, start[0].y, 0};
    const double points[4] = {typed[0].x, typed[0].y, typed[1].x, typed[1].y};
    TEntityRecord record;
    ASSERT_EQ(ComputeEntity(AddCircle, 0, points, true, state, record), 0);
    // Within the picture's rounding of the points to a tenth.
    EXPECT_NEAR(record.p[0], r, 0.2);
    EXPECT_NEAR(record.p[1], cx, 0.2);
    EXPECT_NEAR(record.p[2], cy, 0.2);
}
