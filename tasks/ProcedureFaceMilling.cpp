// Face milling: a rectangle at an angle in passes that all run one way (0)
// or alternate (1), and a circle in alternating passes along X (2). Passes
// lie a stepover apart, at most a tool diameter, and overlap the face by the
// overrun at both ends. A rectangle gets the fewest passes that cover its
// width, centred on it, so that none runs beside the face.
#include "tasks/CalcException.h"
#include "tasks/ProcedureBuilders.h"

#include <algorithm>
#include <cmath>

namespace Plenwork {

namespace {

// The frame of a rectangle face: pass direction u, step direction v, the
// first pass start S, the pass length P and the count of passes, spaced s
// apart across width W.
struct TFaceFrame {
    TVec2 u, v, start;
    double passLength;
    double passes;
};

// The fewest passes s apart whose tool edges span the width: one more
// would lie beyond a side, wholly so on a face narrower than the tool.
double PassesAcross(double width, double s, double diameter)
{
    if (width <= diameter) return 1;
    // A width a whole number of steps over the tool gets no pass more for
    // a rounding error in the division.
    return std::ceil(calc::Divide(width - diameter, s) - 1e-9) + 1;
}

TFaceFrame FaceFrame(const TProcedureParams& q, double s)
{
    const double length = q[2], width = q[3], overrun = q[5], diameter = q[6];
    const double passes = PassesAcross(width, s, diameter);
    // Centred on the width: the outer passes lie as far beyond each side,
    // less than half a stepover, or the tool centred on a narrow face.
    const double d = std::max(0.0, ((passes - 1) * s + diameter - width) * 0.5);
    const double a = diameter * 0.5 - d;
    const double b = diameter * 0.5 + overrun;
    const double alpha = q[4] * DegToRad;
    TFaceFrame f;
    f.u = Direction(alpha);
    f.v = Direction(alpha + Pi / 2);
    f.start = TVec2{q[0], q[1]} - b * f.u + a * f.v;
    f.passLength = length + diameter + 2 * overrun;
    f.passes = passes;
    return f;
}

} // namespace

bool BuildFaceOneWay(TProcedure& p)
{
    const TProcedureParams q(p);
    if (!q.Require({0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11})) return false;
    const double length = q[2], width = q[3], machZ = q[9], lift = q[10], feed = q[11];
    if (width < 0) return q.Refuse(3);
    if (length < 0) return q.Refuse(2);
    if (!(feed > 0)) return q.Refuse(11);
    // The tool comes down beside the face, at rapid to the clearance (Z +
    // lift without one): a lift of 0 would rapid down to the cut.
    if (!OutsideLead(q, 5)) return false;
    if (!(lift > 0)) return q.Refuse(10);
    const bool clearance = q.Has(8);
    if (clearance && !ClearanceAbove(q, 8, machZ)) return false;
    double s = 0;
    if (!StepoverWithinTool(q, 6, 7, s)) return false;
    const TFaceFrame f = FaceFrame(q, s);
    const double down = clearance ? q[8] : machZ + lift;

    ApproachAt(p, f.start, down);
    FeedZ(p, machZ, feed);
    TVec2 end = f.start + f.passLength * f.u;
    p.AddLine(false, AxisXY, end.x, end.y, 0, feed, true);
    for (double i = 1.0; i < f.passes; i += 1.0) {
        const TVec2 start = f.start + (i * s) * f.v;
        // Back over the strips still to cut, which stand as high as the
        // face's top, of which the lift says nothing: up to the level the
        // procedure crosses at, across, and down beside the face.
        RapidZ(p, std::max(p.CrossingLevel(), down));
        ApproachAt(p, start, down);
        FeedZ(p, machZ, feed);
        end = start + f.passLength * f.u;
        p.AddLine(false, AxisXY, end.x, end.y, 0, feed, true);
    }
    if (clearance)
        p.AddLine(true, AxisZ, 0, 0, q[8], 0, true);
    else
        p.AddLine(true, AxisZ, 0, 0, lift, 0, false);
    return true;
}

bool BuildFaceAlternating(TProcedure& p)
{
    const TProcedureParams q(p);
    if (!q.Require({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) return false;
    const double length = q[2], width = q[3], clearZ = q[8], machZ = q[9], feed = q[10];
    if (width < 0) return q.Refuse(3);
    if (length < 0) return q.Refuse(2);
    if (!(feed > 0)) return q.Refuse(10);
    // Beside the face: the steps between passes run at the machining Z.
    if (!OutsideLead(q, 5) || !ClearanceAbove(q, 8, machZ)) return false;
    double s = 0;
    if (!StepoverWithinTool(q, 6, 7, s)) return false;
    const TFaceFrame f = FaceFrame(q, s);
    const double alpha = q[4] * DegToRad;

    ApproachAt(p, f.start, clearZ);
    FeedZ(p, machZ, feed);
    TVec2 end = f.start + f.passLength * f.u;
    p.AddLine(false, AxisXY, end.x, end.y, 0, feed, true);
    int k = 0;
    for (double i = 1.0; i < f.passes; i += 1.0) {
        k = 1 - k;
        const TVec2 start = end + s * f.v;
        p.AddLine(true, AxisXY, start.x, start.y, 0, 0, true);
        p.AddLine(true, AxisZ, 0, 0, machZ, 0, true);
        end = start + f.passLength * Direction(alpha + k * Pi);
        p.AddLine(false, AxisXY, end.x, end.y, 0, feed, true);
    }
    p.AddLine(true, AxisZ, 0, 0, clearZ, 0, true);
    return true;
}

bool BuildFaceCircle(TProcedure& p)
{
    const TProcedureParams q(p);
    if (!q.Require({0, 1, 2, 3, 4, 5, 6, 7, 8})) return false;
    const double x = q[0], y = q[1], r = q[2], overrun = q[3], diameter = q[4];
    const double clearZ = q[6], machZ = q[7], feed = q[8];
    if (!(r > 0)) return q.Refuse(2);
    if (!(feed > 0)) return q.Refuse(8);
    // Beside the circle: the tool moves round it at the machining Z.
    if (!OutsideLead(q, 3) || !ClearanceAbove(q, 6, machZ)) return false;
    double s = 0;
    if (!StepoverWithinTool(q, 4, 5, s)) return false;
    double n = std::floor(calc::Divide(2 * r, s) + 0.5);
    if (2 * r > diameter && n == 1) n = 2;
    // As for a rectangle: the first pass reaches the circle's edge.
    const double e = std::max(0.0, ((n - 1) * s + diameter - 2 * r) * 0.5);
    const double c = r - (diameter * 0.5 - e);
    const double rc = diameter * 0.5 + overrun + r;
    const double h = calc::Sqrt(rc * rc - c * c);

    ApproachAt(p, {x - h, y - c}, clearZ);
    FeedZ(p, machZ, feed);
    p.AddLine(false, AxisX, x + h, 0, 0, feed, true);
    if (n != 1) {
        int k = 0;
        double offset = c;
        for (double i = 1.0; i <= n; i += 1.0) {
            offset -= s;
            // A pass beyond the circle the tool moves round does not touch
            // the face.
            if (std::abs(offset) >= rc) break;
            k = 1 - k;
            const double chord = calc::Sqrt(rc * rc - offset * offset);
            const double side = k == 1 ? 1.0 : -1.0;  // the side the pass starts from
            p.AddLine(true, AxisX, x + side * rc, 0, 0, 0, true);
            p.AddLine(true, AxisY, 0, y - offset, 0, 0, true);
            p.AddLine(true, AxisX, x + side * chord, 0, 0, 0, true);
            p.AddLine(false, AxisX, x - side * chord, 0, 0, feed, true);
        }
    }
    p.AddLine(true, AxisZ, 0, 0, clearZ, 0, true);
    return true;
}

} // namespace Plenwork
