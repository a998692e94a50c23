// The surface path of a mesh: each pair of neighbouring grid columns spans a
// ruled strip of Bézier segments (cubic, the last one of lower degree where
// the points run out); along each column the ball's tip is
// sampled with a step that keeps the scallop small, and the tip rows are
// joined by zig-zag passes across them.
#include "tasks/Mesh.h"

#include "platform/NumberFormat.h"
#include "platform/TraceFiles.h"
#include "tasks/Task.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <vector>

// The debugging traces of a build: "tip.txt", "gl.txt" and the side-step
// lines on standard output, all only when trace files are asked for.
struct TMeshTrace {
    TMeshTrace()
    {
        const std::string tipPath = platform::TraceFilePath("tip.txt");
        if (tipPath.empty()) return;
        asked = true;
        tip.open(tipPath, std::ios::binary | std::ios::trunc);
        gl.open(platform::TraceFilePath("gl.txt"), std::ios::binary | std::ios::trunc);
    }

    static std::string F(double v) { return platform::FormatFloat("0.000000", v); }
    static std::string Triple(const TPointEx& p) { return F(p.x) + ", " + F(p.y) + ", " + F(p.z); }
    static std::string Block(int number, const TPointEx& p)
    {
        return "N" + std::to_string(number) + " X" + F(p.x) + " Y" + F(p.y) + " Z" + F(p.z) + "\n";
    }

    bool asked = false;
    std::ofstream tip, gl;  // each left closed when it cannot be created
};

namespace {

constexpr double FirstStep = 0.1;
constexpr double Shrink = 0.75;
// A step is never shrunk below this: a segment has at most 10,000 samples,
// whatever its coordinates.
constexpr double MinStep = 1e-4;
constexpr double LaterSegmentStart = 0.01;
constexpr int InterpolationPoints = 11;

bool Finite(const TPointEx& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Within the tolerance on every axis: a move there writes no block.
bool SamePlace(const TPointEx& a, const TPointEx& b)
{
    return std::fabs(a.x - b.x) <= GeomTolerance && std::fabs(a.y - b.y) <= GeomTolerance &&
           std::fabs(a.z - b.z) <= GeomTolerance;
}

// One Bézier segment of a strip: control points first ... first + degree
// of both columns.
struct TStripSegment {
    std::size_t first;
    int degree;
};

// Segment k runs over points 3k ... 3k + 3 of both columns; where fewer
// points are left, the last segment has a lower degree (two points: a line,
// three: a quadratic), so that the strip reaches the last point of the
// shorter column. A strip of fewer than two points has none.
std::vector<TStripSegment> StripSegments(const TPoints& a, const TPoints& b)
{
    const std::size_t points = std::min(a.size(), b.size());
    std::vector<TStripSegment> segments;
    for (std::size_t first = 0; first + 1 < points; first += 3)
        segments.push_back({first, int(std::min<std::size_t>(3, points - 1 - first))});
    return segments;
}

} // namespace

double TMesh::Bernstein(int degree, int index, double t)
{
    const double s = 1.0 - t;
    switch (degree * 10 + index) {
    case 10: return s;
    case 11: return t;
    case 20: return s * s;
    case 21: return 2 * t * s;
    case 22: return t * t;
    case 30: return s * s * s;
    case 31: return 3 * t * s * s;
    case 32: return 3 * t * t * s;
    case 33: return t * t * t;
    default: return 0.0;
    }
}

double TMesh::BernsteinDerivative(int degree, int index, double t)
{
    const double s = 1.0 - t;
    switch (degree * 10 + index) {
    case 10: return -1.0;
    case 11: return 1.0;
    case 20: return -2 * s;
    case 21: return 2 * s - 2 * t;
    case 22: return 2 * t;
    case 30: return -3 * s * s;
    case 31: return 3 * s * s - 6 * t * s;
    case 32: return 6 * t * s - 3 * t * t;
    case 33: return 3 * t * t;
    default: return 0.0;
    }
}

TPointEx TMesh::CrossProduct(const TPointEx& a, const TPointEx& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double TMesh::VectorLength(const TPointEx& a)
{
    const double square = a.x * a.x + a.y * a.y + a.z * a.z;
    return square > -0.001 && square < 0.001 ? 0.0 : std::sqrt(square);
}

TPointEx TMesh::SurfacePoint(double u, double v) const
{
    TPointEx a(0, 0, 0), b(0, 0, 0);
    for (int i = 0; i <= degree; ++i) {
        const double w = Bernstein(degree, i, u);
        a = a + TPointEx::CoordinatesOf(controlA[std::size_t(i)]) * w;
        b = b + TPointEx::CoordinatesOf(controlB[std::size_t(i)]) * w;
    }
    return a * (1.0 - v) + b * v;
}

bool TMesh::SurfaceNormal(double u, double v, TPointEx& normal) const
{
    TPointEx a(0, 0, 0), b(0, 0, 0), da(0, 0, 0), db(0, 0, 0);
    for (int i = 0; i <= degree; ++i) {
        const TPointEx pa = TPointEx::CoordinatesOf(controlA[std::size_t(i)]);
        const TPointEx pb = TPointEx::CoordinatesOf(controlB[std::size_t(i)]);
        const double w = Bernstein(degree, i, u), dw = BernsteinDerivative(degree, i, u);
        a = a + pa * w;
        b = b + pb * w;
        da = da + pa * dw;
        db = db + pb * dw;
    }
    const TPointEx su = da * (1.0 - v) + db * v;
    const TPointEx sv = b - a;
    TPointEx n = CrossProduct(su, sv);
    // Every normal of some length is made unit, however short: a small
    // mesh has short ones, and the tip must stand a radius off the surface.
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (!(length > 0) || !std::isfinite(length)) return false;
    n = n / length;
    if (n.z < 0) n = n * -1.0;
    normal = n;
    return true;
}

double TMesh::SideStep(double d, double h, double u, double v) const
{
    double du = FirstStep;
    if (u < 1.0 && u + du > 1.0) du = 1.0 - u;
    const TPointEx here = SurfacePoint(u, v);
    for (;;) {
        const double c = VectorLength(SurfacePoint(u + du, v) - here);
        if (c <= d) {
            double s2 = d * d / 4 - c * c / 4;
            if (s2 > -0.001 && s2 < 0.001) s2 = 0;
            if (d / 2 - std::sqrt(s2) <= h) return du;
        }
        if (du * Shrink < MinStep) return du;
        du *= Shrink;
    }
}

bool TMesh::SampleStrip(const TPoints& a, const TPoints& b, double v, TPoints& row, std::size_t& budget,
                        TMeshTrace* trace, int& blockCounter)
{
    struct TSample {
        TPointEx point;
        TPointEx normal;
        bool hasNormal;
    };
    std::vector<TSample> samples;
    const double d = CutterDiameter, h = ScallopLimit;
    // The shorter column bounds the strip.
    const std::vector<TStripSegment> segments = StripSegments(a, b);
    for (std::size_t k = 0; k < segments.size(); ++k) {
        const TStripSegment& segment = segments[k];
        degree = segment.degree;
        for (std::size_t i = 0; i < 4; ++i) {
            // Control points past the degree take no part; they stay at
            // the segment's end.
            const std::size_t point = segment.first + std::min<std::size_t>(i, std::size_t(degree));
            controlA[i] = a[point];
            controlB[i] = b[point];
        }
        double u = k == 0 ? 0.0 : LaterSegmentStart;
        for (;;) {
            TSample sample{SurfacePoint(u, v), {0, 0, 1}, false};
            sample.hasNormal = SurfaceNormal(u, v, sample.normal);
            samples.push_back(sample);
            if (samples.size() > budget) return false;
            if (trace && trace->tip.is_open()) {
                for (const TPointEx* p : {&controlA[0], &controlA[1], &controlB[0], &controlB[1]})
                    trace->tip << TMeshTrace::Block(blockCounter, *p);
                trace->tip << "//t = " << TMeshTrace::F(u) << "\n";
            }
            ++blockCounter;
            if (u > 0.999 && u < 1.001) break;
            const double step = SideStep(d, h, u, v);
            if (trace && trace->asked) std::printf("--->Side step returned = %s\n", TMeshTrace::F(step).c_str());
            // The last step lands on 1.0 itself, not a rounding error past it.
            u = std::min(u + step, 1.0);
        }
    }

    // Where the strip has no normal (collapsed to a line or a point there),
    // the neighbouring point's stands in; a strip with none at all is cut
    // from straight above.
    const auto firstWithNormal =
        std::find_if(samples.begin(), samples.end(), [](const TSample& s) { return s.hasNormal; });
    TPointEx normal = firstWithNormal == samples.end() ? TPointEx(0, 0, 1) : firstWithNormal->normal;
    row.clear();
    row.reserve(samples.size());
    const double r = d / 2;
    for (const TSample& s : samples) {
        if (s.hasNormal) normal = s.normal;
        row.emplace_back(s.point.x + r * normal.x, s.point.y + r * normal.y, s.point.z + r * normal.z - r);
    }
    budget -= samples.size();
    return true;
}

void TMesh::BuildPasses(TMeshTrace* trace)
{
    passes.clear();
    const std::size_t rows = tipRows.size();
    std::size_t longest = 0;
    for (const TPoints& row : tipRows) longest = std::max(longest, row.size());
    longestTipRow = std::uint32_t(longest);
    passes.reserve(longest);
    std::ofstream* gl = trace && trace->gl.is_open() ? &trace->gl : nullptr;
    // Row pairs that span a strip between two columns; a closed mesh's
    // last pair crosses its closing strip.
    const std::size_t openPairs = closed && rows == grid.size() + 1 ? rows - 2 : rows - 1;
    bool forward = true;
    for (std::size_t i = 0; i < longest; ++i) {
        currentPass.clear();
        if (gl) *gl << "glBegin(GL_LINE_STRIP);\n";
        for (std::size_t r = 0; r + 1 < rows; ++r) {
            const TPoints& p = tipRows[r];
            const TPoints& q = tipRows[r + 1];
            if (gl && r < openPairs) *gl << "//dir = 1\n";
            if (p.empty() || q.empty()) {
                if (gl) *gl << "//continue = " << i << "\n";
                continue;
            }
            // Rows sample their strips with steps of their own, so they
            // differ in length: past its end a row stays at its last point,
            // the end of its column, and the passes still reach it.
            const TPointEx& a = p[std::min(i, p.size() - 1)];
            const TPointEx& b = q[std::min(i, q.size() - 1)];
            if (gl) *gl << "//pt = (" << TMeshTrace::Triple(a) << ");\n//pt1 = (" << TMeshTrace::Triple(b) << ");\n";
            for (int j = 0; j < InterpolationPoints; ++j)
                currentPass.push_back(InterpolatePoints(a, b, j / double(InterpolationPoints - 1)));
        }
        if (!forward) std::reverse(currentPass.begin(), currentPass.end());
        if (gl) {
            for (const TPointEx& point : currentPass)
                *gl << "glVertex3f(" << TMeshTrace::Triple(point) << ");\n";
            *gl << "glEnd();\n";
        }
        passes.push_back(currentPass);
        forward = !forward;
    }
}

TMeshPathResult TMesh::BuildToolPath(TTask& task, double safetyLevel)
{
    degree = 3;
    tipRows.clear();
    passes.clear();
    currentPass.clear();
    tipRowEdge0.clear();
    tipRowEdge1.clear();
    longestTipRow = 0;
    columnA = columnB = nullptr;

    // Every strip needs two columns of two points or more: a shorter
    // column would leave its strips, and the rows beside them, out.
    const std::size_t columns = grid.size();
    if (columns < 2) return TMeshPathResult::NoGrid;
    double top = -std::numeric_limits<double>::infinity();
    for (const TPoints& column : grid) {
        if (column.size() < 2) return TMeshPathResult::NoGrid;
        for (const TPointEx& p : column) {
            if (!Finite(p)) return TMeshPathResult::NoGrid;
            top = std::max(top, p.z);
        }
    }

    TMeshTrace trace;
    int blockCounter = 1;
    std::size_t budget = MaxPathMoves;
    // A closed mesh of three columns or more also crosses the strip from
    // its last column back to its first, once.
    const bool wrap = closed && columns >= 3;
    const std::size_t rows = wrap ? columns + 1 : columns;
    tipRows.reserve(rows);
    for (std::size_t c = 0; c < rows; ++c) {
        // Row c lies on column c: the near edge of strip c, the far edge of
        // the last strip, and for a closed mesh the first column again as
        // the far edge of the closing strip.
        std::size_t a = c, b = c + 1;
        double v = 0.0;
        if (c == columns - 1) {
            a = columns - 2;
            b = columns - 1;
            v = 1.0;
        } else if (c == columns) {
            a = columns - 1;
            b = 0;
            v = 1.0;
        }
        if (trace.gl.is_open() && c + 1 < columns) trace.gl << "//dir = 1\n";
        columnA = &grid[a];
        columnB = &grid[b];
        tipRowEdge0.clear();
        tipRowEdge1.clear();
        TPoints& edge = v == 0.0 ? tipRowEdge0 : tipRowEdge1;
        if (!SampleStrip(grid[a], grid[b], v, edge, budget, &trace, blockCounter)) return TMeshPathResult::TooLarge;
        tipRows.push_back(edge);
    }

    // Every pass crosses every pair of rows; each may add three moves to
    // reach it. The bound is checked before anything is made.
    std::size_t longest = 0;
    for (const TPoints& row : tipRows) longest = std::max(longest, row.size());
    const std::size_t perPass = InterpolationPoints * (tipRows.size() - 1) + 3;
    if (longest > (MaxPathMoves - 3) / perPass) return TMeshPathResult::TooLarge;
    BuildPasses(&trace);

    // Rapids stay clear of the part: no tip of the path lies above the
    // surface's highest point (a Bézier segment stays below its highest
    // control point, the ball's tip below the point it touches), so the
    // ball stands wholly above the surface at the clearance, and moves in
    // the plane at the safety level, or at the clearance where that is
    // higher.
    const double clearance = top + Clearance;
    AppendPasses(task, std::max(safetyLevel, clearance), clearance, &trace);
    return TMeshPathResult::Built;
}

bool TMesh::TurnsBeside(std::size_t pass, const TPointEx& from, const TPointEx& to) const
{
    if (pass == 0 || tipRows.empty()) return false;
    // Pass i runs forward (from the first row to the last) when i is even,
    // so the pass before it ended on the last row, else on the first.
    const TPoints& row = pass % 2 == 1 ? tipRows.back() : tipRows.front();
    if (row.empty()) return false;
    const std::size_t last = row.size() - 1;
    return SamePlace(from, row[std::min(pass - 1, last)]) && SamePlace(to, row[std::min(pass, last)]);
}

void TMesh::AppendPasses(TTask& task, double level, double clearance, TMeshTrace* trace)
{
    std::ofstream* tip = trace && trace->tip.is_open() ? &trace->tip : nullptr;
    // Up to the clear level, across, down at rapid to the clearance and on
    // at the feed: the way to a point that the cut does not lead to along
    // the surface.
    const auto overTo = [&](const TPointEx& q) {
        if (task.position.z != level) task.AddLine(true, 2, 0, 0, level, 0, true);
        task.AddRapidApproach(q.x, q.y, level, clearance);
        if (!SamePlace(task.position, q)) task.AddLine(false, 4, q.x, q.y, q.z, PathFeed, true);
    };
    bool started = false;
    std::size_t lastPass = 0;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const TPoints& pass = passes[i];
        for (std::size_t k = 0; k < pass.size(); ++k) {
            const TPointEx& q = pass[k];
            if (tip) *tip << TMeshTrace::Block(++tracePathPoint, q);
            if (!started) {
                // Over the first point at the clear level, then down to it.
                task.AddRapidApproach(q.x, q.y, level, clearance);
                if (!SamePlace(task.position, q)) task.AddLine(false, 4, q.x, q.y, q.z, PathFeed, true);
                started = true;
            } else if (SamePlace(task.position, q)) {
                // Junction points come twice; a move of no length is no block.
            } else if (k % InterpolationPoints != 0 || (k == 0 && lastPass + 1 == i && TurnsBeside(i, task.position, q))) {
                // The cut leads on along a strip between two rows, and from
                // one pass to the next along the row where the zig-zag turns.
                task.AddLine(false, 4, q.x, q.y, q.z, PathFeed, true);
            } else {
                // Past a pair of rows that gave nothing, or to a pass that
                // does not begin beside the last one's end: from above,
                // never by a feed through the part.
                overTo(q);
            }
            lastPass = i;
        }
    }
    if (started) task.AddLine(true, 2, 0, 0, level, 0, true);
}
