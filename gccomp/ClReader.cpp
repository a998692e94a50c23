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

TClTranslation TranslateClText(std::istream& in, TClTranslator* translator)
{
    TClTranslation result;
    if (translator) {
        std::string line;
        for (std::uint32_t number = 1; std::getline(in, line); ++number) {
            if (!translator->Translate(ParseClLine(line, *translator), result.GCode)) {
                result.GCode.clear();
                result.RefusedLine = number;
                return result;
            }
        }
    }
    result.GCode += "M02\r\n";
    return result;
}

} // namespace GCComp
