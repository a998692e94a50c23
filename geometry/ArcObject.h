#pragma once
// A circular arc or full circle in a machining plane.
//
// Angles are radians counterclockwise from +x, 0 to 2 pi, always taken in
// the XY projection. dir is 1 for clockwise, -1 for counterclockwise; any
// other value (a circle made from its centre and radius has 0) runs
// counterclockwise, as the NC writer and the offset take it. The
// sweep's sign differs by constructor (see each one); the kernel's readers
// of the sweep use its absolute value together with dir.
#include "geometry/GeomObject.h"

struct TTransMatrix;

class TArcObject : public TGeomObject {
public:
    enum : uint8_t {
        Collapsed = 1,       // an offset made the radius vanish
        Valid = 4,
        OffsetDone = 8,
        ReversedToCw = 64,   // the centre-and-angles constructor reversed it
    };
    enum : uint8_t { PlaneXY = 3, PlaneXZ = 5, PlaneYZ = 6 };
    enum : int8_t { Clockwise = 1, Counterclockwise = -1 };

    uint16_t turns = 0;  // extra full revolutions of a helical arc
    double radius = 0;   // always positive
    double sweep = 0;
    double startAngle = 0;
    double endAngle = 0;
    uint8_t flags = 0;
    int8_t dir = 0;
    uint8_t plane = PlaneXY;
    int32_t segmentCount = 0;

    // dir and plane are taken as int so that the overloads below stay
    // unambiguous for literal arguments.
    TArcObject();
    // Three points. A circle when start and end are the same point. Sweep
    // unsigned; the valid flag says whether the arc has a usable length.
    TArcObject(const TPointEx& start, const TPointEx& end, const TPointEx& centre, int dir, int plane);
    // From one point on the circle: p is the start (pIsStart) or the end.
    // Sweep stored negative when dir is 1.
    TArcObject(const TPointEx& p, const TPointEx& centre, double radius, double sweep, int dir, bool pIsStart);
    // Through two points with a radius: the minor arc, counterclockwise; the
    // major arc, clockwise, for r < 0 (the bulge convention).
    TArcObject(double radius, const TPointEx& start, const TPointEx& end);
    // From the chord and a radius; r < 0 picks the major arc. Sweep negative
    // for clockwise. With autoDir the direction is taken from the geometry.
    TArcObject(const TPointEx& start, const TPointEx& end, double radius, int dir, int plane, bool autoDir);
    // Full circle starting and ending at (cx + r, cy, 0).
    TArcObject(const TPointEx& centre, double radius, int plane);
    // Polyline segment: included angle 4 atan(bulge), clockwise for bulge < 0.
    TArcObject(const TPointEx& start, const TPointEx& end, double bulge);
    // From the centre and two angles in degrees (the DXF form: counterclockwise
    // from startDeg to endDeg). With autoDir an arc of more than a half turn
    // is reversed into a clockwise one (flag ReversedToCw); the valid flag is
    // not set here.
    TArcObject(double cx, double cy, double cz, double radius, double startDeg, double endDeg, int dir,
               int plane, bool autoDir, bool isCircle);

    bool IsValid() const { return flags & Valid; }
    bool IsClockwise() const { return dir == Clockwise; }

    // Unsigned sweep from the two angles and dir; sets length. Returns the
    // valid verdict: false only when 0 < length < 2 x tolerance.
    bool GetSweepAngle();
    // Signed sweep and both angles from the points in the given plane;
    // sets length; returns true.
    bool CalcAngles(int plane);
    void CalcLimits();

    void SetPoints(const TPointEx& start, const TPointEx& end, const TPointEx& centre, int dir, int plane);
    void SetPointsAndRadius(const TPointEx& start, const TPointEx& end, double radius, int dir, int plane);
    void SetStartPoint(const TPointEx& p);
    // Keeps centre and radius; the sweep follows from the chord.
    void SetEndPoint(const TPointEx& p);
    // Exchange the ends and negate the sweep; flipDir also turns the
    // direction round.
    void Reverse(bool flipDir);
    void Shift(double dx, double dy);
    void Scale(const TPointEx& c, double sx, double sy, double sz);
    void Transform(const TTransMatrix& M);
    // Straight segments needed to stay within the chord tolerance; stored.
    int32_t GetSegmentCount(double tol);

    // Parallel offset: side +1 right of travel, -1 left (so +1 shrinks a
    // clockwise arc or circle). False, with Collapsed set and nothing else
    // changed, when the radius would vanish.
    bool Offset(double dist, int8_t side);

    // Same start, end and centre in this order (dir and radius not compared);
    // a circle is never the same geometry as anything.
    bool IsSameGeometry(const TGeomObject* other) const override;
    // The same curve in the same plane, run either way: the same centre and
    // radius, and the same ends and direction or the ends exchanged and the
    // other direction. Two whole turns round one centre with one radius
    // (circles, or arcs whose ends meet after more than a half turn) are the
    // same curve wherever they start.
    bool IsCopyOf(const TGeomObject* other) const override;
    // Ends one point short of a whole turn, or a whole turn round a point.
    bool HasNoLength() const override;
    // A whole turn: a circle, or an arc whose ends meet after more than a
    // half turn.
    bool IsWholeTurn() const;

private:
    void ChordAndRadius(const TPointEx& start, const TPointEx& end, double r, int dir, int plane);
    double ChordSweep(const TPointEx& s, const TPointEx& e) const;
    void AnglesFromPointsXY();
};
