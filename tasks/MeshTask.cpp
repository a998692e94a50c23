#include "tasks/MeshTask.h"

#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/Mesh.h"
#include "tasks/NcOutput.h"

#include <algorithm>

TMeshTask::TMeshTask(std::string name, std::string description, TMesh* mesh, TDrawDocument* drawing,
                     const TLangDefFile* langDef)
    : TTask(std::move(name), std::move(description), langDef, UnitsOf(drawing)), mesh(mesh), drawing(drawing),
      result_(TMeshPathResult::NoGrid)
{
    kind = KindMeshTask;
}

TMeshTask::~TMeshTask() = default;

void TMeshTask::Assign(const TMeshTask& source, bool copyName)
{
    TTask::Assign(source, copyName);
    mesh = source.mesh;
    drawing = source.drawing;
}

void TMeshTask::BuildPath()
{
    // A path built before may have taken another safety level: it goes, and
    // the new one starts where a new task's does.
    ClearPath();
    position = TPointEx(0, 0, 0);
    level_ = 0.0;
    builtFrom_.Take(drawing);
    const double safety = drawing ? drawing->SafetyLevel : 0.0;
    result_ = mesh ? mesh->BuildToolPath(*this, safety) : TMeshPathResult::NoGrid;
    // The rapids of the path climb to its last element's level.
    if (GetElementCount() > 0) level_ = position.z;
    pathBuilt_ = true;
}

void TMeshTask::PrepareDisplay(const TLangDefFile&)
{
    if (!PathBuilt()) BuildPath();
}

void TMeshTask::PrepareTranslation(const TLangDefFile&)
{
    if (!PathBuilt()) BuildPath();
}

bool TMeshTask::CheckTranslation()
{
    if (result_ == TMeshPathResult::Built) return true;
    const int message = result_ == TMeshPathResult::TooLarge ? 1331 : 1330;
    platform::ShowMessage(platform::Format(platform::LoadStr(message).c_str(), name.c_str()), platform::AppTitle(),
                          platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return false;
}

void TMeshTask::Translate(TNcOutput& out, int& done, int total)
{
    WriteStartMarker(out, false);
    TPointEx modal(NoModalValue, NoModalValue, NoModalValue);
    double modalFeed = 0;
    if (GetElementCount() > 0) {
        // Up before anything moves in the plane: where the machine stands
        // is not known.
        TManualApproachElement up;
        up.useX = up.useY = false;
        up.z = level_;
        WritePositioning(up, out, modal);
    }
    WritePath(out, modal, modalFeed, done, total);
    out.editor.InsertStringEx({}, true, false, false, false);
    WriteEndMarker(out, false);
    if (drawing) drawing->SetModified(true);
    done += GetElementCount();
}
