/*
 * Makes a four-cornered face usable as a drawing entity: the face base holds corners and normal,
 * while the entity base supplies the layer and the interface for drawing, cloning and comparing.
 */
#include "geometry/FaceEntity.h"

#include <GL/gl.h>

TFaceEntity::TFaceEntity(const TPointEx& p0, const TPointEx& p1, const TPointEx& p2, const TPointEx& p3)
    : TFaceObject(p0, p1, p2, p3)
{
}

TFaceEntity::TFaceEntity(const double corners[4][3], const double normal[3]) : TFaceObject(corners, normal) {}

// The copy points to the same mesh as its source; the mesh itself is not duplicated.
TFaceEntity::TFaceEntity(const TFaceEntity& source) : TFaceObject(source), TGeomEntity(source), mesh(source.mesh)
{
    JoinLayer(source.layer);
}

void TFaceEntity::Draw(GLUquadric*, double, bool, double, const TTask*)
{
    // The polygon mode is global OpenGL state and is not restored here, so later filled drawing
    // has to set its own.
    glPolygonMode(GL_FRONT, GL_LINE);
    glPolygonMode(GL_BACK, GL_LINE);
    glBegin(GL_POLYGON);
    glNormal3f(float(normal.x), float(normal.y), float(normal.z));
    for (const TPointEx* p : {&centre, &start, &end, &point4}) glVertex3f(float(p->x), float(p->y), float(p->z));
    glEnd();
}

std::unique_ptr<TGeomEntity> TFaceEntity::Clone(const TTask* owner) const { return OrientedCopy(*this, owner); }

bool TFaceEntity::IsEqual(const TGeomEntity* other) const
{
    if (!other || other->GetType() != TypeFace) return false;
    const auto* face = dynamic_cast<const TFaceObject*>(other);
    return face && PointsEqual(centre, face->centre) && PointsEqual(start, face->start) && PointsEqual(end, face->end)
        && PointsEqual(point4, face->point4);
}
