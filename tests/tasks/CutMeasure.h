#pragma once
// What a path did to the work, measured on the interpreter's canonical moves
// against the drawing it was made for: where the tool centre came nearer
// the part than the radius, where a rapid ran through material that no move
// before it had cut, how deep the tool went, which part of the floor that a
// tool of that radius can reach it left standing, which point of the
// part's walls that a tool could touch it left furthest from every cut at
// the floor, and which separate pieces of the region where the centre may
// stand it never entered.
//
//   cutmeasure::Work work;                 // the part, the stock, the levels
//   const cutmeasure::Report report = cutmeasure::Measure(work, run);
//   EXPECT_LE(report.gouge.depth, cutmeasure::GougeTolerance(work));
//
// The material is a height field: a grid of cells, each with the height its
// material stands to. The part stands at the top for ever; the stock starts
// at its top, and every feed lowers the cells its tool disk sweeps to the
// tool's bottom (a flat end mill); elsewhere there is air, or, for a work
// that is a plate, more of the plate standing at the stock's top, which
// feeds lower as they do the stock. A rapid whose disk meets a cell
// standing above the tool's bottom runs through material; in a plate, a
// rapid in the plane whose bottom runs along a top that stands as it was
// (of the part, the stock or the plate) crosses the work at its top.
//
// Where the work names its levels, each level is held to the finishing
// pass, the line the tool centre runs along the part off by the radius and
// the allowance: how far the level's feeds stay from it, and what a feed
// cuts deeper than from the level above it with its centre off that line.
#include "tests/support/CentreGouge.h"
#include "tests/support/PlaneChain.h"
#include "tests/support/Rs274.h"

#include <limits>
#include <vector>

namespace cutmeasure {

struct Work {
    // Stands up to the top whatever the tool does (outside a pocket's
    // outline, inside its islands); its chains are the walls the tool
    // centre keeps a radius off.
    testsupport::PlaneArea part;
    // What the tool is to cut: stands up to stockTop until it does.
    testsupport::PlaneArea stock;
    double top = 0;       // the work's top: the moves at or below it cut
    double stockTop = 0;  // the stock's, where part of it was cut before
    double floor = 0;     // how deep the tool must go, and no deeper
    double radius = 0;    // of the tool
    // The floor the path must clear: all of the stock's that the tool can
    // reach, but for what lies within `allowance` of the part; with `band`,
    // only what lies within band of the part (a contour cuts its wall); with
    // wholeStock, the stock itself (a groove as wide as the tool).
    double allowance = 0;
    double band = 0;
    bool wholeStock = false;
    bool inch = false;  // the drawing's unit: the tolerances follow it
    // Report the floor left standing, reachable or not (Report::standing).
    bool standing = false;
    // The levels the path cuts at, from the top down, the last the floor
    // (none: not measured), and the stepover, the widest a level may leave
    // its material for the next and the finishing pass may take through the
    // whole depth.
    std::vector<double> levels;
    double stepover = 0;
    // Beside the part and the stock the work is a plate at stockTop (a
    // contour's or a pocket's; not a face, whose sides are open).
    bool plate = false;
};

// How much nearer than the radius the centre may come to the part: 0.05 mm,
// 0.002 in.
double GougeTolerance(const Work& work);
// How far apart levels may lie and count as one (the program's numbers have
// three decimals).
double LevelTolerance(const Work& work);

// A rapid through material at its deepest: how far the material stood above
// the tool's bottom (0: never), where and on which move; and how far inside
// the tool's radius any material it met lay.
struct RapidHit {
    double depth = 0;
    double into = 0;
    testsupport::PlanePoint at;
    double z = 0;
    int move = -1;
    int block = 0;
};

// The floor left standing where the tool could reach: its area, the width
// of its widest spot, and where that is.
struct Uncovered {
    double area = 0;
    double widest = 0;
    testsupport::PlanePoint at;
};

// The region where the tool centre may stand over the stock (off the part
// by the radius and the allowance) falls into separate pieces where the
// part narrows to the tool's width or less: how many there are, and how
// many of them no move at the floor visited. A piece counts where it is
// wider than a hair somewhere (PieceWidth). Of the largest piece missed:
// its innermost point, and how far the centre could stray from it.
struct Pieces {
    int count = 0;
    int missed = 0;
    testsupport::PlanePoint at;
    double room = 0;
};

// How wide a piece of the centres' region must be somewhere to count: 0.1
// mm, 0.004 in.
double PieceWidth(const Work& work);

// A spot of the stock left standing above the floor when the program ends,
// whether the tool could reach it or not, where it stands half PieceWidth
// and two cells or more from its edge: those cells (8-connected), by their centres, their
// area, and the width of the spot's widest place (on the grid, a cell wide
// for each cell across).
struct Spot {
    std::vector<testsupport::PlanePoint> cells;
    double area = 0;
    double width = 0;
    // Part of it lies where the tool can reach (Report::uncovered counts it).
    bool reachable = false;
};

// The level whose feeds stay furthest from the finishing pass: how far
// (infinity where a level has no feed at all), at which level and from
// which point of the pass. Taken over the pieces the centre may stand in.
struct ShortLevel {
    double gap = 0;
    double z = 0;
    testsupport::PlanePoint at;
};

// The feed that cuts deeper than from the level above it (the top for the
// first) with its centre furthest off the finishing pass: how far off,
// how deep it cut there, where its centre was, its Z and block.
struct DeepCut {
    double off = 0;
    double depth = 0;
    testsupport::PlanePoint at;
    double z = 0;
    int block = 0;
};

// How much more than the stepover a level may stay off the finishing pass,
// or a deep cut's centre lie off it, with the report's grid.
double StepoverTolerance(const Work& work, double cell);

struct Report {
    testsupport::Gouge gouge;
    // The point of the part's walls that a tool off the part could touch,
    // off them by the allowance, furthest beyond the radius and the
    // allowance from every cut at the floor (CentreGouge.h): of the walls
    // the stock lies against, where the centre has a piece's width of room.
    testsupport::Uncut uncut;
    RapidHit rapid;
    // In a plate, the first rapid in the plane at the top of material that
    // stands as it was: how far below the tool's bottom the top lay (within
    // the level tolerance), where and on which move (-1: none).
    RapidHit acrossTop;
    // The lowest point a feed took the tool's bottom to, and the lowest of
    // any move and its block.
    double deepestFeed = std::numeric_limits<double>::infinity();
    double deepest = std::numeric_limits<double>::infinity();
    int deepestBlock = 0;
    Uncovered uncovered;
    Pieces pieces;
    std::vector<Spot> standing;  // with Work::standing
    // Measured where the work names its levels.
    ShortLevel shortLevel;
    DeepCut deepCut;
    double cell = 0;  // the grid's cell side
};

Report Measure(const Work& work, const testsupport::Rs274Result& run);

} // namespace cutmeasure
