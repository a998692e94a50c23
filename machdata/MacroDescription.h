#pragma once
// A macro-program's description names its parameters, one line each: the
// address letter, a three-character separator and the help text
// ("X - Centre X"). Line ends may be CR LF, LF or CR; a final line end adds
// no line.
#include <string>
#include <vector>

namespace machdata {

struct TMacroParam {
    std::string letter;   // the line's first character; empty for an empty line
    std::string hint;     // from the fifth character on; empty for a shorter line
};

std::vector<TMacroParam> MacroDescriptionParams(const std::string& description);

} // namespace machdata
