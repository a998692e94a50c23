// The mesh task element of the native file: name, description and the
// position of its mesh among the meshes read before it, then its state.
#include "drawfiles/QrxParser.h"

#include "drawing/DrawDocument.h"
#include "platform/NumberFormat.h"
#include "tasks/MeshTask.h"

using namespace xercesc;

void TQrxParser::StartMeshTaskElement(TQrxContext context, const Attributes& attrs)
{
    if (context != cxMeshTask) return;
    std::string name, description, meshId;
    bool hasMeshId = false;
    ForEachAttribute(attrs, [&](const std::string& attribute, const std::string& value) {
        if (attribute == "name")
            name = value;
        else if (attribute == "description")
            description = value;
        else if (attribute == "mesh_id") {
            meshId = value;
            hasMeshId = true;
        }
    });
    // A task must have a mesh of the drawing: one that names none, or one
    // not read, is refused before anything is made for it.
    int id = -1;
    if (!hasMeshId || !platform::TryStrToInt(meshId, id) || id < 0 || std::size_t(id) >= drawing_.Meshes.size())
        Refuse();
    meshTask_ = std::make_unique<TMeshTask>(name, description, drawing_.Meshes[std::size_t(id)].get(), &drawing_,
                                            langDef_);
}

void TQrxParser::EndMeshTaskElement(TQrxContext context, const std::string* text)
{
    switch (context) {
    case cxMeshTask: drawing_.Tasks.push_back(std::move(meshTask_)); return;
    case cxMeshTaskState:
        if (!text) Refuse();
        meshTask_->state = TaskState(*text);
        return;
    default: break;
    }
}
