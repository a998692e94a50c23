/*
 * Starts the builder as a separate process and turns a failed start into a warning box and a false
 * result.
 */
#include "shell/StartLexwright.h"

#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/StringTable.h"

#include <vector>

namespace shell {

bool StartLexwright(const std::string& installPath, const std::string& langDefFile, QWidget* owner)
{
    const std::string program = platform::ResolvePath(installPath, "Lexwright/Lexwright");
    std::vector<std::string> arguments;
    // An empty string would still reach the builder as an argument, so none is added.
    if (!langDefFile.empty()) arguments.push_back(langDefFile);
    if (platform::StartProgram(program, arguments)) return true;
    platform::ShowMessage(platform::LoadStr(118), {}, platform::MB_OK | platform::MB_ICONWARNING, owner);
    return false;
}

} // namespace shell
