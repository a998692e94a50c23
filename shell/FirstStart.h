#pragma once
// The settings that the installer of the workbench wrote on a fresh machine,
// written by the first start instead where they are missing: the language
// definition to translate with, and the macro-library folder.
#include <string>

namespace platform {
class Registry;
}

namespace shell {

// The language definition that comes with the installation, under the
// installation folder; its name is kept whatever case the folders have.
std::string BundledLangDefFile(const std::string& installPath);

// Puts the file first in the language-definition history, as choosing it
// in the language-definition dialog does (at most ten entries, no doubles).
void PutFirstInLangDefHistory(platform::Registry& reg, const std::string& fileName);

// "OvraPath" names the installation folder (which holds Macros/Sources)
// when the value is missing, empty or not a string.
void WriteMissingMacroLibraryPath(platform::Registry& reg, const std::string& installPath);

} // namespace shell
