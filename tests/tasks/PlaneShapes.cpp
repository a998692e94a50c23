/*
 * Builds closed chains of line and arc pieces from plain numbers, then turns such a chain into a
 * contour of a drawing. Angles come in degrees and are converted for the trigonometry. The sampled
 * curves go through Traced and Polygon, which adds the closing line; the transforms take their
 * loop by value and return the changed copy. Each piece stores its own start and end, so
 * neighbours meet only because every builder gives them the same point. DrawnContour alone touches
 * a document.
 */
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

// The centre comes first here, but last of the points in PlanePiece::Arc. Both ends must be
// equally far from the centre; nothing here checks it.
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
    // The remainder sends the last corner back to the first: of four corners, piece 3 runs from
    // corner 3 to corner 0. No corners give an empty loop.
    for (std::size_t i = 0; i < corners.size(); ++i)
        loop.push_back(PlanePiece::Line(corners[i], corners[(i + 1) % corners.size()]));
    return loop;
}

Loop Circle(PlanePoint centre, double radius, bool clockwise)
{
    const PlanePoint start{centre.x + radius, centre.y};
    // An arc whose start is its end stands for the whole circle, and DrawnContour knows it by
    // that.
    return {Turn(centre, start, start, clockwise)};
}

Loop Stadium(PlanePoint a, PlanePoint b, double radius)
{
    const double length = testsupport::Distance(a, b);
    // Points that coincide give no direction to lay the sides along, so the slot becomes a circle.
    if (length <= 0) return Circle(a, radius);
    const double degrees = std::atan2(b.y - a.y, b.x - a.x) * 180 / Pi;
    // Going out on the right and back on the left makes the loop counter-clockwise. From (0, 0) to
    // (10, 0) with radius 2: (0, -2) to (10, -2), round to (10, 2), back to (0, 2) and round to
    // the start.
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
    // Half must stay below r, or the inner points reach the centre or pass it. With r 10, half 2,
    // from 0 to 90: out at radius 12 from (12, 0) to (0, 12), round (0, 10) to (0, 8), back at
    // radius 8 to (8, 0), round (10, 0) to the start. Where `to` is below `from`, the whole loop
    // runs clockwise.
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
    // Three changes belong together: the order of the pieces, the ends of each and the sign of its
    // turn. Without the last, an arc would go round the other side of its circle.
    std::reverse(loop.begin(), loop.end());
    for (PlanePiece& piece : loop) {
        std::swap(piece.start, piece.end);
        piece.turn = -piece.turn;
    }
    return loop;
}

Loop Shifted(Loop loop, double dx, double dy)
{
    // The centre moves with the ends, or an arc would lose its radius.
    for (PlanePiece& piece : loop)
        for (PlanePoint* p : {&piece.start, &piece.end, &piece.centre}) *p = {p->x + dx, p->y + dy};
    return loop;
}

Loop Rotated(Loop loop, double degrees, PlanePoint about)
{
    const double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    for (PlanePiece& piece : loop)
        for (PlanePoint* p : {&piece.start, &piece.end, &piece.centre}) {
            // Both offsets are taken before the point is overwritten, since each new coordinate
            // needs both old ones.
            const double x = p->x - about.x, y = p->y - about.y;
            *p = {about.x + c * x - s * y, about.y + s * x + c * y};
        }
    return loop;
}

Loop Scaled(Loop loop, double factor)
{
    // The turns stay as they are even for a negative factor, which is the same as a half turn
    // about the origin and mirrors nothing.
    for (PlanePiece& piece : loop)
        for (PlanePoint* p : {&piece.start, &piece.end, &piece.centre}) *p = {p->x * factor, p->y * factor};
    return loop;
}

namespace {

// A closed chain of lines through the points of a curve at `lines` even
// steps of its parameter from 0 to a whole turn.
template <typename Curve> Loop Traced(int lines, Curve at)
{
    std::vector<PlanePoint> points;
    // The parameter stops one step short of the whole turn, as Polygon draws the closing line: 4
    // lines take the points at 0, 90, 180 and 270 degrees.
    for (int i = 0; i < lines; ++i) points.push_back(at(2 * Pi * i / lines));
    return Polygon(points);
}

// std::pow gives NaN for a negative base with a fractional power, so the size is raised and the
// sign put back: -0.25 to the power 0.5 gives -0.5.
double Signed(double value, double power) { return (value < 0 ? -1 : 1) * std::pow(std::abs(value), power); }

} // namespace

Loop Ellipse(PlanePoint centre, double a, double b, double degrees, int lines)
{
    const double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    return Traced(lines, [&](double t) {
        const double x = a * std::cos(t), y = b * std::sin(t);
        return PlanePoint{centre.x + c * x - s * y, centre.y + s * x + c * y};
    });
}

Loop Flower(PlanePoint centre, double radius, double swing, int lobes, int lines)
{
    return Traced(lines, [&](double t) {
        // The radius runs from radius - swing to radius + swing, so a swing below the radius keeps
        // the curve off its centre. A whole number of lobes makes it close.
        const double r = radius + swing * std::cos(lobes * t);
        return PlanePoint{centre.x + r * std::cos(t), centre.y + r * std::sin(t)};
    });
}

Loop Superellipse(PlanePoint centre, double a, double b, double power, int lines)
{
    return Traced(lines, [&](double t) {
        // The exponent 2 / power makes the terms of the equation cos² and sin², which add up to 1.
        // A power of 2 gives a plain ellipse; larger ones square it off.
        return PlanePoint{centre.x + a * Signed(std::cos(t), 2 / power), centre.y + b * Signed(std::sin(t), 2 / power)};
    });
}

Loop Chorded(const Loop& loop, double step)
{
    Loop lines;
    for (const PlanePiece& piece : loop) {
        const std::vector<PlanePoint> points = testsupport::PointsAlong(piece, step);
        // Each pair of neighbouring points gives a line. With just two points both tests below
        // hold at once, and the line runs from the piece's start to its end.
        for (std::size_t i = 1; i < points.size(); ++i) {
            // The ends stay where they were drawn.
            const PlanePoint from = i == 1 ? piece.start : points[i - 1];
            const PlanePoint to = i + 1 == points.size() ? piece.end : points[i];
            lines.push_back(PlanePiece::Line(from, to));
        }
    }
    return lines;
}

// The path needs at least one piece, as its first and last carry the round ends.
Loop Stroke(const Loop& path, double half)
{
    // Along the right side, round the far end, back along the left side,
    // round the near end.
    auto side = [&](const PlanePiece& piece, double by) {
        // `by` to the left of the travel.
        auto off = [&](PlanePoint p, double t) {
            // The travel turned a quarter left is (-d.y, d.x): going along +X, a `by` of 2 moves
            // the point up by 2 and -2 moves it down.
            const PlanePoint d = piece.TravelAt(t);
            return PlanePoint{p.x - d.y * by, p.y + d.x * by};
        };
        // The copy keeps centre and turn, so an arc's side is concentric with it: a
        // counter-clockwise arc of radius 10 and half 2 has its right side at radius 12 and its
        // left at 8.
        PlanePiece moved = piece;
        moved.start = off(piece.start, 0);
        moved.end = off(piece.end, 1);
        return moved;
    };
    Loop loop;
    for (const PlanePiece& piece : path) loop.push_back(side(piece, -half));
    const PlanePiece& last = path.back();
    loop.push_back(Turn(last.end, side(last, -half).end, side(last, half).end, false));
    // The left side is walked from the last piece to the first, each one turned round, so that the
    // outline goes on from the far end.
    for (auto piece = path.rbegin(); piece != path.rend(); ++piece) {
        PlanePiece back = side(*piece, half);
        std::swap(back.start, back.end);
        back.turn = -back.turn;
        loop.push_back(back);
    }
    const PlanePiece& first = path.front();
    loop.push_back(Turn(first.start, side(first, half).start, side(first, -half).start, false));
    return loop;
}

std::unique_ptr<TContour> DrawnContour(TDrawDocument& doc, const Loop& loop)
{
    auto contour = std::make_unique<TContour>("", "", nullptr, &doc);
    auto at = [](PlanePoint p) { return TPointEx(p.x, p.y, 0); };
    for (const PlanePiece& piece : loop) {
        std::unique_ptr<TGeomEntity> entity;
        // An arc with coinciding ends could mean nothing or a full turn; here it is the full turn,
        // made from centre and radius.
        const bool full = piece.arc && testsupport::Distance(piece.start, piece.end) < 1e-9;
        if (full) {
            auto circle = std::make_unique<TArcEntity>(at(piece.centre), testsupport::Distance(piece.start, piece.centre),
                                                       TArcObject::PlaneXY);
            // That constructor is given no direction, so a clockwise circle is reversed
            // afterwards.
            if (piece.turn < 0) circle->Reverse();
            entity = std::move(circle);
        } else if (piece.arc) {
            const int dir = piece.turn < 0 ? TArcObject::Clockwise : TArcObject::Counterclockwise;
            entity = std::make_unique<TArcEntity>(at(piece.start), at(piece.end), at(piece.centre), dir,
                                                  TArcObject::PlaneXY);
        } else {
            entity = std::make_unique<TLineEntity>(at(piece.start), at(piece.end));
        }
        // The entity is handed to the document first, and the contour is given what the document
        // returns, in the loop's order.
        contour->AppendEntity(doc.AddEntity(std::move(entity), nullptr, false));
    }
    return contour;
}

} // namespace planeshapes
