#pragma once
// The elements of the native drawing file and where each may stand. A
// context is one place an element can stand in: a name found in several
// places (x, name, linetype, layer, element, type ...) has one context per
// place, or one shared by places whose meaning the reader tells apart by
// other means (the children of the automatic approach and escape blocks).
#include <cstdint>
#include <string_view>
#include <vector>

enum TQrxContext : std::uint8_t {
    cxDocument,
    // Header, limits, show switches, views, workpiece, line types, layers.
    cxVersion,
    cxProgName,
    cxDrawingId,
    cxDrawingPath,
    cxDrawingFile,
    cxContinues,
    cxDefTaskNum,
    cxLimits,
    cxMinX,
    cxMaxX,
    cxMinY,
    cxMaxY,
    cxMinZ,
    cxMaxZ,
    cxShow,
    cxShowZero,
    cxShowInit,
    cxShowContourDir,
    cxShowAxes,
    cxShowGrid,
    cxShowGridX,
    cxShowGridY,
    cxDisplay,
    cxViewData,
    cxWorkpiece,
    cxInitPoint,
    cxInitX,
    cxInitY,
    cxInitZ,
    cxSafetyLevel,
    cxUnits,
    cxLineTypes,
    cxLineType,
    cxLineTypeName,
    cxLineTypeDescription,
    cxLineTypeScale,
    cxLineTypePattern,
    cxLayers,
    cxLayer,
    cxLayerName,
    cxLayerLineType,
    cxLayerColor,
    cxLayerVisible,
    // Entities and meshes.
    cxEntities,
    cxEntity,
    cxEntityP0,
    cxEntityP1,
    cxEntityP2,
    cxEntityP3,
    cxEntityDir,
    cxEntityPlane,
    cxEntityRad,
    cxEntityLayer,
    cxMeshes,
    cxMesh,
    cxMeshFaces,
    cxMeshNode,
    cxNodePoint,
    cxNodeNormal,
    cxNodeFace,
    // Tasks. The procedure, pocket, code block and mesh task elements join
    // here with their tasks.
    cxTasks,
    cxContour,
    cxContourState,
    cxContourDepth,
    cxContourCutCond,
    cxElements,
    cxElement,
    cxElementId,
    cxElementSwap,
    cxElementTech,
    cxManApproach,
    cxManEscape,
    cxManualMove,  // an element of either manual list
    cxMoveX,
    cxMoveY,
    cxMoveZ,
    cxMoveType,
    cxMoveFeedRate,
    cxAutoApproach,
    cxAutoEscape,
    cxAutoType,  // the children of either automatic block
    cxAutoZSafe,
    cxAutoZWork,
    cxAutoZFeed,
    cxAutoParam,
    cxAutoFeed,
    cxAutoOffsetSide,
    cxAutoNormalDir,
    cxAutoOffsetNum,
    cxAutoToolNum,
    // The procedure element.
    cxProcedure,
    cxProcedureState,
    cxProcedureTool,
    cxProcedureCutCond,
    cxProcedureType,
    cxProcedureParamsNum,
    cxProcedureParam,
    // The pocket element; its contours are contour elements.
    cxPocket,
    cxPocketState,
    cxPocketParams,
    cxPocketCutCond,
    cxPocketExternal,
    cxPocketInternal,
    // The code block element.
    cxCodeBlock,
    cxCodeBlockState,
    cxCodeBlockCode,
    // The mesh task element.
    cxMeshTask,
    cxMeshTaskState,
    // In every task element: the name its text was last written under, and
    // the task's identity.
    cxTaskWrittenName,
    cxTaskId,
    cxContextCount
};

// The sections of the file, by the range of their contexts.
inline bool IsHeaderContext(TQrxContext c) { return c >= cxVersion && c <= cxLayerVisible; }
inline bool IsGeometryContext(TQrxContext c) { return c >= cxEntities && c <= cxNodeFace; }
inline bool IsTaskContext(TQrxContext c) { return c >= cxTasks && c < cxContextCount; }
inline bool IsProcedureContext(TQrxContext c) { return c >= cxProcedure && c <= cxProcedureParam; }
inline bool IsPocketContext(TQrxContext c) { return c >= cxPocket && c <= cxPocketInternal; }
inline bool IsCodeBlockContext(TQrxContext c) { return c >= cxCodeBlock && c <= cxCodeBlockCode; }
inline bool IsMeshTaskContext(TQrxContext c) { return c >= cxMeshTask && c <= cxMeshTaskState; }

// One place of an element: inside parent it opens own.
struct TQrxPlace {
    TQrxContext parent;
    TQrxContext own;
};

// The places of a lower-case element name; null for a name the format does
// not know.
const std::vector<TQrxPlace>* FindQrxElement(std::string_view name);
