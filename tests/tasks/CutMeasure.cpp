#include "tests/tasks/CutMeasure.h"

#include "tests/support/Rs274Path.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace cutmeasure {
namespace {

using testsupport::PlanePiece;
using testsupport::PlanePoint;

constexpr double MmPerInch = 25.4;
constexpr double Huge = 1e300;
// Cells at the most: a grid of 0.07 mm over 110 by 110 mm. A larger work
// gets larger cells.
constexpr double MaxCells = 2.5e6;
// How much wider than the tool a gap must be to count as room for it, in
// millimetres: the path need not squeeze through a gap it exactly fits.
constexpr double FitMargin = 0.01;
// No source cell: farther than any grid reaches.
constexpr double NoSource = 1e12;

double Unit(const Work& work) { return work.inch ? 1 / MmPerInch : 1; }

// A cell next to the path's edge is in or out by where its centre lies: a
// rapid counts a cell only as far as the tolerance inside its disk.
double RapidMargin(const Work& work) { return GougeTolerance(work); }

// A straight piece of a move at one height (the higher of its ends where
// it slopes: what it cuts at the least, and runs through at the most), and
// how far it may lie off the move (a chord inside its arc).
struct Segment {
    PlanePoint a, b;
    double z;
    double off = 0;
};

// The move as straight segments: an arc as chords no further than `sag`
// off it, a slope in pieces no longer than `length`. Straight up or down
// is a point at its lower end.
std::vector<Segment> Segments(const testsupport::Rs274CentreMove& move, double sag, double length)
{
    const PlanePiece& piece = move.piece;
    const double travel = piece.Length();
    const bool level = std::abs(move.zEnd - move.zStart) < 1e-9;
    if (travel <= 0) return {{piece.start, piece.end, std::min(move.zStart, move.zEnd)}};
    int count = 1;
    if (piece.arc) {
        const double r = testsupport::Distance(piece.start, piece.centre);
        const double chordAngle = r > sag ? 2 * std::acos(1 - sag / r) : 1.0;
        count = std::max(1, int(std::ceil(travel / r / chordAngle)));
    }
    if (!level) count = std::max(count, int(std::ceil(travel / length)));
    std::vector<Segment> segments;
    PlanePoint from = piece.start;
    double fromZ = move.zStart;
    for (int i = 1; i <= count; ++i) {
        const double share = double(i) / count;
        const PlanePoint to = i == count ? piece.end : piece.At(share);
        const double toZ = move.zStart + (move.zEnd - move.zStart) * share;
        segments.push_back({from, to, std::max(fromZ, toZ), piece.arc ? sag : 0});
        from = to;
        fromZ = toZ;
    }
    return segments;
}

double SegmentDistance(PlanePoint p, PlanePoint a, PlanePoint b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, squared = dx * dx + dy * dy;
    const double t = squared > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0, 1.0) : 0;
    const double ex = p.x - a.x - t * dx, ey = p.y - a.y - t * dy;
    return std::sqrt(ex * ex + ey * ey);
}

// Where the row at height y crosses the tool disk's sweep from a to b (all
// points within q of the segment): [lo, hi], false when it does not.
bool SweepOnRow(PlanePoint a, PlanePoint b, double q, double y, double& lo, double& hi)
{
    lo = Huge;
    hi = -Huge;
    auto disk = [&](PlanePoint c) {
        const double dy = y - c.y;
        if (std::abs(dy) > q) return;
        const double dx = std::sqrt(q * q - dy * dy);
        lo = std::min(lo, c.x - dx);
        hi = std::max(hi, c.x + dx);
    };
    disk(a);
    disk(b);
    const double length = testsupport::Distance(a, b);
    if (length > 0) {
        // Between the ends, and no further than q off the line: the sweep is
        // convex, so its row is one interval, the ends' and this together.
        const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
        double left = -Huge, right = Huge;
        auto clip = [&](double coefficient, double offset, double low, double high) {
            // low <= coefficient * (x - a.x) + offset <= high
            if (coefficient == 0) {
                if (offset < low || offset > high) left = Huge, right = -Huge;
                return;
            }
            double x1 = (low - offset) / coefficient + a.x, x2 = (high - offset) / coefficient + a.x;
            if (x1 > x2) std::swap(x1, x2);
            left = std::max(left, x1);
            right = std::min(right, x2);
        };
        clip(ux, uy * (y - a.y), 0, length);
        clip(-uy, ux * (y - a.y), -q, q);
        if (left <= right) {
            lo = std::min(lo, left);
            hi = std::max(hi, right);
        }
    }
    return lo <= hi;
}

// The grids a thread uses from one measure to the next: they are large,
// and fresh memory costs more to come by than to fill.
struct Scratch {
    std::vector<std::uint8_t> kind;
    std::vector<float> height, clearance, inside, distances[3];
    std::vector<bool> source, uncut, visited;
    // Where the centre may stand off the part (empty for a whole stock),
    // the piece of it each cell lies in, and whether each piece counts.
    std::vector<bool> centres;
    std::vector<int> piece;
    std::vector<bool> counted;

    static Scratch& OfThisThread()
    {
        thread_local Scratch scratch;
        return scratch;
    }
};

// Squared distances, in cells, from each cell to the nearest source cell
// (NoSource where there is none), exact for the cell centres: the
// transform of Felzenszwalb and Huttenlocher, by rows and then columns.
class DistanceField {
public:
    DistanceField(int nx, int ny, const std::vector<bool>& source, std::vector<float>& storage)
        : nx_(nx), squared_(storage)
    {
        squared_.resize(std::size_t(nx) * std::size_t(ny));
        const int longest = std::max(nx, ny);
        std::vector<double> f(std::size_t(longest) + 1), d(std::size_t(longest) + 1), z(std::size_t(longest) + 2);
        std::vector<int> v(std::size_t(longest) + 1);
        for (int j = 0; j < ny; ++j) {
            for (int i = 0; i < nx; ++i) f[std::size_t(i)] = source[Index(i, j)] ? 0 : NoSource;
            Transform(f, nx, d, v, z);
            for (int i = 0; i < nx; ++i) squared_[Index(i, j)] = float(d[std::size_t(i)]);
        }
        for (int i = 0; i < nx; ++i) {
            for (int j = 0; j < ny; ++j) f[std::size_t(j)] = squared_[Index(i, j)];
            Transform(f, ny, d, v, z);
            for (int j = 0; j < ny; ++j) squared_[Index(i, j)] = float(d[std::size_t(j)]);
        }
    }
    // In cells; NoSource's root where there is no source.
    double At(std::size_t index) const { return std::sqrt(double(squared_[index])); }

private:
    std::size_t Index(int i, int j) const { return std::size_t(j) * std::size_t(nx_) + std::size_t(i); }

    static void Transform(const std::vector<double>& f, int n, std::vector<double>& d, std::vector<int>& v,
                          std::vector<double>& z)
    {
        auto meet = [&](int q, int p) {
            return ((f[std::size_t(q)] + double(q) * q) - (f[std::size_t(p)] + double(p) * p)) / (2.0 * q - 2.0 * p);
        };
        int k = 0;
        v[0] = 0;
        z[0] = -Huge;
        z[1] = Huge;
        for (int q = 1; q < n; ++q) {
            double s = meet(q, v[std::size_t(k)]);
            while (s <= z[std::size_t(k)]) s = meet(q, v[std::size_t(--k)]);
            v[std::size_t(++k)] = q;
            z[std::size_t(k)] = s;
            z[std::size_t(k) + 1] = Huge;
        }
        k = 0;
        for (int q = 0; q < n; ++q) {
            while (z[std::size_t(k) + 1] < q) ++k;
            const int p = v[std::size_t(k)];
            d[std::size_t(q)] = std::min(NoSource, double(q - p) * (q - p) + f[std::size_t(p)]);
        }
    }

    int nx_;
    // Whole numbers below 2^24 but for NoSource: exact as floats.
    std::vector<float>& squared_;
};

// The work as a grid of cells over the part and the stock, with a margin
// of the tool's radius and more round them.
class Field {
public:
    enum Kind : std::uint8_t { Air, Stock, Part, Plate };

    Field(const Work& work, Scratch& scratch)
        : kind(scratch.kind), height(scratch.height), clearance(scratch.clearance)
    {
        double x0 = Huge, y0 = Huge, x1 = -Huge, y1 = -Huge;
        for (const testsupport::PlaneArea* area : {&work.part, &work.stock})
            for (const PlanePiece& piece : area->Pieces())
                for (const PlanePoint& p : testsupport::PointsAlong(piece, piece.Length() / 64 + 1e-9)) {
                    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
                    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
                }
        // Room for the centres that reach the stock's edge from outside.
        const double margin = work.radius + 0.5 * Unit(work);
        x0 -= margin, y0 -= margin, x1 += margin, y1 += margin;
        cell = std::min(0.07 * Unit(work), work.radius / 40);
        cell = std::max(cell, std::sqrt((x1 - x0) * (y1 - y0) / MaxCells));
        nx = int(std::ceil((x1 - x0) / cell));
        ny = int(std::ceil((y1 - y0) / cell));
        left = x0;
        bottom = y0;
        kind.assign(Count(), Air);
        height.assign(Count(), float(-Huge));
        clearance.assign(Count(), float(ClearanceReach(work)));
        Fill(work.part, Part, work.top);
        Fill(work.stock, Stock, work.stockTop);
        if (work.plate)
            for (std::size_t i = 0; i < Count(); ++i)
                if (kind[i] == Air) {
                    kind[i] = Plate;
                    height[i] = float(work.stockTop);
                }
        stockTop_ = float(work.stockTop);
    }

    // Whether the cell stands as it was: the part always, the stock and the
    // plate until a cut lowers them.
    bool Standing(std::size_t index) const { return kind[index] == Part || height[index] >= stockTop_; }
    // What feeds cut away.
    bool Cuttable(std::size_t index) const { return kind[index] == Stock || kind[index] == Plate; }

    std::size_t Count() const { return std::size_t(nx) * std::size_t(ny); }
    PlanePoint Centre(std::size_t index) const
    {
        return {left + (double(index % std::size_t(nx)) + 0.5) * cell,
                bottom + (double(index / std::size_t(nx)) + 0.5) * cell};
    }

    // The first and the last column (row) whose centre lies at or after lo
    // and at or before hi; the first after the last where none does.
    static void Span(double lo, double hi, double origin, double cell, int count, int& first, int& last)
    {
        first = int(std::clamp(std::ceil((lo - origin) / cell - 0.5), 0.0, double(count)));
        last = int(std::clamp(std::floor((hi - origin) / cell - 0.5), -1.0, count - 1.0));
    }

    // Calls visit(index) for every cell whose centre lies within q of the
    // segment from a to b.
    template <typename Visit> void Sweep(PlanePoint a, PlanePoint b, double q, Visit visit) const
    {
        if (!(q > 0)) return;
        int j0, j1;
        Span(std::min(a.y, b.y) - q, std::max(a.y, b.y) + q, bottom, cell, ny, j0, j1);
        for (int j = j0; j <= j1; ++j) {
            double lo, hi;
            if (!SweepOnRow(a, b, q, bottom + (j + 0.5) * cell, lo, hi)) continue;
            int i0, i1;
            Span(lo, hi, left, cell, nx, i0, i1);
            for (int i = i0; i <= i1; ++i) visit(std::size_t(j) * std::size_t(nx) + std::size_t(i));
        }
    }

    // How far past the tool's edge a cell's distance to the floor cut is
    // measured.
    static double ClearanceReach(const Work& work) { return 0.25 * Unit(work); }

    int nx = 0, ny = 0;
    double cell = 0, left = 0, bottom = 0;
    std::vector<std::uint8_t>& kind;  // Kind
    std::vector<float>& height;
    // How far each cell lies off the tool's edge on the feeds at the floor
    // (0 or less: cut to the floor), as far as ClearanceReach.
    std::vector<float>& clearance;

private:
    float stockTop_ = 0;

    // The cells of the area, row by row between its crossings; the part
    // first, and the stock where the part is not.
    void Fill(const testsupport::PlaneArea& area, Kind what, double top)
    {
        if (area.Loops().empty()) return;
        for (int j = 0; j < ny; ++j) {
            std::vector<double> xs = area.CrossingsAt(bottom + (j + 0.5) * cell);
            if (area.Outside()) {
                xs.insert(xs.begin(), -Huge);
                xs.push_back(Huge);
            }
            for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
                int i0, i1;
                Span(xs[k], xs[k + 1], left, cell, nx, i0, i1);
                for (int i = i0; i <= i1; ++i) {
                    const std::size_t index = std::size_t(j) * std::size_t(nx) + std::size_t(i);
                    if (kind[index] == Part) continue;
                    kind[index] = what;
                    height[index] = float(top);
                }
            }
        }
    }
};

// Calls visit(n) for each of the eight cells round cell i on the grid.
template <typename Visit> void ForNeighbours(const Field& field, std::size_t i, Visit visit)
{
    const int x = int(i % std::size_t(field.nx)), y = int(i / std::size_t(field.nx));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= field.nx || ny >= field.ny) continue;
            visit(std::size_t(ny) * std::size_t(field.nx) + std::size_t(nx));
        }
}

// The pieces of the region where the centre may stand (the cells of
// `centres` in the stock), 8-connected on the grid, and those of them no
// cell of which was visited at the floor. A piece counts where it lies
// PieceWidth / 2 further off the part than a centre must somewhere (by the
// grid, and where the grid is in doubt by the walls).
Pieces PiecesOf(const Work& work, const testsupport::PieceIndex& walls, const Field& field,
                const std::vector<bool>& centres, const DistanceField& fromPart, double clear, Scratch& scratch)
{
    const std::size_t count = field.Count();
    const double h = field.cell, needed = clear + PieceWidth(work) / 2, doubt = 3 * h;
    std::vector<int>& piece = scratch.piece;
    piece.assign(count, -1);
    scratch.counted.clear();
    std::vector<std::size_t> stack;
    Pieces pieces;
    double largestMissed = -1;
    int labels = 0;
    for (std::size_t seed = 0; seed < count; ++seed) {
        if (!centres[seed] || field.kind[seed] != Field::Stock || piece[seed] >= 0) continue;
        const int label = labels++;
        piece[seed] = label;
        stack.assign(1, seed);
        bool visited = false;
        std::size_t inner = seed;
        std::size_t cells = 0;
        while (!stack.empty()) {
            const std::size_t i = stack.back();
            stack.pop_back();
            ++cells;
            visited = visited || scratch.visited[i];
            if (fromPart.At(i) > fromPart.At(inner)) inner = i;
            ForNeighbours(field, i, [&](std::size_t n) {
                if (!centres[n] || field.kind[n] != Field::Stock || piece[n] >= 0) return;
                piece[n] = label;
                stack.push_back(n);
            });
        }
        const double grid = fromPart.At(inner) * h;
        const double off =
            grid >= needed + doubt ? grid : std::min(grid, walls.NearestTo(field.Centre(inner)).distance);
        scratch.counted.push_back(off >= needed);
        if (off < needed) continue;
        ++pieces.count;
        if (visited) continue;
        ++pieces.missed;
        if (double(cells) > largestMissed) {
            largestMissed = double(cells);
            pieces.at = field.Centre(inner);
            pieces.room = 2 * (off - clear);
        }
    }
    return pieces;
}

// The floor left standing where the tool could have cut it. The width of
// a spot is twice the largest distance of its points from what bounds it:
// the floor cut (measured exactly, as far as Field::ClearanceReach), and the
// floor the tool cannot reach or need not cut (on the grid, taken short,
// so that a spot no wider than the tolerance never counts wider).
Uncovered Uncut(const Work& work, const std::vector<PlanePiece>& wallPieces, const testsupport::PieceIndex& walls,
                const Field& field, Scratch& scratch, Pieces& pieces)
{
    const std::size_t count = field.Count();
    const double h = field.cell;
    scratch.centres.clear();
    std::vector<bool>& source = scratch.source;
    source.resize(count);
    for (std::size_t i = 0; i < count; ++i) source[i] = field.kind[i] == Field::Part;
    const DistanceField fromPart(field.nx, field.ny, source, scratch.distances[0]);

    // How far inside the floor to cut each cell lies; below 0 outside it:
    // inside the stock (by its distance to the nearest cell outside, less a
    // cell), and within reach of the tool.
    std::vector<float>& inside = scratch.inside;
    inside.resize(count);
    for (std::size_t i = 0; i < count; ++i) source[i] = field.kind[i] != Field::Stock;
    {
        const DistanceField fromOutside(field.nx, field.ny, source, scratch.distances[1]);
        const double edge = work.wholeStock ? 1.5 * h : h;
        for (std::size_t i = 0; i < count; ++i) inside[i] = float(fromOutside.At(i) * h - edge);
    }
    if (!work.wholeStock) {
        // Where the centre may stand: off the part by the radius and the
        // allowance and a little more, so that a gap as wide as the tool
        // counts as no room. A cell lies nearer the part than the part's
        // cells, by up to a few cells at a corner of the part: near that
        // distance the walls tell it exactly.
        //
        // The part's cells miss a sliver of it narrower than a cell (a slit
        // as wide as a hair): the cells its walls run through count with
        // them, so that the grid never takes a cell for further off the
        // walls than it is by more than half a cell's diagonal.
        for (std::size_t i = 0; i < count; ++i) source[i] = field.kind[i] == Field::Part;
        for (const PlanePiece& piece : wallPieces)
            for (const PlanePoint& p : testsupport::PointsAlong(piece, h / 2)) {
                const double i = std::floor((p.x - field.left) / h), j = std::floor((p.y - field.bottom) / h);
                if (i >= 0 && j >= 0 && i < field.nx && j < field.ny)
                    source[std::size_t(j) * std::size_t(field.nx) + std::size_t(i)] = true;
            }
        const DistanceField fromWalls(field.nx, field.ny, source, scratch.distances[2]);
        const double clear = work.radius + work.allowance + FitMargin * Unit(work);
        const double doubt = 3 * h;
        for (std::size_t i = 0; i < count; ++i) {
            const double grid = fromWalls.At(i) * h;
            source[i] = field.kind[i] != Field::Part && grid >= clear - h &&
                        (grid >= clear + doubt || walls.NearestTo(field.Centre(i)).distance >= clear);
        }
        // A face has no walls: the tool cuts it sweeping over it, its centre
        // running beside it as well as on it, and only the floor left tells.
        if (!wallPieces.empty()) pieces = PiecesOf(work, walls, field, source, fromWalls, clear, scratch);
        scratch.centres = source;
        const DistanceField fromCentres(field.nx, field.ny, source, scratch.distances[1]);
        for (std::size_t i = 0; i < count; ++i)
            inside[i] = std::min(inside[i], float(work.radius - fromCentres.At(i) * h));
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (field.kind[i] != Field::Stock) inside[i] = -1;
        if (work.band > 0) inside[i] = std::min(inside[i], float(work.band - h - fromPart.At(i) * h));
    }

    const double floor = work.floor + LevelTolerance(work);
    std::vector<bool>& uncut = scratch.uncut;
    uncut.resize(count);
    std::size_t cells = 0;
    for (std::size_t i = 0; i < count; ++i) {
        uncut[i] = inside[i] >= 0 && field.height[i] > floor;
        cells += uncut[i];
    }
    Uncovered uncovered;
    if (cells == 0) return uncovered;
    uncovered.area = double(cells) * h * h;
    std::size_t widest = 0;
    double half = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const double off = std::min(double(field.clearance[i]), double(inside[i]));
        if (uncut[i] && off > half) half = off, widest = i;
    }
    uncovered.widest = 2 * half;
    if (half >= Field::ClearanceReach(work) - 1e-9) {
        // Wider than the cut's distance is measured: the spot on the grid,
        // a cell wide for each cell across.
        for (std::size_t i = 0; i < count; ++i) source[i] = !uncut[i];
        const DistanceField inward(field.nx, field.ny, source, scratch.distances[2]);
        for (std::size_t i = 0; i < count; ++i)
            if (uncut[i] && (2 * inward.At(i) - 1) * h > uncovered.widest) {
                uncovered.widest = (2 * inward.At(i) - 1) * h;
                widest = i;
            }
    }
    uncovered.at = field.Centre(widest);
    return uncovered;
}

// The stock standing above the floor, in spots.
std::vector<Spot> StandingSpots(const Work& work, const Field& field, Scratch& scratch)
{
    const double floor = work.floor + LevelTolerance(work);
    const std::size_t count = field.Count();
    std::vector<bool>& source = scratch.source;
    source.resize(count);
    for (std::size_t i = 0; i < count; ++i) source[i] = !(field.kind[i] == Field::Stock && field.height[i] > floor);
    const DistanceField inward(field.nx, field.ny, source, scratch.distances[0]);
    // Where it stands a hair thick, along a wall the tool's edge grazes or
    // round the edge of a spot, the grid and the program's digits tell
    // nothing: a spot is where it stands half a piece's width in, and two
    // cells.
    const double core = std::max(PieceWidth(work) / 2, 2 * field.cell);
    std::vector<bool> seen(count, false);
    std::vector<Spot> spots;
    std::vector<std::size_t> stack;
    for (std::size_t seed = 0; seed < count; ++seed) {
        const auto standing = [&](std::size_t i) { return !source[i] && inward.At(i) * field.cell >= core && !seen[i]; };
        if (!standing(seed)) continue;
        Spot spot;
        seen[seed] = true;
        stack.assign(1, seed);
        while (!stack.empty()) {
            const std::size_t i = stack.back();
            stack.pop_back();
            spot.cells.push_back(field.Centre(i));
            spot.reachable = spot.reachable || scratch.inside[i] >= 0;
            spot.width = std::max(spot.width, (2 * inward.At(i) - 1) * field.cell);
            ForNeighbours(field, i, [&](std::size_t n) {
                if (!standing(n)) return;
                seen[n] = true;
                stack.push_back(n);
            });
        }
        spot.area = double(spot.cells.size()) * field.cell * field.cell;
        spots.push_back(std::move(spot));
    }
    return spots;
}

// The level over a height: the lowest of the top and the levels that
// lie above it by more than the tolerance.
double LevelAbove(const Work& work, double z, double tolerance)
{
    double above = work.top;
    for (double l : work.levels)
        if (l > z + tolerance) above = std::min(above, l);
    return above;
}

// Feeds that cut what stands above the level over their own, and how far
// their centre then lay off the finishing pass (further from the part
// than the radius and the allowance), the furthest kept. Along a segment
// that cuts so, the centre's distance to the part is taken a cell apart.
class DeepCuts {
public:
    DeepCuts(const Work& work, const testsupport::PieceIndex& walls, double cell)
        : work_(work), walls_(walls), cell_(cell), clear_(work.radius + work.allowance)
    {
    }

    // A segment about to cut what lies within reach of it: a feed's, or a
    // rapid's, which is not held.
    void Begin(const Segment& s, double reach, bool feed, int block)
    {
        segment_ = s;
        reach_ = reach;
        block_ = block;
        const double tolerance = LevelTolerance(work_);
        limit_ = !feed || work_.levels.empty() ? Huge : LevelAbove(work_, s.z, tolerance) + tolerance;
        offs_.clear();
    }
    // Whether material standing this high is cut deeper than a pass.
    bool Deep(double height) const { return height > limit_; }
    // A cell the segment cuts that stood so high. A cell a cell or less
    // inside the reach is at the tool's edge, which may take it or leave
    // it by a rounding of its distance.
    void Cut(PlanePoint cell, double height)
    {
        const PlanePoint a = segment_.a, b = segment_.b;
        if (SegmentDistance(cell, a, b) > reach_ - cell_) return;
        const double length = testsupport::Distance(a, b);
        if (offs_.empty()) {
            const int n = std::max(1, int(std::ceil(length / cell_)));
            for (int k = 0; k <= n; ++k) offs_.push_back(Along(double(k) / n));
        }
        const double t =
            length > 0 ? std::clamp(((cell.x - a.x) * (b.x - a.x) + (cell.y - a.y) * (b.y - a.y)) / (length * length), 0.0, 1.0)
                       : 0;
        const std::size_t k = std::size_t(std::lround(t * double(offs_.size() - 1)));
        if (offs_[k] > deepest.off)
            deepest = {offs_[k], height - segment_.z, At(double(k) / double(offs_.size() - 1)), segment_.z, block_};
    }

    DeepCut deepest;

private:
    PlanePoint At(double share) const
    {
        return {segment_.a.x + (segment_.b.x - segment_.a.x) * share, segment_.a.y + (segment_.b.y - segment_.a.y) * share};
    }
    double Along(double share) const { return walls_.NearestTo(At(share)).distance - clear_; }

    const Work& work_;
    const testsupport::PieceIndex& walls_;
    double cell_, clear_;
    Segment segment_;
    double reach_ = 0;
    int block_ = 0;
    double limit_ = Huge;
    std::vector<double> offs_;
};

// How far each level's feeds stay from the finishing pass, seen from every
// cell along the edge of the region where the centre may stand (in a piece
// that counts): the nearest point of the level's feeds lies as far off the
// pass as it is further from the part, and comes no nearer the cell (and
// the pass beside it, the cell's own distance inside the edge further) than
// that much times the root of 2. The one holds where the level runs along
// the pass a stepover inside it, the other where it turns a corner that a
// stepover inside lies that much further off the pass's own corner.
ShortLevel ShortestLevel(const Work& work, const testsupport::PieceIndex& walls, const Field& field,
                         const std::vector<testsupport::Rs274CentreMove>& path, const Scratch& scratch)
{
    ShortLevel worst;
    if (work.levels.empty() || scratch.centres.empty()) return worst;
    const double clear = work.radius + work.allowance;
    const auto centre = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < field.nx && y < field.ny &&
               scratch.centres[std::size_t(y) * std::size_t(field.nx) + std::size_t(x)];
    };
    std::vector<std::size_t> edge;
    for (std::size_t i = 0; i < field.Count(); ++i) {
        const int label = scratch.piece[i];
        if (!scratch.centres[i] || field.kind[i] != Field::Stock || label < 0 || !scratch.counted[std::size_t(label)])
            continue;
        const int x = int(i % std::size_t(field.nx)), y = int(i / std::size_t(field.nx));
        if (centre(x - 1, y) && centre(x + 1, y) && centre(x, y - 1) && centre(x, y + 1)) continue;
        edge.push_back(i);
    }
    // Cells of the edge lie no further inside it than this; the nearest
    // point's distance off the pass is no more than its distance from the
    // cell and the cell's inside the edge: a cell whose nearest feed lies
    // nearer than the gap found less this needs no more looking at.
    const double edgeDepth = 2 * field.cell;
    std::vector<double> inside(edge.size(), -1);
    const double tolerance = LevelTolerance(work);
    for (double z : work.levels) {
        std::vector<PlanePiece> feeds;
        for (std::size_t m = 1; m < path.size(); ++m)
            if (!path[m].rapid && std::abs(path[m].zStart - z) <= tolerance && std::abs(path[m].zEnd - z) <= tolerance)
                feeds.push_back(path[m].piece);
        if (feeds.empty()) return {std::numeric_limits<double>::infinity(), z, edge.empty() ? PlanePoint{} : field.Centre(edge.front())};
        const testsupport::PieceIndex index(feeds);
        for (std::size_t k = 0; k < edge.size(); ++k) {
            const PlanePoint at = field.Centre(edge[k]);
            const testsupport::PieceIndex::Nearest nearest = index.NearestTo(at);
            if (nearest.distance + edgeDepth <= worst.gap) continue;
            if (inside[k] < 0) inside[k] = std::max(0.0, walls.NearestTo(at).distance - clear);
            const PlanePoint q = testsupport::NearestOnPiece(at, feeds[std::size_t(nearest.index)]);
            const double gap =
                std::max(walls.NearestTo(q).distance - clear, (nearest.distance + inside[k]) / std::sqrt(2.0));
            if (gap > worst.gap) worst = {gap, z, at};
        }
    }
    return worst;
}

} // namespace

double StepoverTolerance(const Work& work, double cell) { return GougeTolerance(work) + 2 * cell; }

double GougeTolerance(const Work& work) { return work.inch ? 0.002 : 0.05; }

double LevelTolerance(const Work& work) { return work.inch ? 0.0006 : 0.006; }

double PieceWidth(const Work& work) { return work.inch ? 0.004 : 0.1; }

Report Measure(const Work& work, const testsupport::Rs274Result& run)
{
    Report report;
    const double tolerance = GougeTolerance(work);
    const std::vector<PlanePiece> walls = work.part.Pieces();
    report.gouge = testsupport::DeepestGouge(run, walls, work.radius, std::min(work.radius / 20, tolerance / 4),
                                             testsupport::CutMoves::FeedsAndRapids, work.top,
                                             walls.empty() ? nullptr : &work.part);
    if (!walls.empty()) {
        testsupport::ChainCut how;
        how.radius = work.radius + work.allowance;
        how.step = std::min(work.radius / 20, tolerance / 4);
        how.tolerance = tolerance;
        how.bottom = work.floor + LevelTolerance(work);
        how.side = testsupport::ToolSide::OffPart;
        how.part = &work.part;
        if (!work.stock.Pieces().empty()) how.stock = &work.stock;
        how.room = PieceWidth(work);
        report.uncut = testsupport::FarthestUncut(run, walls, how);
    }

    Scratch& scratch = Scratch::OfThisThread();
    Field field(work, scratch);
    report.cell = field.cell;
    const double level = LevelTolerance(work);
    const std::vector<testsupport::Rs274CentreMove> path = testsupport::Rs274CentrePath(run);
    const std::vector<testsupport::Rs274Move> moves = testsupport::Rs274Moves(run);
    const testsupport::PieceIndex wallIndex(walls);
    DeepCuts deep(work, wallIndex, field.cell);
    // The cells the centre passed at the floor, as near as the grid tells.
    std::vector<bool>& visited = scratch.visited;
    visited.assign(field.Count(), false);
    const double visitReach = 1.5 * field.cell;
    // The interpreter starts at the origin, where the program never put the
    // tool: the first move only brings the tool to where it starts.
    for (std::size_t m = 1; m < path.size(); ++m) {
        const testsupport::Rs274CentreMove& move = path[m];
        const double low = std::min(move.zStart, move.zEnd);
        if (low < report.deepest) {
            report.deepest = low;
            report.deepestBlock = moves[m].block;
        }
        if (!move.rapid) report.deepestFeed = std::min(report.deepestFeed, low);
        if (low > work.top + level) continue;
        // Straight up runs through nothing it has not cut on the way down.
        const bool up = move.piece.Length() <= 0 && move.zEnd > move.zStart;
        for (const Segment& s : Segments(move, field.cell / 4, 4 * field.cell)) {
            if (move.rapid && !up) {
                const double q = work.radius - RapidMargin(work);
                const bool across = work.plate && testsupport::Distance(s.a, s.b) > 0;
                field.Sweep(s.a, s.b, q, [&](std::size_t i) {
                    if (field.kind[i] == Field::Air) return;
                    const double above = double(field.height[i]) - s.z;
                    // Along the top as it stands, to the program's three
                    // decimals: a hair above it clears it.
                    if (across && report.acrossTop.move < 0 && above > -level / 2 && field.Standing(i))
                        report.acrossTop = {above, 0, field.Centre(i), s.z, int(m), moves[m].block};
                    if (!(above > level)) return;
                    const double into = work.radius - SegmentDistance(field.Centre(i), s.a, s.b);
                    if (above > report.rapid.depth)
                        report.rapid = {above, report.rapid.into, field.Centre(i), s.z, int(m), moves[m].block};
                    report.rapid.into = std::max(report.rapid.into, into);
                });
            }
            // A chord inside an arc sweeps what the arc does and a little
            // more; at the floor, the cells round the sweep learn how far
            // off it they lie.
            const double reach = work.radius + s.off;
            const bool floor = s.z <= work.floor + level;
            deep.Begin(s, reach, !move.rapid, moves[m].block);
            const auto lower = [&](std::size_t i) {
                if (deep.Deep(field.height[i])) deep.Cut(field.Centre(i), field.height[i]);
                field.height[i] = std::min(field.height[i], float(s.z));
            };
            if (!floor) {
                field.Sweep(s.a, s.b, reach, [&](std::size_t i) {
                    if (field.Cuttable(i)) lower(i);
                });
                continue;
            }
            field.Sweep(s.a, s.b, visitReach, [&](std::size_t i) { visited[i] = true; });
            field.Sweep(s.a, s.b, reach + Field::ClearanceReach(work), [&](std::size_t i) {
                // A cell cut this deep already learns nothing more.
                if (!field.Cuttable(i) || !(field.height[i] > float(s.z))) return;
                const double off = SegmentDistance(field.Centre(i), s.a, s.b) - reach;
                if (off <= 0) lower(i);
                if (field.kind[i] == Field::Stock) field.clearance[i] = std::min(field.clearance[i], float(off));
            });
        }
    }
    report.uncovered = Uncut(work, walls, wallIndex, field, scratch, report.pieces);
    if (work.standing) report.standing = StandingSpots(work, field, scratch);
    report.deepCut = deep.deepest;
    report.shortLevel = ShortestLevel(work, wallIndex, field, path, scratch);
    return report;
}

} // namespace cutmeasure
