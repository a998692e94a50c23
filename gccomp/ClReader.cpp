#include "gccomp/ClReader.h"

namespace GCComp {

namespace {

bool IsClSeparator(char c)
{
    switch (c) {
    case ' ': case '\t': case ';': case '(': case ')': case '"': case '<': case '>': case ':': case '{':
    case '}': case '[': case ']': case '=': case '&': case '*': case '#': case ',': case '/': case '\\':
    case '~': case '\r': case '\n':
        return true;
    default:
        return false;
    }
}

} // namespace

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
    for (const auto word : SplitClWords(line)) {
        if (statement.Keyword == 0) {
            const std::uint8_t code = translator.KeywordCode(word);
            if (code == TClTranslator::kRemark) return statement;
            statement.Keyword = code;
        } else if (statement.Words.size() < TCLdata::kMaxWords) {
            statement.Words.emplace_back(word);
        }
    }
    return statement;
}

std::string TranslateClText(std::istream& in, TClTranslator* translator)
{
    std::string gcode;
    if (translator) {
        std::string line;
        while (std::getline(in, line)) translator->Translate(ParseClLine(line, *translator), gcode);
    }
    gcode += "M02\r\n";
    return gcode;
}

} // namespace GCComp
