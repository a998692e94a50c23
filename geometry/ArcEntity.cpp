#include "geometry/ArcEntity.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

TArcEntity::TArcEntity(const TArcObject& geometry) : TArcObject(geometry) {}

TArcEntity::TArcEntity(const TPointEx& start, const TPointEx& end, const TPointEx& centre, int dir, int plane)
    : TArcObject(start, end, centre, dir, plane)
{
}

TArcEntity::TArcEntity(const TPointEx& start, const TPointEx& end, double radius, int dir, int plane, bool autoDir)
    : TArcObject(start, end, radius, dir, plane, autoDir)
{
}

TArcEntity::TArcEntity(const TPointEx& centre, double radius, int plane) : TArcObject(centre, radius, plane) {}

TArcEntity::TArcEntity(double cx, double cy, double cz, double radius, double startDeg, double endDeg, int dir,
                       int plane, bool autoDir, bool isCircle)
    : TArcObject(cx, cy, cz, radius, startDeg, endDeg, dir, plane, autoDir, isCircle)
{
}

TArcEntity::TArcEntity(const TPointEx& start, const TPointEx& end, double bulge) : TArcObject(start, end, bulge) {}

TArcEntity::TArcEntity(const TPointEx& p, const TPointEx& centre, double radius, double sweep, int dir, bool pIsStart)
    : TArcObject(p, centre, radius, sweep, dir, pIsStart)
{
}

TArcEntity::TArcEntity(const TArcEntity& source) : TArcObject(source), TGeomEntity(source)
{
    JoinLayer(source.layer);
    if (IsValid()) drawable = 1;
}

void TArcEntity::Draw(GLUquadric* quadric, double zOffset, bool arrows, double arrowSize, const TTask* owner)
{
    constexpr double toDeg = 180 / Pi;
    if (startAngle < 0) startAngle += TwoPi;
    if (endAngle < 0) endAngle += TwoPi;
    if (quadric) {
        // One line strip through the points a circle of 256 slices has on
        // the arc (angles clockwise from +y, as the quadrics measure them):
        // the outline a zero-width disk draws, once, and with no more
        // segments than the arc's own share of the circle needs.
        double sweepDeg = sweep * toDeg;
        if (dir == Clockwise)
            sweepDeg = std::fabs(sweepDeg);
        else if (dir == Counterclockwise)
            sweepDeg = -std::fabs(sweepDeg);
        const double startDeg = std::fmod(450 - startAngle * toDeg, 360);
        constexpr int kCircleSlices = 256;
        const int slices = std::clamp(int(std::ceil(std::fabs(sweepDeg) / 360 * kCircleSlices - 1e-9)), 1, kCircleSlices);
        const double first = startDeg / toDeg, step = sweepDeg / toDeg / slices;
        const double z = centre.z + zOffset;
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i <= slices; ++i) {
            const double angle = first + step * i;
            glVertex3d(centre.x + radius * std::sin(angle), centre.y + radius * std::cos(angle), z);
        }
        glEnd();
    }
    if (!arrows) return;
    // Where travel ends, along the tangent.
    const bool swapped = GetSwap(owner) != 0;
    const TPointEx& p = swapped ? start : end;
    const int d = swapped ? -dir : dir;
    const double a = (swapped ? startAngle : endAngle) * toDeg;
    DrawArrow(p, d == -1 ? a : a - 180, arrowSize);
}

std::unique_ptr<TGeomEntity> TArcEntity::Clone(const TTask* owner) const { return OrientedCopy(*this, owner); }

bool TArcEntity::IsEqual(const TGeomEntity* other) const
{
    if (!other || other->GetType() != TypeArc) return false;
    const auto* arc = dynamic_cast<const TArcObject*>(other);
    return arc && PointsEqual(centre, arc->centre) && PointsEqual(start, arc->start) && PointsEqual(end, arc->end)
        && dir == arc->dir;
}

void TArcEntity::GetLimits(TExtents& limits) const { WidenLimits(limits, minX, minY, maxX, maxY); }
