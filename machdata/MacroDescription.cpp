/*
 * Cuts a description into lines and each line into a letter and a hint, keeping the lines' order
 * and giving an empty entry for an empty line.
 */
#include "machdata/MacroDescription.h"

namespace machdata {

std::vector<TMacroParam> MacroDescriptionParams(const std::string& description)
{
    std::vector<TMacroParam> params;
    std::size_t start = 0;
    while (start < description.size()) {
        std::size_t end = description.find_first_of("\r\n", start);
        if (end == std::string::npos) end = description.size();
        const std::string line = description.substr(start, end - start);
        // "X - Centre X" gives "X" and "Centre X"; "X - " has only four characters, so its hint is
        // empty.
        params.push_back({line.substr(0, 1), line.size() > 4 ? line.substr(4) : std::string()});
        start = end;
        if (start < description.size() && description[start] == '\r') ++start;
        if (start < description.size() && description[start] == '\n') ++start;
    }
    return params;
}

} // namespace machdata
