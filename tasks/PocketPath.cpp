// The pocket's tool path: the boundary offset inwards and the islands
// outwards, the region between them cut into triangle strips, every strip
// hatched and the lines machined zig-zag level by level, then the finishing
// passes along the walls.
#include "tasks/Pocket.h"

#include "drawing/DrawDocument.h"
#include "geometry/ArcObject.h"
#include "geometry/Extents.h"
#include "geometry/GeomEntity.h"
#include "geometry/GpcPolygon.h"
#include "geometry/HatchLinks.h"
#include "geometry/LineObject.h"
#include "geometry/PolygonEx.h"
#include "geometry/StripRegion.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace {

// Arcs become chords no further off them than a tenth of a millimetre, in
// a drawing of either unit: in inches a tenth of the unit would leave the
// chords of a small circle a tool's radius off it.
constexpr double ChordToleranceMm = 0.1;
// Where the finishing passes run round walls and islands as one outline,
// they follow its arcs in steps this close to them: in the narrow corner
// where an island's offset meets the wall's, a coarser step would stop
// short of the corner by several times its tolerance.
constexpr double FinishChordTolerance = 0.001;
// So many chords at least to a whole turn, whatever the tolerance: fewer
// would not tell which way a small circle runs.
constexpr double ChordsToATurn = 8;

// A length given in millimetres in the drawing's unit.
double InDrawingUnit(double millimetres, const TDrawDocument* drawing)
{
    return drawing && drawing->Units == 1 ? millimetres / 25.4 : millimetres;
}

double ChordTolerance(const TDrawDocument* drawing) { return InDrawingUnit(ChordToleranceMm, drawing); }

// Hatch lines pass an end of the region's edges within a thousandth of a
// millimetre, and meet the edge's line there, in a drawing of either unit:
// a thousandth of an inch would carry a line along a flat chord of a round
// wall 0.05 mm past it.
double HatchTolerance(const TDrawDocument* drawing) { return InDrawingUnit(GeomTolerance, drawing); }

// How many chords the arc becomes: none further off it than the tolerance
// (the count rounded up, not down), and kept with the arc for the clipper.
int ArcVertexCount(TArcObject& arc, double tolerance)
{
    const double fine = arc.radius > 0 ? std::abs(arc.sweep) / std::sqrt(8 * tolerance / arc.radius) : 0;
    const double coarse = std::abs(arc.sweep) / (2 * Pi) * ChordsToATurn;
    const double count = std::ceil(std::max(fine, coarse) - 1e-9);
    // An arc of a radius no drawing means (a hostile file) gets no more
    // than a bounded number, never a single chord for a whole turn.
    constexpr double MostChords = 1e6;
    arc.segmentCount = count >= 1 ? int32_t(std::min(count, MostChords)) : 1;
    return arc.segmentCount;
}

// The points of a chain as the tool runs it: a line gives its end, an arc
// its segment vertices (always, so that arcs tell the winding too).
std::vector<TPointEx> ChainPoints(const TContour& contour, double tolerance)
{
    std::vector<TPointEx> points;
    for (TGeomEntity* e : contour.Elements()) {
        const std::unique_ptr<TGeomEntity> copy = e->Clone(&contour);
        if (auto* arc = dynamic_cast<TArcObject*>(copy.get())) {
            // As the contour runs it, and as its offset takes it.
            const bool clockwise = arc->IsClockwise();
            const int n = ArcVertexCount(*arc, tolerance);
            const double step = std::abs(arc->sweep) / n * (clockwise ? -1 : 1);
            for (int i = 1; i <= n; ++i) {
                const double a = arc->startAngle + i * step;
                points.emplace_back(arc->centre.x + arc->radius * std::cos(a), arc->centre.y + arc->radius * std::sin(a), 0);
            }
        } else if (auto* line = dynamic_cast<TLineObject*>(copy.get())) {
            points.push_back(line->end);
        }
    }
    return points;
}

int Winding(const TContour& contour, double tolerance)
{
    PolygonEx polygon;
    polygon.Points = ChainPoints(contour, tolerance);
    return polygon.GetOrientation();
}

void AddChain(GpcPolygon& g, int index, bool hole, const TIGeomEntitiesArray& chain, double tolerance)
{
    int count = 0;
    for (const auto& e : chain) {
        if (auto* arc = dynamic_cast<TArcObject*>(e.get()))
            count += ArcVertexCount(*arc, tolerance);
        else
            ++count;
    }
    g.BeginContour(index, count, hole);
    for (const auto& e : chain) {
        if (auto* arc = dynamic_cast<TArcObject*>(e.get()))
            g.AddArcVertices(*arc);
        else if (auto* line = dynamic_cast<TLineObject*>(e.get()))
            g.AddVertex(line->end.x, line->end.y);
    }
}

double Area(const polyclip::VertexList& v)
{
    double sum = 0;
    for (size_t i = 1; i + 1 < v.size(); ++i)
        sum += (v[i].x - v[0].x) * (v[i + 1].y - v[0].y) - (v[i + 1].x - v[0].x) * (v[i].y - v[0].y);
    return sum / 2;
}

// Whether an outline contour of the region is the contour itself: every
// corner one of its corners and the same area.
bool Unchanged(const polyclip::VertexList& contour, const polyclip::Contour& outline)
{
    std::set<std::pair<double, double>> corners;
    for (const polyclip::Vertex& v : contour) corners.emplace(v.x, v.y);
    for (const polyclip::Vertex& v : outline.vertices)
        if (!corners.count({v.x, v.y})) return false;
    const double a = std::abs(Area(contour)), b = std::abs(Area(outline.vertices));
    return std::abs(a - b) <= 1e-9 * std::max(1.0, a);
}

// The outline of the region that the finishing passes bound, and which
// contours it keeps as they are, each with the outline contour that is it.
struct WallsOutline {
    std::vector<polyclip::Contour> outline;
    std::vector<bool> used;       // by outline contour: one of the contours as it is
    std::vector<bool> unchanged;  // by contour, the outer one first
};

WallsOutline OutlineOfWalls(const TIGeomEntitiesArray& outer, const std::vector<const TIGeomEntitiesArray*>& inner,
                            double tolerance)
{
    GpcPolygon walls;
    walls.SetContourCount(1 + int(inner.size()));
    AddChain(walls, 0, false, outer, tolerance);
    for (size_t i = 0; i < inner.size(); ++i) AddChain(walls, int(i) + 1, true, *inner[i], tolerance);
    const polyclip::Polygon polygon = walls.Polygon();
    const TriangleStrip region(walls);
    WallsOutline w{region.Outline(), {}, {}};
    w.used.assign(w.outline.size(), false);
    w.unchanged.assign(polygon.size(), false);
    for (size_t c = 0; c < polygon.size(); ++c)
        for (size_t o = 0; o < w.outline.size() && !w.unchanged[c]; ++o)
            if (!w.used[o] && w.outline[o].hole == (c > 0) && Unchanged(polygon[c].vertices, w.outline[o])) {
                w.unchanged[c] = true;
                w.used[o] = true;
            }
    return w;
}

}  // namespace

std::vector<double> TPocket::Levels() const
{
    std::vector<double> levels;
    if (!(dpp > 0) || !(depth > 0)) return levels;
    const double lowest = -(depth - fin_bot);
    for (long long i = 1;; ++i) {
        double z = -double(i) * dpp;
        if (!(z >= -depth - dpp + fin_bot + 0.001)) break;
        if (z < lowest) z = lowest;
        levels.push_back(z);
        if (levels.size() > size_t(MaxPathElements)) break;
    }
    return levels;
}

bool TPocket::ParametersMakeAPath() const
{
    return tool_diam > 0 && depth > 0 && cut_width >= 1 && cut_width <= 100 && fin_all >= 0;
}

double TPocket::CutFeed() const { return cut_feed > 0 ? cut_feed : defaultFeed; }
double TPocket::PlungeFeed() const { return z_feed > 0 ? z_feed : defaultFeed; }

void TPocket::BuildPath()
{
    // A path built before goes: it may have been built from another safety
    // level of the drawing. The new one starts where a new pocket's does.
    ClearPath();
    offsetBoundary.clear();
    offsetIslands.clear();
    position = TPointEx(0, 0, 0);
    pathBuilt = false;
    builtFrom_.Take(drawing);
    if (dpp <= 0) dpp = depth;
    if (!boundary || boundary->GetElementCount() == 0 || !ParametersMakeAPath()) return;
    if (!(safe_level > top)) {
        // Every rapid between regions and passes runs at the safety level.
        SayRefusal("The safety level of the pocket \"" + name +
                   "\" is not above its workpiece level: its rapid moves would cut the part. No path is built.");
        return;
    }

    const double distance = tool_diam * 0.5 + fin_all;
    const double tolerance = ChordTolerance(drawing);
    boundary->pocketDirection = int8_t(-Winding(*boundary, tolerance));
    TExtents limits;
    offsetBoundary =
        boundary->Offset(boundary->pocketDirection == 1 ? 1 : -1, distance, limits, drawing, nullptr, false, nullptr, false);
    for (auto& island : islands) island->pocketDirection = int8_t(-Winding(*island, tolerance));
    offsetIslands.clear();
    for (auto& island : islands) {
        TExtents islandLimits;
        offsetIslands.push_back(island->Offset(island->pocketDirection == 1 ? -1 : 1, distance, islandLimits, drawing,
                                               nullptr, false, nullptr, false));
    }

    GpcPolygon region;
    region.SetContourCount(1 + int(offsetIslands.size()));
    AddChain(region, 0, false, offsetBoundary, tolerance);
    for (size_t i = 0; i < offsetIslands.size(); ++i)
        AddChain(region, int(i) + 1, true, offsetIslands[i], tolerance);
    const TriangleStrip strips(region);
    if (BuildRegionPasses(strips)) pathBuilt = true;
}

void TPocket::SayRefusal(const std::string& text)
{
    if (!refusalSaid_) platform::ShowMessage(text);
    refusalSaid_ = true;
}

void TPocket::PrepareTranslation(const TLangDefFile&)
{
    if (!pathBuilt || !builtFrom_.Current(drawing)) BuildPath();
}

std::vector<std::string> TPocket::TranslationNotes(const TLangDefFile&, const ToolDiameterLookup&) const
{
    if (GetElementCount() > 0) return {};
    return {platform::Format(platform::LoadStr(1501).c_str(), name.c_str())};
}

bool TPocket::BuildRegionPasses(const TriangleStrip& strips)
{
    std::vector<PolygonEx> regions = StripRegions(strips.GetStrips());
    for (size_t k = 0; k + 1 < regions.size(); ++k) {
        PolygonEx& a = regions[k];
        const PolygonEx& b = regions[k + 1];
        const bool xOverlap = a.MaxX >= b.MinX && a.MinX <= b.MaxX;
        const bool yTouch = a.MinY == b.MaxY || a.MaxY == b.MinY;
        a.CarryOver = xOverlap && yTouch;
    }

    const double step = 0.005 * cut_width * tool_diam;
    const double margin = tool_diam * 0.5;
    const std::vector<double> levels = Levels();
    // What the path would hold, before anything is made.
    double perLevel = 0;
    for (const PolygonEx& r : regions) perLevel += 2 * (r.Height / step + 2) + double(r.Points.size()) + 3;
    const double estimate = double(levels.size()) * (perLevel + 4 * (1 + double(offsetIslands.size())) +
                                                     double(offsetBoundary.size()));
    if (estimate > double(MaxPathElements)) {
        SayRefusal("The path of the pocket \"" + name + "\" would have more than 5000000 elements. No path is built.");
        return false;
    }

    THatchState state;
    for (size_t k = 0; k < regions.size(); ++k) {
        regions[k].BuildEdges();
        regions[k].MakeHatchLines(state, step, margin, k == 0, k + 1 == regions.size(), HatchTolerance(drawing));
    }

    std::vector<std::vector<THatchLink>> links;
    for (const PolygonEx& r : regions) links.push_back(PlanHatchLinks(r, strips.Outline()));
    const double cut = CutFeed(), plunge = PlungeFeed();
    for (double z : levels) {
        const double level = top + z;
        for (size_t i = 0; i < regions.size(); ++i) {
            const PolygonEx& r = regions[i];
            if (r.HatchLines.empty()) continue;
            const TPointEx& l0 = r.HatchLines.front().start;
            RapidOver(l0.x, l0.y);
            AddLine(false, 2, 0, 0, level, plunge, true);
            for (size_t k = 0; k < r.HatchLines.size(); ++k) {
                const auto [from, to] = HatchPass(r, k);
                const THatchLink& link = links[i][k];
                if (link.lift) {
                    // Up to the safety level, over and down again, as onto
                    // a strip: the levels above are cut there already.
                    RapidOver(from.x, from.y);
                    AddLine(false, 2, 0, 0, level, plunge, true);
                }
                for (const TPointEx& p : link.via) AddLine(false, 4, p.x, p.y, level, cut, true);
                AddLine(false, 4, from.x, from.y, level, cut, true);
                AddLine(false, 4, to.x, to.y, level, cut, true);
            }
        }
    }
    // Up after the passes; a region too narrow for the tool has none, and
    // nothing to lift from (the lift would be the path's only move).
    if (GetElementCount() > 0) AddLine(true, 2, 0, 0, safe_level, 0, true);
    Finish(levels);
    return true;
}

double TPocket::CrossingLevel() const { return drawing ? drawing->SafetyLevel : safe_level; }

void TPocket::RapidOver(double x, double y)
{
    if (GetElementCount() == 0) {
        AddRapidApproach(x, y, CrossingLevel(), safe_level);
        return;
    }
    if (position.z != safe_level) AddLine(true, 2, 0, 0, safe_level, 0, true);
    AddLine(true, 4, x, y, safe_level, 0, true);
}

// Along the boundary and round every island at every level. Where offset
// contours overlap one another or the boundary, a pass along one of them
// would cut into the other's wall: there the passes follow the outline of
// the region that the contours leave, and the others keep their own.
void TPocket::Finish(const std::vector<double>& levels)
{
    TIGeomEntitiesArray remadeBoundary;
    std::vector<TIGeomEntitiesArray> remadeIslands;
    const TIGeomEntitiesArray* outer = &offsetBoundary;
    std::vector<const TIGeomEntitiesArray*> inner;
    for (const auto& c : offsetIslands) inner.push_back(&c);
    if (fin_all != 0.0) {
        TExtents limits;
        remadeBoundary = boundary->Offset(boundary->pocketDirection == 1 ? 1 : -1, tool_diam * 0.5, limits, drawing,
                                          nullptr, false, nullptr, false);
        outer = &remadeBoundary;
        inner.clear();
        for (auto& island : islands) {
            TExtents islandLimits;
            remadeIslands.push_back(island->Offset(island->pocketDirection == 1 ? -1 : 1, tool_diam * 0.5, islandLimits,
                                                   drawing, nullptr, false, nullptr, false));
        }
        for (const auto& c : remadeIslands) inner.push_back(&c);
    }

    // Outlines in coarse steps tell whether contours overlap, as finer ones
    // would (the coarse region lies inside the fine one); where they do, the
    // passes follow the outline itself, in fine steps.
    WallsOutline walls = OutlineOfWalls(*outer, inner, ChordTolerance(drawing));
    if (std::find(walls.unchanged.begin(), walls.unchanged.end(), false) != walls.unchanged.end())
        walls = OutlineOfWalls(*outer, inner, FinishChordTolerance);
    const std::vector<polyclip::Contour>& outline = walls.outline;
    const std::vector<bool>& outlineUsed = walls.used;
    const std::vector<bool>& unchanged = walls.unchanged;

    if (unchanged[0])
        FinishChain(*outer, levels);
    else
        for (size_t o = 0; o < outline.size(); ++o)
            if (!outlineUsed[o] && !outline[o].hole) FinishPolygon(outline[o].vertices, levels);
    for (size_t i = 0; i < inner.size(); ++i)
        if (unchanged[i + 1]) FinishChain(*inner[i], levels);
    for (size_t o = 0; o < outline.size(); ++o)
        if (!outlineUsed[o] && outline[o].hole) FinishPolygon(outline[o].vertices, levels);
}

void TPocket::FinishChain(const TIGeomEntitiesArray& chain, const std::vector<double>& levels)
{
    if (chain.empty()) return;
    const double cut = CutFeed(), plunge = PlungeFeed();
    auto* first = dynamic_cast<const TGeomObject*>(chain.front().get());
    auto* last = dynamic_cast<const TGeomObject*>(chain.back().get());
    if (!first || !last) return;
    RapidOver(first->start.x, first->start.y);
    AddLine(false, 4, first->start.x, first->start.y, top, plunge, true);
    for (double z : levels) {
        const double level = top + z;
        AddLine(false, 2, 0, 0, level, plunge, true);
        for (const auto& e : chain) {
            if (auto* arc = dynamic_cast<const TArcObject*>(e.get()))
                AddArc(arc->dir == TArcObject::Clockwise ? 3 : 4, arc->end.x, arc->end.y, arc->centre.x, arc->centre.y,
                       cut);
            else if (auto* line = dynamic_cast<const TLineObject*>(e.get()))
                AddLine(false, 4, line->end.x, line->end.y, level, cut, true);
        }
    }
    AddLine(true, 4, last->end.x, last->end.y, safe_level, 0, true);
}

void TPocket::FinishPolygon(const polyclip::VertexList& corners, const std::vector<double>& levels)
{
    if (corners.size() < 3) return;
    const double cut = CutFeed(), plunge = PlungeFeed();
    const polyclip::Vertex& start = corners.front();
    RapidOver(start.x, start.y);
    AddLine(false, 4, start.x, start.y, top, plunge, true);
    for (double z : levels) {
        const double level = top + z;
        AddLine(false, 2, 0, 0, level, plunge, true);
        for (size_t i = 1; i <= corners.size(); ++i) {
            const polyclip::Vertex& p = corners[i % corners.size()];
            AddLine(false, 4, p.x, p.y, level, cut, true);
        }
    }
    AddLine(true, 4, start.x, start.y, safe_level, 0, true);
}
