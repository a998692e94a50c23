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

namespace {

constexpr double kToDeg = 180 / Pi;
// A full circle is drawn as a circle of this many slices would be.
constexpr int kCircleSlices = 256;

} // namespace

int TArcEntity::OutlineSlices(double tolerance) const
{
    // As many slices as a circle of 256 has on the arc; with a tolerance,
    // fewer, longer chords where none strays further from the curve than it
    // (a chord of angle a strays r (1 - cos a/2)); three at least, so that a
    // tiny circle still shows as a dot.
    const double sweepDeg = std::fabs(sweep * kToDeg);
    int slices = std::clamp(int(std::ceil(sweepDeg / 360 * kCircleSlices - 1e-9)), 1, kCircleSlices);
    if (tolerance > 0 && radius > 0) {
        const double widest = tolerance < radius ? 2 * std::acos(1 - tolerance / radius) : Pi;
        const int needed = std::max(3, int(std::ceil(sweepDeg / kToDeg / widest)));
        slices = std::min(slices, needed);
    }
    return slices;
}

void TArcEntity::DrawStrip(double zOffset, double tolerance)
{
    // One line strip through the points a circle of 256 slices has on the
    // arc (angles clockwise from +y, as the quadrics measure them): the
    // outline a zero-width disk draws, once, and with no more segments than
    // the arc's own share of the circle needs.
    double sweepDeg = sweep * kToDeg;
    if (dir == Clockwise)
        sweepDeg = std::fabs(sweepDeg);
    else if (dir == Counterclockwise)
        sweepDeg = -std::fabs(sweepDeg);
    const double startDeg = std::fmod(450 - startAngle * kToDeg, 360);
    const int slices = OutlineSlices(tolerance);
    const double first = startDeg / kToDeg, step = sweepDeg / kToDeg / slices;
    const double z = centre.z + zOffset;
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= slices; ++i) {
        const double angle = first + step * i;
        glVertex3d(centre.x + radius * std::sin(angle), centre.y + radius * std::cos(angle), z);
    }
    glEnd();
}

void TArcEntity::NormaliseAngles()
{
    if (startAngle < 0) startAngle += TwoPi;
    if (endAngle < 0) endAngle += TwoPi;
}

void TArcEntity::Draw(GLUquadric* quadric, double zOffset, bool arrows, double arrowSize, const TTask* owner)
{
    NormaliseAngles();
    if (quadric) DrawStrip(zOffset, 0);
    if (!arrows) return;
    // Where travel ends, along the tangent.
    const bool swapped = GetSwap(owner) != 0;
    const TPointEx& p = swapped ? start : end;
    const bool clockwise = IsClockwise() != swapped;
    const double a = (swapped ? startAngle : endAngle) * kToDeg;
    DrawArrow(p, clockwise ? a - 180 : a, arrowSize);
}

void TArcEntity::DrawOutline(GLUquadric* quadric, double tolerance)
{
    NormaliseAngles();
    if (quadric) DrawStrip(0, tolerance);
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
