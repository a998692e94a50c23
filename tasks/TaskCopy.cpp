/*
 * Duplicates a task by switching on its kind, making an empty task of that kind on the source's
 * own drawing (and mesh, for a mesh task), then letting Assign fill it. Code blocks are made
 * without a drawing. The casts are unchecked, so GetKind must agree with the source's real type.
 */
#include "tasks/TaskCopy.h"

#include "contour/Contour.h"
#include "tasks/CodeBlock.h"
#include "tasks/MeshTask.h"
#include "tasks/Pocket.h"
#include "tasks/Procedure.h"

namespace {

template <class Kind>
std::unique_ptr<TTask> Copy(std::unique_ptr<Kind> copy, const TTask& source, bool copyName)
{
    // Kind is deduced from the pointer passed in, so each case must build the kind it has just
    // matched.
    copy->Assign(static_cast<const Kind&>(source), copyName);
    return copy;
}

} // namespace

std::unique_ptr<TTask> CopyOfTask(const TTask& source, bool copyName, const TLangDefFile* langDef)
{
    switch (source.GetKind()) {
    case TTask::KindContour:
        return Copy(std::make_unique<TContour>("", "", langDef, static_cast<const TContour&>(source).drawing), source,
                    copyName);
    case TTask::KindProcedure: {
        const auto& procedure = static_cast<const Plenwork::TProcedure&>(source);
        return Copy(std::make_unique<Plenwork::TProcedure>("", "", procedure.drawing, langDef), source, copyName);
    }
    case TTask::KindPocket:
        return Copy(std::make_unique<TPocket>("", "", langDef, static_cast<const TPocket&>(source).drawing), source,
                    copyName);
    case TTask::KindCodeBlock: return Copy(std::make_unique<TCodeBlock>("", "", langDef), source, copyName);
    case TTask::KindMeshTask: {
        const auto& task = static_cast<const TMeshTask&>(source);
        return Copy(std::make_unique<TMeshTask>("", "", task.mesh, task.drawing, langDef), source, copyName);
    }
    default: return nullptr;
    }
}
