#pragma once
// The drawing entity: the part of every line, arc and face of a drawing that
// is not geometry. It links the entity to its layer, counts the tasks that
// use it, keeps per task the entity's direction and technology commands, and
// keeps its cross points. Concrete entities inherit a geometry object first
// and this class second; code holding a TGeomEntity reaches the geometry by
// dynamic_cast to TLineObject, TArcObject, TFaceObject or TGeomObject.
#include "geometry/CrossPoint.h"
#include "geometry/TechCommand.h"

#include <cstdint>
#include <memory>

class GLUquadric;
class TLayer;
class TTask;
struct TExtents;
struct TPointEx;

class TGeomEntity {
public:
    // GetType codes.
    enum : uint8_t { TypeLine = 0, TypeArc = 1, TypeCircle = 2, TypeFace = 4 };

    // Takes the entity off its layer's list (marking the layer dirty).
    virtual ~TGeomEntity();

    // Emits the entity's OpenGL geometry into the current context at
    // zOffset above its own z; with arrows, a direction arrow of the given
    // size as the owner task runs the entity. Arcs draw with the quadric.
    virtual void Draw(GLUquadric* quadric, double zOffset, bool arrows, double arrowSize, const TTask* owner) = 0;
    // The entity as a layer's display list holds it (Draw at its own z, no
    // arrow), where a curve may take fewer segments as long as none strays
    // further from it than the tolerance (drawing units; 0: as Draw does).
    // A view picks the tolerance below what one of its pixels shows.
    virtual void DrawOutline(GLUquadric* quadric, double /*tolerance*/) { Draw(quadric, 0.0, false, 1.0, nullptr); }
    virtual uint8_t GetType() const = 0;
    // swap 1 marks the entity as running backwards within the owner (its own
    // flag when the owner has no record); any other value reverses the
    // geometry for good and clears that mark.
    void SetSwap(const TTask* owner, int swap);
    virtual void Reverse() = 0;
    // A new copy oriented as the owner runs the entity; it joins the
    // source's layer and has no owners, commands or cross points.
    virtual std::unique_ptr<TGeomEntity> Clone(const TTask* owner) const = 0;
    virtual bool IsEqual(const TGeomEntity* other) const = 0;
    // Widens x and y of the limits to take the entity in, with a margin.
    virtual void GetLimits(TExtents& limits) const = 0;

    TCrossPointArray crossPoints;
    TLayer* layer = nullptr;  // not owned; set by the drawing
    uint8_t drawable = 1;     // a layer's display list draws only these
    uint8_t highlighted = 0;
    int32_t value1 = 0, value2 = 0;
    int32_t useCount = 0;     // tasks registered through AddOwner
    TArrayOfTechCommandArrays ownerCommands;  // one per registered task, in order
    uint8_t selected = 0;
    uint8_t ownSwap = 0;      // direction when no task record applies (1 swapped)
    // Of a generated path element: a rapid move (never copied), and the
    // element's own feed, 0 for none (copied).
    uint8_t rapid = 0;
    double feed = 0;

    // The first record of the task, or null.
    TTechCommandArrayStruct* FindOwnerStruct(const TTask* owner) const;
    TTechCommandArray* GetTechCommands(const TTask* owner) const;
    // Registers a task as a user: every task that is not a contour, a contour
    // only when it is persistent. The new record takes ownSwap (then cleared)
    // and, with seed, one motion command of the given default feed, nf 1.
    void AddOwner(TTask* task, bool seed, double defaultFeed);
    // Deletes the task's first record; the caller lowers useCount.
    void RemoveOwner(const TTask* task);
    // The owner's record's swap, or ownSwap for no owner or no record.
    uint8_t GetSwap(const TTask* owner) const;

    // A direction arrow whose tip is at p, pointing along the local +y axis
    // turned by angleDeg about z.
    static void DrawArrow(const TPointEx& p, double angleDeg, double size);

    // Can b follow a (a's end meets b's start)? Works on copies oriented for
    // the owner (mode 2: plain copies). Mode 0 only answers, accepting any
    // two meeting ends. Modes 1 and 2 also orient the pair by SetSwap(owner,
    // mode): start meets start flips a (only with flipFirst); a's start meets
    // b's end flips b, and a with flipFirst; end meets end flips b. Lines and
    // arcs only.
    static bool CheckConnection(TGeomEntity* a, TGeomEntity* b, int mode, bool flipFirst, const TTask* owner);

protected:
    TGeomEntity() = default;
    // Copies drawable, value1, value2, selected and feed; nothing else. The
    // concrete copy constructor joins the source's layer.
    TGeomEntity(const TGeomEntity& source);
    TGeomEntity& operator=(const TGeomEntity&) = delete;

    // Joins the layer's list and marks it dirty.
    void JoinLayer(TLayer* target);
    // A copy of the concrete entity, reversed when the owner runs the
    // source backwards.
    template <class Entity>
    static std::unique_ptr<TGeomEntity> OrientedCopy(const Entity& source, const TTask* owner)
    {
        auto copy = std::make_unique<Entity>(source);
        if (source.GetSwap(owner)) copy->Reverse();
        return copy;
    }
    // Merges a box into the limits with a margin of 5 % of each coordinate's
    // magnitude, always outwards.
    static void WidenLimits(TExtents& limits, double minX, double minY, double maxX, double maxY);
};
