#pragma once
// A 3D face of a drawing (from a mesh or a single face). Faces have no
// direction and never take part in contours.
#include "geometry/FaceObject.h"
#include "geometry/GeomEntity.h"

class TMesh;

class TFaceEntity : public TFaceObject, public TGeomEntity {
public:
    TFaceEntity(const TPointEx& p0, const TPointEx& p1, const TPointEx& p2, const TPointEx& p3);
    TFaceEntity(const double corners[4][3], const double normal[3]);
    // The geometry and the entity's copy rules; joins the source's layer.
    TFaceEntity(const TFaceEntity& source);

    TMesh* mesh = nullptr;  // the mesh being read when the face was made; not owned, never read here

    // The outline of the four corners.
    void Draw(GLUquadric* quadric, double zOffset, bool arrows, double arrowSize, const TTask* owner) override;
    uint8_t GetType() const override { return TypeFace; }
    void Reverse() override {}
    // A plain copy: the caller owns and deletes it like any clone.
    std::unique_ptr<TGeomEntity> Clone(const TTask* owner) const override;
    // Another face with the same corners, corner by corner.
    bool IsEqual(const TGeomEntity* other) const override;
    // Faces do not widen the drawing limits.
    void GetLimits(TExtents& limits) const override {}
};
