/*
 * Reads CL text line by line, cuts each line into words, makes one statement of them and has the
 * translator append its G-code. ParseClLine asks the translator which word is a keyword, so both
 * have to work from the same codes. Alongside the G-code grows a table that leads each output line
 * back to its CL line.
 */
#include "gccomp/ClReader.h"

#include "platform/TextUtil.h"

#include <algorithm>

namespace GCComp {

namespace {

bool IsClSeparator(char c)
{
    // Point, sign and a single $ are no separators: "GOTO/-1.5,2" gives GOTO, -1.5 and 2.
    switch (c) {
    case ' ': case '\t': case ';': case '(': case ')': case '"': case '<': case '>': case ':': case '{':
    case '}': case '[': case ']': case '=': case '&': case '*': case '#': case ',': case '/': case '\\':
    case '~': case '\r': case '\n':
        return true;
    default:
        return false;
    }
}

// The text of these statements is free text for the reader of the CL file,
// which the translator has no statement for: it is never searched for a
// keyword ("PPRINT NOW CUT WITH RAPID CARE" is no RAPID).
bool CarriesText(std::string_view word)
{
    return platform::SameTextNoCase(word, "PPRINT") || platform::SameTextNoCase(word, "TPRINT") ||
           platform::SameTextNoCase(word, "PARTNO") || platform::SameTextNoCase(word, "INSERT");
}

// Everything from "$$" on is a comment.
std::string_view WithoutComment(std::string_view line)
{
    const auto comment = line.find("$$");
    return comment == std::string_view::npos ? line : line.substr(0, comment);
}

} // namespace

// The words are views into the line and hold only as long as its text does.
std::vector<std::string_view> SplitClWords(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsClSeparator(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsClSeparator(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

TCLdata ParseClLine(std::string_view line, const TClTranslator& translator)
{
    TCLdata statement;
    for (const auto word : SplitClWords(WithoutComment(line))) {
        if (statement.Keyword == 0) {
            const std::uint8_t code = translator.KeywordCode(word);
            // A text word ends the search only when the translator has no code for it; one that it
            // knows becomes the statement's keyword.
            if (code == TClTranslator::kRemark || (code == 0 && CarriesText(word))) return statement;
            statement.Keyword = code;
        } else if (statement.Words.size() < TCLdata::kMaxWords) {
            statement.Words.emplace_back(word);
        }
    }
    return statement;
}

TClTranslation TranslateClText(std::istream& in, TClTranslator* translator)
{
    TClTranslation result;
    std::uint32_t number = 1;
    if (translator) {
        std::string line;
        for (; std::getline(in, line); ++number) {
            const std::size_t before = result.GCode.size();
            if (!translator->Translate(ParseClLine(line, *translator), result.GCode)) {
                result.GCode.clear();
                result.ClLines.clear();
                result.RefusedLine = number;
                return result;
            }
            // One statement can give no line, one or several, so the line feeds it added are
            // counted and its number is entered once for each.
            const auto lines = std::count(result.GCode.begin() + before, result.GCode.end(), '\n');
            result.ClLines.insert(result.ClLines.end(), static_cast<std::size_t>(lines), number);
        }
    }
    result.GCode += "M02\r\n";
    // The count has already moved past the last line: after three CL lines M02 gets 4, without a
    // translator 1.
    result.ClLines.push_back(number);
    return result;
}

} // namespace GCComp
