// Position patterns: rapid moves in the plane to a row of positions (along
// a line, round a parallelogram or rectangle, over a grid, on a circle or an
// arc). The tool keeps its height. Directly after a drilling cycle the
// positions are where the cycle drills (PatternDrilling.cpp).
#include "tasks/CalcException.h"
#include "tasks/ProcedureBuilders.h"

#include <cmath>

namespace Plenwork {

namespace {

// Steps from the last position along angle: the positions j = first,
// first + 1 ... while j < count, each pitch × j from where the side starts.
TVec2 Side(TProcedure& p, TVec2 from, double first, double count, double pitch, double angle)
{
    TVec2 last = from;
    for (double j = first; j < count; j += 1.0) {
        last = Along(from, j * pitch, angle);
        RapidTo(p, last);
    }
    return last;
}

} // namespace

bool BuildLinePositions(TProcedure& p)
{
    const TProcedureParams q(p);
    if (!q.Require({0, 1, 2, 3, 4})) return false;
    const double count = q[4];
    if (count < 1) return q.Refuse(4);
    Side(p, {q[0], q[1]}, 0, count, q[3], q[2] * DegToRad);
    return true;
}

bool BuildParallelogramPositions(TProcedure& p)
{
    const TProcedureParams q(p);
    if (!q.Require({0, 1, 4, 5, 6, 7})) return false;
    const double a = q.Or(2, 0) * DegToRad;
    const double bDeg = q.Or(3, 90);
    const double b = (bDeg == 0 ? 90 : bDeg) * DegToRad;
    const double pitch1 = q[4], pitch2 = q[5], n1 = q[6], n2 = q[7];
    if (!(n1 > 1)) return q.Refuse(6);
    if (!(n2 > 1)) return q.Refuse(7);
    TVec2 last = Side(p, {q[0], q[1]}, 0, n1, pitch1, a);
    last = Side(p, last, 1, n2, pitch2, b);
    last = Side(p, last, 1, n1, pitch1, a + Pi);
    Side(p, last, 1, n2 - 1, pitch2, b + Pi);
    return true;
}

namespace {

// The grids of 17 and 18: rows along the row angle, the next row one row
// pitch to the left of it. Serpentine rows start above the end of the row
// before and run back.
bool BuildGrid(TProcedure& p, bool serpentine)
{
    const TProcedureParams q(p);
    if (!q.Require({0, 1, 3, 4, 5, 6})) return false;
    const double a = q.Or(2, 0) * DegToRad;
    const double pitch = q[3], rowPitch = q[4], perRow = q[5], rows = q[6];
    if (!(perRow > 1)) return q.Refuse(5);
    if (!(rows > 1)) return q.Refuse(6);
    const TVec2 first{q[0], q[1]};
    TVec2 last = first;
    int sigma = 1;
    for (double r = 0; r < rows; r += 1.0) {
        TVec2 rowStart;
        if (!serpentine)
            rowStart = Along(first, r * rowPitch, a + Pi / 2);
        else
            rowStart = r == 0 ? first : Along(last, rowPitch, a + Pi / 2);
        RapidTo(p, rowStart);
        sigma = 1 - sigma;
        const double theta = serpentine ? a + sigma * Pi : a;
        last = Side(p, rowStart, 1, perRow, pitch, theta);
    }
    return true;
}

} // namespace

bool BuildGridPositions(TProcedure& p) { return BuildGrid(p, false); }

bool BuildSerpentinePositions(TProcedure& p) { return BuildGrid(p, true); }

bool BuildRectanglePositions(TProcedure& p)
{
    const TProcedureParams q(p);
    if (!q.Require({0, 1, 2, 3, 4, 5})) return false;
    double la = q[2], lb = q[3], na = q[4], nb = q[5];
    const double sigma = q.Or(6, 1);
    // Only a whole turn to one side or the other gives the second side a
    // direction.
    if (sigma != 1 && sigma != -1) return q.Refuse(6);
    if (!(na > 1)) return q.Refuse(4);
    if (!(nb > 1)) return q.Refuse(5);
    double alpha0 = 0;
    if (sigma == -1) {
        std::swap(la, lb);
        std::swap(na, nb);
        alpha0 = Pi / 2;
    }
    const double pa = calc::Divide(la, na - 1), pb = calc::Divide(lb, nb - 1);
    TVec2 last = Side(p, {q[0], q[1]}, 0, na, pa, alpha0);
    last = Side(p, last, 1, nb, pb, alpha0 + sigma * Pi / 2);
    last = Side(p, last, 1, na, pa, alpha0 + Pi);
    if (nb != 2) Side(p, last, 1, nb - 1, pb, alpha0 - sigma * Pi / 2);
    return true;
}

bool BuildCirclePositions(TProcedure& p)
{
    const TProcedureParams q(p);
    if (!q.Require({0, 1, 2, 3, 4})) return false;
    const TVec2 centre{q[0], q[1]};
    const double radius = q[2], start = q[3], count = q[4];
    if (count < 1) return q.Refuse(4);
    for (double k = 0; k <= count - 1; k += 1.0)
        RapidTo(p, Along(centre, radius, (k * calc::Divide(360, count) + start) * DegToRad));
    return true;
}

bool BuildArcPositions(TProcedure& p)
{
    const TProcedureParams q(p);
    if (!q.Require({0, 1, 2, 4, 5})) return false;
    const TVec2 centre{q[0], q[1]};
    const double radius = q[2], start = q.Or(3, 0), count = q[5];
    if (count == 0) return q.Refuse(5);
    const double step = q[4] * calc::Divide(std::fabs(count), count);
    for (double k = 0; k <= std::fabs(count) - 1; k += 1.0)
        RapidTo(p, Along(centre, radius, (k * step + start) * DegToRad));
    return true;
}

} // namespace Plenwork
