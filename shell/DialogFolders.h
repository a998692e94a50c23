#pragma once
// The folders that the file dialogs remember, one string value each under
// the key Folders: "Open File", "Open Drawing", "Open Program",
// "Save Drawing", "Save Program".
#include <string>

namespace platform {
class Registry;
}

namespace shell {

// The folder a dialog starts in: the remembered one; "" when none is stored
// (the dialog's own choice); fallback when the key or value cannot be read.
std::string ReadDialogFolder(platform::Registry& reg, const std::string& valueName, const std::string& fallback);
// Remembers the folder of the chosen file (without a trailing separator).
void WriteDialogFolder(platform::Registry& reg, const std::string& valueName, const std::string& chosenFile);

// The fallback folders below the installation folder.
std::string SampleDrawingsFolder(const std::string& installPath);
std::string SampleProgramsFolder(const std::string& installPath);

} // namespace shell
