#pragma once
// What differs between two line or arc elements of drawings, for tests that
// hold a drawing against itself after a save, or a chain against another:
// kind, ends, centre, radius, direction and sweep, each to a billionth.
#include "geometry/ArcObject.h"
#include "geometry/GeomEntity.h"
#include "geometry/GeomObject.h"

#include <cmath>
#include <sstream>
#include <string>

namespace testsupport {

inline std::string PointText(const TPointEx& p)
{
    std::ostringstream out;
    out.precision(17);
    out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return out.str();
}

// "" when the two are the same element.
inline std::string ElementDifference(const TGeomEntity& was, const TGeomEntity& now)
{
    if (was.GetType() != now.GetType())
        return "kind " + std::to_string(was.GetType()) + " read as " + std::to_string(now.GetType());
    const auto* a = dynamic_cast<const TGeomObject*>(&was);
    const auto* b = dynamic_cast<const TGeomObject*>(&now);
    if (!a || !b) return "";
    const auto near = [](const TPointEx& p, const TPointEx& q) {
        return std::fabs(p.x - q.x) <= 1e-9 && std::fabs(p.y - q.y) <= 1e-9 && std::fabs(p.z - q.z) <= 1e-9;
    };
    std::string text;
    if (!near(a->start, b->start)) text += " start " + PointText(a->start) + " as " + PointText(b->start);
    if (!near(a->end, b->end)) text += " end " + PointText(a->end) + " as " + PointText(b->end);
    const auto* p = dynamic_cast<const TArcObject*>(a);
    const auto* q = dynamic_cast<const TArcObject*>(b);
    if (!p || !q) return text;
    if (!near(p->centre, q->centre)) text += " centre " + PointText(p->centre) + " as " + PointText(q->centre);
    if (std::fabs(p->radius - q->radius) > 1e-9) text += " another radius";
    if (p->IsClockwise() != q->IsClockwise()) text += " the other way round";
    if (p->plane != q->plane) text += " another plane";
    if (std::fabs(std::fabs(p->sweep) - std::fabs(q->sweep)) > 1e-9)
        text += " sweep " + std::to_string(std::fabs(p->sweep)) + " as " + std::to_string(std::fabs(q->sweep));
    return text;
}

} // namespace testsupport
