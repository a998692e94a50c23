#include "geometry/LineObject.h"

#include "geometry/TransMatrix.h"

#include <algorithm>
#include <cmath>

TLineObject::TLineObject(double a, double b, double c) : A(a), B(b), C(c) {}

TLineObject::TLineObject(const TPointEx& s, const TPointEx& e)
{
    start = s;
    end = e;
    CalcEquation();
    CalcSlope(true);
    CalcInterceptAndBox();
}

TLineObject::TLineObject(double x1, double y1, double z1, double x2, double y2, double z2)
    : TLineObject(TPointEx(x1, y1, z1), TPointEx(x2, y2, z2))
{
}

void TLineObject::CalcEquation()
{
    A = start.y - end.y;
    B = end.x - start.x;
    C = start.x * end.y - end.x * start.y;
    length = TPointEx::Length(end - start);
    if (length >= GeomTolerance)
        flags |= Valid;
    else
        flags &= ~Valid;
}

// A vertical line has no finite slope. The constructors tell the running
// direction by its sign (+ upwards); the point setters always store +.
void TLineObject::CalcSlope(bool byDirection)
{
    if (B != 0)
        slope = -A / B;
    else
        slope = (!byDirection || A < 0) ? VerticalSlope : -VerticalSlope;
}

void TLineObject::CalcInterceptAndBox()
{
    if (B != 0) intercept = -C / B;
    minX = std::min(start.x, end.x);
    maxX = std::max(start.x, end.x);
    minY = std::min(start.y, end.y);
    maxY = std::max(start.y, end.y);
}

void TLineObject::SetStartPoint(const TPointEx& p)
{
    start = p;
    CalcEquation();
    CalcSlope(false);
}

void TLineObject::SetEndPoint(const TPointEx& p)
{
    end = p;
    CalcEquation();
    CalcSlope(false);
}

void TLineObject::SetPoints(const TPointEx& s, const TPointEx& e)
{
    start = s;
    end = e;
    CalcEquation();
    flags &= ~(OffsetDone | Removed);
}

void TLineObject::Reverse()
{
    const TPointEx s = start;
    SetPoints(end, s);
}

void TLineObject::Shift(double dx, double dy)
{
    start.x += dx;
    end.x += dx;
    minX += dx;
    maxX += dx;
    start.y += dy;
    end.y += dy;
    minY += dy;
    maxY += dy;
    // A and B do not change under a move, C does: keep the equation true.
    C = start.x * end.y - end.x * start.y;
}

void TLineObject::Scale(const TPointEx& c, double sx, double sy, double sz, bool keepStart)
{
    auto scaled = [&](const TPointEx& p) {
        return TPointEx(c.x - (c.x - p.x) * sx, c.y - (c.y - p.y) * sy, c.z - (c.z - p.z) * sz);
    };
    SetPoints(keepStart ? start : scaled(start), scaled(end));
    // A scaled or mirrored line has another slope and box.
    CalcSlope(true);
    CalcInterceptAndBox();
}

void TLineObject::Transform(const TTransMatrix& M, bool keepStart, bool keepEnd)
{
    SetPoints(keepStart ? start : TransformPoint(start, M), keepEnd ? end : TransformPoint(end, M));
    // A turned line has another slope and box.
    CalcSlope(true);
    CalcInterceptAndBox();
}

TLineObject& TLineObject::Offset(double dist, int8_t side, uint8_t mode)
{
    if (mode == 0) return *this;
    const double d = side == -1 ? dist : -dist;
    const double n = std::sqrt(A * A + B * B);
    // (A, B) / n is the unit normal to the left of start -> end; a line
    // without length has none and stays where it is.
    const double dx = n > 0 ? d * A / n : 0;
    const double dy = n > 0 ? d * B / n : 0;
    if (mode != 1) {
        start.x += dx;
        start.y += dy;
    }
    if (mode != 3) {
        end.x += dx;
        end.y += dy;
    }
    A = start.y - end.y;
    B = end.x - start.x;
    C = start.x * end.y - end.x * start.y;
    length = std::sqrt(A * A + B * B);
    flags |= OffsetDone;
    return *this;
}

bool TLineObject::ContainsPoint(const TPointEx& p) const
{
    const bool byX = std::fabs(start.x - end.x) > GeomTolerance;
    const double s = byX ? start.x : start.y;
    const double e = byX ? end.x : end.y;
    const double q = byX ? p.x : p.y;
    return (s - q > GeomTolerance && e - q < -GeomTolerance) || (s - q < -GeomTolerance && e - q > GeomTolerance);
}

bool TLineObject::IsSameGeometry(const TGeomObject* other) const
{
    if (!other || other->kind != KindLine) return false;
    return (PointsEqual(start, other->start) && PointsEqual(end, other->end))
        || (PointsEqual(start, other->end) && PointsEqual(end, other->start));
}
