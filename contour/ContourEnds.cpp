#include "contour/ContourEnds.h"

#include "geometry/ArcEntity.h"
#include "geometry/GeomEntity.h"
#include "geometry/LineEntity.h"

#include <cmath>

namespace {

TPointEx At(const TPointEx& p, double z) { return {p.x, p.y, z}; }

// How far the arc turns, unsigned: a full turn for a circle.
double SweepOf(const TArcObject& arc)
{
    return arc.kind == TGeomObject::KindCircle ? TwoPi : std::fabs(arc.sweep);
}

// Any direction but clockwise runs counter-clockwise, as the NC writer runs
// it; a circle the contour runs backwards runs clockwise.
int DirectionOf(const TArcObject& arc) { return arc.IsClockwise() ? TArcObject::Clockwise : TArcObject::Counterclockwise; }

TChainEnd OnArc(const TArcObject& arc, double angle)
{
    TChainEnd point;
    point.isArc = true;
    point.angle = angle;
    point.dir = DirectionOf(arc);
    point.p = TPointEx(arc.centre.x + arc.radius * std::cos(angle), arc.centre.y + arc.radius * std::sin(angle),
                       arc.centre.z);
    // Counter-clockwise travel turns the radius a right angle to the left;
    // clockwise to the right.
    const TPointEx left(-std::sin(angle), std::cos(angle), 0);
    point.travel = point.dir == TArcObject::Clockwise ? left * -1 : left;
    return point;
}

} // namespace

TChainEnd ChainEnd(const TGeomEntity& element, const TTask* contour, bool atStart)
{
    const std::unique_ptr<TGeomEntity> copy = element.Clone(contour);
    TChainEnd end;
    if (const auto* arc = dynamic_cast<const TArcObject*>(copy.get())) {
        end = OnArc(*arc, atStart ? arc->startAngle : arc->endAngle);
        end.p = atStart ? arc->start : arc->end;
    } else if (const auto* line = dynamic_cast<const TLineObject*>(copy.get())) {
        end.p = atStart ? line->start : line->end;
        const double length = Distance2D(line->start, line->end);
        if (length > 0) end.travel = TPointEx(line->end.x - line->start.x, line->end.y - line->start.y, 0) / length;
    }
    return end;
}

TChainEnd ChainPoint(const TGeomEntity& element, const TTask* contour, double share)
{
    // Where the part of the element up to there ends, to the last bit: a
    // move on from it starts where that part ends.
    const std::unique_ptr<TGeomEntity> part = ElementPart(element, contour, share, 0);
    TChainEnd point = ChainEnd(*part, nullptr, false);
    point.p.z = ChainEnd(element, contour, true).p.z;
    return point;
}

std::unique_ptr<TGeomEntity> ElementPart(const TGeomEntity& element, const TTask* contour, double share,
                                         double level)
{
    const std::unique_ptr<TGeomEntity> copy = element.Clone(contour);
    if (const auto* arc = dynamic_cast<const TArcObject*>(copy.get())) {
        // The whole element ends exactly where the element does.
        if (share >= 1)
            return std::make_unique<TArcEntity>(At(arc->start, level), At(arc->end, level), At(arc->centre, level),
                                                DirectionOf(*arc), TArcObject::PlaneXY);
        return std::make_unique<TArcEntity>(At(arc->start, level), At(arc->centre, level), arc->radius,
                                            SweepOf(*arc) * share, DirectionOf(*arc), true);
    }
    const auto& line = dynamic_cast<const TLineObject&>(*copy);
    const TPointEx end = share >= 1 ? line.end : InterpolatePoints(line.start, line.end, share);
    return std::make_unique<TLineEntity>(At(line.start, level), At(end, level));
}
