// The contour's offset: its chain handed to the offset geometry, the pieces
// turned into entities of the drawing or of the caller.
#include "contour/Contour.h"
#include "contour/OffsetChain.h"

#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/Extents.h"
#include "geometry/LineEntity.h"


namespace {

std::unique_ptr<TGeomEntity> EntityOf(const TOffsetSegment& piece)
{
    if (!piece.arc) return std::make_unique<TLineEntity>(piece.Start(), piece.End());
    return std::make_unique<TArcEntity>(piece.Start(), piece.End(), piece.centre, piece.dir, TArcObject::PlaneXY);
}

// One element alone: a line moved sideways, an arc or circle with its radius
// changed; nothing when it would vanish.
std::unique_ptr<TGeomEntity> OffsetSingle(const TGeomEntity& element, int8_t side, double distance)
{
    if (const auto* line = dynamic_cast<const TLineObject*>(&element)) {
        TLineObject moved = *line;
        moved.Offset(distance, side, 2);
        return std::make_unique<TLineEntity>(moved.start, moved.end);
    }
    if (const auto* arc = dynamic_cast<const TArcObject*>(&element)) {
        TArcObject moved = *arc;
        if (!moved.Offset(distance, side)) return nullptr;
        moved.flags = TArcObject::Valid;
        return std::make_unique<TArcEntity>(moved);
    }
    return nullptr;
}

// Copies of the chain's elements that run its way, so that the offset needs
// no swaps; null for an element that is neither a line nor an arc.
std::vector<std::unique_ptr<TGeomObject>> RunningCopies(const TGeomEntitiesArray& elements, const TContour* owner)
{
    std::vector<std::unique_ptr<TGeomObject>> geometry;
    geometry.reserve(elements.Count());
    for (TGeomEntity* entity : elements) {
        const bool swapped = entity->GetSwap(owner) != 0;
        if (const auto* line = dynamic_cast<const TLineObject*>(entity)) {
            auto copy = std::make_unique<TLineObject>(*line);
            if (swapped) copy->Reverse();
            geometry.push_back(std::move(copy));
        } else if (const auto* arc = dynamic_cast<const TArcObject*>(entity)) {
            auto copy = std::make_unique<TArcObject>(*arc);
            if (swapped) copy->Reverse(true);
            geometry.push_back(std::move(copy));
        } else {
            geometry.push_back(nullptr);
        }
    }
    return geometry;
}

} // namespace

bool TContour::IsClosedChain() const
{
    const int count = elements.Count();
    if (count == 1) return elements[0]->GetType() == TGeomEntity::TypeCircle;
    if (count < 2) return false;
    const std::vector<std::unique_ptr<TGeomObject>> geometry = RunningCopies(elements, this);
    for (std::size_t i = 0; i < geometry.size(); ++i) {
        const TGeomObject* g = geometry[i].get();
        const TGeomObject* next = geometry[(i + 1) % geometry.size()].get();
        if (!g || !next || !PointsEqual(g->end, next->start)) return false;
    }
    return true;
}

std::vector<TPointEx> TContour::SidePolygon(int8_t side, double tolerance) const
{
    std::vector<TPointEx> corners;
    if (!IsClosedChain() || !(tolerance > 0)) return corners;
    for (TGeomEntity* e : elements) {
        const std::unique_ptr<TGeomEntity> copy = e->Clone(this);
        const auto* g = dynamic_cast<const TGeomObject*>(copy.get());
        if (!g) continue;
        if (corners.empty()) corners.push_back(g->start);
        const auto* arc = dynamic_cast<const TArcObject*>(copy.get());
        if (!arc || !(arc->radius > 0)) {
            corners.push_back(g->end);
            continue;
        }
        const bool clockwise = arc->IsClockwise();
        const double sweep = std::abs(arc->sweep) > 0 ? std::abs(arc->sweep) : TwoPi;
        const double fine = sweep / (2 * std::acos(std::max(0.0, 1 - tolerance / arc->radius)));
        const int n = int(std::clamp(std::ceil(std::max(fine, sweep / (Pi / 3)) - 1e-9), 1.0, 1e6));
        const double step = sweep / n * (clockwise ? -1 : 1);
        // A counter-clockwise arc has its circle's inside on its left.
        const bool around = !clockwise == (side > 0);
        const double outer = arc->radius / std::cos(std::abs(step) / 2);
        for (int i = 1; i <= n; ++i) {
            const double a = arc->startAngle + (around ? (i - 0.5) * step : i * step);
            const double r = around ? outer : arc->radius;
            corners.emplace_back(arc->centre.x + r * std::cos(a), arc->centre.y + r * std::sin(a), 0);
        }
        if (around) corners.push_back(g->end);
    }
    // Corners that lie together within the drawing's tolerance are one: a
    // chain whose elements meet within it only would turn back and forth
    // between them, and a sweep needs a polygon that runs round once.
    std::vector<TPointEx> merged;
    for (const TPointEx& p : corners)
        if (merged.empty() || Distance2D(merged.back(), p) > 2 * GeomTolerance) merged.push_back(p);
    while (merged.size() > 1 && Distance2D(merged.back(), merged.front()) <= 2 * GeomTolerance) merged.pop_back();
    return merged;
}

TIGeomEntitiesArray TContour::OffsetArea(int8_t side, double distance, double tolerance) const
{
    TIGeomEntitiesArray area;
    if (!(distance > 0)) return area;
    // The disk as a polygon round it, its corners no further off it than
    // the tolerance.
    const std::vector<TPointEx> sweep =
        PolygonSweep(SidePolygon(side, tolerance), side, distance, DiskCorners(distance, tolerance));
    for (std::size_t i = 0; i < sweep.size(); ++i)
        area.push_back(std::make_unique<TLineEntity>(sweep[i], sweep[(i + 1) % sweep.size()]));
    return area;
}

bool TContour::OffsetLoops(int8_t side, double distance, std::vector<TIGeomEntitiesArray>& loops) const
{
    loops.clear();
    side = side < 0 ? -1 : 1;
    const int count = elements.Count();
    if (count == 0) return false;
    if (count == 1) {
        if (elements[0]->GetType() != TGeomEntity::TypeCircle) return false;
        const std::unique_ptr<TGeomEntity> oriented = elements[0]->Clone(this);
        if (auto single = OffsetSingle(*oriented, side, distance)) {
            loops.emplace_back();
            loops.back().push_back(std::move(single));
        }
        return true;
    }
    const std::vector<std::unique_ptr<TGeomObject>> geometry = RunningCopies(elements, this);
    std::vector<const TGeomObject*> chain;
    chain.reserve(geometry.size());
    for (std::size_t i = 0; i < geometry.size(); ++i) {
        const TGeomObject* g = geometry[i].get();
        const TGeomObject* next = geometry[(i + 1) % geometry.size()].get();
        if (!g || !next || !PointsEqual(g->end, next->start)) return false;
        chain.push_back(g);
    }
    bool broken = false;
    for (const std::vector<TOffsetSegment>& loop : ::OffsetLoops(chain, side, distance, &broken)) {
        loops.emplace_back();
        for (const TOffsetSegment& piece : loop) loops.back().push_back(EntityOf(piece));
    }
    return !broken;
}

TIGeomEntitiesArray TContour::Offset(int8_t side, double distance, TExtents& limits, TDrawDocument* drawing,
                                     TContour* target, bool sourceLayers, TLayer* layer, bool addToDrawing)
{
    side = side < 0 ? -1 : 1;
    std::vector<std::unique_ptr<TGeomEntity>> made;
    std::vector<TGeomEntity*> origin;  // the source entity of each
    if (elements.Count() == 1) {
        // A circle alone goes to the side of the way the contour runs it, so
        // that a reversed bore is offset as it is cut; a line or an arc alone
        // keeps its own direction.
        const std::unique_ptr<TGeomEntity> oriented =
            elements[0]->GetType() == TGeomEntity::TypeCircle ? elements[0]->Clone(this) : nullptr;
        if (auto single = OffsetSingle(oriented ? *oriented : *elements[0], side, distance)) {
            made.push_back(std::move(single));
            origin.push_back(elements[0]);
        }
    } else if (elements.Count() > 1) {
        const std::vector<std::unique_ptr<TGeomObject>> geometry = RunningCopies(elements, this);
        std::vector<const TGeomObject*> chain;
        chain.reserve(geometry.size());
        for (const auto& g : geometry) chain.push_back(g.get());
        const std::vector<TOffsetSegment> pieces = OffsetChain(chain, IsClosed(), side, distance);
        made.reserve(pieces.size());
        for (const TOffsetSegment& piece : pieces) {
            made.push_back(EntityOf(piece));
            origin.push_back(elements[piece.source]);
        }
    }

    TIGeomEntitiesArray kept;
    const bool toDrawing = addToDrawing && drawing;
    for (std::size_t i = 0; i < made.size(); ++i) {
        TGeomEntity* entity = made[i].get();
        entity->GetLimits(limits);
        if (toDrawing) {
            TLayer* home = (sourceLayers || !layer) ? origin[i]->layer : layer;
            drawing->AddEntity(std::move(made[i]), home, true);
        } else {
            kept.push_back(std::move(made[i]));
        }
        if (target) target->AppendEntity(entity);
    }
    return kept;
}
