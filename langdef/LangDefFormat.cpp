#include "langdef/LangDefFile.h"

#include "platform/NumberFormat.h"

std::string TLangDefFile::FormatNumber(double value) const
{
    // Both formatters write '.' whatever the user's locale.
    std::string text = NumberFormat.empty() ? platform::FloatToStr(value) : platform::FormatFloat(NumberFormat, value);
    if (UseDecPoint && text.find('.') == std::string::npos) text += '.';
    return text;
}

std::string TLangDefFile::GetKeywordText(int index, bool addSpaces) const
{
    if (index < 0 || index >= static_cast<int>(KeywordSets.size())) return {};
    std::string text;
    for (const TKeyword& part : KeywordSets[static_cast<std::size_t>(index)]->Parts) {
        if (!part.IsWord && part.Text == "cr")
            text += "<cr>";
        else
            text += part.Text;
        if (addSpaces) text += ' ';
    }
    return text;
}
