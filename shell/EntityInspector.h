#pragma once
// What the Entity Inspector shows for one drawing entity: its geometry, its
// use count and the contours of the task list that hold it, as rows of a
// property and its value.
#include "drawing/DrawDocument.h"

#include <string>
#include <vector>

class TGeomEntity;

namespace shell {

struct TInspectorRow {
    std::string property;
    std::string value;
    friend bool operator==(const TInspectorRow&, const TInspectorRow&) = default;
};

// No rows for no entity. tasks: the active drawing's task list, or null.
std::vector<TInspectorRow> EntityInspectorRows(const TGeomEntity* entity, const TTaskArray* tasks);

// "0.###": at most three decimals, no trailing zeros.
std::string InspectorNumber(double value);
// A line's slope as an angle in [0, 360), with the degree sign.
std::string InspectorSlope(double slope);

} // namespace shell
