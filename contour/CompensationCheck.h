#pragma once
// Whether a control can run a program path with cutter radius compensation
// (G41/G42 with a D word), modelled on how such a control builds the offset
// path: it does not offset one block at a time, it keeps the last move in
// the plane (and the moves in Z alone after it) pending until the next move
// in the plane shows what corner lies between them.
//
// - The entry, the first move in the plane once compensation is on, must be
//   longer than the tool radius: it ends with the tool a radius to the side
//   of its programmed end. (For an arc entry the distance from where it
//   starts to where it ends counts.)
// - At a concave corner the control moves the end of the pending moves back
//   to where the tool touches both sides of the corner. It refuses when they
//   do not meet, when a straight pending move would then run backwards, or
//   when a pending arc would have to run past where it began (it may grow a
//   little: by 0.0254 rad in a millimetre program, 0.001 in an inch one).
//   Moves in Z alone in between are carried to the new end.
// - At a convex corner the control goes round the corner; before a straight
//   move it checks the pending moves as at a concave corner, before an arc it
//   writes them as they stand. Where the path goes straight on (a turn of
//   less than a twentieth of a radian) they are written unchecked.
// - When compensation goes off, the pending moves are checked as at a
//   concave corner.
// - An arc with the tool on its inside must be larger than the tool radius.
// The entry's length and such an arc's radius are held against the tool's
// radius at the precision the program prints: a size within half its last
// digit of the radius is taken for the radius. A lead of 1/16 in with a 1/8 in
// tool, or one of 0.794 mm with a 1/16 in tool (radius 0.79375), is no
// larger than the tool's radius, as a lead of 1.5 mm with a 3 mm tool.
// - An arc whose radius, at its start or its end, is no larger than 0.00005 in
//   (0.00127 mm) the control takes for one of no radius, and refuses it, with
//   compensation or without.
// Where the path fits the tool exactly, the model takes the tool a hair
// larger and refuses.
//
// Everything is in one unit, the program's; coordinates as the program
// writes them (rounded as written), so that a corner just on the edge of
// what fits gets the control's verdict.
#include "geometry/PointEx.h"

#include <cstddef>
#include <vector>

// One block of the program as the control reads it: a move to `end` (an arc
// round `centre`) or a switch of the compensation.
struct TProgramStep {
    enum class TKind { Line, Arc, CompensationLeft, CompensationRight, CompensationOff };
    TKind kind = TKind::Line;
    bool rapid = false;      // a line at rapid
    TPointEx end;            // of a move
    TPointEx centre;         // of an arc
    bool clockwise = false;  // of an arc
};

enum class TCompensationFault {
    None,
    ShortEntry,  // the entry is not longer than the radius
    SmallArc,    // an arc with the tool inside is not larger than the radius
    Corner,      // a concave corner the tool cannot reach
    ZeroArc,     // an arc of no radius as the control takes it
};

struct TCompensationVerdict {
    TCompensationFault fault = TCompensationFault::None;
    std::size_t step = 0;     // the step the control stops at
    std::size_t cut = 0;      // Corner: the step whose end would have to move
    TPointEx corner;          // Corner: the programmed corner point
    double length = 0;        // ShortEntry: how far the entry goes
    double arcRadius = 0;     // SmallArc, ZeroArc: the arc's radius
    bool Fits() const { return fault == TCompensationFault::None; }
};

// The unit the program runs in (G21 or G20): the control lets a pending arc
// grow by less in an inch program.
enum class TProgramUnits { Millimetres, Inches };

// A move of the tool's centre as the control makes it.
struct TToolMove {
    TPointEx from, to;  // with their heights
    bool arc = false;
    TPointEx centre;    // of an arc
    bool clockwise = false;
    bool rapid = false;
    std::size_t step = 0;  // the step of the program it comes from
    bool corner = false;   // round a convex corner, from the move before the step to the step's
};

// The verdict on the steps, run from `start` with compensation off, for a
// tool of the radius. Nothing is refused for a radius of 0 or less, but an
// arc of no radius. With `path`, the moves of the tool's centre up to where
// the control stops are appended to it. lastDigit: the smallest length the
// program prints (0.001 for three decimals; 0 for every digit).
TCompensationVerdict RunCompensation(const std::vector<TProgramStep>& steps, const TPointEx& start,
                                     double toolRadius, TProgramUnits units, std::vector<TToolMove>* path = nullptr,
                                     double lastDigit = 0);
