/*
 * Serves all lookups and changes from one map, filled from the compiled-in list on first use.
 * ScopedStrings saves the old entries, registers its own and restores the old ones when destroyed.
 */
#include "platform/StringTable.h"

#include <unordered_map>

namespace platform {

namespace {

std::unordered_map<int, std::string>& Table()
{
    static std::unordered_map<int, std::string> table = [] {
        std::unordered_map<int, std::string> t;
        const std::pair<int, const char*> entries[] = {
#include "AllStrings.inc"
            {0, ""}};
        // The closing entry with id 0 keeps the array from being empty and is left out here.
        for (const auto& [id, text] : entries)
            if (id != 0) t[id] = text;
        return t;
    }();
    return table;
}

} // namespace

std::string LoadStr(int id)
{
    const auto& t = Table();
    auto it = t.find(id);
    return it == t.end() ? std::string() : it->second;
}

bool HasStr(int id) { return Table().count(id) > 0; }

void RegisterStrings(std::initializer_list<std::pair<int, const char*>> entries)
{
    auto& t = Table();
    for (const auto& [id, text] : entries) t[id] = text;
}

ScopedStrings::ScopedStrings(std::initializer_list<std::pair<int, const char*>> entries)
{
    auto& t = Table();
    // All old values are saved before any is replaced; nullopt marks an id that was absent, which
    // the destructor erases. Overlapping scopes must end in reverse order, or an older value is
    // restored too early.
    for (const auto& [id, text] : entries) {
        const auto it = t.find(id);
        previous_.emplace_back(id, it == t.end() ? std::nullopt : std::optional<std::string>(it->second));
    }
    RegisterStrings(entries);
}

ScopedStrings::~ScopedStrings()
{
    auto& t = Table();
    // Backwards, so that an entry named twice gets its first value back.
    for (auto it = previous_.rbegin(); it != previous_.rend(); ++it) {
        if (it->second) t[it->first] = *it->second;
        else t.erase(it->first);
    }
}

} // namespace platform
