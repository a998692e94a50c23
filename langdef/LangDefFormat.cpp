/*
 * Writes numbers, lengths and keyword sets as the text of the defined language. Plain numbers and
 * lengths share one formatter and differ only in the picture given to it.
 */
#include "langdef/LangDefFile.h"

#include "platform/NumberFormat.h"

#include <cmath>

namespace {

std::string Formatted(const std::string& picture, bool decPoint, double value)
{
    // Both formatters write '.' whatever the user's locale.
    std::string text = picture.empty() ? platform::FloatToStr(value) : platform::FormatFloat(picture, value);
    // With a picture that leaves no fraction, 5 comes out as "5." here.
    if (decPoint && text.find('.') == std::string::npos) text += '.';
    return text;
}

} // namespace

std::string TLangDefFile::FormatNumber(double value) const { return Formatted(NumberFormat, UseDecPoint, value); }

std::string TLangDefFile::LengthFormat(bool inches) const
{
    if (!inches || NumberFormat.empty()) return NumberFormat;
    // An inch is 25.4 mm, so lengths in inches get one more optional decimal: "0.###" becomes
    // "0.####", and "0" becomes "0.#".
    return NumberFormat + (NumberFormat.find('.') == std::string::npos ? ".#" : "#");
}

std::string TLangDefFile::FormatLength(double value, bool inches) const
{
    return Formatted(LengthFormat(inches), UseDecPoint, value);
}

double TLangDefFile::DefaultFeedInUnits(int units) const
{
    if (units == 0) return DefaultFeed;
    // DefaultFeed 100 gives 3.937; 0.01 would round to 0, so 0.00039 is returned unrounded.
    const double inches = DefaultFeed / 25.4;
    // A feed too slow for a thousandth is kept as it is rather than made 0.
    const double typed = std::round(inches * 1000) / 1000;
    return typed != 0 ? typed : inches;
}

std::string TLangDefFile::GetKeywordText(int index, bool addSpaces) const
{
    // An index outside the list yields an empty text.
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
