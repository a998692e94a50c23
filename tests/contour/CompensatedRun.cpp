#include "tests/contour/CompensatedRun.h"

#include "geometry/ArcObject.h"
#include "geometry/GeomEntity.h"
#include "geometry/GeomObject.h"
#include "tests/support/Rs274Path.h"
#include "tests/tasks/NcTestDialect.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace comprun {

const std::vector<testsupport::Rs274Tool>& EndMills()
{
    static const std::vector<testsupport::Rs274Tool> tools = {{1, 10.0}, {2, 6.0}, {3, 3.0}, {4, 16.0}, {5, 20.0}};
    return tools;
}

Bench::Bench() : iso(std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf")
{
    fs::create_directories(install.Path() / "Params");
    fs::copy_file(fs::path(TORVANE_SOURCE_DIR) / "data/Params/params.sql", install.Path() / "Params/params.sql");
    tools = std::make_unique<TParamsDataModule>(nullptr, install.Path().string());
    iso.Load(nullptr);
}

Bench::~Bench() { tools.reset(); }

PlateDrawing::PlateDrawing()
{
    doc.NewDrawing(1);
    doc.InitialPoint = TPointEx(0, 0, 5);
    doc.SafetyLevel = 5;
}

TGeomEntity* PlateDrawing::Add(std::unique_ptr<TGeomEntity> entity)
{
    return doc.AddEntity(std::move(entity), doc.Layers[0].get(), true);
}

std::string Program(TContour& contour, const TLangDefFile& lang, bool inch)
{
    nctest::Target target(lang);
    int done = 0;
    contour.Translate(target.out, done, contour.GetOutputCount());
    std::string text = inch ? "G20 G17 G40 G90\n" : "G21 G17 G40 G90\n";
    for (const std::string& line : target.Lines()) text += line + "\n";
    return text + "M2\n";
}

std::vector<testsupport::PlanePiece> Drawn(const TContour& contour)
{
    std::vector<testsupport::PlanePiece> pieces;
    for (const TGeomEntity* element : contour.Elements()) {
        const std::unique_ptr<TGeomEntity> copy = element->Clone(&contour);
        const auto& geometry = dynamic_cast<const TGeomObject&>(*copy);
        const testsupport::PlanePoint a{geometry.start.x, geometry.start.y}, b{geometry.end.x, geometry.end.y};
        if (const auto* arc = dynamic_cast<const TArcObject*>(copy.get()))
            pieces.push_back(testsupport::PlanePiece::Arc(a, b, {arc->centre.x, arc->centre.y}, arc->IsClockwise()));
        else
            pieces.push_back(testsupport::PlanePiece::Line(a, b));
    }
    return pieces;
}

namespace {

// The canonical output has four decimals.
constexpr double LevelTolerance = 1e-4;

struct NearestPiece {
    double distance = 1e300;
    int index = -1;
};

NearestPiece NearestOf(testsupport::PlanePoint p, const std::vector<testsupport::PlanePiece>& drawn)
{
    NearestPiece nearest;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const double distance = testsupport::DistanceToPiece(p, drawn[i]);
        if (distance < nearest.distance) nearest = {distance, int(i)};
    }
    return nearest;
}

// Calls visit(point, z) along each move that runs at or below the level,
// from its start to its end, the points no further apart than `step`; visit
// returns how far on from its point the path cannot matter, and the walk
// skips that far when it is more than a step. The interpreter starts at the
// origin, where the program never put the tool: of the first move only its
// end counts.
template <typename Visit>
void VisitCutPoints(const testsupport::Rs274Result& run, CutMoves moves, double level, double step, Visit visit)
{
    const std::vector<testsupport::Rs274CentreMove> path = testsupport::Rs274CentrePath(run);
    for (std::size_t m = 0; m < path.size(); ++m) {
        const testsupport::Rs274CentreMove& move = path[m];
        if (move.rapid && moves == CutMoves::Feeds) continue;
        auto visitAt = [&](double share) {
            const double z = move.zStart + (move.zEnd - move.zStart) * share;
            return z > level + LevelTolerance ? 0.0 : visit(move.piece.At(share), z);
        };
        const double length = move.piece.Length();
        if (length <= 0) {
            // Straight up or down: its two ends lie over the same point.
            if (m > 0) visitAt(0);
            visitAt(1);
            continue;
        }
        for (double along = m == 0 ? length : 0;;) {
            const double skip = visitAt(along / length);
            if (along >= length) break;
            along = std::min(length, along + std::max(step, skip));
        }
    }
}

} // namespace

double NearestCut(const testsupport::Rs274Result& run, const std::vector<testsupport::PlanePiece>& drawn, double step,
                  double level)
{
    double nearest = 1e300;
    VisitCutPoints(run, CutMoves::Feeds, level, step, [&](testsupport::PlanePoint p, double) {
        nearest = std::min(nearest, testsupport::DistanceToChain(p, drawn));
        return 0.0;
    });
    return nearest;
}

Gouge DeepestGouge(const testsupport::Rs274Result& run, const std::vector<testsupport::PlanePiece>& drawn,
                   double radius, double step, CutMoves moves, double level)
{
    Gouge deepest;
    VisitCutPoints(run, moves, level, step, [&](testsupport::PlanePoint p, double z) {
        const NearestPiece nearest = NearestOf(p, drawn);
        if (radius - nearest.distance > deepest.depth) deepest = {radius - nearest.distance, p, z, nearest.index};
        // The centre's distance to the pieces changes no faster than the
        // centre moves along the path: over the next (distance - radius)
        // it stays a radius off them at least.
        return nearest.distance - radius;
    });
    return deepest;
}

} // namespace comprun
