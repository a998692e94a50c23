#include "tasks/Task.h"

#include "langdef/LangDefFile.h"
#include "platform/StringTable.h"

#include <utility>

TCutCond::TCutCond(const TLangDefFile* langDef)
{
    if (!langDef) return;
    feedRate = langDef->DefaultFeed;
    spindleSpeed = langDef->DefaultSpindle;
}

TTask::TTask(std::string name, std::string description) : name(std::move(name)), description(std::move(description)) {}

TTask::~TTask() = default;

int8_t TTask::GetKind() const { return kind; }

int TTask::GetImageIndex() const { return kind * 3 + state; }

int TTask::GetToolNumber() const { return -1; }

int TTask::GetOutputCount() const { return elements.Count(); }

TGeomEntity* TTask::GetElement(int index) const
{
    return index >= 0 && index < elements.Count() ? elements[index] : nullptr;
}

void TTask::Assign(const TTask& source, bool copyName)
{
    name = copyName ? platform::LoadStr(217) + source.name : source.name;
    description = source.description;
    state = source.state;
    kind = source.kind;
    cutCond = source.cutCond;
}
