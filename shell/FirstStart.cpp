/*
 * Prepares the registry settings a first start needs: the bundled language definition's path, its
 * place at the head of the history, and the macro-library folder. The caller owns the Registry and
 * passes it in.
 */
#include "shell/FirstStart.h"

#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/SettingsKey.h"

namespace shell {

namespace {

const std::string kHistoryKey = platform::SettingsKey("LDF History");
// The family key, shared by the family's programs.
const std::string kFamilyKey = "Software\\Brevantic\\Torvane\\4.0";

} // namespace

std::string BundledLangDefFile(const std::string& installPath)
{
    return platform::ResolvePath(installPath, "LangDef/IsoMilling.ldf");
}

void PutFirstInLangDefHistory(platform::Registry& reg, const std::string& fileName)
{
    std::vector<std::string> history = platform::ReadHistory(reg, kHistoryKey);
    platform::AddToHistory(history, fileName);
    platform::WriteHistory(reg, kHistoryKey, history);
}

void WriteMissingMacroLibraryPath(platform::Registry& reg, const std::string& installPath)
{
    reg.CloseKey();
    // A key that cannot be opened leaves the value unwritten, and the caller is not told.
    if (!reg.OpenKey(kFamilyKey, true)) return;
    std::string current;
    // ReadString's error counts as an empty value, so the write below replaces it.
    try {
        current = reg.ReadString("OvraPath");
    } catch (const platform::RegistryError&) {
        current.clear();
    }
    if (current.empty()) reg.WriteString("OvraPath", installPath);
    reg.CloseKey();
}

} // namespace shell
