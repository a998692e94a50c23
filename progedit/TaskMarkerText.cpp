#include "progedit/TaskMarkerText.h"

#include "langdef/LangDefFile.h"
#include "platform/ProgramText.h"

namespace ProgEdit {

std::string RemarkText(const TLangDefFile* lang, const std::string& text)
{
    return lang ? lang->RemarkBegin + text + lang->RemarkEnd : "(" + text + ")";
}

// Writing and finding both pass the name through here, so a name that
// program text cannot hold whole ('?' in place of some characters) still
// finds its own markers.
std::string TaskStartMarker(const TLangDefFile* lang, const std::string& name)
{
    return RemarkText(lang, "^Task Start: " + platform::ToProgramText(name) + "^");
}

std::string TaskEndMarker(const TLangDefFile* lang, const std::string& name)
{
    return RemarkText(lang, "^Task End: " + platform::ToProgramText(name) + "^");
}

} // namespace ProgEdit
