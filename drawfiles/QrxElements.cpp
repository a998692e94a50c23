/*
 * Answers where an element name may stand and which context it opens there. Two constant tables of
 * rows are folded, on the first lookup, into one hash table keyed by name, so a name used in
 * several places gathers all of them in one list. A lookup hands out a pointer to that list and
 * does not judge the place itself: the caller matches each parent against the element it has open.
 * The table does not change once built, so lookups share it freely.
 */
#include "drawfiles/QrxElements.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace {

// One row is one name inside one parent, so a name allowed in three parents takes three rows, as
// contour does. Rows may share their own context where the meaning is the same.
struct TElementRow {
    // Compared exactly, case included, so it must be spelled in lower case as the lookup expects.
    const char* name;
    // The context directly around the element; cxDocument stands for the top level. In
    // kAutoChildren it is only a filler that BuildTable does not read.
    TQrxContext parent;
    // Serves in turn as the parent of the rows below it: layers opens cxLayers, layer inside that
    // opens cxLayer, and name inside that is cxLayerName, while name inside cxLineType is
    // cxLineTypeName.
    TQrxContext own;
};

// Every element of the format with the element it must stand directly in.
constexpr TElementRow kElements[] = {
    {"version", cxDocument, cxVersion},
    {"prog_name", cxDocument, cxProgName},
    {"drawing_id", cxDocument, cxDrawingId},
    {"drawing_path", cxDocument, cxDrawingPath},
    {"drawing_file", cxDocument, cxDrawingFile},
    {"continues", cxDocument, cxContinues},
    {"def_task_num", cxDocument, cxDefTaskNum},
    {"limits", cxDocument, cxLimits},
    {"min_x", cxLimits, cxMinX},
    {"max_x", cxLimits, cxMaxX},
    {"min_y", cxLimits, cxMinY},
    {"max_y", cxLimits, cxMaxY},
    {"min_z", cxLimits, cxMinZ},
    {"max_z", cxLimits, cxMaxZ},
    {"show", cxDocument, cxShow},
    {"zero", cxShow, cxShowZero},
    {"init", cxShow, cxShowInit},
    {"contour_dir", cxShow, cxShowContourDir},
    {"axes", cxShow, cxShowAxes},
    {"grid", cxShow, cxShowGrid},
    {"grid_x", cxShow, cxShowGridX},
    {"grid_y", cxShow, cxShowGridY},
    {"display", cxDocument, cxDisplay},
    {"view_data", cxDisplay, cxViewData},
    {"workpiece", cxDocument, cxWorkpiece},
    {"init_point", cxWorkpiece, cxInitPoint},
    {"x", cxInitPoint, cxInitX},
    {"y", cxInitPoint, cxInitY},
    {"z", cxInitPoint, cxInitZ},
    {"safety_level", cxWorkpiece, cxSafetyLevel},
    {"units", cxWorkpiece, cxUnits},
    {"linetypes", cxDocument, cxLineTypes},
    {"linetype", cxLineTypes, cxLineType},
    {"name", cxLineType, cxLineTypeName},
    {"description", cxLineType, cxLineTypeDescription},
    {"scale", cxLineType, cxLineTypeScale},
    {"pattern", cxLineType, cxLineTypePattern},
    {"layers", cxDocument, cxLayers},
    {"layer", cxLayers, cxLayer},
    {"name", cxLayer, cxLayerName},
    {"linetype", cxLayer, cxLayerLineType},
    {"color", cxLayer, cxLayerColor},
    {"visible", cxLayer, cxLayerVisible},

    {"entities", cxDocument, cxEntities},
    {"entity", cxEntities, cxEntity},
    {"p0", cxEntity, cxEntityP0},
    {"p1", cxEntity, cxEntityP1},
    {"p2", cxEntity, cxEntityP2},
    {"p3", cxEntity, cxEntityP3},
    {"dir", cxEntity, cxEntityDir},
    {"plane", cxEntity, cxEntityPlane},
    {"rad", cxEntity, cxEntityRad},
    {"layer", cxEntity, cxEntityLayer},
    {"meshes", cxDocument, cxMeshes},
    {"mesh", cxMeshes, cxMesh},
    {"faces", cxMesh, cxMeshFaces},
    {"node", cxMesh, cxMeshNode},
    {"point", cxMeshNode, cxNodePoint},
    {"normal", cxMeshNode, cxNodeNormal},
    {"face", cxMeshNode, cxNodeFace},

    {"tasks", cxDocument, cxTasks},
    // A pocket's external and internal lists hold contours too.
    {"contour", cxTasks, cxContour},
    {"contour", cxPocketExternal, cxContour},
    {"contour", cxPocketInternal, cxContour},
    {"state", cxContour, cxContourState},
    {"depth", cxContour, cxContourDepth},
    {"cut_cond", cxContour, cxContourCutCond},
    {"elements", cxContour, cxElements},
    {"element", cxElements, cxElement},
    {"id", cxElement, cxElementId},
    {"swap", cxElement, cxElementSwap},
    {"tech", cxElement, cxElementTech},
    {"man_approach", cxContour, cxManApproach},
    {"man_escape", cxContour, cxManEscape},
    {"element", cxManApproach, cxManualMove},
    {"element", cxManEscape, cxManualMove},
    {"x", cxManualMove, cxMoveX},
    {"y", cxManualMove, cxMoveY},
    {"z", cxManualMove, cxMoveZ},
    {"type", cxManualMove, cxMoveType},
    {"feedrate", cxManualMove, cxMoveFeedRate},
    {"auto_approach", cxContour, cxAutoApproach},
    {"auto_escape", cxContour, cxAutoEscape},
    {"procedure", cxTasks, cxProcedure},
    {"state", cxProcedure, cxProcedureState},
    {"tool", cxProcedure, cxProcedureTool},
    {"cut_cond", cxProcedure, cxProcedureCutCond},
    {"type", cxProcedure, cxProcedureType},
    {"params_num", cxProcedure, cxProcedureParamsNum},
    {"param", cxProcedure, cxProcedureParam},
    {"pocket", cxTasks, cxPocket},
    {"state", cxPocket, cxPocketState},
    {"params", cxPocket, cxPocketParams},
    {"cut_cond", cxPocket, cxPocketCutCond},
    {"external", cxPocket, cxPocketExternal},
    {"internal", cxPocket, cxPocketInternal},
    {"codeblock", cxTasks, cxCodeBlock},
    {"state", cxCodeBlock, cxCodeBlockState},
    {"code", cxCodeBlock, cxCodeBlockCode},
    {"mesh_task", cxTasks, cxMeshTask},
    {"state", cxMeshTask, cxMeshTaskState},
    {"written_name", cxContour, cxTaskWrittenName},
    {"written_name", cxProcedure, cxTaskWrittenName},
    {"written_name", cxPocket, cxTaskWrittenName},
    {"written_name", cxCodeBlock, cxTaskWrittenName},
    {"written_name", cxMeshTask, cxTaskWrittenName},
    {"task_id", cxContour, cxTaskId},
    {"task_id", cxProcedure, cxTaskId},
    {"task_id", cxPocket, cxTaskId},
    {"task_id", cxCodeBlock, cxTaskId},
    {"task_id", cxMeshTask, cxTaskId},
};

// The automatic blocks' children stand in either block.
constexpr TElementRow kAutoChildren[] = {
    {"type", cxDocument, cxAutoType},
    {"z_safe", cxDocument, cxAutoZSafe},
    {"z_work", cxDocument, cxAutoZWork},
    {"z_feed", cxDocument, cxAutoZFeed},
    {"param", cxDocument, cxAutoParam},
    {"feed", cxDocument, cxAutoFeed},
    {"offset_side", cxDocument, cxAutoOffsetSide},
    {"normal_dir", cxDocument, cxAutoNormalDir},
    {"offset_num", cxDocument, cxAutoOffsetNum},
    {"tool_num", cxDocument, cxAutoToolNum},
};

// Looked up by string_view without making a string per element.
struct TNameHash {
    using is_transparent = void;
    // Stored string keys convert to string_view and so hash through this same overload, which
    // keeps a key and an equal looked-up view in the same bucket.
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

using TElementTable = std::unordered_map<std::string, std::vector<TQrxPlace>, TNameHash, std::equal_to<>>;

// Merges both tables by name. For example, type gets cxMoveType and cxProcedureType from the
// first, then cxAutoType twice from the second, once per automatic block: four places in all.
TElementTable BuildTable()
{
    TElementTable table;
    // The first row of a name creates its empty list and later rows append in table order. Nothing
    // merges repeats, so a name and parent pair belongs in one row only.
    for (const TElementRow& row : kElements) table[row.name].push_back({row.parent, row.own});
    // Both blocks get the same own context, so the reader has to remember which block is open to
    // know where a value goes.
    for (const TElementRow& row : kAutoChildren)
        for (TQrxContext block : {cxAutoApproach, cxAutoEscape}) table[row.name].push_back({block, row.own});
    return table;
}

} // namespace

const std::vector<TQrxPlace>* FindQrxElement(std::string_view name)
{
    // Built once, on the first call, and kept until the program ends, which is why callers may
    // hold on to the returned pointer.
    static const TElementTable table = BuildTable();
    const auto found = table.find(name);
    // Null means the name is unknown everywhere. A known name in the wrong place still gives a
    // list, never an empty one, in which no parent matches.
    return found == table.end() ? nullptr : &found->second;
}
