#pragma once
// An arc or full circle of a drawing.
#include "geometry/ArcObject.h"
#include "geometry/GeomEntity.h"

class TArcEntity : public TArcObject, public TGeomEntity {
public:
    // Each builds the geometry with the TArcObject constructor of the same
    // arguments; a new entity is on no layer.
    TArcEntity() = default;
    explicit TArcEntity(const TArcObject& geometry);
    TArcEntity(const TPointEx& start, const TPointEx& end, const TPointEx& centre, int dir, int plane);
    TArcEntity(const TPointEx& start, const TPointEx& end, double radius, int dir, int plane, bool autoDir);
    TArcEntity(const TPointEx& centre, double radius, int plane);
    TArcEntity(double cx, double cy, double cz, double radius, double startDeg, double endDeg, int dir, int plane,
               bool autoDir, bool isCircle);
    TArcEntity(const TPointEx& start, const TPointEx& end, double bulge);
    TArcEntity(const TPointEx& p, const TPointEx& centre, double radius, double sweep, int dir, bool pIsStart);
    // The geometry and the entity's copy rules; joins the source's layer.
    TArcEntity(const TArcEntity& source);

    void Draw(GLUquadric* quadric, double zOffset, bool arrows, double arrowSize, const TTask* owner) override;
    void DrawOutline(GLUquadric* quadric, double tolerance) override;
    // The chords DrawOutline draws the curve with at a tolerance.
    int OutlineSlices(double tolerance) const;
    // 1 for an arc, 2 for a circle.
    uint8_t GetType() const override { return kind == KindArc ? TypeArc : TypeCircle; }
    // Runs the other way: ends, angles, sweep and direction turned.
    void Reverse() override { TArcObject::Reverse(true); }
    using TArcObject::Reverse;
    std::unique_ptr<TGeomEntity> Clone(const TTask* owner) const override;
    // Another arc (not a circle) with the same centre, start, end and dir.
    bool IsEqual(const TGeomEntity* other) const override;
    void GetLimits(TExtents& limits) const override;

private:
    void NormaliseAngles();
    // The curve as one line strip; a tolerance above 0 lets it take fewer
    // segments.
    void DrawStrip(double zOffset, double tolerance);
};
