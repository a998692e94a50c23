#include "contour/ContourEnds.h"

#include "geometry/ArcObject.h"
#include "geometry/GeomEntity.h"
#include "geometry/LineObject.h"

#include <cmath>
#include <memory>

TChainEnd ChainEnd(const TGeomEntity& element, const TTask* contour, bool atStart)
{
    const std::unique_ptr<TGeomEntity> copy = element.Clone(contour);
    TChainEnd end;
    if (const auto* arc = dynamic_cast<const TArcObject*>(copy.get())) {
        end.isArc = true;
        end.p = atStart ? arc->start : arc->end;
        end.angle = atStart ? arc->startAngle : arc->endAngle;
        // Any direction but clockwise runs counter-clockwise, as the NC
        // writer runs it; a circle the contour runs backwards runs clockwise.
        end.dir = arc->IsClockwise() ? TArcObject::Clockwise : TArcObject::Counterclockwise;
        // Counter-clockwise travel turns the radius a right angle to the
        // left; clockwise to the right.
        const TPointEx left(-std::sin(end.angle), std::cos(end.angle), 0);
        end.travel = end.dir == TArcObject::Clockwise ? left * -1 : left;
    } else if (const auto* line = dynamic_cast<const TLineObject*>(copy.get())) {
        end.p = atStart ? line->start : line->end;
        const double length = Distance2D(line->start, line->end);
        if (length > 0) end.travel = TPointEx(line->end.x - line->start.x, line->end.y - line->start.y, 0) / length;
    }
    return end;
}
