/*
 * Joins the line geometry of TLineObject with the entity interface for drawing, copying, comparing
 * and measuring. Draw sends its vertices through EmitVertices, which depends on an open glBegin.
 * The owner passed to Draw decides through GetSwap which end carries the arrow.
 */
#include "geometry/LineEntity.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <utility>

TLineEntity::TLineEntity(const TLineObject& geometry) : TLineObject(geometry) {}

TLineEntity::TLineEntity(const TPointEx& start, const TPointEx& end) : TLineObject(start, end) {}

TLineEntity::TLineEntity(double x1, double y1, double z1, double x2, double y2, double z2)
    : TLineObject(x1, y1, z1, x2, y2, z2)
{
}

TLineEntity::TLineEntity(const TLineEntity& source) : TLineObject(source), TGeomEntity(source)
{
    JoinLayer(source.layer);
    if (IsValid()) drawable = 1;
}

void TLineEntity::EmitVertices(double zOffset) const
{
    glVertex3d(start.x, start.y, start.z + zOffset);
    glVertex3d(end.x, end.y, end.z + zOffset);
}

void TLineEntity::Draw(GLUquadric*, double zOffset, bool arrows, double arrowSize, const TTask* owner)
{
    glBegin(GL_LINES);
    EmitVertices(zOffset);
    glEnd();
    if (!arrows) return;
    TPointEx from = start, to = end;
    if (GetSwap(owner)) std::swap(from, to);
    double angle;
    if (to.x != from.x)
        angle = std::atan((to.y - from.y) / (to.x - from.x)) * 180 / Pi;
    else
        angle = to.y > from.y ? 90 : 270;
    // atan covers just -90 to 90 degrees, so a line running left needs a half turn: (0,0) to
    // (-1,1) gives -45, then 135.
    if (from.x > to.x) angle += 180;
    // At the end of travel, pointing along it (at the point's own z).
    DrawArrow(to, angle - 90, arrowSize);
}

std::unique_ptr<TGeomEntity> TLineEntity::Clone(const TTask* owner) const { return OrientedCopy(*this, owner); }

bool TLineEntity::IsEqual(const TGeomEntity* other) const
{
    if (!other || other->GetType() != TypeLine) return false;
    // A cross-cast from one base class to the other, which static_cast cannot do.
    const auto* line = dynamic_cast<const TLineObject*>(other);
    return line && PointsEqual(start, line->start) && PointsEqual(end, line->end);
}

void TLineEntity::GetLimits(TExtents& limits) const
{
    // Taken from the points, since SetPoints and the single point setters leave the stored box
    // unchanged.
    WidenLimits(limits, std::min(start.x, end.x), std::min(start.y, end.y), std::max(start.x, end.x),
                std::max(start.y, end.y));
}
