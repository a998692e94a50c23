// Safe is also fast: a pocket, a mesh task and every procedure go up to the
// drawing's safety level, move across there, come down at rapid to their
// own clearance above the work and feed only from there. Each task is put
// in a drawing of its own, translated by Translate All in the bundled ISO
// dialect, and held to that on the interpreter's moves.
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "tasks/MeshTask.h"
#include "tasks/Pocket.h"
#include "tasks/Procedure.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Rs274.h"
#include "tests/tasks/BumpMesh.h"
#include "tests/tasks/IsoWorkbench.h"
#include "tests/tasks/PocketValues.h"
#include "tests/tasks/ProcedureFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using proctest::E;
using testsupport::Rs274Move;

namespace {

constexpr double Safety = 50;

// One drawing with its task list and program, its safety level at 50.
struct Bench : tasklisttest::IsoWorkbench {
    Bench() : IsoWorkbench(Safety) {}
    std::unique_ptr<TContour> Contour(std::unique_ptr<TGeomEntity> entity)
    {
        auto c = std::make_unique<TContour>("", "", nullptr, &host.drawing);
        c->AppendEntity(host.drawing.AddEntity(std::move(entity), nullptr, false));
        return c;
    }
    // Translate All, and the whole program as it stands.
    std::string Translated()
    {
        list.TranslateAllTasks();
        return Program();
    }
};

// Whether the program, from the move that takes it up to the safety level
// (the bench's unless given) on, moves in the plane only at the safety
// level (rising to the clearance where that lies higher) until it first
// feeds down, starts that feed at the clearance, never feeds down from
// above the clearance and never goes down at rapid below it.
::testing::AssertionResult ComesDownToItsClearance(const std::string& program, double clearance,
                                                   double safety = Safety)
{
    const auto run = testsupport::RunRs274(program);
    if (!run.ok) return ::testing::AssertionFailure() << run << "\n" << program;
    const double crossing = std::max(safety, clearance);
    const double tolerance = 0.001;  // the program's numbers have three decimals
    std::ostringstream faults;
    Rs274Move::Xyz from;
    bool up = false, fed = false;
    for (const Rs274Move& m : testsupport::Rs274Moves(run)) {
        const Rs274Move::Xyz to = m.end;
        const bool down = to.z < from.z - tolerance;
        const bool inPlane = std::fabs(to.x - from.x) > tolerance || std::fabs(to.y - from.y) > tolerance;
        std::ostringstream move;
        move << (m.kind == Rs274Move::Kind::Traverse ? "rapid" : "feed") << " from (" << from.x << ", " << from.y
             << ", " << from.z << ") to (" << to.x << ", " << to.y << ", " << to.z << ")";
        if (!up) {
            up = to.z >= safety - tolerance;
            if (!up && m.kind != Rs274Move::Kind::Traverse) faults << move.str() << " before the safety level\n";
        } else if (m.kind == Rs274Move::Kind::Traverse) {
            if (down && to.z < clearance - tolerance) faults << move.str() << " below the clearance\n";
            if (!fed && inPlane && (from.z < safety - tolerance || std::fabs(to.z - crossing) > tolerance))
                faults << move.str() << " across below the safety level or the clearance\n";
        } else if (down) {
            if (!fed && std::fabs(from.z - clearance) > tolerance) faults << "first " << move.str() << "\n";
            if (from.z > clearance + tolerance) faults << move.str() << " from above the clearance\n";
            fed = true;
        }
        from = to;
    }
    if (!up) faults << "never up at the safety level\n";
    if (!fed) faults << "no feed down\n";
    if (faults.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "clearance " << clearance << ":\n" << faults.str() << program;
}

} // namespace

// The pocket of a new user: its safety level 5 under the drawing's 50, and
// one above it. An island splits the area, so it comes down again and again.
TEST(ClearanceDescent, PocketComesDownAtRapidToItsSafetyLevel)
{
    for (double safeLevel : {5.0, 60.0}) {
        SCOPED_TRACE(testing::Message() << "safety level " << safeLevel);
        Bench bench;
        auto pocket = std::make_unique<TPocket>("Pocket1", "", &bench.host.lang, &bench.host.drawing);
        pockettest::Configure(*pocket, 0);
        pocket->safe_level = safeLevel;
        // A ring: an island in the middle of a circle.
        pocket->boundary = bench.Contour(std::make_unique<TArcEntity>(TPointEx(0, 0, 0), 40, TArcObject::PlaneXY));
        pocket->islands.push_back(
            bench.Contour(std::make_unique<TArcEntity>(TPointEx(0, 0, 0), 10, TArcObject::PlaneXY)));
        bench.list.AddTask(std::move(pocket), -1);
        EXPECT_TRUE(ComesDownToItsClearance(bench.Translated(), safeLevel));
    }
}

// A bump 3 high, a vertex on its top: its clearance lies 2 above that,
// under the safety level, and above a safety level set lower than that.
TEST(ClearanceDescent, MeshTaskComesDownAtRapidAboveTheSurface)
{
    const double clearance = bump::Height + TMesh::Clearance;
    for (double safety : {Safety, clearance - 1}) {
        SCOPED_TRACE(testing::Message() << "safety level " << safety);
        Bench bench;
        bench.host.drawing.SafetyLevel = safety;
        auto mesh = bump::Mesh(7, 7);
        bench.list.AddTask(std::make_unique<TMeshTask>("Bump", "", mesh.get(), &bench.host.drawing), -1);
        EXPECT_TRUE(ComesDownToItsClearance(bench.Translated(), clearance, safety));
    }
}

// Every procedure that cuts, with its clearance Z, without one (the top),
// and with one above the safety level; a drilling cycle drills from its R
// level at the positions of the pattern after it.
TEST(ClearanceDescent, EveryProcedureComesDownAtRapidToItsClearance)
{
    struct Case {
        const char* what;
        int number;
        std::vector<double> values;
        double clearance;
    };
    const std::vector<Case> cases = {
        {"face one way", 0, {0, 0, 200, 100, 0, 5, 20, 50, 10, -2, 5, 300}, 10},
        {"face one way, lifted", 0, {0, 0, 200, 100, 30, 5, 20, 50, E, -2, 5, 300}, 3},
        {"face back and forth", 1, {0, 0, 100, 20, 45, 0, 20, 50, 8, -1, 250}, 8},
        {"face of a circle", 2, {0, 0, 15, 10, 20, 100, 10, 0, 200}, 10},
        {"circular pocket", 3, {0, 0, 20, 10, 0, -5, 2, 10, 50, E, 0.5, 300, 100, 150}, 10},
        {"circular pocket, no clearance", 3, {0, 0, 20, E, 0, -5, 2, 10, 50, E, 0.5, 300, 100, 150}, 0},
        {"circular pocket, clearance above", 3, {0, 0, 20, 60, 0, -5, 2, 10, 50, E, 0.5, 300, 100, 150}, 60},
        {"rectangular pocket", 4, {0, 0, 60, 40, 10, 0, -5, 2, 10, 50, 1, 300, 100, 200}, 10},
        {"bore", 5, {100, 50, 10, 20, 0, -3, 8, 200, E}, 20},
        {"boss", 6, {0, 0, 10, E, E, 20, -2, 8, 100}, 20},
        {"slot outline", 7, {10, 10, 30, 40, -4, 2, 3, 20, -1, 6, 100}, 20},
        {"closed slot pocket", 8, {0, 0, 40, 20, E, 10, 0, -4, 10, 50, E, 2, 100, E}, 10},
        {"open slot pocket", 9, {5, 5, 40, -30, 15, 10, 0, -3, 8, 40, 1, 2, 1.5, 120}, 10},
        {"arc slot pocket", 10, {0, 0, 60, -24, 120, 30, 10, 0, -3, 8, 40, 1, 1.5, 90}, 10},
        {"closed slot contour", 11, {0, 0, 40, -10, 30, 10, 0, -2, 6, 100, 50}, 10},
        {"open slot contour, no clearance", 12, {0, 0, 30, 12, E, E, 5, -3, 8, 2, 100}, 5},
        {"open slot contour", 12, {0, 0, 30, -12, 45, 10, 5, -3, 8, 0, 100}, 10},
        {"arc slot contour", 13, {0, 0, 50, -10, 90, 0, 10, 0, -2, 6, 100, 40}, 10},
        {"groove", 14, {0, 0, 20, 30, 10, 0, -0.25, E, E, 80}, 10},
        {"spiral pocket", 33, {0, 0, 20, 10, 0, -4, 2, 10, 40, 30, 1, 300, 100}, 10},
        {"drilling with a pattern", 24, {E, 2, -5, 100}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench bench;
        bench.AddProcedure("P", c.number, c.values, 1, 1500);
        if (c.number == 24) bench.AddProcedure("Holes", 20, {50, 40, 30, 0, 4});
        testsupport::MessageScript messages;
        EXPECT_TRUE(ComesDownToItsClearance(bench.Translated(), c.clearance));
        EXPECT_TRUE(messages.Texts().empty());
    }
}
