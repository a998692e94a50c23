/*
 * Cuts program text into words and gives each character the syntax category of its word, by the
 * rules of a language definition. HighlightLine hands a line to a TLineClassifier, which looks for
 * a remark at each word start, otherwise asks IsDelim where the word ends and TWordClassifier what
 * it is, and writes the answer to the line's WordTypes. A remark left open carries the run on to
 * the following lines, so one call may classify several. The scan starts outside any remark: a
 * line inside one must be classified from the line that opens it.
 */
#include "progedit/SyntaxClassifier.h"

#include "langdef/LangDefFile.h"
#include "progedit/LineArray.h"

#include <cstring>
#include <string>

namespace ProgEdit {

namespace {

bool IsWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Characters that end the word they stand in / that end the word before them.
constexpr const char* kEndsAfter = "[]+*/=)";
// "(" is only in this set and ")" only in the other, so brackets stay with the text they enclose:
// "G01(A)" is cut into "G01" and "(A)". Run needs this cut, as it looks for a remark only where a
// word begins.
constexpr const char* kEndsBefore = "[]+*/=(";

bool OneOf(char c, const char* set)
{
    // strchr also finds the terminating null of the set, so a null character has to be ruled out
    // first.
    return c != '\0' && std::strchr(set, c) != nullptr;
}

// A letter that keeps the number following it in one word (N10, M03).
bool IsCodeLetter(char c)
{
    return IsAlpha(c) && std::strchr("NOGMSTBnogmstb", c) != nullptr;
}

} // namespace

bool IsAlpha(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c, bool& isPoint)
{
    if (c >= '0' && c <= '9') {
        isPoint = false;
        return true;
    }
    if (c == '.') {
        isPoint = true;
        return true;
    }
    return false;
}

bool IsDigit(char c)
{
    bool point = false;
    return IsDigit(c, point);
}

// The first rule that applies decides. "N10G01X5" is cut into N10 (5, digit before letter), G01
// (5), X (6, no code letter) and 5 (4, end of text). Rule 6 looks at the character before pos, so
// pass the whole line, not a piece of it.
int IsDelim(std::string_view text, std::size_t pos)
{
    const bool atEnd = pos >= text.size();
    const char c = atEnd ? '\0' : text[pos];
    const bool nextAtEnd = pos + 1 >= text.size();
    const char next = nextAtEnd ? '\0' : text[pos + 1];

    // Tested first so that a minus is always 1: the spacing command puts a blank only after
    // results of 2 and more, and "X-5" becomes "X -5".
    if (!atEnd && c == '-') return 1;
    if (atEnd || OneOf(c, kEndsAfter) || IsWhite(c)) return 2;
    if (!nextAtEnd && next == '-') return 3;
    if (nextAtEnd || OneOf(next, kEndsBefore) || IsWhite(next)) return 4;
    if (IsDigit(c) && IsAlpha(next)) return 5;
    // A code letter keeps its number only when no letter stands before it: "M10" is one word, but
    // "DIM10" is cut into "DIM" and "10".
    if (IsAlpha(c) && (IsDigit(next) || next == '#') &&
        (!IsCodeLetter(c) || (pos > 0 && IsAlpha(text[pos - 1]))))
        return 6;
    if (IsDigit(c) && next == '#') return 7;
    return 0;
}

bool IsNumber(std::string_view s, int len)
{
    // GetWordType relies on this: for a lone letter such as the X cut from "X5" the rest is empty,
    // counts as a number, and the word can become an Address.
    if (len <= 0) return true;
    if (static_cast<std::size_t>(len) > s.size()) return false;
    bool seenPoint = false;
    for (int i = 0; i < len; ++i) {
        bool point = false;
        if (!IsDigit(s[i], point)) return false;
        if (point) {
            if (seenPoint) return false;
            seenPoint = true;
        }
    }
    return true;
}

bool TWordClassifier::SameLetter(char a, char b) const
{
    return lang_.CaseSens ? a == b : Lower(a) == Lower(b);
}

bool TWordClassifier::BeginsWith(std::string_view s, std::string_view prefix) const
{
    if (prefix.size() > s.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (!SameLetter(s[i], prefix[i])) return false;
    return true;
}

bool TWordClassifier::IsBlockNumber(std::string_view word) const
{
    return GetWordType(word) == TWordType::Label && BeginsWith(word, lang_.Block);
}

// The order of the tests matters, as the first match wins. The address rule takes any ASCII letter
// with a number behind it, so variables, G-codes, labels and MstbLetters must come before it.
TWordType TWordClassifier::GetWordType(std::string_view word) const
{
    if (word.empty()) return TWordType::RegularText;
    if (word.substr(0, lang_.RemarkBegin.size()) == lang_.RemarkBegin && !lang_.RemarkBegin.empty())
        return TWordType::Comment;

    const std::string_view rest = word.substr(1);
    const bool restIsNumber = IsNumber(rest, static_cast<int>(rest.size()));
    const char first = word.front();

    if (BeginsWith(word, lang_.VariablePrefix) && restIsNumber) return TWordType::Variable;
    // A case-sensitive language writes its G-codes with a capital G.
    if (SameLetter(first, 'G') && (restIsNumber || BeginsWith(rest, lang_.VariablePrefix))) return TWordType::GCode;
    if ((BeginsWith(word, lang_.Block) || BeginsWith(word, lang_.Macro)) && restIsNumber) return TWordType::Label;
    if (restIsNumber) {
        for (char letter : lang_.MstbLetters)
            if (SameLetter(first, letter)) return TWordType::MstbCode;
        if (IsAlpha(first)) return TWordType::Address;
    }
    if (IsNumber(word, static_cast<int>(word.size()))) return TWordType::Number;
    if (IsKeyword(word)) return TWordType::Keyword;
    return TWordType::RegularText;
}

bool TWordClassifier::IsKeyword(std::string_view word) const
{
    if (lang_.KeywordTree.Count() == 0) return false;
    if (lang_.CaseSens) return lang_.KeywordTree.Find(word);
    std::string lower(word);
    for (char& c : lower) c = Lower(c);
    return lang_.KeywordTree.Find(lower);
}

namespace {

// Classification state of one run of HighlightLine.
class TLineClassifier {
public:
    TLineClassifier(TLineArray& lines, const TLangDefFile& lang) : lines_(lines), lang_(lang), words_(lang) {}

    void Run(std::size_t line)
    {
        line_ = line;
        Start(line_);
        std::size_t i = 0;
        // The text is fetched anew on each pass because Remark may have moved line_ to a later
        // line. An index equal to the length is still valid for substr.
        while (i <= Text().size()) {
            const std::string_view text = Text();
            if (!lang_.RemarkBegin.empty() && text.substr(i, lang_.RemarkBegin.size()) == lang_.RemarkBegin) {
                i = Remark(i);
                if (i == kPastText) return;
                continue;
            }
            std::size_t k = i;
            while (k < text.size() && IsDelim(text, k) == 0) ++k;
            if (k >= text.size()) {
                // The empty word at the line's end (or a run cut by the line's end).
                if (i >= text.size()) break;
                k = text.size() - 1;
            }
            const TWordType type = words_.GetWordType(text.substr(i, k - i + 1));
            auto& types = lines_[line_].WordTypes;
            for (std::size_t p = i; p <= k; ++p) types[p] = type;
            i = k + 1;
        }
    }

private:
    static constexpr std::size_t kPastText = static_cast<std::size_t>(-1);

    std::string_view Text() const { return lines_[line_].Text; }

    void Start(std::size_t line)
    {
        TLine& l = lines_[line];
        // One entry more than the text has characters, for the position behind the last one.
        l.WordTypes.assign(l.Text.size() + 1, TWordType::RegularText);
        l.Highlighted = true;
    }

    // Colours a remark from its opening at index i; returns the index where
    // the word scan goes on (on the line where the remark ended), or kPastText
    // when the remark ran to the end of the text.
    std::size_t Remark(std::size_t i)
    {
        const std::size_t after = i + lang_.RemarkBegin.size();
        // A "^" right behind the opening, as in the task markers, makes the remark special; the
        // type is fixed here for all the lines it runs over.
        const bool special = after < Text().size() && Text()[after] == '^';
        const TWordType type = special ? TWordType::SpecialComment : TWordType::Comment;
        while (true) {
            if (i >= Text().size()) {
                if (line_ + 1 >= lines_.size()) return kPastText;
                // The next line loses its old types even if it was already highlighted, since it
                // now begins inside the remark. Empty lines are passed the same way.
                Start(++line_);
                i = 0;
                continue;
            }
            const bool last = !lang_.RemarkEnd.empty() && Text().substr(i, lang_.RemarkEnd.size()) == lang_.RemarkEnd;
            lines_[line_].WordTypes[i] = type;
            ++i;
            if (last || lang_.RemarkEnd.empty()) return i;
        }
    }

    TLineArray& lines_;
    const TLangDefFile& lang_;
    TWordClassifier words_;
    std::size_t line_ = 0;
};

} // namespace

void HighlightLine(TLineArray& lines, std::size_t line, const TLangDefFile& lang)
{
    if (line >= lines.size()) return;
    TLineClassifier(lines, lang).Run(line);
}

} // namespace ProgEdit
