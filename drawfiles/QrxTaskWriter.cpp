#include "drawfiles/QrxTaskWriter.h"

#include "contour/Contour.h"
#include "geometry/ArcObject.h"
#include "geometry/GeomEntity.h"
#include "tasks/CodeBlock.h"
#include "tasks/Mesh.h"
#include "tasks/MeshTask.h"
#include "tasks/Pocket.h"
#include "tasks/Procedure.h"

#include <algorithm>

namespace {

const char* StateWord(std::int8_t state)
{
    switch (state) {
    case TTask::StateMarked: return "marked";
    case TTask::StateTranslated: return "translated";
    default: return "none";
    }
}

// The opening tag of a task element: name and description, in this order.
std::string TaskTag(const char* element, const TTask& task)
{
    return std::string("<") + element + " name=\"" + QrxAttribute(task.name) + "\" description=\"" +
           QrxAttribute(task.description) + "\">";
}

// The state, then the name the task's text has in the program's file where
// the state does not tell it (a rename whose program was not saved, names
// swapped, a text a task that is no longer translated left there): opened
// again, the drawing finds the text there. Without it, a translated task's
// text is under its own name, and another task has none. Then the task's
// identity, which its text's record in the program carries.
void WriteTaskState(TQrxLines& out, const TTask& task, int indent)
{
    out.Value(indent, "state", StateWord(task.state));
    if (!task.fileTextName.empty() && (task.fileTextName != task.name || task.state != TTask::StateTranslated))
        out.Value(indent, "written_name", QrxText(task.fileTextName));
    if (task.identity != 0) out.Value(indent, "task_id", QrxInt(static_cast<int>(task.identity)));
}

void WriteCutCond(TQrxLines& out, const TTask& task, int indent)
{
    out.Line(indent, "<cut_cond feed=\"" + QrxReal(task.cutCond.feed) + "\" spindle=\"" +
                         QrxReal(task.cutCond.spindle) + "\"/>");
}

std::string TechCommand(const TTechCommand& command)
{
    // A kind outside the table keeps its number, which reads back as itself.
    const std::string type =
        command.type < TTechCommand::TypeCount ? TechCommandWords[command.type] : QrxInt(command.type);
    const std::string value = command.type == TTechCommand::Custom ? QrxAttribute(command.text) : QrxReal(command.prm2);
    return "<tech type=\"" + type + "\" prm1=\"" + QrxInt(command.prm1) + "\" prm2=\"" + value + "\" nf=\"" +
           QrxFlag(command.nf != 0) + "\"/>";
}

// The file keeps a circle without a direction, and it reads back running
// counterclockwise: a circle that runs clockwise is written as run
// backwards by its contours, which keeps the way each of them cuts it.
bool ClockwiseCircle(const TGeomEntity& entity)
{
    const auto* circle = dynamic_cast<const TArcObject*>(&entity);
    return circle && entity.GetType() == TGeomEntity::TypeCircle && circle->IsClockwise();
}

void WriteElements(TQrxLines& out, const TContour& contour, int indent, const TQrxEntityIds& ids)
{
    out.Line(indent, "<elements>");
    for (TGeomEntity* entity : contour.Elements()) {
        const auto id = ids.find(entity);
        if (id == ids.end()) continue;  // not an entity of the drawing
        out.Line(indent + 1, "<element>");
        out.Value(indent + 2, "id", QrxInt(id->second));
        out.Value(indent + 2, "swap", QrxFlag((entity->GetSwap(&contour) != 0) != ClockwiseCircle(*entity)));
        if (const TTechCommandArray* commands = entity->GetTechCommands(&contour))
            for (const auto& command : *commands) out.Line(indent + 2, TechCommand(*command));
        out.Line(indent + 1, "</element>");
    }
    out.Line(indent, "</elements>");
}

void WriteManualMoves(TQrxLines& out, const char* element, const TManualApproachArray& moves, int indent)
{
    out.Line(indent, std::string("<") + element + ">");
    for (const TManualApproachElement& move : moves) {
        out.Line(indent + 1, "<element>");
        out.Value(indent + 2, "x", QrxReal(move.x));
        out.Value(indent + 2, "y", QrxReal(move.y));
        out.Value(indent + 2, "z", QrxReal(move.z));
        out.Value(indent + 2, "type", move.rapid ? "rapid" : "feed");
        if (!move.rapid) out.Value(indent + 2, "feedrate", QrxReal(move.feedRate));
        out.Line(indent + 1, "</element>");
    }
    out.Line(indent, std::string("</") + element + ">");
}

// The escape block has no tool of its own. The approach block's levels,
// feeds, tool and compensation serve the contour even without an approach
// path (its body is cut at the work level with that tool), so they are
// kept whatever its type; an escape of type 0 has nothing to keep.
void WriteAutoBlock(TQrxLines& out, const char* element, const TAutoApproachData& block, bool approach, int indent)
{
    out.Line(indent, std::string("<") + element + ">");
    out.Value(indent + 1, "type", QrxInt(block.type));
    if (block.type != 0 || approach) {
        out.Value(indent + 1, "z_safe", QrxReal(block.z_safe));
        out.Value(indent + 1, "z_work", QrxReal(block.z_work));
        out.Value(indent + 1, "z_feed", QrxReal(block.z_feed));
        out.Value(indent + 1, "param", QrxReal(block.param));
        out.Value(indent + 1, "feed", QrxReal(block.feed));
        out.Value(indent + 1, "offset_side", QrxInt(block.offset_side));
        if (approach) out.Value(indent + 1, "tool_num", QrxInt(block.tool_num));
        out.Value(indent + 1, "offset_num", QrxInt(block.offset_num));
        if (block.type == 2 || block.type == 3) out.Value(indent + 1, "normal_dir", QrxInt(block.normal_dir));
    }
    out.Line(indent, std::string("</") + element + ">");
}

} // namespace

void WriteQrxTask(TQrxLines& out, const TTask& task, int indent, const TQrxEntityIds& ids,
                  const std::vector<std::unique_ptr<TMesh>>* meshes)
{
    switch (task.GetKind()) {
    case TTask::KindContour: WriteQrxContour(out, static_cast<const TContour&>(task), indent, ids); break;
    case TTask::KindProcedure: WriteQrxProcedure(out, static_cast<const Plenwork::TProcedure&>(task), indent); break;
    case TTask::KindPocket: WriteQrxPocket(out, static_cast<const TPocket&>(task), indent, ids); break;
    case TTask::KindCodeBlock: WriteQrxCodeBlock(out, static_cast<const TCodeBlock&>(task), indent); break;
    case TTask::KindMeshTask:
        if (meshes) WriteQrxMeshTask(out, static_cast<const TMeshTask&>(task), indent, *meshes);
        break;
    default: break;
    }
}

void WriteQrxContour(TQrxLines& out, const TContour& contour, int indent, const TQrxEntityIds& ids)
{
    out.Line(indent, TaskTag("contour", contour));
    WriteTaskState(out, contour, indent + 1);
    out.Line(indent + 1, "<depth contour=\"" + QrxReal(contour.depth) + "\" pass=\"" + QrxReal(contour.depthPerPass) +
                             "\"/>");
    WriteCutCond(out, contour, indent + 1);
    WriteElements(out, contour, indent + 1, ids);
    WriteManualMoves(out, "man_approach", contour.manualApproach, indent + 1);
    WriteManualMoves(out, "man_escape", contour.manualEscape, indent + 1);
    WriteAutoBlock(out, "auto_approach", contour.autoApproach, true, indent + 1);
    WriteAutoBlock(out, "auto_escape", contour.autoEscape, false, indent + 1);
    out.Line(indent, "</contour>");
}

void WriteQrxProcedure(TQrxLines& out, const Plenwork::TProcedure& procedure, int indent)
{
    out.Line(indent, TaskTag("procedure", procedure));
    WriteTaskState(out, procedure, indent + 1);
    out.Value(indent + 1, "tool", QrxInt(procedure.toolNumber));
    WriteCutCond(out, procedure, indent + 1);
    out.Value(indent + 1, "type", QrxInt(procedure.procedureNumber));
    out.Value(indent + 1, "params_num", QrxInt(procedure.ParamCount()));
    // An empty value is one blank, which reads back as empty.
    for (double value : procedure.Params())
        out.Value(indent + 1, "param", Plenwork::IsSpecified(value) ? QrxReal(value) : " ");
    out.Line(indent, "</procedure>");
}

void WriteQrxPocket(TQrxLines& out, const TPocket& pocket, int indent, const TQrxEntityIds& ids)
{
    out.Line(indent, TaskTag("pocket", pocket));
    WriteTaskState(out, pocket, indent + 1);
    std::string params = "<params";
    auto add = [&](const char* name, const std::string& value) { params += std::string(" ") + name + "=\"" + value + "\""; };
    add("tool_diam", QrxReal(pocket.tool_diam));
    add("tool_num", QrxInt(pocket.tool_num));
    add("cut_width", QrxInt(pocket.cut_width));
    add("cut_feed", QrxReal(pocket.cut_feed));
    add("z_feed", QrxReal(pocket.z_feed));
    add("fin_all", QrxReal(pocket.fin_all));
    add("safe_level", QrxReal(pocket.safe_level));
    add("depth", QrxReal(pocket.depth));
    add("top", QrxReal(pocket.top));
    add("fin_bot", QrxReal(pocket.fin_bot));
    add("dpp", QrxReal(pocket.dpp));
    add("uni_dir", QrxFlag(pocket.uni_dir));
    add("low", QrxFlag(pocket.low));
    out.Line(indent + 1, params + "/>");
    WriteCutCond(out, pocket, indent + 1);
    if (pocket.boundary) {
        out.Line(indent + 1, "<external>");
        WriteQrxContour(out, *pocket.boundary, indent + 2, ids);
        out.Line(indent + 1, "</external>");
    }
    out.Line(indent + 1, "<internal>");
    for (const auto& island : pocket.islands) WriteQrxContour(out, *island, indent + 2, ids);
    out.Line(indent + 1, "</internal>");
    out.Line(indent, "</pocket>");
}

void WriteQrxCodeBlock(TQrxLines& out, const TCodeBlock& block, int indent)
{
    out.Line(indent, TaskTag("codeblock", block));
    WriteTaskState(out, block, indent + 1);
    // The text follows the opening tag at once, each line ended by CR LF,
    // so the closing tag starts the line after the last one.
    std::string code = "<code>";
    for (const std::string& line : block.lines) code += QrxText(line) + "\r\n";
    out.Line(indent + 1, code + "</code>");
    out.Line(indent, "</codeblock>");
}

void WriteQrxMeshTask(TQrxLines& out, const TMeshTask& task, int indent,
                      const std::vector<std::unique_ptr<TMesh>>& meshes)
{
    const auto mesh = std::find_if(meshes.begin(), meshes.end(),
                                   [&](const std::unique_ptr<TMesh>& m) { return m.get() == task.mesh; });
    if (mesh == meshes.end()) return;
    std::string tag = TaskTag("mesh_task", task);
    tag.insert(tag.size() - 1, " mesh_id=\"" + QrxInt(mesh - meshes.begin()) + "\"");
    out.Line(indent, tag);
    WriteTaskState(out, task, indent + 1);
    out.Line(indent, "</mesh_task>");
}
