#pragma once
// Starting the language-definition builder on the current language definition
// file, as the workbench's "Edit Language Definition File" command does.
#include <string>

class QWidget;

namespace shell {

// Starts <installPath>/Lexwright/Lexwright without waiting for it. The file is
// passed as one argument, blanks and all; with no file the builder starts with
// a new definition. When it cannot be started, string 118 says so (warning
// box owned by owner) and false is returned.
bool StartLexwright(const std::string& installPath, const std::string& langDefFile, QWidget* owner);

} // namespace shell
