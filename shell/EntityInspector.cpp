/*
 * Turns one drawing entity into the property and value rows that the inspector list displays.
 * EntityInspectorRows writes the geometry rows for the entity's type first, then the use count,
 * and for an entity in use it searches the task list for the contours and pockets that hold it.
 * Coordinates, lengths and angles all go through InspectorNumber and so share one format. Nothing
 * is kept between calls.
 */
#include "shell/EntityInspector.h"

#include "contour/Contour.h"
#include "drawing/Layer.h"
#include "geometry/ArcEntity.h"
#include "geometry/GeomEntity.h"
#include "geometry/LineEntity.h"
#include "platform/NumberFormat.h"
#include "tasks/Pocket.h"
#include "tasks/Task.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace shell {

namespace {

// The degree sign in UTF-8, the encoding that QString::fromStdString expects when the list shows
// the row.
constexpr const char* kDegree = "\xc2\xb0";

std::string Point(const TPointEx& p)
{
    return InspectorNumber(p.x) + ", " + InspectorNumber(p.y) + ", " + InspectorNumber(p.z);
}

// Converts without wrapping, unlike InspectorSlope: -pi/2 shows as -90, not 270.
std::string Angle(double radians) { return InspectorNumber(radians * 180.0 / std::numbers::pi) + kDegree; }

// Writes the users of the entity: the first into the free "Used by:" row,
// each further one into a row of its own.
class TUsers {
public:
    explicit TUsers(std::vector<TInspectorRow>& rows) : rows_(rows)
    {
        rows_.push_back({"Used by:", ""});
        free_ = rows_.size() - 1;
    }
    void Add(const std::string& user)
    {
        if (free_) {
            rows_[*free_].value = user;
            free_.reset();
        } else {
            rows_.push_back({"", user});
        }
    }

private:
    // The caller's rows, which must outlive this object.
    std::vector<TInspectorRow>& rows_;
    // Place of the row still waiting for its first user, empty once that is filled. An index stays
    // valid when push_back moves the rows; a pointer would not.
    std::optional<std::size_t> free_;
};

} // namespace

std::string InspectorNumber(double value)
{
    std::string text = platform::FormatFloat("0.###", value);
    // A value that rounds to zero shows no sign.
    if (text == "-0") text = "0";
    return text;
}

std::string InspectorSlope(double slope)
{
    // atan gives between -90 and 90 degrees, so a line and its reverse show the same angle. Slope
    // 1 gives 45; slope -1 gives -45, which becomes 315 below.
    float degrees = static_cast<float>(std::atan(slope) * 180.0 / std::numbers::pi);
    if (degrees < 0) degrees += 360;
    return InspectorNumber(degrees) + kDegree;
}

std::vector<TInspectorRow> EntityInspectorRows(const TGeomEntity* entity, const TTaskArray* tasks)
{
    std::vector<TInspectorRow> rows;
    if (!entity) return rows;
    const std::string layer = entity->layer ? entity->layer->name : "";
    switch (entity->GetType()) {
    case TGeomEntity::TypeLine:
        // If the object is not of the class its type promises, the cast gives null and the
        // geometry rows are left out; the use count still follows.
        if (const auto* line = dynamic_cast<const TLineObject*>(entity)) {
            rows = {{"Type", "Line"},
                    {"Layer", layer},
                    {"Start", Point(line->start)},
                    {"End", Point(line->end)},
                    {"Slope", InspectorSlope(line->slope)},
                    {"Length", InspectorNumber(line->length)}};
        }
        break;
    case TGeomEntity::TypeArc:
        if (const auto* arc = dynamic_cast<const TArcObject*>(entity)) {
            rows = {{"Type", "Arc"},
                    {"Layer", layer},
                    {"Center", Point(arc->centre)},
                    {"Start", Point(arc->start)},
                    {"End", Point(arc->end)},
                    {"Radius", InspectorNumber(arc->radius)},
                    {"Start Angle", Angle(arc->startAngle)},
                    {"End Angle", Angle(arc->endAngle)},
                    {"Central Angle", Angle(arc->sweep)},
                    {"Length", InspectorNumber(arc->length)},
                    {"Direction", arc->dir == 1 ? "CW" : "CCW"}};
        }
        break;
    case TGeomEntity::TypeCircle:
        if (const auto* circle = dynamic_cast<const TArcObject*>(entity)) {
            rows = {{"Type", "Circle"},
                    {"Layer", layer},
                    {"Center", Point(circle->centre)},
                    {"Radius", InspectorNumber(circle->radius)},
                    {"Length", InspectorNumber(circle->length)}};
        }
        break;
    default: break;
    }
    rows.push_back({"Use Count", std::to_string(entity->useCount)});
    // An unused entity ends with its count and gets no "Used by:" row.
    if (entity->useCount <= 0) return rows;

    // Made before tasks is checked, so an entity in use has its "Used by:" row, with an empty
    // value, even without a task list.
    TUsers users(rows);
    if (!tasks) return rows;
    for (const auto& task : *tasks) {
        // Each contour at most once, however often its chain holds the entity.
        if (task->GetKind() == TTask::KindContour) {
            const auto* contour = dynamic_cast<const TContour*>(task.get());
            if (contour && contour->Contains(entity)) users.Add(contour->name);
        } else if (task->GetKind() == TTask::KindPocket) {
            // A pocket names the contour of its own that holds the entity:
            // the boundary first, then each island in order.
            const auto* pocket = dynamic_cast<const TPocket*>(task.get());
            if (!pocket) continue;
            const auto addIfHeld = [&](const TContour* contour) {
                if (contour && contour->Contains(entity)) users.Add(pocket->name + ":" + contour->name);
            };
            // If boundary C1 and island C2 of pocket P1 both hold the entity, this adds P1:C1 and
            // then P1:C2.
            addIfHeld(pocket->boundary.get());
            for (const auto& island : pocket->islands) addIfHeld(island.get());
        }
    }
    return rows;
}

} // namespace shell
