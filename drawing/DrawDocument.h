#pragma once
// The drawing document: everything one drawing holds (entities, layers, line
// types, texts, meshes, tasks, the vertex tree of entity end points, limits,
// workpiece data, display set-up, the selection and the contour being
// formed), who owns what, the empty new drawing, adding and deleting
// entities, the look-ups by name and the modified mark. Plain C++: the
// drawing window shows one, the file readers fill one, and contours and
// tasks point into one.
#include "drawing/Layer.h"
#include "drawing/LineType.h"
#include "drawing/TextString.h"
#include "drawing/VertexTree.h"
#include "drawing/ViewSettings.h"
#include "geometry/PointEx.h"
#include "progedit/ContinuedWriter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TContour;
class TGeomEntity;
namespace Plenwork {
class TProcedure;
}
class TMesh;
class TTask;

using TLineTypeArray = std::vector<std::unique_ptr<TLineTypeStruct>>;
using TLayerArray = std::vector<std::unique_ptr<TLayer>>;
using TTextArray = std::vector<std::unique_ptr<TTextString>>;
using TMeshArray = std::vector<std::unique_ptr<TMesh>>;
using TTaskArray = std::vector<std::unique_ptr<TTask>>;
using TEntityArray = std::vector<std::unique_ptr<TGeomEntity>>;

// What a task's path takes from its drawing besides its own values: where
// the tool starts and the level its rapid moves cross at. Compared exactly:
// a path built from other settings is out of date.
struct TPathSettings {
    double initialX = 0, initialY = 0, initialZ = 0;
    double safetyLevel = 0;
    bool operator==(const TPathSettings&) const = default;
};

// An entity on its way into a drawing, with the layer it will join.
struct TLayeredEntity {
    std::unique_ptr<TGeomEntity> entity;
    TLayer* layer = nullptr;
};

// Whether the text is a drawing's identity as TDrawDocument keeps it.
bool IsDrawingIdentity(std::string_view text);
// Whether the text is a file number as TDrawDocument::KeptFileNumber keeps
// it: two or three runs of at most 20 decimal digits joined by ':'.
bool IsFileNumber(std::string_view text);
// The identity a file's path stands for: a drawing read from a file that
// keeps none was known by it.
std::string IdentityOfPath(const std::string& fileName);
// The identity of a drawing that became another one where its file lies
// now (a copy of its file, a variant saved under another name): made of its
// identity and that file's path, the same each time.
std::string DerivedIdentity(const std::string& identity, const std::string& fileName);
// The same for a copy of a drawing file known by its file number
// (platform::FileNumberOf), which a move of the copy keeps.
std::string DerivedIdentityOfFileNumber(const std::string& identity, const std::string& fileNumber);

// The program file a drawing file names, a relative name taken from the
// drawing file's folder (the process's current folder stays as it is).
std::string ProgramFileNamedBy(const std::string& drawingFile, const std::string& programFile);

// Whether the entity is shown, and so can be picked or taken into a chain:
// drawable and on a visible layer. An entity on no layer is not shown.
bool IsEntityShown(const TGeomEntity& entity);

// What the document and its contours ask of the window that shows them. The
// drawing window implements it; without one nothing is shown or asked.
class TDrawingHost {
public:
    // The modified mark changed (the status bar shows it).
    virtual void ModifiedChanged(bool modified) {}
    // An entity was added to a contour: the Entity Inspector shows it.
    virtual void ShowEntity(TGeomEntity* entity) {}
    // More than one entity could continue a chain at its free end: the
    // user chooses among the candidates. The index chosen, or -1 when the
    // choice was cancelled.
    virtual int ChooseNextEntity(const std::vector<TGeomEntity*>& candidates) { return -1; }
    // The properties dialog of a procedure of the drawing: 0 cancelled, 1
    // confirmed, 2 confirmed for use with a pattern.
    virtual int EditProcedure(Plenwork::TProcedure& procedure) { return 0; }

protected:
    ~TDrawingHost() = default;
};

// A drawing's own view: a plain top view with a grid step of 10, axes and
// no legend.
TViewSettings DrawingDefaultView();

class TDrawDocument {
public:
    // A drawing with no line type, layer or entity, marked modified.
    TDrawDocument();
    // Releases tasks first (contours give their entities back), then the
    // parked contour, texts, vertex tree, selection, meshes, entities, line
    // types and layers.
    ~TDrawDocument();
    TDrawDocument(const TDrawDocument&) = delete;
    TDrawDocument& operator=(const TDrawDocument&) = delete;

    void SetHost(TDrawingHost* host) { host_ = host; }
    TDrawingHost* Host() const { return host_; }

    // The empty new drawing: line type "Default" and layer "Default",
    // untitled, named "Drawing<number>.qrx".
    void NewDrawing(int number);

    // Takes the entity over: appends it to the entities, enters its end
    // points in the vertex tree and clears its selected mark. With a layer,
    // moves it there from the layer it was on (marking that one dirty), and
    // with mark set marks the new layer dirty too. Returns the entity.
    TGeomEntity* AddEntity(std::unique_ptr<TGeomEntity> entity, TLayer* layer, bool mark);
    // Room for that many more entities before a reader adds them in bulk.
    void ReserveEntities(std::size_t count);
    // A reader's entities in order, as AddEntity(entity, layer, true) for
    // each; ends holds their end points, entered in the same order beside the
    // reading. Where the document's own tree holds no entity yet, it takes
    // ends over rather than entering every end once more.
    void AddEntities(std::vector<TLayeredEntity>& entities, TVertexTree& ends);
    // Removes and destroys the entity: off its layer (marked dirty), the
    // vertex tree, the selection, the contour being formed and the parked
    // contour. An entity that a task uses (use count above 0) or that is not
    // in this drawing stays: false.
    bool DeleteEntity(TGeomEntity* entity);
    // The same for several entities in one pass; returns how many went.
    int DeleteEntities(const std::vector<TGeomEntity*>& entities);
    // After an editing command moved an entity's ends: re-enters them in the
    // vertex tree.
    void UpdateEntityEnds(TGeomEntity* entity);

    int EntityCount() const { return int(entities_.size()); }
    // The entity at a 0-based position in the order added; null outside.
    TGeomEntity* Entity(int index) const;
    const TEntityArray& Entities() const { return entities_; }

    // The first layer whose name equals name exactly (case-sensitive), or null.
    TLayer* FindLayer(std::string_view name) const;
    // The first line type whose name equals name exactly: copies its pattern
    // and scale and returns true; otherwise a solid line (0xFFFF, 1) and false.
    bool FindLineType(std::string_view name, std::uint16_t& pattern, std::uint8_t& scale) const;

    const TVertexTree& VertexTree() const { return vertices_; }
    TVertex* FindVertex(const TPointEx& point) const { return vertices_.FindVertex(point); }

    // Inserts the task into Tasks at index (-1 or past the end: at the end).
    TTask* InsertTask(std::unique_ptr<TTask> task, int index);

    // Every change to the drawing or its tasks sets the mark; opening or
    // saving clears it.
    void SetModified(bool modified);
    bool IsModified() const { return modified_; }

    // While LimitsExtended is set the limits show a task's path and the
    // drawing's own limits wait in SavedLimits: saving and the limits dialog
    // exchange the two around their work.
    void ExchangeSavedLimits();

    std::string FileName;
    std::string ProgramFileName;  // the program of the drawing; may be empty
    bool Untitled = false;        // made by NewDrawing and never saved

    // Who the drawing is to the programs it writes into, whatever its file is
    // called and wherever it lies: 16 hexadecimal digits, new with a new
    // drawing or a reading of a DXF file and kept in its drawing file, so
    // that a move of the file leaves it the same drawing; a copy of the file
    // is another (drawfiles/DrawingFileIdentity.h). Empty in a document that
    // no file or command gave one: its file's path then stands for it.
    std::string KeptIdentity;
    std::string Identity() const;
    // The identity kept from now on, whatever the file is called.
    void KeepIdentity() { KeptIdentity = Identity(); }
    // Where the drawing file it was read from says it was last saved; ""
    // for none.
    std::string KeptPath;
    // Which file (platform::FileNumberOf) the drawing file was when it was
    // saved: a move keeps it, a copy has another. "" for none.
    std::string KeptFileNumber;
    // The drawings whose texts it goes on with until it writes its own
    // (ContinuedWriter.h): kept in its drawing file.
    std::vector<TContinuedWriter> Continues;
    // The drawing under another file name, as the same drawing: a drawing
    // that had no file of its own (new, or read from a DXF file).
    void Rename(const std::string& fileName);
    // The drawing under another file name, as a drawing of its own beside the
    // file it was saved from (Save As of a drawing file): it goes on with
    // the texts of the drawing it was, those of these prints, until it
    // writes its own.
    void BecomeVariant(const std::string& fileName, std::vector<std::string> prints);
    // A drawing of its own from now on, unlike any other.
    void TakeNewIdentity();
    // Another drawing than those whose identities are taken: a drawing file
    // opened while another open drawing has its identity (opened twice, or
    // a copy that its file cannot tell from the drawing it was copied from).
    void SetApartFrom(const std::function<bool(const std::string&)>& taken);
    // Whether the drawing names the file as its program.
    bool NamesProgram(const std::string& programFile) const;

    TLineTypeArray LineTypes;
    TLayerArray Layers;
    TTextArray Texts;
    TMeshArray Meshes;
    TTaskArray Tasks;  // in task-list order

    TViewportRange Limits;
    bool LimitsExtended = false;
    TViewportRange SavedLimits;

    // The level a drawing without one of its own starts with, in its units:
    // 5 mm (0.2 in) above the top of the workpiece, which is Z 0, so that
    // rapid moves between contours clear the stock.
    static double DefaultSafetyLevel(std::uint8_t units) { return units ? 0.2 : 5.0; }

    TPointEx InitialPoint{0, 0, DefaultSafetyLevel(0)};  // of the workpiece
    double SafetyLevel = DefaultSafetyLevel(0);
    TPathSettings PathSettings() const { return {InitialPoint.x, InitialPoint.y, InitialPoint.z, SafetyLevel}; }
    std::uint8_t Units = 0;  // 0 metric, 1 inches
    bool ShowZero = true;
    bool ShowInitialPoint = true;
    bool ShowContourDirection = true;

    // The identity the next new task of the drawing takes (TTask::identity):
    // no two of its tasks, now or before, share one.
    std::uint32_t NextTaskIdentity = 1;
    // A task added to the drawing without an identity takes the next one.
    void IdentifyTask(TTask& task);

    // Running numbers that name new tasks, by kind.
    std::int32_t ContourCounter = 1;
    std::int32_t ProcedureCounter = 1;
    std::int32_t PocketCounter = 1;
    std::int32_t CodeBlockCounter = 1;
    std::int32_t MeshTaskCounter = 1;

    // The contour the user is picking, until it is finished into Tasks.
    std::unique_ptr<TContour> Contour;
    // The picked entities: a contour with an empty name and the description
    // "Selection".
    std::unique_ptr<TContour> Selection;
    // The selection that a command acts on: entities of it that are no
    // longer shown (their layer hidden after they were picked) leave it first,
    // as deselected, so that no command changes what cannot be seen.
    TContour& ShownSelection();
    // The task selected in the task list, by index and in the field of its
    // kind (at most one set).
    std::int32_t SelectedTaskIndex = -1;
    // Clears the five fields below: no task is shown.
    void ClearCurrentTasks();
    TContour* CurrentContour = nullptr;
    TTask* CurrentProcedure = nullptr;
    TTask* CurrentPocket = nullptr;
    TTask* CurrentCodeBlock = nullptr;
    TTask* CurrentMeshTask = nullptr;
    TMesh* SelectedMesh = nullptr;  // whose face was picked last
    // The contour properties dialog waiting for a point located in the view:
    // the move's index, its working contour and its task.
    std::int32_t LocateIndex = -1;
    std::unique_ptr<TContour> ParkedContour;
    TTask* LocateTask = nullptr;
    // Shown highlighted while the next-entity choice offers it.
    TGeomEntity* CandidateEntity = nullptr;

    TDisplaySettings DisplaySettings;

private:
    TGeomEntity* TakeEntity(std::unique_ptr<TGeomEntity> owned, TLayer* layer, bool mark, bool enterEnds);

    TEntityArray entities_;
    TVertexTree vertices_;
    bool modified_ = true;
    TDrawingHost* host_ = nullptr;
};

// The units of a task's drawing; metric without one.
inline int UnitsOf(const TDrawDocument* drawing) { return drawing ? drawing->Units : 0; }
