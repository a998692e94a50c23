#pragma once
// The numbered strings of the program (message texts, captions, titles).
// Texts are used exactly as written, typos included. The shared table is
// compiled from platform/strings/*.inc; each program adds or overrides its own
// entries at start-up (the builder and the workbench differ in a few titles).
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The text of entry id, or "" when the table has no such entry.
std::string LoadStr(int id);
bool HasStr(int id);

// Adds or replaces entries for the running program.
void RegisterStrings(std::initializer_list<std::pair<int, const char*>> entries);

// Entries added or replaced while the object lives (a test standing for one
// program or another); the table is as it was again when it goes.
class ScopedStrings {
public:
    explicit ScopedStrings(std::initializer_list<std::pair<int, const char*>> entries);
    ~ScopedStrings();
    ScopedStrings(const ScopedStrings&) = delete;
    ScopedStrings& operator=(const ScopedStrings&) = delete;

private:
    std::vector<std::pair<int, std::optional<std::string>>> previous_;
};

} // namespace platform
