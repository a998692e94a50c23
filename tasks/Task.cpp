#include "tasks/Task.h"

#include <utility>

TTask::TTask(std::string name, std::string description) : name(std::move(name)), description(std::move(description)) {}

TTask::~TTask() = default;

int8_t TTask::GetKind() const { return kind; }
