#include "shell/DialogFolders.h"

#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/TextUtil.h"
#include "platform/SettingsKey.h"

namespace shell {

namespace {

const std::string kFoldersKey = platform::SettingsKey("Folders");

} // namespace

std::string ReadDialogFolder(platform::Registry& reg, const std::string& valueName, const std::string& fallback)
{
    std::string folder;
    try {
        if (!reg.OpenKey(kFoldersKey, true)) throw platform::RegistryError("Folders");
        folder = reg.ReadString(valueName);
    } catch (const platform::RegistryError&) {
        folder = fallback;
    }
    reg.CloseKey();
    return folder;
}

void WriteDialogFolder(platform::Registry& reg, const std::string& valueName, const std::string& chosenFile)
{
    std::string folder = platform::ExtractFilePath(chosenFile);
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    reg.OpenKey(kFoldersKey, true);
    reg.WriteString(valueName, folder);
    reg.CloseKey();
}

std::string SampleDrawingsFolder(const std::string& installPath)
{
    return platform::ResolvePath(installPath, "Samples\\Drawings");
}

std::string SampleProgramsFolder(const std::string& installPath)
{
    return platform::ResolvePath(installPath, "Samples\\Programs");
}

} // namespace shell
