#include "progedit/TaskMarkerText.h"

#include "langdef/LangDefFile.h"

namespace ProgEdit {

std::string RemarkText(const TLangDefFile* lang, const std::string& text)
{
    return lang ? lang->RemarkBegin + text + lang->RemarkEnd : "(" + text + ")";
}

std::string TaskStartMarker(const TLangDefFile* lang, const std::string& name)
{
    return RemarkText(lang, "^Task Start: " + name + "^");
}

std::string TaskEndMarker(const TLangDefFile* lang, const std::string& name)
{
    return RemarkText(lang, "^Task End: " + name + "^");
}

} // namespace ProgEdit
