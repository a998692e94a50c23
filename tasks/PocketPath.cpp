// The pocket's tool path: the boundary offset inwards and the islands
// outwards, each into the loops it falls into or closes, the region between
// them cut into triangle strips, every strip hatched and the lines machined
// zig-zag level by level, then the finishing passes along the walls: as
// many loops as the finishing allowance needs, the last at the walls.
#include "tasks/Pocket.h"

#include "contour/OffsetChain.h"
#include "contour/OffsetSegment.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcObject.h"
#include "geometry/GeomEntity.h"
#include "geometry/GpcPolygon.h"
#include "geometry/HatchLinks.h"
#include "geometry/LineObject.h"
#include "geometry/PolygonEx.h"
#include "geometry/StripRegion.h"
#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "polyclip/PolygonArea.h"
#include "tasks/AllowanceLoops.h"
#include "tasks/PocketUnreached.h"
#include "tasks/PocketWalls.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace {

// How far a build has come, in percent, when each of its stages ends: the
// shares of a real job's time.
namespace Progress {
constexpr double Offsets = 10, Strips = 30, Hatching = 40, Links = 50, Planned = 60, Roughing = 80, Finishing = 95;
}

// Arcs become chords no further off them than a tenth of a millimetre, in
// a drawing of either unit: in inches a tenth of the unit would leave the
// chords of a small circle a tool's radius off it.
constexpr double ChordToleranceMm = 0.1;
// Where the finishing passes run round walls and islands as one outline,
// they follow its arcs in steps this close to them: in the narrow corner
// where an island's offset meets the wall's, a coarser step would stop
// short of the corner by several times its tolerance.
constexpr double FinishChordTolerance = 0.001;
// The note names so many walls the tool cannot reach, and counts the rest.
constexpr std::size_t NamedWalls = 6;
// Outlines of less area (square units) are slivers the clipper leaves
// where its edges fall together.
constexpr double MinArea = 1e-6;
// A finishing pass writes an arc of a half turn or less whose ends lie
// nearer than this (in the drawing's unit) as a line: a program's numbers
// have three decimals.
constexpr double ShortestArc = 0.01;
// No more loops than these take off a finishing allowance.
constexpr double MaxFinishingLoops = 1000;

// A length given in millimetres in the drawing's unit.
double InDrawingUnit(double millimetres, const TDrawDocument* drawing)
{
    return drawing && drawing->Units == 1 ? millimetres / 25.4 : millimetres;
}

double ChordTolerance(const TDrawDocument* drawing) { return InDrawingUnit(ChordToleranceMm, drawing); }

// Hatch lines pass an end of the region's edges within a thousandth of a
// millimetre, and meet the edge there, in a drawing of either unit.
double HatchTolerance(const TDrawDocument* drawing) { return InDrawingUnit(GeomTolerance, drawing); }

// An offset taken as the polygon its sweep makes lies inside the true one
// by no more than this (the chain's arcs and the disk as polygons).
double SweepTolerance(const TDrawDocument* drawing) { return ChordTolerance(drawing) / 10; }

// The chain's elements as the contour runs them, copies of its own.
TIGeomEntitiesArray RunningChain(const TContour& contour)
{
    TIGeomEntitiesArray chain;
    for (TGeomEntity* e : contour.Elements()) chain.push_back(e->Clone(&contour));
    return chain;
}

// A chain as a polygon: each line by its end, each arc by chords within
// the tolerance of it.
polyclip::VertexList ChainChords(const TIGeomEntitiesArray& chain, double tolerance)
{
    polyclip::VertexList points;
    for (const auto& e : chain) {
        if (auto* arc = dynamic_cast<TArcObject*>(e.get())) {
            const int n = ArcVertexCount(*arc, tolerance);
            const double step = std::abs(arc->sweep) / n * (arc->IsClockwise() ? -1 : 1);
            for (int i = 1; i <= n; ++i) {
                const double a = arc->startAngle + i * step;
                points.push_back({arc->centre.x + arc->radius * std::cos(a), arc->centre.y + arc->radius * std::sin(a)});
            }
        } else if (auto* line = dynamic_cast<TLineObject*>(e.get())) {
            points.push_back({line->end.x, line->end.y});
        }
    }
    return points;
}

// The signed area of a chain's chords (positive counter-clockwise).
double ChainArea(const TIGeomEntitiesArray& chain, double tolerance)
{
    return polyclip::SignedArea(ChainChords(chain, tolerance));
}

// The way the contour runs round: +1 counter-clockwise, -1 clockwise, by
// its area, which thousands of short or collinear elements tell as well as
// a few.
int Winding(const TContour& contour, double tolerance)
{
    return ChainArea(RunningChain(contour), tolerance) >= 0 ? 1 : -1;
}

// The elements as the plane pieces the tool runs.
void AddPieces(const TIGeomEntitiesArray& chain, std::vector<TOffsetSegment>& pieces)
{
    for (const auto& e : chain) {
        if (auto* arc = dynamic_cast<const TArcObject*>(e.get()))
            pieces.push_back(ArcSegment(arc->start, arc->end, arc->centre, arc->IsClockwise() ? 1 : -1));
        else if (auto* line = dynamic_cast<const TLineObject*>(e.get()))
            pieces.push_back(LineSegment(line->start, line->end));
    }
}

// The plane box of a chain.
TOffsetBox ChainBox(const TIGeomEntitiesArray& chain)
{
    TOffsetBox box{1e300, 1e300, -1e300, -1e300};
    std::vector<TOffsetSegment> pieces;
    AddPieces(chain, pieces);
    for (const TOffsetSegment& piece : pieces) {
        const TOffsetBox b = BoxOf(piece);
        box = {std::min(box.minX, b.minX), std::min(box.minY, b.minY), std::max(box.maxX, b.maxX),
               std::max(box.maxY, b.maxY)};
    }
    return box;
}

// The outline of the region between the walls that the finishing passes
// follow where loops overlap: in coarse steps where that tells that none do
// (the coarse region lies inside the fine one), else in fine steps.
TWallsOutline PassOutline(const TPocketWalls& walls, const TDrawDocument* drawing)
{
    TWallsOutline w = OutlineOfWalls(walls, ChordTolerance(drawing));
    if (std::find(w.unchanged.begin(), w.unchanged.end(), false) != w.unchanged.end())
        w = OutlineOfWalls(walls, FinishChordTolerance);
    return w;
}

// A sliver of no area is where two of the clipper's edges fell together,
// no room for the tool.
bool Sliver(const polyclip::Contour& c) { return !(std::abs(polyclip::SignedArea(c.vertices)) > MinArea); }

// The finishing passes round the walls in the order they are cut: the
// boundary's loops that the outline keeps as they are, the outline's outer
// contours, the islands' loops kept as they are, the outline's holes.
template <typename ChainPass, typename PolygonPass>
void ForEachFinishPass(const TWallsOutline& w, std::size_t outerLoops, ChainPass chainPass, PolygonPass polygonPass)
{
    auto chains = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            if (w.unchanged[i]) chainPass(*w.loops[i]);
    };
    auto outlines = [&](bool holes) {
        for (std::size_t o = 0; o < w.outline.size(); ++o) {
            const polyclip::Contour& c = w.outline[o];
            if (w.used[o] || c.hole != holes || Sliver(c)) continue;
            polygonPass(c.vertices);
        }
    };
    chains(0, outerLoops);
    outlines(false);
    chains(outerLoops, w.loops.size());
    outlines(true);
}

// What the pass along a chain adds to the path at that many levels, as
// FinishChain makes it: over it at the safety level, down to the top, and
// at each level down to it and along every element, with a line first
// where an element does not start where the one before ended (the first
// element after the last, from the second level on); up at its end.
double ChainPassSize(const TIGeomEntitiesArray& chain, double levels)
{
    if (chain.empty()) return 0;
    auto* first = dynamic_cast<const TGeomObject*>(chain.front().get());
    auto* last = dynamic_cast<const TGeomObject*>(chain.back().get());
    if (!first || !last) return 0;
    double moves = 0, gaps = 0;
    const TGeomObject* before = nullptr;
    for (const auto& e : chain) {
        auto* g = dynamic_cast<const TGeomObject*>(e.get());
        if (!g) continue;
        ++moves;
        if (before && Distance2D(before->end, g->start) > 0) ++gaps;
        before = g;
    }
    const double closing = levels > 1 && Distance2D(last->end, first->start) > 0 ? levels - 1 : 0;
    return 3 + levels * (1 + moves + gaps) + closing;
}

// The same for the pass along a polygon's corners (FinishPolygon).
double PolygonPassSize(const polyclip::VertexList& corners, double levels)
{
    return corners.size() < 3 ? 0 : 3 + levels * (1 + double(corners.size()));
}

std::string PointText(const TPointEx& p)
{
    return "(" + platform::FormatFloat("0.###", p.x) + ", " + platform::FormatFloat("0.###", p.y) + ")";
}

}  // namespace

struct TPocket::TFinishRound {
    TPocketWalls walls;  // none where the round runs round the roughing's own walls
    bool own = false;
    TWallsOutline outline;

    const TPocketWalls& Walls(const TPocketWalls& roughingWalls) const { return own ? roughingWalls : walls; }
};

std::vector<double> TPocket::Levels() const
{
    std::vector<double> levels;
    if (!(dpp > 0) || !(depth > 0)) return levels;
    const double lowest = -(depth - fin_bot);
    // A step that falls short of the floor by no more than a thousandth of
    // a millimetre, in either unit, is the floor's own level.
    const double nearFloor = InDrawingUnit(GeomTolerance, drawing);
    for (long long i = 1;; ++i) {
        double z = -double(i) * dpp;
        if (!(z >= -depth - dpp + fin_bot + nearFloor)) break;
        if (z < lowest) z = lowest;
        levels.push_back(z);
        if (levels.size() > size_t(MaxPathElements)) break;
    }
    return levels;
}

bool TPocket::ParametersMakeAPath() const
{
    // Values without end are no values.
    const bool finite = std::isfinite(tool_diam) && std::isfinite(depth) && std::isfinite(fin_all);
    return finite && tool_diam > 0 && depth > 0 && cut_width >= 1 && cut_width <= 100 && fin_all >= 0;
}

double TPocket::CutFeed() const { return cut_feed > 0 ? cut_feed : defaultFeed; }
double TPocket::PlungeFeed() const { return z_feed > 0 ? z_feed : defaultFeed; }

std::string TPocket::IslandName(std::size_t index) const
{
    if (index < islands.size() && !islands[index]->name.empty()) return "\"" + islands[index]->name + "\"";
    return platform::Format(platform::LoadStr(1517).c_str(), int(index + 1));
}

bool TPocket::OffsetContour(TContour& contour, int side, double distance, TWallLoops& walls) const
{
    const double tolerance = ChordTolerance(drawing);
    const int winding = -contour.pocketDirection;
    walls = TWallLoops();
    const bool followed = contour.OffsetLoops(int8_t(side), distance, walls.loops);
    // The sweep's area is the offset's: loops that cannot be followed, or
    // that bound another area (a crossing lost among thousands of short
    // elements), give way to it.
    TWallLoops sweep;
    if (side == (winding > 0 ? -1 : 1)) {
        // Shrunk by its own sweep a contour would keep more than its offset
        // area where it is too small for the distance: the sweep of what
        // lies outside it is cut out of it instead.
        const std::vector<TPointEx> polygon = contour.SidePolygon(int8_t(side), SweepTolerance(drawing));
        if (polygon.empty()) return followed;
        sweep = ShrunkArea(polygon, distance, DiskCorners(distance, SweepTolerance(drawing)));
    } else {
        sweep.loops.push_back(contour.OffsetArea(int8_t(side), distance, SweepTolerance(drawing)));
        sweep.winding = winding;
        if (sweep.loops.front().empty()) return followed;
    }
    const double sweepArea = AreaOf(sweep, tolerance);
    if (!std::isfinite(sweepArea)) return false;
    walls.winding = winding;
    // The sweep's polygon lies within its tolerance of the offset, all
    // along it.
    double length = 0;
    for (const TIGeomEntitiesArray& loop : walls.loops)
        for (const auto& e : loop)
            if (auto* g = dynamic_cast<const TGeomObject*>(e.get())) length += g->length;
    const double allowance = ChordAreaError(walls, tolerance) + 2 * SweepTolerance(drawing) * length + 1e-9 * sweepArea;
    if (followed && std::abs(AreaOf(walls, tolerance) - sweepArea) <= allowance)
        return true;
    walls = std::move(sweep);
    // No area: the tool has no room inside the boundary.
    if (!(sweepArea > 0)) walls.loops.clear();
    return true;
}

bool TPocket::OffsetWalls(double distance, TPocketWalls& walls)
{
    const double tolerance = ChordTolerance(drawing);
    walls = TPocketWalls();
    if (!boundary->IsClosedChain() || !(std::abs(ChainArea(RunningChain(*boundary), tolerance)) > 0)) {
        SayRefusal(platform::Format(platform::LoadStr(1511).c_str(), name.c_str()));
        return false;
    }
    if (!OffsetContour(*boundary, boundary->pocketDirection == 1 ? 1 : -1, distance, walls.outer)) {
        SayRefusal(platform::Format(platform::LoadStr(1514).c_str(), name.c_str()));
        return false;
    }
    for (std::size_t i = 0; i < islands.size(); ++i) {
        TContour& island = *islands[i];
        walls.islands.emplace_back();
        const int winding = -island.pocketDirection;
        const double area = ChainArea(RunningChain(island), tolerance) * winding;
        // An island encloses an area, and its elements meet end to end all
        // round; grown, it takes in more than it had.
        if (!island.IsClosedChain() || !(area > 0)) {
            SayRefusal(platform::Format(platform::LoadStr(1512).c_str(), IslandName(i).c_str(), name.c_str()));
            return false;
        }
        if (!OffsetContour(island, island.pocketDirection == 1 ? -1 : 1, distance, walls.islands.back()) ||
            !(AreaOf(walls.islands.back(), tolerance) > area)) {
            SayRefusal(platform::Format(platform::LoadStr(1513).c_str(), name.c_str(), IslandName(i).c_str()));
            return false;
        }
    }
    return true;
}

void TPocket::BuildPath()
{
    // A path built before goes: it may have been built from another safety
    // level of the drawing. The new one starts where a new pocket's does.
    ClearPath();
    offsetWalls = TPocketWalls();
    unreachedWalls_.clear();
    position = TPointEx(0, 0, 0);
    pathBuilt = false;
    shownProgress_ = -1;
    builtFrom_.Take(drawing);
    if (dpp <= 0) dpp = depth;
    if (!boundary || boundary->GetElementCount() == 0 || !ParametersMakeAPath()) return;
    if (!(safe_level > top)) {
        // Every rapid between regions and passes runs at the safety level.
        SayRefusal("The safety level of the pocket \"" + name +
                   "\" is not above its workpiece level: its rapid moves would cut the part. No path is built.");
        return;
    }

    const double tolerance = ChordTolerance(drawing);
    boundary->pocketDirection = int8_t(-Winding(*boundary, tolerance));
    for (auto& island : islands) island->pocketDirection = int8_t(-Winding(*island, tolerance));
    // A real job's walls offset, the region cut into strips, hatched, its
    // passes planned and made take seconds to minutes: the progress bar
    // shows how far the build is.
    BuildReached(0);
    if (!OffsetWalls(tool_diam * 0.5 + fin_all, offsetWalls)) return;
    BuildReached(Progress::Offsets);

    GpcPolygon region;
    AddWalls(region, offsetWalls, tolerance);
    const TriangleStrip strips(region);
    BuildReached(Progress::Strips);
    if (BuildRegionPasses(strips)) {
        pathBuilt = true;
    } else {
        ClearPath();
        unreachedWalls_.clear();
    }
}

void TPocket::BuildReached(double percent)
{
    const int shown = int(std::clamp(percent, 0.0, 99.0));
    if (!buildProgress || shown == shownProgress_) return;
    shownProgress_ = shown;
    buildProgress(shown);
}

void TPocket::SayRefusal(const std::string& text)
{
    if (!refusalSaid_) platform::ShowMessage(text);
    refusalSaid_ = true;
}

void TPocket::SayTooLarge()
{
    SayRefusal(platform::Format("The path of the pocket \"%s\" would have more than %lld elements. No path is built.",
                                name.c_str(), pathBound));
}

void TPocket::PrepareTranslation(const TLangDefFile&)
{
    if (!pathBuilt || !builtFrom_.Current(drawing)) BuildPath();
}

std::vector<std::string> TPocket::TranslationNotes(const TLangDefFile&, const ToolDiameterLookup&) const
{
    if (GetElementCount() == 0) return {platform::Format(platform::LoadStr(1501).c_str(), name.c_str())};
    if (unreachedWalls_.empty()) return {};
    std::string list;
    for (std::size_t i = 0; i < unreachedWalls_.size() && i < NamedWalls; ++i)
        list += (i > 0 ? ", " : "") + unreachedWalls_[i];
    if (unreachedWalls_.size() > NamedWalls)
        list += platform::Format(platform::LoadStr(1541).c_str(), int(unreachedWalls_.size() - NamedWalls));
    return {platform::Format(platform::LoadStr(1515).c_str(), name.c_str(), list.c_str())};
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
    const double levelCount = double(levels.size());
    const double bound = double(pathBound);

    // Every hatch line is cut at every level from its one end to the other:
    // once the lines made so far pass the bound, so does the path, and no
    // more of them are made.
    THatchState state;
    double hatchLines = 0;
    for (size_t k = 0; k < regions.size(); ++k) {
        regions[k].BuildEdges();
        // The lines a strip needs are counted before they are made: a strip
        // too tall for its step gets none made at all, and its floor would
        // stand uncut without a word.
        const double needed = std::floor(std::abs(regions[k].Height) / step);
        if (2 * (hatchLines + needed) * levelCount > bound) {
            SayTooLarge();
            return false;
        }
        regions[k].MakeHatchLines(state, step, margin, k == 0, k + 1 == regions.size(), HatchTolerance(drawing));
        hatchLines += double(regions[k].HatchLines.size());
        if (2 * hatchLines * levelCount > bound || (needed >= 1 && !regions[k].Hatched && !regions[k].Edges.empty())) {
            SayTooLarge();
            return false;
        }
        BuildReached(Progress::Strips + (Progress::Hatching - Progress::Strips) * double(k) / double(regions.size()));
    }

    std::vector<std::vector<THatchLink>> links;
    const polyclip::RegionIndex outline(strips.Outline());
    for (const PolygonEx& r : regions) {
        links.push_back(PlanHatchLinks(r, outline));
        BuildReached(Progress::Hatching +
                     (Progress::Links - Progress::Hatching) * double(links.size()) / double(regions.size()));
    }

    // What the path holds, counted before any of it is made: at each level
    // over each strip and down into it (up, across and down), then along
    // each of its lines, lifted over or through the corners on the way to
    // it; the path's first move comes from where the path starts, and the
    // roughing ends with a move up.
    double perLevel = 0;
    const TPointEx* firstLine = nullptr;
    for (size_t i = 0; i < regions.size(); ++i) {
        const PolygonEx& r = regions[i];
        if (r.HatchLines.empty()) continue;
        if (!firstLine) firstLine = &r.HatchLines.front().start;
        perLevel += 3;
        for (const THatchLink& link : links[i]) perLevel += 2 + double(link.via.size()) + (link.lift ? 3 : 0);
    }
    const double roughing =
        firstLine && levelCount > 0 ? levelCount * perLevel - 2 + FirstRapidSize(firstLine->x, firstLine->y) + 1 : 0;
    if (roughing > bound) {
        SayTooLarge();
        return false;
    }
    TFinishRounds rounds;
    if (!PlanFinish(levels, roughing, rounds)) return false;
    BuildReached(Progress::Planned);

    const double cut = CutFeed(), plunge = PlungeFeed();
    for (double z : levels) {
        const double level = top + z;
        for (size_t i = 0; i < regions.size(); ++i) {
            const PolygonEx& r = regions[i];
            if (r.HatchLines.empty()) continue;
            BuildReached(Progress::Planned + (Progress::Roughing - Progress::Planned) * double(GetElementCount()) /
                                                 std::max(roughing, 1.0));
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
    if (rounds.empty()) return true;
    for (std::size_t k = rounds.size(); k-- > 0;) {
        BuildReached(Progress::Roughing + (Progress::Finishing - Progress::Roughing) * double(rounds.size() - 1 - k) /
                                              double(rounds.size()));
        FinishWalls(*rounds[k], levels);
    }
    BuildReached(Progress::Finishing);
    NameUnreachedWalls(rounds.front()->Walls(offsetWalls));
    return true;
}

double TPocket::CrossingLevel() const { return drawing ? drawing->SafetyLevel : safe_level; }

double TPocket::FirstRapidSize(double x, double y) const
{
    // As AddRapidApproach moves from where the path starts.
    const double over = std::max(CrossingLevel(), safe_level);
    const bool across = position.x != x || position.y != y || position.z != over;
    return (across ? 1 : 0) + (safe_level < over ? 1 : 0);
}

void TPocket::RapidOver(double x, double y)
{
    if (GetElementCount() == 0) {
        AddRapidApproach(x, y, CrossingLevel(), safe_level);
        return;
    }
    if (position.z != safe_level) AddLine(true, 2, 0, 0, safe_level, 0, true);
    AddLine(true, 4, x, y, safe_level, 0, true);
}

// The roughing leaves the allowance standing along the walls; loops round
// the walls and islands take it off, no further apart than the hatch step,
// from the roughing's edge in to the walls, each as far off all of them.
bool TPocket::PlanFinish(const std::vector<double>& levels, double before, TFinishRounds& rounds)
{
    const double radius = tool_diam * 0.5;
    const double step = 0.005 * cut_width * tool_diam;
    // Loops at allowance k / count of the allowance, k from 0 (the walls):
    // the roughing reached the allowance itself.
    const double count = AllowanceLoops(fin_all, step);
    // No region is left where the allowance passes half the outline's
    // narrower side: no loop beyond.
    const TOffsetBox box = ChainBox(RunningChain(*boundary));
    const double halfSide = 0.5 * std::min(box.maxX - box.minX, box.maxY - box.minY);
    const double loops = fin_all > 0 ? std::min(count, std::floor(count * (halfSide - radius) / fin_all) + 1) : 1;
    if (loops > MaxFinishingLoops) {
        SayRefusal(platform::Format(platform::LoadStr(1518).c_str(), name.c_str(), int(MaxFinishingLoops)));
        return false;
    }
    // The last loop runs round the roughing's own walls, at the allowance
    // itself: where the region left for the roughing is thinner than the
    // step between its lines, they may pass it by.
    const double levelCount = double(levels.size());
    const double bound = double(pathBound);
    // Without roughing, the first pass comes from where the path starts,
    // by one move less at the fewest.
    const double firstLeast = before > 0 ? 0 : -1;
    double elements = before;
    for (double k = 0; k <= count; ++k) {
        const bool own = fin_all == 0 || k == count;
        if (!own && k >= loops) break;
        BuildReached(Progress::Links + (Progress::Planned - Progress::Links) * k / (std::min(count, loops) + 1));
        auto round = std::make_unique<TFinishRound>();
        round->own = own;
        if (!own && !OffsetWalls(radius + fin_all * k / count, round->walls)) return false;
        const TPocketWalls& at = round->Walls(offsetWalls);
        // A region that is gone at one allowance is gone at every larger one.
        if (at.outer.loops.empty()) break;
        // Where loops overlap, the passes follow the outline of what they
        // leave between them: it is counted as it is cut.
        round->outline = PassOutline(at, drawing);
        ForEachFinishPass(
            round->outline, at.outer.loops.size(),
            [&](const TIGeomEntitiesArray& chain) { elements += ChainPassSize(chain, levelCount); },
            [&](const polyclip::VertexList& corners) { elements += PolygonPassSize(corners, levelCount); });
        if (elements + firstLeast > bound) {
            SayTooLarge();
            return false;
        }
        rounds.push_back(std::move(round));
        if (fin_all == 0) break;
    }
    if (before > 0 || rounds.empty()) return true;
    // The round cut first is the last planned; its first pass is the path's
    // first move.
    const TFinishRound& first = *rounds.back();
    bool found = false;
    ForEachFinishPass(
        first.outline, first.Walls(offsetWalls).outer.loops.size(),
        [&](const TIGeomEntitiesArray& chain) {
            auto* g = chain.empty() ? nullptr : dynamic_cast<const TGeomObject*>(chain.front().get());
            auto* last = chain.empty() ? nullptr : dynamic_cast<const TGeomObject*>(chain.back().get());
            if (found || !g || !last) return;
            found = true;
            elements += FirstRapidSize(g->start.x, g->start.y) - 1;
        },
        [&](const polyclip::VertexList& corners) {
            if (found || corners.size() < 3) return;
            found = true;
            elements += FirstRapidSize(corners.front().x, corners.front().y) - 1;
        });
    if (elements > bound) {
        SayTooLarge();
        return false;
    }
    return true;
}

// The walls and islands beside floor that no pass comes near enough to
// cut: the finishing passes at the radius from the walls run round the
// outline of the region the tool centre may reach, and wherever no part of
// that outline comes within the radius of a wall, the floor beside it
// stands. The floor as drawn is the walls offset by a hair into it, so that
// islands touching one another or the wall close it between them, and a
// line drawn into the pocket and back is a wall on both of its sides.
void TPocket::NameUnreachedWalls(const TPocketWalls& atRadius)
{
    const double radius = tool_diam * 0.5;
    // The passes as FinishWalls runs them: loops as they are, the outline
    // where loops overlap.
    std::vector<TOffsetSegment> passes;
    const TWallsOutline w = PassOutline(atRadius, drawing);
    for (std::size_t i = 0; i < w.loops.size(); ++i)
        if (w.unchanged[i]) AddPieces(*w.loops[i], passes);
    for (std::size_t o = 0; o < w.outline.size(); ++o) {
        const polyclip::VertexList& v = w.outline[o].vertices;
        if (w.used[o] || Sliver(w.outline[o])) continue;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const polyclip::Vertex &a = v[i], &b = v[(i + 1) % v.size()];
            passes.push_back(LineSegment(TPointEx(a.x, a.y, 0), TPointEx(b.x, b.y, 0)));
        }
    }
    const double hair = 2 * HatchTolerance(drawing);
    TPocketWalls walls;
    if (!OffsetContour(*boundary, boundary->pocketDirection == 1 ? 1 : -1, hair, walls.outer)) return;
    for (const auto& island : islands) {
        walls.islands.emplace_back();
        if (!OffsetContour(*island, island->pocketDirection == 1 ? -1 : 1, hair, walls.islands.back())) return;
    }
    std::vector<polyclip::Contour> floor;
    for (polyclip::Contour& c : OutlineOfWalls(walls, hair / 2).outline)
        if (!Sliver(c)) floor.push_back(std::move(c));
    // The passes lie within their chords' tolerance of the offset, and
    // within the sweep's where it is the sweep's.
    const double reach = 2 * FinishChordTolerance + 2 * SweepTolerance(drawing);
    std::vector<TOffsetSegment> drawn;
    AddPieces(RunningChain(*boundary), drawn);
    for (const auto& island : islands) AddPieces(RunningChain(*island), drawn);
    for (const TWallStretch& s : UnreachedWalls(floor, passes, radius, reach))
        unreachedWalls_.push_back(platform::Format(platform::LoadStr(1516).c_str(),
                                                   PointText(TouchOn(drawn, s.from, s.fromCentre)).c_str(),
                                                   PointText(TouchOn(drawn, s.to, s.toCentre)).c_str()));
}

// Along the walls at every level. Where offset loops overlap one another,
// a pass along one of them would cut into the other's wall: there the
// passes follow the outline of the region that the loops leave, and the
// others keep their own.
void TPocket::FinishWalls(const TFinishRound& round, const std::vector<double>& levels)
{
    ForEachFinishPass(
        round.outline, round.Walls(offsetWalls).outer.loops.size(),
        [&](const TIGeomEntitiesArray& chain) { FinishChain(chain, levels); },
        [&](const polyclip::VertexList& corners) { FinishPolygon(corners, levels); });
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
            auto* g = dynamic_cast<const TGeomObject*>(e.get());
            if (!g) continue;
            // Loops of an offset meet end to start within the tolerance:
            // an arc starts where it runs round its centre.
            if (Distance2D(position, g->start) > 0) AddLine(false, 4, g->start.x, g->start.y, level, cut, true);
            // An arc whose ends lie closer together than the program's
            // numbers can tell apart goes as the line it all but is: its
            // ends rounded, a control could take it the other way round the
            // whole circle.
            auto* arc = dynamic_cast<const TArcObject*>(e.get());
            if (arc && (std::abs(arc->sweep) > Pi || Distance2D(arc->start, arc->end) > ShortestArc))
                AddArc(arc->dir == TArcObject::Clockwise ? 3 : 4, arc->end.x, arc->end.y, arc->centre.x, arc->centre.y,
                       cut);
            else
                AddLine(false, 4, g->end.x, g->end.y, level, cut, true);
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
