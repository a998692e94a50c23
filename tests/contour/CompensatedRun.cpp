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

double NearestCut(const testsupport::Rs274Result& run, const std::vector<testsupport::PlanePiece>& drawn, double step,
                  double level, bool rapids)
{
    double nearest = 1e300;
    const std::vector<testsupport::Rs274CentreMove> path = testsupport::Rs274CentrePath(run);
    // The first move starts where the interpreter takes the machine to be,
    // not where a program put it.
    for (std::size_t m = 1; m < path.size(); ++m) {
        const testsupport::Rs274CentreMove& move = path[m];
        if (move.rapid && !rapids) continue;
        const std::vector<testsupport::PlanePoint> points = testsupport::PointsAlong(move.piece, step);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double share = points.size() > 1 ? double(i) / double(points.size() - 1) : 1;
            // The canonical output has four decimals.
            if (move.zStart + (move.zEnd - move.zStart) * share > level + 1e-4) continue;
            nearest = std::min(nearest, testsupport::DistanceToChain(points[i], drawn));
        }
    }
    return nearest;
}

} // namespace comprun
