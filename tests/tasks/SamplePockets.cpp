// Pockets of real users' drawings: every sample drawing read by the
// program's own DXF reader, its closed chains found as a user picks them
// (from an entity on, while the next one is the only one that meets the
// free end), and each chain that no other holds, or that an island holds,
// pocketed with the closed chains directly inside it as islands; with the
// bundled tools 1 to 3, in millimetres and in the same drawing scaled into
// inches.
#include "tests/tasks/PocketFamily.h"

#include "contour/Contour.h"
#include "drawfiles/DxfParser.h"
#include "drawing/VertexTree.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace machining {
namespace {

using planeshapes::PlanePiece;
using planeshapes::PlanePoint;

constexpr double MmPerInch = 25.4;
// Pockets whose hatching would run longer than this (millimetres, at a
// quarter of the tool's diameter apart) are left out: a part a metre wide
// is not cut with a 3 mm tool.
constexpr double MostHatchLength = 40000;

// The entity as a line or an arc in the plane; null for anything else.
const TGeomObject* InThePlane(const TGeomEntity* entity)
{
    if (const auto* line = dynamic_cast<const TLineObject*>(entity)) return line;
    const auto* arc = dynamic_cast<const TArcObject*>(entity);
    return arc && arc->plane == TArcObject::PlaneXY && arc->turns == 0 ? arc : nullptr;
}

PlanePiece PieceOf(const TGeomEntity* entity, bool reversed, double scale)
{
    const TGeomObject* g = InThePlane(entity);
    auto at = [&](const TPointEx& p) { return PlanePoint{p.x * scale, p.y * scale}; };
    const PlanePoint from = at(reversed ? g->end : g->start), to = at(reversed ? g->start : g->end);
    if (const auto* arc = dynamic_cast<const TArcObject*>(g))
        return PlanePiece::Arc(from, to, at(arc->centre), arc->IsClockwise() != reversed);
    return PlanePiece::Line(from, to);
}

// A closed chain: its entities in order, which of them run backwards, and
// where it lies.
struct Chain {
    std::vector<TGeomEntity*> entities;
    std::vector<bool> reversed;
    Loop loop;  // in the drawing's unit, gaps within the tolerance joined
    testsupport::PlaneArea area;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    double size = 0;  // its area's
};

Loop LoopOf(const Chain& chain, double scale)
{
    Loop loop;
    for (std::size_t i = 0; i < chain.entities.size(); ++i) {
        const PlanePiece piece = PieceOf(chain.entities[i], chain.reversed[i], scale);
        // Ends that meet within the tolerance only are joined by the short
        // line between them, so that the chain bounds an area.
        if (!loop.empty() && testsupport::Distance(loop.back().end, piece.start) > 0)
            loop.push_back(PlanePiece::Line(loop.back().end, piece.start));
        loop.push_back(piece);
    }
    if (loop.size() > 1 && testsupport::Distance(loop.back().end, loop.front().start) > 0)
        loop.push_back(PlanePiece::Line(loop.back().end, loop.front().start));
    return loop;
}

double SignedArea(const Loop& loop)
{
    double sum = 0;
    for (const PlanePiece& piece : loop) {
        const std::vector<PlanePoint> points = testsupport::PointsAlong(piece, piece.Length() / 16 + 1e-9);
        for (std::size_t i = 1; i < points.size(); ++i)
            sum += points[i - 1].x * points[i].y - points[i].x * points[i - 1].y;
    }
    return sum / 2;
}

// Walks from each entity not yet taken to the next while exactly one other
// entity meets the free end, until the chain comes back to its start.
std::vector<Chain> ClosedChains(const TDrawDocument& drawing)
{
    std::vector<TGeomEntity*> usable;
    for (const auto& entity : drawing.Entities())
        if (InThePlane(entity.get())) usable.push_back(entity.get());
    TVertexTree tree;
    tree.AddEntities(usable.data(), usable.size());
    std::set<const TGeomEntity*> taken;
    std::vector<Chain> chains;
    for (TGeomEntity* first : usable) {
        if (!taken.insert(first).second) continue;
        const TGeomObject* g = InThePlane(first);
        Chain chain;
        chain.entities = {first};
        chain.reversed = {false};
        bool closed = PointsEqual(g->start, g->end) && dynamic_cast<const TArcObject*>(g);
        TPointEx at = g->end;
        while (!closed) {
            const TVertex* vertex = tree.FindVertex(at);
            if (!vertex || vertex->entities.Count() != 2) break;
            TGeomEntity* next =
                vertex->entities[0] == chain.entities.back() ? vertex->entities[1] : vertex->entities[0];
            if (next == first) {
                closed = chain.entities.size() > 1;
                break;
            }
            if (!taken.insert(next).second) break;
            const TGeomObject* n = InThePlane(next);
            const bool backwards = !PointsEqual(n->start, at);
            chain.entities.push_back(next);
            chain.reversed.push_back(backwards);
            at = backwards ? n->start : n->end;
        }
        if (!closed) continue;
        chain.loop = LoopOf(chain, 1);
        chain.area = testsupport::PlaneArea({chain.loop});
        for (const PlanePiece& piece : chain.loop)
            for (const PlanePoint& p : testsupport::PointsAlong(piece, piece.Length() / 8 + 1e-9)) {
                chain.x0 = std::min(chain.x0, p.x), chain.y0 = std::min(chain.y0, p.y);
                chain.x1 = std::max(chain.x1, p.x), chain.y1 = std::max(chain.y1, p.y);
            }
        chain.size = std::abs(SignedArea(chain.loop));
        chains.push_back(std::move(chain));
    }
    return chains;
}

// Whether a lies inside b: a smaller area, and points all along a in b.
bool Inside(const Chain& a, const Chain& b)
{
    if (&a == &b || a.size >= b.size || a.x0 < b.x0 || a.x1 > b.x1 || a.y0 < b.y0 || a.y1 > b.y1) return false;
    for (const PlanePiece& piece : a.loop)
        if (!b.area.Contains(piece.At(0.5))) return false;
    return true;
}

struct SamplePocket {
    const Chain* outline;
    std::vector<const Chain*> islands;
};

// The chains held by an even number of others as outlines, each with the
// chains one deeper inside it as islands.
std::vector<SamplePocket> PocketsOf(const std::vector<Chain>& chains)
{
    std::vector<int> depth(chains.size(), 0);
    std::vector<int> holder(chains.size(), -1);  // the innermost chain holding it
    for (std::size_t i = 0; i < chains.size(); ++i)
        for (std::size_t j = 0; j < chains.size(); ++j)
            if (Inside(chains[i], chains[j])) {
                ++depth[i];
                if (holder[i] < 0 || chains[j].size < chains[std::size_t(holder[i])].size) holder[i] = int(j);
            }
    std::vector<SamplePocket> pockets;
    for (std::size_t i = 0; i < chains.size(); ++i) {
        if (depth[i] % 2 != 0) continue;
        SamplePocket pocket{&chains[i], {}};
        for (std::size_t j = 0; j < chains.size(); ++j)
            if (holder[j] == int(i)) pocket.islands.push_back(&chains[j]);
        pockets.push_back(pocket);
    }
    return pockets;
}

// The chain's entities copied into the drawing (scaled into inches, or as
// read), as a contour oriented as the program orients a picked chain.
std::unique_ptr<TContour> CopiedChain(const Chain& chain, TDrawDocument& drawing, double scale)
{
    auto contour = std::make_unique<TContour>("", "", nullptr, &drawing);
    const auto scaled = [scale](const TPointEx& p) { return TPointEx(p.x * scale, p.y * scale, p.z * scale); };
    for (const TGeomEntity* entity : chain.entities) {
        std::unique_ptr<TGeomEntity> copy;
        if (scale == 1) {
            copy = entity->Clone(nullptr);
        } else if (const auto* arc = dynamic_cast<const TArcObject*>(entity)) {
            TArcObject smaller = *arc;
            for (TPointEx* p : {&smaller.start, &smaller.end, &smaller.centre}) *p = scaled(*p);
            smaller.radius *= scale;
            smaller.length *= scale;
            smaller.CalcLimits();
            copy = std::make_unique<TArcEntity>(smaller);
        } else {
            const auto* line = dynamic_cast<const TLineObject*>(entity);
            copy = std::make_unique<TLineEntity>(scaled(line->start), scaled(line->end));
        }
        contour->AppendEntity(drawing.AddEntity(std::move(copy), nullptr, false));
    }
    if (contour->GetElementCount() > 1) contour->IsConnected(true);
    return contour;
}

std::string ChainText(const Chain& chain, double scale)
{
    int arcs = 0;
    for (const TGeomEntity* entity : chain.entities) arcs += dynamic_cast<const TArcObject*>(entity) != nullptr;
    return "the closed chain of " + std::to_string(chain.entities.size()) + " elements (" + std::to_string(arcs) +
           " arcs) from " + PointText({chain.x0 * scale, chain.y0 * scale}) + " to " +
           PointText({chain.x1 * scale, chain.y1 * scale}) + ": " + LoopText(LoopOf(chain, scale));
}

Case SampleCase(const std::string& file, const SamplePocket& pocket, unsigned seed, int tool, bool inch)
{
    Case c;
    c.seed = seed;
    c.kind = "pocket of a real drawing";
    c.inch = inch;
    const double scale = inch ? 1 / MmPerInch : 1;
    PocketValues v;
    v.tool = testsupport::BundledEndMills()[std::size_t(tool - 1)];
    v.width = 50;
    v.depth = inch ? 0.16 : 4;
    v.perPass = inch ? 0.08 : 2;
    v.safe = inch ? 0.2 : 5;
    v.lowering = true;
    Workbench bench(inch);
    std::vector<std::unique_ptr<TContour>> islands;
    std::vector<Loop> islandLoops;
    std::string what = file + (inch ? " scaled into inches" : "") + ": outline " + ChainText(*pocket.outline, scale);
    auto outline = CopiedChain(*pocket.outline, bench.host.drawing, scale);
    for (const Chain* island : pocket.islands) {
        islands.push_back(CopiedChain(*island, bench.host.drawing, scale));
        islandLoops.push_back(LoopOf(*island, scale));
        what += "; island " + ChainText(*island, scale);
    }
    TranslatePocket(c, bench, v, std::move(outline), std::move(islands));
    c.what = what + "; " + Described(v, inch);
    MeasureAsDrawn(c, LoopOf(*pocket.outline, scale), islandLoops, v);
    c.allowedSpot = FloorSpotMm * scale;
    return c;
}

} // namespace

std::vector<Case> SamplePocketCases()
{
    const std::filesystem::path folder = std::filesystem::path(TORVANE_SAMPLES_DIR) / "dxf";
    std::vector<Case> cases;
    if (!std::filesystem::is_directory(folder)) return cases;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    int number = 0;
    for (const std::filesystem::path& path : files) {
        // The reader writes its trace files into the current folder.
        const testsupport::TempDir traces;
        const std::filesystem::path was = std::filesystem::current_path();
        std::filesystem::current_path(traces.Path());
        TDrawDocument drawing;
        std::string error;
        const bool read = ReadDxf(path.string(), drawing, {}, error);
        std::filesystem::current_path(was);
        if (!read) continue;
        const std::vector<Chain> chains = ClosedChains(drawing);
        for (const SamplePocket& pocket : PocketsOf(chains)) {
            ++number;
            for (int tool = 1; tool <= 3; ++tool) {
                const double step = testsupport::BundledEndMills()[std::size_t(tool - 1)].diameterMm / 4;
                if (pocket.outline->size / step > MostHatchLength) continue;
                for (bool inch : {false, true})
                    cases.push_back(SampleCase(path.filename().string() + " pocket " + std::to_string(number), pocket,
                                               SamplePocketSeeds + unsigned(number * 10 + tool + (inch ? 5 : 0)),
                                               tool, inch));
            }
        }
    }
    return cases;
}

} // namespace machining
