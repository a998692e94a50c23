#pragma once
// The task elements of the native drawing file, one per task of the
// drawing's task list; entities are named by their identifiers.
#include "drawfiles/QrxLines.h"

#include <memory>
#include <vector>

class TCodeBlock;
class TContour;
class TMesh;
class TMeshTask;
class TPocket;
class TTask;
namespace Plenwork {
class TProcedure;
}

// The task's element with its own tag at indent. A kind without an element
// yet writes nothing. A mesh task names its mesh by its position in meshes.
void WriteQrxTask(TQrxLines& out, const TTask& task, int indent, const TQrxEntityIds& ids,
                  const std::vector<std::unique_ptr<TMesh>>* meshes = nullptr);
// The contour element: state, depth, cutting conditions, the chain with
// each entity's direction and commands, the manual moves, the automatic
// approach and escape blocks.
void WriteQrxContour(TQrxLines& out, const TContour& contour, int indent, const TQrxEntityIds& ids);
// The procedure element: state, tool, cutting conditions, number and every
// value in index order.
void WriteQrxProcedure(TQrxLines& out, const Plenwork::TProcedure& procedure, int indent);
// The pocket element: state, parameters, cutting conditions, the boundary
// (when there is one) and the islands as contour elements.
void WriteQrxPocket(TQrxLines& out, const TPocket& pocket, int indent, const TQrxEntityIds& ids);
// The code block element: state and the lines as one text.
void WriteQrxCodeBlock(TQrxLines& out, const TCodeBlock& block, int indent);
// The mesh task element: its mesh's position in meshes, and the state. A
// task whose mesh is not among them (none can be) is left out.
void WriteQrxMeshTask(TQrxLines& out, const TMeshTask& task, int indent,
                      const std::vector<std::unique_ptr<TMesh>>& meshes);
