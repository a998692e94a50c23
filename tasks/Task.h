#pragma once
// The machining task base: name, description, state, kind, cutting
// conditions and the task's elements (a contour's chain, a generated path).
// The kinds derive from it and override its operations; all of them write
// their NC text through the writers declared here (NcWriter.cpp), so that
// every kind follows the dialect of the language definition alike.
#include "geometry/GeomEntitiesArray.h"
#include "geometry/PointEx.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TGeomEntity;
class TLangDefFile;
struct TNcOutput;
struct TTechCommand;

// Feed rate and spindle speed of a task; a negative speed turns
// counter-clockwise.
struct TCutCond {
    double feed = 0.0;
    double spindle = 0.0;

    TCutCond() = default;
    // The language definition's default feed, in the unit of the drawing
    // (units 0 millimetres, 1 inches), and spindle speed; zero without one.
    explicit TCutCond(const TLangDefFile* langDef, int units = 0);
};

// The modal position of a task before its first block: no coordinate equals
// it, so the first block writes every end-point word.
inline constexpr double NoModalValue = 3.4028234663852886e38;

class TContour;
class TPocket;

// Shows the properties dialog of a task kind. The workbench implements it, so
// that model code never opens a window.
class TTaskPropertiesEditor {
public:
    // True when the dialog closed with OK.
    virtual bool EditContour(TContour& contour) = 0;
    // After OK the drawing's tasks are new copies: its shown pocket is the
    // edited one's successor. An editor without the dialog edits nothing.
    virtual bool EditPocket(TPocket& pocket) { return false; }

protected:
    ~TTaskPropertiesEditor() = default;
};

class TTask {
public:
    enum : int8_t { KindContour = 0, KindProcedure = 1, KindPocket = 2, KindCodeBlock = 3, KindMeshTask = 4 };
    enum : int8_t { StateNotMarked = 0, StateMarked = 1, StateTranslated = 2 };

    // Cutting conditions and the feed of seeded motion commands come from
    // the language definition, the feeds in the unit of the task's drawing
    // (units 0 millimetres, 1 inches); without one they are 0.
    TTask(std::string name, std::string description, const TLangDefFile* langDef = nullptr, int units = 0);
    virtual ~TTask();
    TTask(const TTask&) = delete;
    TTask& operator=(const TTask&) = delete;

    // Writes the task's NC text at the editor's caret, between its marker
    // lines, and marks the task translated. done is the running count of
    // output items of the whole run (progress is done of total); the task
    // adds what it wrote.
    virtual void Translate(TNcOutput& out, int& done, int total) = 0;
    // Before a translation: a kind whose path is built on demand builds it
    // now when it is not built yet, in view of the dialect it will be
    // written in.
    virtual void PrepareTranslation(const TLangDefFile& lang) {}
    // After PrepareTranslation, before the program changes: false, after
    // telling the user why, when the task cannot be written. The run then
    // leaves it out: its text in the program and its state stay as they are.
    virtual bool CheckTranslation() { return true; }
    // After CheckTranslation: what the task's text will not say as its
    // values do, one message each, for the user to be told before it is
    // written. toolDiameter gives a tool's diameter in the tools database
    // (false when it has no such tool).
    using ToolDiameterLookup = std::function<bool(int tCode, double& diameter)>;
    virtual std::vector<std::string> TranslationNotes(const TLangDefFile& lang,
                                                      const ToolDiameterLookup& toolDiameter) const
    {
        return {};
    }
    // When the task is selected to be shown: as before a translation,
    // unless the kind keeps its messages for the translation.
    virtual void PrepareDisplay(const TLangDefFile& lang) { PrepareTranslation(lang); }
    // The kind byte: -1 until the kind's constructor sets it.
    virtual int8_t GetKind() const;
    // The task's picture in lists: kind × 3 + state.
    int GetImageIndex() const;
    // The tool the task cuts with; -1 for a kind without one.
    virtual int GetToolNumber() const;
    // How many items translating the task reports (the progress total): the
    // number of elements unless the kind says otherwise.
    virtual int GetOutputCount() const;
    // The kind's properties dialog through the editor; true when it closed
    // with OK. A kind without a dialog has nothing to edit.
    virtual bool EditProperties(TTaskPropertiesEditor& editor) { return false; }
    // Whether the task keeps a record (its commands and direction) on each
    // entity that it takes: every kind does, unless it says otherwise.
    virtual bool KeepsEntityRecords() const { return true; }

    int GetElementCount() const { return elements.Count(); }
    // Null for an index outside the elements.
    TGeomEntity* GetElement(int index) const;
    const TGeomEntitiesArray& Elements() const { return elements; }

    // Takes name, description, state, kind and cutting conditions from
    // another task; with copyName the name becomes "Copy of " + its name.
    // A copy under the source's own name also takes the name its text was
    // written under and its identity; a named copy has no text in the
    // program, and takes an identity of its own where it is added.
    void Assign(const TTask& source, bool copyName);

    // --- NC output ----------------------------------------------------------------
    // Writes the element's commands of the owner task (this task when null)
    // in their order, from firstCommand on: the motion command as the
    // element's move, the others as technology commands. contourMode writes
    // a contour's body: every move at the contour's working level, never as
    // a rapid, with the motion command's feed. forceCode writes a line's
    // motion code even when it is modal. The modal position and feed are
    // the caller's, kept for one task. An element without commands of the
    // owner writes nothing.
    void WriteElement(TGeomEntity* element, TNcOutput& out, bool forceCode, bool contourMode, TPointEx& modalPosition,
                      double& modalFeed, TTask* owner = nullptr, std::size_t firstCommand = 0);
    // One technology command, on a line of its own when its nf flag says so.
    static void WriteTechCommand(const TTechCommand& command, TNcOutput& out);
    // A tool change on a line of its own, followed by an empty line.
    void WriteToolChange(int tool, TNcOutput& out) const;
    // The spindle started at the cutting conditions' speed, counter-clockwise
    // for a negative one; nothing for a speed below 0.001.
    void WriteSpindleStart(TNcOutput& out) const;

    // --- Path building -------------------------------------------------------------
    // Each appends one new element from the current position and moves the
    // position to its end. The element is the task's own, registered with a
    // motion command of its own block, and keeps a feed that is not 0.
    // axes: 0 x, 1 y, 2 z, 3 x and y, 4 x, y and z; the other coordinates
    // stay. Not absolute: the values are added to the position.
    void AddLine(bool rapid, uint8_t axes, double x, double y, double z, double feed, bool absolute);
    // Arcs in the plane of the current z; code 3 clockwise, any other
    // counter-clockwise. Centre at the position + (i, j):
    void AddArcByCentreOffset(uint8_t code, double x, double y, double i, double j, double feed);
    // Centre from the radius (negative for the major arc):
    void AddArcByRadius(uint8_t code, double x, double y, double radius, double feed);
    // Centre at (cx, cy):
    void AddArc(uint8_t code, double x, double y, double cx, double cy, double feed);
    // The way down to the work from above: over (x, y) at the crossing
    // level, the level the task's text has gone up to, then straight down
    // at rapid to the task's clearance, from where the caller feeds into the
    // work. A clearance above the crossing level is risen to on the way
    // across.
    void AddRapidApproach(double x, double y, double crossing, double clearance);
    // Drops the generated path; the position stays.
    void ClearPath();
    // Appends a copy of another task's path element (a line, an arc or a
    // full circle) with its rapid flag and feed; the position moves to its
    // end.
    void AppendPathCopy(const TGeomEntity& source);

    std::string name;
    std::string description;
    // Who the task is among the tasks of its drawing, now and before (0 until
    // its drawing gives it one): its text in a program is recorded as its,
    // so that a text whose task is gone is known, whatever task takes its
    // name. A rename keeps it; a copy of the task is a task of its own.
    std::uint32_t identity = 0;
    // The name in the markers of the task's text in the drawing's program
    // as it stands now, in its window (a translation writes it, a rename
    // takes it along); "" when the program holds none.
    std::string writtenName;
    // The same in the program's file, as last opened or saved: what the
    // drawing's file keeps. A program window closed without saving leaves
    // the text under this name.
    std::string fileTextName;
    // The lines between the markers of the text it last wrote into a
    // program in this run of the workbench; empty before. A text whose
    // markers a hand damaged is told by them.
    std::vector<std::string> writtenLines;
    int8_t state = StateNotMarked;
    int8_t kind = -1;
    TCutCond cutCond;
    TPointEx position;        // where a path being built stands
    double defaultFeed = 0;   // of the motion commands the task seeds
    // Where a kind that takes long to build its path tells how far the
    // build is, in percent below 100; a translation sets it while it
    // prepares the task.
    std::function<void(int percent)> buildProgress;

protected:
    // The frame of a task's text. The start marker, where the caret stands
    // (on a fresh line), followed by a line break when asked; each task's
    // motion codes start afresh.
    void WriteStartMarker(TNcOutput& out, bool lineBreakAfter);
    // A section's name as a remark, when the output is verbose.
    static void WriteSectionRemark(TNcOutput& out, const std::string& section);
    // Every element in order, reporting progress at elements 0, 10, 20 ...
    // as (done + i) of total.
    void WritePath(TNcOutput& out, TPointEx& modalPosition, double& modalFeed, int done, int total);
    // Ends the last block's line, writes the end marker (followed by a line
    // break when asked), repaints the whole text once and marks the task
    // translated.
    void WriteEndMarker(TNcOutput& out, bool lineBreakAfter);

    // Entities of the drawing, or of the generated path; each kind keeps its
    // own list.
    TGeomEntitiesArray elements;
    // A path that may hold no more elements than this (0: no bound); with a
    // bound, an element beyond it or with a coordinate that is no finite
    // number raises ECalcException instead of being appended.
    std::size_t maxPathElements = 0;

private:
    unsigned writtenFrom_ = 0;  // the line its start marker was written on
    void AppendPathElement(std::unique_ptr<TGeomEntity> element, double feed, const TPointEx& end);

    std::vector<std::unique_ptr<TGeomEntity>> path_;  // the generated path's elements
};
