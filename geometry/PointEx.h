#pragma once
// Points, plane vectors, the geometric tolerance and the angle routines on
// which every geometric computation rests. Plain value arithmetic in double
// precision: nothing here allocates or fails.
#include <cstdint>

// The one geometric tolerance, in drawing units (also used for radians and
// determinants where a routine says so).
inline constexpr double GeomTolerance = 0.001;

inline constexpr double Pi = 3.14159265358979323846;
inline constexpr double TwoPi = 2 * Pi;

// A point or vector. `kind` is 2 for every point made here; other code
// (the pocket path) uses it as a marker. The aux fields are scratch space
// that every construction clears; a copy keeps only aux0.
struct TPointEx {
    uint8_t kind = 2;
    double x = 0, y = 0, z = 0;
    double aux0 = 0, aux1 = 0, aux2 = 0;

    TPointEx() = default;
    TPointEx(double x, double y, double z) : x(x), y(y), z(z) {}
    TPointEx(const TPointEx& p) : kind(p.kind), x(p.x), y(p.y), z(p.z), aux0(p.aux0) {}
    TPointEx& operator=(const TPointEx&) = default;

    // Only the coordinates of another point: kind 2, aux fields clear.
    static TPointEx CoordinatesOf(const TPointEx& p) { return {p.x, p.y, p.z}; }

    // sqrt(x² + y² + z²)
    static double Length(const TPointEx& p);
};

inline TPointEx MakePointEx(double x, double y, double z) { return {x, y, z}; }

inline TPointEx operator-(const TPointEx& a, const TPointEx& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline TPointEx operator+(const TPointEx& a, const TPointEx& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline TPointEx operator*(const TPointEx& p, double s) { return {p.x * s, p.y * s, p.z * s}; }
// s = 0 is the caller's to avoid.
inline TPointEx operator/(const TPointEx& p, double s) { return {p.x / s, p.y / s, p.z / s}; }

// a (1 - t) + b t in all three coordinates.
TPointEx InterpolatePoints(const TPointEx& a, const TPointEx& b, double t);

// Ordering predicate of point lists: a.y > b.y strictly.
inline bool GreaterY(const TPointEx& a, const TPointEx& b) { return a.y > b.y; }

// --- Plane routines: x and y only, z ignored -------------------------------

// The same point: x and y each differ by at most GeomTolerance; z is never
// compared. Every point comparison of the kernel goes through here.
inline bool PointsEqual(const TPointEx& a, const TPointEx& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    return (dx <= GeomTolerance && dx >= -GeomTolerance) && (dy <= GeomTolerance && dy >= -GeomTolerance);
}

double Distance2D(const TPointEx& a, const TPointEx& b);

// z of the cross product u x v: positive when v lies counterclockwise of u.
inline double CrossProduct2D(const TPointEx& u, const TPointEx& v) { return u.x * v.y - v.x * u.y; }

// Unsigned angle between two plane vectors, 0 to pi; 0 when either is zero.
double AngleBetweenVectors(const TPointEx& u, const TPointEx& v);

// Direction of c -> p, 0 <= a < 2 pi. Near-vertical vectors (|dx| < tolerance,
// also c == p) give pi/2 or 3 pi/2, near-horizontal ones 0 or pi.
double GetVectorAngle(const TPointEx& c, const TPointEx& p);

// Direction of a -> b turned clockwise by a right angle, -pi to pi.
double NormalAngle(const TPointEx& a, const TPointEx& b);

// a brought into 0 <= a < 2 pi. A non-finite angle gives 0.
double NormalizeAngle(double a);

// Rigid rotation about c by `angle` radians, keeping p.z.
// mode 0: into the frame at c turned by the angle (global -> local);
// mode 1: back out of it (local -> global); any other mode returns p.
TPointEx RotatePoint(const TPointEx& c, const TPointEx& p, int mode, double angle);
