#pragma once
// Lines and circular arcs in the XY plane, and how far a point lies from a
// chain of them: what a test needs to say where a tool centre ran against
// the drawn contour.
//
//   const std::vector<testsupport::PlanePiece> drawn = {...};
//   testsupport::DistanceToChain({x, y}, drawn)     // nearest approach
//   testsupport::PointsAlong(piece, 0.1)            // samples, ends included
//
//   const testsupport::PlaneArea pocket({outline, island});
//   pocket.Contains({x, y})                         // inside the outline, not the island
//
// An arc turns as the interpreter's canonical ARC_FEED says: `turn` 1 is
// counter-clockwise, -1 clockwise, and each further unit one more full turn;
// an arc that ends where it starts is a full circle.
#include <vector>

namespace testsupport {

struct PlanePoint {
    double x = 0, y = 0;
};

struct PlanePiece {
    PlanePoint start, end;
    bool arc = false;
    PlanePoint centre;  // arcs only
    int turn = 0;       // arcs only

    static PlanePiece Line(PlanePoint from, PlanePoint to) { return {from, to, false, {}, 0}; }
    static PlanePiece Arc(PlanePoint from, PlanePoint to, PlanePoint centre, bool clockwise)
    {
        return {from, to, true, centre, clockwise ? -1 : 1};
    }

    double Length() const;
    // The point at the share t (0 to 1) of the way along.
    PlanePoint At(double t) const;
    // The unit vector of travel at the share t of the way along.
    PlanePoint TravelAt(double t) const;
};

double Distance(PlanePoint a, PlanePoint b);
// The point of the piece nearest p.
PlanePoint NearestOnPiece(PlanePoint p, const PlanePiece& piece);
double DistanceToPiece(PlanePoint p, const PlanePiece& piece);
double DistanceToChain(PlanePoint p, const std::vector<PlanePiece>& chain);

// The pieces of a long chain in cells of the plane, so that the one nearest
// a point is found among the few round it; the same answer as a look at
// every piece (the lowest index among equally near ones).
class PieceIndex {
public:
    explicit PieceIndex(const std::vector<PlanePiece>& pieces);
    struct Nearest {
        double distance = 1e300;
        int index = -1;
    };
    Nearest NearestTo(PlanePoint p) const;

private:
    const std::vector<PlanePiece>& pieces_;
    double left_ = 0, bottom_ = 0, cell_ = 1;
    int nx_ = 0, ny_ = 0;
    std::vector<int> first_;    // by cell: where its pieces start in listed_
    std::vector<int> listed_;   // piece indices, cell after cell
};

// Points along the piece from start to end, no two further apart than step.
std::vector<PlanePoint> PointsAlong(const PlanePiece& piece, double step);

// The area that closed chains enclose: a point lies in it when an odd
// number of them go round it (an outline with islands in it, a ring), or,
// with `outside`, when an even number do (the part round a pocket). Arcs
// count as arcs, not as chords.
//
// A pocket whose islands may cross one another or lie in one another is
// read as a user means it: inside the outline and outside every island.
//   const auto area = testsupport::PlaneArea::Pocket(outline, islands);
class PlaneArea {
public:
    PlaneArea() = default;
    explicit PlaneArea(std::vector<std::vector<PlanePiece>> loops, bool outside = false);
    // Inside the first loop and outside all the others (with `outside`, the
    // rest of the plane); the loops in that order.
    static PlaneArea Pocket(std::vector<PlanePiece> outline, std::vector<std::vector<PlanePiece>> islands,
                            bool outside = false);

    bool Contains(PlanePoint p) const;
    // Where the chains cross the line at height y, left to right: the area
    // lies between the first and the second, the third and the fourth and
    // so on (before the first too, with `outside`).
    std::vector<double> CrossingsAt(double y) const;
    bool Outside() const { return outside_; }
    const std::vector<std::vector<PlanePiece>>& Loops() const { return loops_; }
    // Every piece of every chain, in order.
    std::vector<PlanePiece> Pieces() const;

private:
    std::vector<std::vector<PlanePiece>> loops_;
    bool outside_ = false;
    bool outlineLessIslands_ = false;
    // The pieces cut where an arc turns up or down, so that each rises or
    // falls the whole way: a line, or an arc on one side of its centre.
    struct Rising {
        PlanePoint a, b;
        bool arc = false;
        PlanePoint centre;
        double radius = 0;
        double side = 0;  // +1 right of the centre, -1 left
        int loop = 0;
        double XAt(double y) const;
    };
    std::vector<Rising> rising_;
    // The pieces by bands of height: those whose rise overlaps each band.
    double bandLow_ = 0, bandHeight_ = 1;
    std::vector<std::vector<int>> bands_;
};

} // namespace testsupport
