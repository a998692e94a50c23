#pragma once
// A copy of a task of any kind: a fresh task of the source's kind, made with
// an empty name, given the source's content by the kind's Assign.
#include <memory>

class TLangDefFile;
class TTask;

// With copyName the copy is named "Copy of " + the source's name, else it
// keeps the name. Null for a kind that has no copy.
std::unique_ptr<TTask> CopyOfTask(const TTask& source, bool copyName, const TLangDefFile* langDef);
