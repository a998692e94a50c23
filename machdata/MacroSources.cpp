/*
 * Turns a number into a source file's name, unpadded, and that name into a path below
 * Macros/Sources.
 */
#include "machdata/MacroSources.h"

#include "platform/Paths.h"

namespace machdata {

std::string MacroSourceFileName(int number) { return "O" + std::to_string(number) + ".Mac"; }

std::string MacroSourcePath(const std::string& installDir, int number)
{
    return platform::ResolvePath(installDir, "Macros/Sources/" + MacroSourceFileName(number));
}

} // namespace machdata
