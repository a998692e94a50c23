#pragma once
// The numbered strings of the program (message texts, captions, titles).
// Texts are used exactly as written, typos included. The shared table is
// compiled from platform/strings/*.inc; each program adds or overrides its own
// entries at start-up (the builder and the workbench differ in a few titles).
#include <initializer_list>
#include <string>
#include <utility>

namespace platform {

// The text of entry id, or "" when the table has no such entry.
std::string LoadStr(int id);
bool HasStr(int id);

// Adds or replaces entries for the running program.
void RegisterStrings(std::initializer_list<std::pair<int, const char*>> entries);

} // namespace platform
