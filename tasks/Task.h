#pragma once
// The machining task base: name, description, state, kind, cutting
// conditions and the task's elements (a contour's chain, a generated path).
// The kinds derive from it and override its operations.
#include "geometry/GeomEntitiesArray.h"

#include <cstdint>
#include <string>

class TGeomEntity;
class TLangDefFile;

// Feed rate and spindle speed of a task; a negative speed turns
// counter-clockwise.
struct TCutCond {
    double feedRate = 0.0;
    double spindleSpeed = 0.0;

    TCutCond() = default;
    // The language definition's default feed and spindle speed; zero
    // without one.
    explicit TCutCond(const TLangDefFile* langDef);
};

class TTask {
public:
    enum : int8_t { KindContour = 0, KindProcedure = 1, KindPocket = 2, KindCodeBlock = 3, KindMeshTask = 4 };
    enum : int8_t { StateNotMarked = 0, StateMarked = 1, StateTranslated = 2 };

    TTask(std::string name, std::string description);
    virtual ~TTask();
    TTask(const TTask&) = delete;
    TTask& operator=(const TTask&) = delete;

    // The kind byte: -1 until the kind's constructor sets it.
    virtual int8_t GetKind() const;
    // The task's picture in lists: kind × 3 + state.
    int GetImageIndex() const;
    // The tool the task cuts with; -1 for a kind without one.
    virtual int GetToolNumber() const;
    // How many items translating the task reports (the progress total): the
    // number of elements unless the kind says otherwise.
    virtual int GetOutputCount() const;

    int GetElementCount() const { return elements.Count(); }
    // Null for an index outside the elements.
    TGeomEntity* GetElement(int index) const;
    const TGeomEntitiesArray& Elements() const { return elements; }

    // Takes name, description, state, kind and cutting conditions from
    // another task; with copyName the name becomes "Copy of " + its name.
    void Assign(const TTask& source, bool copyName);

    std::string name;
    std::string description;
    int8_t state = StateNotMarked;
    int8_t kind = -1;
    TCutCond cutCond;

protected:
    // Entities of the drawing, not owned; each kind keeps its own list.
    TGeomEntitiesArray elements;
};
