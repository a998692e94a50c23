#pragma once
// A straight line of a drawing.
#include "geometry/GeomEntity.h"
#include "geometry/LineObject.h"

class TLineEntity : public TLineObject, public TGeomEntity {
public:
    // A new entity is on no layer.
    explicit TLineEntity(const TLineObject& geometry);
    TLineEntity(const TPointEx& start, const TPointEx& end);
    TLineEntity(double x1, double y1, double z1, double x2, double y2, double z2);
    // The geometry and the entity's copy rules; joins the source's layer.
    TLineEntity(const TLineEntity& source);

    void Draw(GLUquadric* quadric, double zOffset, bool arrows, double arrowSize, const TTask* owner) override;
    // The line's two vertices, within a glBegin(GL_LINES) of the caller's:
    // a display list takes many lines in one primitive far quicker than
    // each in one of its own.
    void EmitVertices(double zOffset) const;
    uint8_t GetType() const override { return TypeLine; }
    void Reverse() override { TLineObject::Reverse(); }
    std::unique_ptr<TGeomEntity> Clone(const TTask* owner) const override;
    // Another line with the same start and end, in this order.
    bool IsEqual(const TGeomEntity* other) const override;
    void GetLimits(TExtents& limits) const override;
};
