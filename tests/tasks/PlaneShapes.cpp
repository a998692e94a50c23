#include "tests/tasks/PlaneShapes.h"

#include "contour/Contour.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace planeshapes {

namespace {

double Radians(double degrees) { return degrees * Pi / 180; }

PlanePiece Turn(PlanePoint centre, PlanePoint from, PlanePoint to, bool clockwise)
{
    return PlanePiece::Arc(from, to, centre, clockwise);
}

} // namespace

PlanePoint Along(PlanePoint from, double degrees, double distance)
{
    return {from.x + distance * std::cos(Radians(degrees)), from.y + distance * std::sin(Radians(degrees))};
}

Loop Polygon(const std::vector<PlanePoint>& corners)
{
    Loop loop;
    for (std::size_t i = 0; i < corners.size(); ++i)
        loop.push_back(PlanePiece::Line(corners[i], corners[(i + 1) % corners.size()]));
    return loop;
}

Loop Circle(PlanePoint centre, double radius, bool clockwise)
{
    const PlanePoint start{centre.x + radius, centre.y};
    return {Turn(centre, start, start, clockwise)};
}

Loop Stadium(PlanePoint a, PlanePoint b, double radius)
{
    const double length = testsupport::Distance(a, b);
    if (length <= 0) return Circle(a, radius);
    const double degrees = std::atan2(b.y - a.y, b.x - a.x) * 180 / Pi;
    const PlanePoint aRight = Along(a, degrees - 90, radius), bRight = Along(b, degrees - 90, radius);
    const PlanePoint aLeft = Along(a, degrees + 90, radius), bLeft = Along(b, degrees + 90, radius);
    return {PlanePiece::Line(aRight, bRight), Turn(b, bRight, bLeft, false), PlanePiece::Line(bLeft, aLeft),
            Turn(a, aLeft, aRight, false)};
}

Loop ArcSlot(PlanePoint centre, double r, double from, double to, double half)
{
    // Out along the outer side, round the end at `to`, back along the inner
    // side and round the end at `from`: the ends bulge the way the arc runs
    // on and back.
    const bool clockwise = to < from;
    const PlanePoint a = Along(centre, from, r), b = Along(centre, to, r);
    const PlanePoint aOut = Along(centre, from, r + half), bOut = Along(centre, to, r + half);
    const PlanePoint aIn = Along(centre, from, r - half), bIn = Along(centre, to, r - half);
    return {Turn(centre, aOut, bOut, clockwise), Turn(b, bOut, bIn, clockwise), Turn(centre, bIn, aIn, !clockwise),
            Turn(a, aIn, aOut, clockwise)};
}

Loop Rectangle(PlanePoint corner, double length, double width, double degrees)
{
    const PlanePoint b = Along(corner, degrees, length);
    return Polygon({corner, b, Along(b, degrees + 90, width), Along(corner, degrees + 90, width)});
}

Loop Reversed(Loop loop)
{
    std::reverse(loop.begin(), loop.end());
    for (PlanePiece& piece : loop) {
        std::swap(piece.start, piece.end);
        piece.turn = -piece.turn;
    }
    return loop;
}

Loop Shifted(Loop loop, double dx, double dy)
{
    for (PlanePiece& piece : loop)
        for (PlanePoint* p : {&piece.start, &piece.end, &piece.centre}) *p = {p->x + dx, p->y + dy};
    return loop;
}

std::unique_ptr<TContour> DrawnContour(TDrawDocument& doc, const Loop& loop)
{
    auto contour = std::make_unique<TContour>("", "", nullptr, &doc);
    auto at = [](PlanePoint p) { return TPointEx(p.x, p.y, 0); };
    for (const PlanePiece& piece : loop) {
        std::unique_ptr<TGeomEntity> entity;
        const bool full = piece.arc && testsupport::Distance(piece.start, piece.end) < 1e-9;
        if (full) {
            auto circle = std::make_unique<TArcEntity>(at(piece.centre), testsupport::Distance(piece.start, piece.centre),
                                                       TArcObject::PlaneXY);
            if (piece.turn < 0) circle->Reverse();
            entity = std::move(circle);
        } else if (piece.arc) {
            const int dir = piece.turn < 0 ? TArcObject::Clockwise : TArcObject::Counterclockwise;
            entity = std::make_unique<TArcEntity>(at(piece.start), at(piece.end), at(piece.centre), dir,
                                                  TArcObject::PlaneXY);
        } else {
            entity = std::make_unique<TLineEntity>(at(piece.start), at(piece.end));
        }
        contour->AppendEntity(doc.AddEntity(std::move(entity), nullptr, false));
    }
    return contour;
}

} // namespace planeshapes
