#pragma once
// The contour task: an ordered, connected chain of drawing entities that the
// tool follows, with a direction per entity, the manual and automatic moves
// that lead to it and away from it, a depth and a depth per pass.
//
// The same class serves a task of the drawing (made with a name), the
// drawing's working contours (the selection and the contour being formed)
// and the working copies of dialogs (made with an empty name). A contour
// counts as a user of an entity exactly while it holds an owner record on
// it: the record and the entity's use count come and go together, so a
// contour gives back only what it took.
#include "contour/ChainClearance.h"
#include "contour/CompensationCheck.h"
#include "contour/ContourEnds.h"
#include "contour/DepthPasses.h"
#include "geometry/CrossPoint.h"
#include "geometry/TechCommand.h"
#include "tasks/Task.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class TDrawDocument;
struct TOffsetSegment;
class TGeomEntity;
class TLangDefFile;
class TLayer;
struct TExtents;
class TVertexTree;
struct TNcOutput;

// One manual approach or escape move.
struct TManualApproachElement {
    double x = 0, y = 0, z = 0;
    // The positioning block writes an axis word only when its flag is set.
    bool useX = true, useY = true, useZ = true;
    bool rapid = true;  // a rapid move; else a feed move at feedRate
    double feedRate = 0;
};

using TManualApproachArray = std::vector<TManualApproachElement>;

// One rapid or feed block to the move's target: only the axes it names that
// print otherwise than the modal position (which follows), and the feed of a feed
// move whenever the code has a feed address. Nothing when no axis word
// results.
void WritePositioning(const TManualApproachElement& move, TNcOutput& out, TPointEx& modal);

// Automatic approach or escape parameters, named as in the drawing file.
struct TAutoApproachData {
    int8_t type = 0;  // 0 none, 1 tangent, 2 normal, 3 arc to contour
    double z_safe = 0;
    double z_work = 0;
    double z_feed = 0;
    double param = 0;
    int8_t normal_dir = 0;  // 0 left, 1 right
    double feed = 0;
    int8_t offset_side = 0;
    int32_t tool_num = 0;
    int32_t offset_num = 0;  // -1: the tool's offset number in the tools database
};

// Generated path elements, owned.
using TIGeomEntitiesArray = std::vector<std::unique_ptr<TGeomEntity>>;

class TContour : public TTask {
public:
    // The feeds of both automatic records and the cutting conditions come
    // from the language definition, the safe level from the drawing's
    // safety level; without them they are 0. The approach takes its offset
    // number from the tools database (-1).
    TContour(std::string name, std::string description, const TLangDefFile* langDef = nullptr,
             TDrawDocument* drawing = nullptr);
    // Gives back every entity record this contour holds.
    ~TContour() override;

    // The contour's NC text: the moves to the workpiece's initial point, the
    // manual approach, tool change and spindle, the automatic approach, the
    // body once per depth pass, the escapes; between its marker lines.
    // Nothing at all when the passes do not fit (PassesFit).
    void Translate(TNcOutput& out, int& done, int total) override;
    int GetToolNumber() const override;
    bool EditProperties(TTaskPropertiesEditor& editor) override { return editor.EditContour(*this); }
    // Elements × depth passes; one pass for a depth of 0 or below or a depth
    // per pass of 0 or below.
    int GetOutputCount() const override;
    // False, after telling the user why, when the depth passes do not fit
    // (PassesFit) or a control would refuse the cutter compensation anywhere
    // on the path (CompensationFits): the contour is then not translated at
    // all.
    bool CheckTranslation() override;
    // Remembers how the dialect writes numbers: the compensation check holds
    // the path against the tool as the program writes it.
    void PrepareTranslation(const TLangDefFile& lang) override;
    // A contour made without a name (a chain being built) keeps no records.
    bool KeepsEntityRecords() const override { return persistent; }

    // --- The chain ----------------------------------------------------------------
    // Appends a picked or found entity. A named contour, and any contour
    // with connect, takes only an entity that meets the last one (turning
    // the new entity, and the first of a chain, round as needed); an entity
    // already in the chain is refused, or, picked again into an unnamed
    // contour without connect, taken out. Unless noOwner a named contour
    // registers on the entity. False, after saying why (quiet keeps the
    // "already added" and "no more" messages back), when refused.
    bool AddEntity(TGeomEntity* entity, bool connect, bool quiet, bool noOwner);
    // Whether a chain takes the entity: an element of no length never enters
    // one, nor an element it holds already or a copy of one (the same curve
    // run either way: a drawing's doubled element). Picking, following the
    // chain and a selection made into a contour all ask this.
    bool Takes(const TGeomEntity* entity) const;
    // Appends the entity that meets the free end of the chain, found through
    // the tree; asks the drawing's host to choose when more than one meets
    // there. Entities that are not shown (IsEntityShown) are not candidates.
    // False when there is none (or the choice was cancelled).
    bool SelectNextEntity(const TVertexTree& tree, bool quiet);
    // Takes the last entity off the chain (not deleting it).
    void RemoveLastEntity();
    // Empties the chain; with resetOwnSwap every entity's own direction is
    // cleared too.
    void ClearEntities(bool resetOwnSwap);
    // Appends an entity as it is: no test, no record. For chains whose
    // order and directions are known (files, a selection taken over). A
    // task's entities are safe from deletion only once it has registered.
    void AppendEntity(TGeomEntity* entity);
    // Puts an entity into the chain before the element at index, as it is:
    // no test. A registered contour registers on it (seeded).
    void InsertEntity(int index, TGeomEntity* entity);
    bool Contains(const TGeomEntity* entity) const { return members_.count(entity) > 0; }
    // Takes the given entities off the chain (the drawing deletes them).
    void DetachEntities(const std::unordered_set<const TGeomEntity*>& gone);
    // Registers the contour as owner of each chain entity that has no record
    // of it yet, in chain order, and marks it registered.
    void RegisterEntities();

    // Each entity can follow the one before (orienting the chain as it goes);
    // with closed, the last also meets the first. Empty chains are not
    // connected; a one-entity chain is not closed.
    bool IsConnected(bool closed);
    // Three or more entities whose last meets the first.
    bool IsClosed();
    // Same entities, equal pairwise in chain order.
    bool IsEqual(const TContour& other) const;

    // --- Depth passes ---------------------------------------------------------------
    // The most path elements one translation may write, as for a procedure.
    static constexpr double PathBound = 1000000;
    TDepthPasses DepthPasses() const { return CountDepthPasses(depth, depthPerPass); }
    // Whether a translation may cut these passes: their depth and depth per
    // pass are numbers, and the chain at every pass, with the moves from
    // each pass down to the next, comes to at most PathBound elements.
    bool PassesFit(const TDepthPasses& passes) const;

    // --- Cutter compensation ----------------------------------------------------------
    // The radius the control offsets the tool by, in the drawing's unit: half
    // the diameter of the contour's tool in the tools database (millimetres,
    // converted for an inch drawing); 0 without compensation, with offset
    // number 0 or without a tool the database knows.
    double CompensationRadius() const;
    // The radius of a tool of that diameter (millimetres, as the tools
    // database holds it) in the drawing's unit.
    double RadiusOfTool(double diameterMm) const;
    // How far behind the chain's start the entry of "No approach" begins,
    // and the size a lead picked in the properties dialog starts with: the
    // tool's diameter, or the default tool's where the database does not
    // know the contour's tool; always longer than the radius, so that the
    // control takes the compensation on along it.
    double EntryLength() const;
    // Which part of the path a move belongs to.
    enum class TPathPart { Approach, Body, Escape };
    // Where a move of the path lies: its part, the chain element it cuts
    // (-1 for a move that is not one) and the depth pass (0 the first).
    struct TPathPlace {
        TPathPart part = TPathPart::Approach;
        int element = -1;
        int pass = 0;
    };
    // The control's verdict (RunCompensation) on the contour's whole path as
    // a translation writes it: approach, every pass of the body with the
    // moves between passes, escape; and where the refused move lies, with the
    // ends of the moves involved as the program writes them.
    // Where the control runs the path, also how near the tool's centre comes
    // to the drawn chain: the first move that cuts into it where it runs at
    // or below the work level (GougeTolerance), and where that move lies.
    // Before all that, with a tool or without: a lead of a kind that has a
    // length or radius with none above 0, which makes no lead at all.
    struct TCompensationCheck {
        std::optional<TPathPart> leadWithoutSize;  // the approach's or the escape's
        TCompensationVerdict verdict;
        TPathPlace at;   // the move the control stops at
        TPathPlace cut;  // a corner: the move whose end the tool cannot reach
        TPointEx from, to;  // the refused move (a short entry)
        TPointEx corner;    // a corner: where it lies as computed, not as written
        TChainGouge gouge;
        TPathPlace gougeAt;  // the move that cuts into the chain
        // The leads have their sizes, the control runs the path and the tool
        // cuts nothing of the chain.
        bool Fits() const { return !leadWithoutSize && verdict.Fits() && !gouge.found; }
    };
    // With `path`, the moves of the tool's centre the control makes are
    // appended to it.
    TCompensationCheck CheckCompensation(double toolRadius, std::vector<TToolMove>* path = nullptr);
    // How much nearer than its radius the tool's centre may come to the
    // chain: what the rounding of written coordinates and a control's
    // straight-on joins account for; 0.05 mm, or 0.002 in in an inch drawing.
    double GougeTolerance() const;
    // The verdict on the chain alone, entered and left straight on along its
    // ends and run as often as its passes run it: what no approach or escape
    // can change.
    TCompensationCheck CheckChain(double toolRadius);
    // Receives the path a translation writes, in its order: each element
    // with the contour's commands on it, and the commands written on their
    // own. The chain's elements run at the working level (autoApproach.z_work)
    // the walk sets for their pass.
    class TPathSink {
    public:
        virtual ~TPathSink() = default;
        // The path enters a part: the approach, the body, the escape.
        virtual void Section(TPathPart part) {}
        // firstCommand: the commands before it are written elsewhere.
        virtual void Element(TGeomEntity& element, const TPathPlace& place, bool forceCode,
                             std::size_t firstCommand) = 0;
        virtual void Command(const TTechCommand& command, const TPathPlace& place) = 0;
    };
    // The automatic approach, the body at every pass with the moves between
    // passes, and the way out of the cut.
    void WalkPath(TPathSink& sink);
    // False, after telling the user what the control refuses, where, and
    // what to change, when CheckCompensation refuses the tool's radius.
    bool CompensationFits();

    // --- Copies -------------------------------------------------------------------
    void Assign(const TContour& source, bool copyFlag);
    void AssignEntities(const TContour& source, bool withOwners);
    void AssignManualApproach(const TContour& source);
    void AssignManualEscape(const TContour& source);
    void AssignAutoApproach(const TContour& source);
    void AssignAutoEscape(const TContour& source);

    // --- Offset -------------------------------------------------------------------
    // New entities at the distance to the right (side +1) or left (-1) of
    // the chain's travel: a connected chain's offset, corners trimmed or
    // rounded, loops cut out; one element alone is moved sideways (a line)
    // or changes its radius (an arc, to the side of its own direction; a
    // full circle, to the side of the way the contour runs it). Each new
    // entity runs the chain's way and widens the limits. target, when given, gets them appended in
    // order (with no owner records: a named target registers once it is
    // accepted). With addToDrawing they join the drawing: on their source
    // entity's layer with sourceLayers or when no layer is given, else on
    // layer. Otherwise they are on no layer and the caller receives them
    // (target, if any, points into them).
    TIGeomEntitiesArray Offset(int8_t side, double distance, TExtents& limits, TDrawDocument* drawing,
                               TContour* target, bool sourceLayers, TLayer* layer, bool addToDrawing);
    // The offset of a closed chain as every loop it falls into or closes
    // (OffsetLoops in OffsetChain.h), each loop a chain of new entities on
    // no layer, running the chain's way where it bounds from outside. A
    // circle alone gives one circle. Nothing when the offset leaves nothing;
    // false when the chain is no closed chain (its elements do not meet
    // each the next and the last the first) or its offset could not be
    // followed round.
    bool OffsetLoops(int8_t side, double distance, std::vector<TIGeomEntitiesArray>& loops) const;
    // The offset area of the closed chain as one closed chain of new lines
    // on no layer (PolygonSweep in OffsetChain.h): the area it winds round
    // as the chain runs is the chain grown or shrunk by the distance to the
    // side, whatever loops it makes, to within the tolerance and never
    // beyond it (the chain's arcs and the disk taken as polygons that err
    // towards the side). Nothing for a chain that does not close.
    TIGeomEntitiesArray OffsetArea(int8_t side, double distance, double tolerance) const;
    // The closed chain as a polygon, as the contour runs it: a line by its
    // end, an arc by chords within the tolerance of it that err towards the
    // side (on the arc where the side is inside its circle, round it where
    // that is outside); corners within twice the drawing's tolerance of
    // each other taken as one. Empty for a chain that does not close.
    std::vector<TPointEx> SidePolygon(int8_t side, double tolerance) const;
    // Whether the chain closes: a circle alone, or lines and arcs each
    // meeting the next end to start as the contour runs them, the last
    // meeting the first.
    bool IsClosedChain() const;

    // Rebuild the automatic approach and escape paths from their records,
    // the ends of the chain and the drawing's workpiece. Nothing happens to
    // an empty chain. The approach looks the tool's offset up in the tools
    // database, offering to add a tool it lacks.
    void CalcApproach();
    void CalcEscape();

    TDrawDocument* drawing;  // the drawing the chain lies in; may be null
    TManualApproachArray manualApproach;
    TManualApproachArray manualEscape;
    TIGeomEntitiesArray autoApproachPath;
    TIGeomEntitiesArray autoEscapePath;
    TAutoApproachData autoApproach;
    TAutoApproachData autoEscape;
    TCrossPointArray crossPoints;  // the contour's own copies
    bool persistent;               // the name was not empty at construction
    double depth = 0;              // total depth; 0 = one pass
    double depthPerPass = 0;
    int8_t pocketDirection = 0;    // the pocket path's own
    bool pocketMember = false;     // a boundary or island of a pocket
    bool entitiesRegistered = false;

private:
    // --- What the compensation check tells the user ------------------------------------
    // The unit the program runs in: the drawing's.
    TProgramUnits ProgramUnits() const;
    // A length or coordinate as a message shows it, in the drawing's unit.
    std::string ShownLength(double value) const;
    // "the line from (x, y) to (x, y)": the chain's element as it runs.
    std::string ElementText(int index) const;
    // Where the compensation puts the tool: inside or outside a closed
    // chain (a hole or an outline), or along an open one.
    enum class TToolPlace { Inside, Outside, AlongOpenChain };
    TToolPlace ToolPlace() const;
    // The chain's elements as the contour runs them, as plain geometry.
    std::vector<TOffsetSegment> ChainSegments() const;
    // What a proposal may change: the approach and escape alone; a smaller
    // tool of the same kind from the tools database; the other tool offset
    // side, with the approach and escape that then fit.
    enum class TRemedy { Leads, SmallerTool, OtherSide };
    // The settings, as the properties dialog names them, with which the
    // whole path fits and cuts nothing of the chain, tried on a copy; empty
    // when no tried change does.
    std::string FittingSettings(double toolRadius, TRemedy remedy) const;
    // A copy of the contour that holds no name, for trying settings on.
    std::unique_ptr<TContour> TrialCopy() const;
    // What the user is told of a path the control runs but that cuts into
    // the chain.
    std::string GougeText(const TCompensationCheck& check, double toolRadius) const;
    // Where an approach has to come from, for a hole, an outline or an open
    // chain.
    std::string ToolPlaceAdvice() const;
    // The approach, or else the escape, whose tangent, normal or arc lead
    // has no length or radius above 0; none when both leads have one.
    std::optional<TPathPart> LeadWithoutSize() const;
    // What the user is told of such a lead.
    std::string LeadWithoutSizeText(TPathPart lead) const;

    // Makes a generated element the contour's own: its command list holds
    // the motion command, on a block of its own.
    TTechCommandArray& OwnElement(TGeomEntity& element);
    // The radius of the contour's tool in the tools database, in the
    // drawing's unit; 0 when the database does not know the tool.
    double ToolRadius() const;
    // Compensation is on with offset number 0: the control offsets the
    // tool by nothing, and runs the drawn chain as the tool's centre path.
    bool OffsetsNothing() const;
    // A closed chain whose closing corner turns towards the tool: the tool
    // reaches that inside corner only coming along the last element, and
    // stands clear of it only once it runs along the first.
    bool ClosesInInsideCorner() const;
    // A closed chain whose normal lead-out turns towards the tool: the
    // control stops the compensated tool a radius short of that turn.
    bool LeavesByInsideTurn() const;
    // Where the tool leaves the chain after its last pass: the chain's end;
    // where it closes in an inside corner, or where the lead-out turns
    // towards the tool from a closed chain, the middle of its first element,
    // so that the control has turned that corner, and stops short of the
    // turn out on floor the pass has cut, before the tool leaves.
    TChainEnd ExitPoint() const;
    // The way from the chain's end on to ExitPoint along the first element,
    // at the level, as the contour's own element; null where the exit is
    // the chain's end.
    std::unique_ptr<TGeomEntity> ExitOverlap(double level);

    // The offset number of the approach's compensation; may ask to add the
    // tool to the database and give up the tool.
    int ApproachOffsetNumber();
    // The approach's moves from where the tool stands (origin, at originZ)
    // to the chain's start at level, and the one that turns compensation on
    // when it moves in the plane. A later pass's approach comes back from
    // where the escape left the tool instead of from the initial point;
    // every pass goes down quickly only half way to the first pass's level
    // (topLevel) and feeds the rest.
    struct TApproachMoves {
        TIGeomEntitiesArray path;
        std::size_t compensated = 0;
    };
    TApproachMoves ApproachMoves(const TPointEx& origin, double originZ, double level, double topLevel,
                                 bool firstPass) const;
    // Where the automatic approach starts: the end of the manual approach,
    // else the workpiece's initial point.
    TPointEx ApproachOrigin() const;
    // Gives the moves their commands: compensation on with the first move in
    // the plane from `compensated` on, and the tool change with the first
    // move when asked. True when no move takes the compensation, so that the
    // body's first element must.
    bool AttachApproachCommands(TApproachMoves& moves, bool toolChange);
    // The escape's moves from the chain's end at level; empty without an
    // escape path.
    TIGeomEntitiesArray EscapeMoves(double level);

    // Whether the tool leaves the cut and comes back by the escape and the
    // approach between two passes: an open chain, or a lone element that is
    // not a full circle, which the compensated tool must enter from its
    // start again.
    bool ReentersEachPass() const;
    // At most how many elements take the tool from one pass to the next.
    double PassChangeSize() const;
    // The level the tool comes down to at rapid before it feeds into the
    // work: half way from the safe level to the first pass's level.
    double ClearanceLevel(double topLevel) const;

    // Writes the walked path into the program.
    class TPathWriter;
    // How many commands of the approach's first element the translation
    // writes before the spindle starts: its tool change.
    std::size_t CommandsBeforeSpindle() const;
    // Out of the cut at level as the escape leaves it (straight up without
    // an escape path), compensation off; where the tool then stands.
    // `stored` gives the escape path built for the last pass.
    TPointEx LeaveLevel(TPathSink& sink, double level, bool stored, int pass);
    // From the end of the pass at previousLevel to the start of the next, at
    // the current working level (the first pass was at topLevel): an open
    // chain is left and entered again as the escape and the approach do it;
    // a closed chain (a full circle too) goes straight down; a chain without
    // an approach path goes up to the safe level, over to the clearance above
    // its start and feeds down. True when the body's first element must turn
    // compensation on.
    bool ChangePass(TPathSink& sink, double previousLevel, double topLevel, int pass);

    // Takes the entity's record of this contour and the use count it raised;
    // false when there was none.
    bool Unregister(TGeomEntity* entity);
    // Off the chain; the entity keeps no direction or record of it.
    void TakeOff(TGeomEntity* entity);
    void Warn(int message) const;
    // Whether the chain holds a copy of the entity.
    bool HoldsCopyOf(const TGeomEntity& entity) const;

    // The approach's compensation, and whether it waits for the body's
    // first element because no element of the approach moves in the plane.
    std::unique_ptr<TTechCommand> compensation_;
    bool compensationOnBody_ = false;
    // How the dialect the contour is translated in writes positions in the
    // drawing's unit: its picture, or "" for the general form; none before a
    // translation, and then they are taken as computed.
    std::optional<std::string> writtenFormat_;
    std::unordered_set<const TGeomEntity*> members_;  // the chain, for look-ups
    bool holdsRecords_ = false;  // has put owner records on entities
};
