#pragma once
// The comment lines that bracket a task's text in a program. Translation
// writes them and the editor finds tasks by them, so both build them here.
// Without a language definition the comments are "(" and ")". A task's
// name is model text (UTF-8) and goes into the markers as program text.
#include <string>

class TLangDefFile;

namespace ProgEdit {

// remark begin + text + remark end
std::string RemarkText(const TLangDefFile* lang, const std::string& text);
// remark begin + "^Task Start: " + name + "^" + remark end
std::string TaskStartMarker(const TLangDefFile* lang, const std::string& name);
// remark begin + "^Task End: " + name + "^" + remark end
std::string TaskEndMarker(const TLangDefFile* lang, const std::string& name);

} // namespace ProgEdit
