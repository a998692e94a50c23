/*
 * Holds the state the task kinds share and builds their generated paths. The line and arc methods
 * work out an end point from the current position and hand a new entity to one append step, which
 * checks it, registers the task as its owner, lists it and moves the position on. Each call
 * therefore depends on the ones before it, and the position must stand where the path begins
 * before the first. The path owns the entities while the element list only points at them.
 */
#include "tasks/Task.h"

#include "geometry/ArcEntity.h"
#include "geometry/GeomObject.h"
#include "geometry/LineEntity.h"
#include "langdef/LangDefFile.h"
#include "platform/StringTable.h"
#include "tasks/CalcException.h"

#include <algorithm>
#include <cmath>
#include <utility>

TCutCond::TCutCond(const TLangDefFile* langDef, int units)
{
    if (!langDef) return;
    feed = langDef->DefaultFeedInUnits(units);
    spindle = langDef->DefaultSpindle;
}

TTask::TTask(std::string name, std::string description, const TLangDefFile* langDef, int units)
    : name(std::move(name)),
      description(std::move(description)),
      cutCond(langDef, units),
      position(0, 0, 0),
      defaultFeed(langDef ? langDef->DefaultFeedInUnits(units) : 0.0),
      elements(10, 0, 10)
{
}

TTask::~TTask() = default;

int8_t TTask::GetKind() const { return kind; }

// Works as long as states stay within 0 to 2: a translated pocket gives 2 × 3 + 2 = 8.
int TTask::GetImageIndex() const { return kind * 3 + state; }

int TTask::GetToolNumber() const { return -1; }

int TTask::GetOutputCount() const { return elements.Count(); }

TGeomEntity* TTask::GetElement(int index) const
{
    return index >= 0 && index < elements.Count() ? elements[index] : nullptr;
}

// Elements, position and default feed are not taken over; the target keeps its own.
void TTask::Assign(const TTask& source, bool copyName)
{
    name = copyName ? platform::LoadStr(217) + source.name : source.name;
    writtenName = copyName ? std::string() : source.writtenName;
    fileTextName = copyName ? std::string() : source.fileTextName;
    writtenLines = copyName ? std::vector<std::string>() : source.writtenLines;
    identity = copyName ? 0 : source.identity;
    description = source.description;
    state = source.state;
    kind = source.kind;
    cutCond = source.cutCond;
}

// --- Path building ---------------------------------------------------------------

void TTask::AppendPathElement(std::unique_ptr<TGeomEntity> element, double feed, const TPointEx& end)
{
    // The checks come before any change, so a refused element leaves the list, the path and the
    // position as they were. With a bound of 3, the fourth element throws.
    if (maxPathElements != 0) {
        if (path_.size() >= maxPathElements) throw ECalcException();
        const auto& geometry = dynamic_cast<const TGeomObject&>(*element);
        for (const TPointEx* p : {&geometry.start, &geometry.end, &geometry.centre})
            if (!std::isfinite(p->x) || !std::isfinite(p->y) || !std::isfinite(p->z)) throw ECalcException();
        if (!std::isfinite(feed)) throw ECalcException();
    }
    element->AddOwner(this, true, defaultFeed);
    // A feed of 0 means none was given, and the element keeps the one it has.
    if (feed != 0.0) element->feed = feed;
    elements.Add(element.get());
    path_.push_back(std::move(element));
    position = TPointEx::CoordinatesOf(end);
}

void TTask::AddLine(bool rapid, uint8_t axes, double x, double y, double z, double feed, bool absolute)
{
    const bool moveX = axes == 0 || axes == 3 || axes == 4;
    const bool moveY = axes == 1 || axes == 3 || axes == 4;
    const bool moveZ = axes == 2 || axes == 4;
    // Coordinates the axes code does not name are ignored, not set: from z 5, code 2 with z -2 and
    // not absolute ends at z 3, whatever x and y were passed.
    TPointEx end = TPointEx::CoordinatesOf(position);
    if (moveX) end.x = absolute ? x : end.x + x;
    if (moveY) end.y = absolute ? y : end.y + y;
    if (moveZ) end.z = absolute ? z : end.z + z;
    auto line = std::make_unique<TLineEntity>(position, end);
    line->rapid = rapid ? 1 : 0;
    AppendPathElement(std::move(line), feed, end);
}

namespace {

int ArcDirection(uint8_t code) { return code == 3 ? TArcObject::Clockwise : TArcObject::Counterclockwise; }

} // namespace

void TTask::AddArcByCentreOffset(uint8_t code, double x, double y, double i, double j, double feed)
{
    AddArc(code, x, y, position.x + i, position.y + j, feed);
}

void TTask::AddArcByRadius(uint8_t code, double x, double y, double radius, double feed)
{
    const TPointEx end(x, y, position.z);
    AppendPathElement(
        std::make_unique<TArcEntity>(position, end, radius, ArcDirection(code), TArcObject::PlaneXY, false), feed,
        end);
}

void TTask::AddArc(uint8_t code, double x, double y, double cx, double cy, double feed)
{
    const TPointEx end(x, y, position.z);
    const TPointEx centre(cx, cy, position.z);
    AppendPathElement(std::make_unique<TArcEntity>(position, end, centre, ArcDirection(code), TArcObject::PlaneXY),
                      feed, end);
}

// The copy stays where its source lies and is not moved to the current position, so the path joins
// up only if the position is already at the source's start.
void TTask::AppendPathCopy(const TGeomEntity& source)
{
    std::unique_ptr<TGeomEntity> copy = source.Clone(nullptr);
    copy->rapid = source.rapid;
    // Read before the copy is handed over, as the pointer is empty afterwards.
    const TPointEx end = dynamic_cast<const TGeomObject&>(*copy).end;
    AppendPathElement(std::move(copy), source.feed, end);
}

void TTask::AddRapidApproach(double x, double y, double crossing, double clearance)
{
    // Crossing 50 and clearance 5 give a move over the point at 50, then one down to 5. With
    // clearance 60, a single move climbs to 60 on the way and nothing follows. A position already
    // there adds no crossing.
    const double over = std::max(crossing, clearance);
    if (position.x != x || position.y != y || position.z != over) AddLine(true, 4, x, y, over, 0, true);
    if (clearance < over) AddLine(true, 2, 0, 0, clearance, 0, true);
}

void TTask::ClearPath()
{
    // The list goes first because it points at entities that the next line destroys. A path built
    // again starts from the old end unless the caller sets the position.
    elements = TGeomEntitiesArray(10, 0, 10);
    path_.clear();
}
