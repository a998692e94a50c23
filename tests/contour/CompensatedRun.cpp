/*
 * Prepares compensated contours for the tests and measures what a simulated run leaves uncut.
 * Bench supplies the tools database and the dialect, and PlateDrawing owns the drawing the
 * contours run over. Program turns a contour into text for the interpreter; FarthestUncut then
 * sets the result of that run against the pieces from Drawn, under the settings from CutOf. Side,
 * depth and leads are read from the contour again at that point, so it must not change after
 * Program.
 */
#include "tests/contour/CompensatedRun.h"

#include "geometry/ArcObject.h"
#include "geometry/GeomEntity.h"
#include "geometry/GeomObject.h"
#include "tests/tasks/NcTestDialect.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace comprun {

Bench::Bench() : iso(std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf")
{
    fs::create_directories(install.Path() / "Params");
    // copy_file creates no folders, so Params is made first, and the script is in place before the
    // data module gets the folder.
    fs::copy_file(fs::path(TORVANE_SOURCE_DIR) / "data/Params/params.sql", install.Path() / "Params/params.sql");
    tools = std::make_unique<TParamsDataModule>(nullptr, install.Path().string());
    iso.Load(nullptr);
}

// The data module goes while its folder still exists.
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
    target.out.inches = inch;
    int done = 0;
    contour.Translate(target.out, done, contour.GetOutputCount());
    // The unit word must agree with out.inches, or the interpreter would read the lengths wrong by
    // a factor of 25.4.
    std::string text = inch ? "G20 G17 G40 G90\n" : "G21 G17 G40 G90\n";
    for (const std::string& line : target.Lines()) text += line + "\n";
    return text + "M2\n";
}

std::vector<testsupport::PlanePiece> Drawn(const TContour& contour)
{
    std::vector<testsupport::PlanePiece> pieces;
    for (const TGeomEntity* element : contour.Elements()) {
        // Ends and turn are read from a copy made for this contour. The reference cast throws on
        // an element that is no TGeomObject.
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

// With z_work 0 and depth 2 the bottom is -1.999, so a printed -2.0000 lies below it; a negative
// depth counts as 0.
testsupport::ChainCut CutOf(const TContour& contour, double radius, double step, double tolerance)
{
    testsupport::ChainCut how;
    how.radius = radius;
    how.step = step;
    how.tolerance = tolerance;
    // The interpreter prints four decimals; the program's depth has three.
    how.bottom = contour.autoApproach.z_work - std::max(0.0, contour.depth) + 1e-3;
    // Any side other than 1 is taken as left.
    how.side = contour.autoApproach.offset_side == 1 ? testsupport::ToolSide::Right : testsupport::ToolSide::Left;
    // A closed chain's first element starts where its last one ends, and
    // a normal lead there turns the same inside corner as at an open end.
    constexpr int8_t Square = 2;  // a normal lead
    how.squareLeadAtStart = contour.autoApproach.type == Square;
    how.squareLeadAtEnd = contour.autoEscape.type == Square;
    return how;
}

testsupport::Uncut FarthestUncut(const testsupport::Rs274Result& run, const TContour& contour, double radius,
                                 double step, double tolerance)
{
    return testsupport::FarthestUncut(run, Drawn(contour), CutOf(contour, radius, step, tolerance));
}

} // namespace comprun
