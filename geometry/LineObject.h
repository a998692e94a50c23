#pragma once
// A straight segment with its implicit equation A x + B y + C = 0.
// A, B, C, the slope and the bounding box are plane values (z ignored);
// the length includes z.
#include "geometry/GeomObject.h"

struct TTransMatrix;

class TLineObject : public TGeomObject {
public:
    // Flag bits of the kernel; the other bits belong to the contour code.
    enum : uint16_t {
        Valid = 2,       // length >= GeomTolerance
        OffsetDone = 4,  // set by Offset
        Removed = 8,     // cleared whenever both points are set
    };
    // Slope stored for a vertical line.
    static constexpr double VerticalSlope = 1e16;

    double A = 0;          // start.y - end.y
    double B = 0;          // end.x - start.x
    double C = 0;          // start.x end.y - end.x start.y
    double slope = 0;      // -A / B, +-VerticalSlope when B = 0
    double intercept = 0;  // -C / B, set by the constructors only
    uint16_t flags = 0;

    TLineObject() = default;
    // A line known only by its equation (the radical line of two circles).
    TLineObject(double A, double B, double C);
    TLineObject(const TPointEx& start, const TPointEx& end);
    TLineObject(double x1, double y1, double z1, double x2, double y2, double z2);

    bool IsValid() const { return flags & Valid; }
    // The corner marker of fillets and chamfers: the two low bits of the
    // upper byte. Value 2 means the corner is at the start of the first line
    // of a corner, or at the end of the second.
    uint8_t CornerMarker() const { return (flags >> 8) & 3; }
    void SetCornerMarker(uint8_t marker) { flags = uint16_t((flags & ~0x0300) | ((marker & 3) << 8)); }

    // Replace one point: equation, length and valid bit follow; the slope is
    // recomputed (+VerticalSlope for any vertical line).
    void SetStartPoint(const TPointEx& p);
    void SetEndPoint(const TPointEx& p);
    // Replace both points: equation, length and valid bit follow; clears
    // OffsetDone and Removed. Slope, intercept and box stay.
    void SetPoints(const TPointEx& start, const TPointEx& end);
    void Reverse();
    // Move by (dx, dy); the equation follows.
    void Shift(double dx, double dy);
    // p' = c - (c - p) s per coordinate, for the end point and, unless
    // keepStart, the start point.
    void Scale(const TPointEx& c, double sx, double sy, double sz, bool keepStart = false);
    // Each point not kept goes through TransformPoint.
    void Transform(const TTransMatrix& M, bool keepStart = false, bool keepEnd = false);

    // Parallel move by dist: side -1 to the left of start -> end, any other
    // side to the right; mode 0 none, 1 end only, 2 both ends, 3 start only.
    // Equation and plane length follow and OffsetDone is set.
    TLineObject& Offset(double dist, int8_t side, uint8_t mode);
    // For a point known to lie on the line: strictly inside the segment, more
    // than GeomTolerance from either end.
    bool ContainsPoint(const TPointEx& p) const;

    // The same segment, run either way (and so a copy of it).
    bool IsSameGeometry(const TGeomObject* other) const override;
    bool HasNoLength() const override { return PointsEqual(start, end); }

private:
    void CalcEquation();
    void CalcSlope(bool byDirection);
    void CalcInterceptAndBox();
};
