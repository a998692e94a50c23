#pragma once
// What the Add Entity window computes: a line, arc or circle in the XY plane
// from a start point, the tangent direction at the end of the entity before
// and the typed parameters, by entity kind and definition type. Plain
// geometry: the window reads its fields, calls this and adds the entity.
#include <cstdint>

// The entity computed.
struct TEntityRecord {
    std::uint8_t kind = 0;  // 0 line, 1 arc, 2 circle
    // Line: start x, y, end x, y. Arc: centre x, y, radius, start and end
    // angle (degrees). Circle: the four parameters as given (radius first
    // for "Center, Radius"; after "2 Intermediate Points" p[0] is the radius
    // and the centre is p[1], p[2]).
    double p[5] = {};
};

// The point entity after entity chains on, and the direction (degrees) at
// the end of the last line or arc.
struct TAddEntityState {
    double startX = 0, startY = 0;
    double tangent = 0;
};

enum : int { AddLine = 0, AddArc = 1, AddCircle = 2 };

// Computes the entity of the kind and definition type from parameters a[0..3]
// (arcs: counter-clockwise or not). 0 on success, and the state moves on to
// the entity's end; else the message that refuses it (221 the parameters give
// no entity, 280 an arc that would be a full circle), the state as it was.
int ComputeEntity(int kind, int type, const double a[4], bool ccw, TAddEntityState& state, TEntityRecord& out);
