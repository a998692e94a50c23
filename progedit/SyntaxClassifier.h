#pragma once
// How program text is cut into words and each word given a syntax category by
// the language definition; and the classification of whole lines, including
// remarks that run on over several lines.
#include "progedit/WordType.h"

#include <string_view>

class TLangDefFile;

namespace ProgEdit {

class TLineArray;

// Character classes: ASCII letters; digits '0'-'9' and the decimal point.
bool IsAlpha(char c);
bool IsDigit(char c, bool& isPoint);  // isPoint left unchanged when false
bool IsDigit(char c);

// Does the word holding index pos of text end with that character? 0 when the
// word goes on; otherwise why it ends (1 for a minus sign, 2 to 7 for the
// other rules; callers other than the spacing command only test for non-zero).
int IsDelim(std::string_view text, std::size_t pos);

// The first len characters of s are digits with at most one point (true for len <= 0).
bool IsNumber(std::string_view s, int len);

// Categories of single words by the rules of one language.
class TWordClassifier {
public:
    explicit TWordClassifier(const TLangDefFile& lang) : lang_(lang) {}

    TWordType GetWordType(std::string_view word) const;
    bool IsKeyword(std::string_view word) const;
    // A label of the block letter (N10), not a program number (O1000).
    bool IsBlockNumber(std::string_view word) const;

private:
    bool SameLetter(char a, char b) const;                  // by the language's case rule
    bool BeginsWith(std::string_view s, std::string_view prefix) const;  // by the case rule

    const TLangDefFile& lang_;
};

// Classifies line index `line` of lines, and the following lines into which a
// remark opened on it runs; sets their Highlighted flags and WordTypes.
// Tabs count as white space; they stay in the text.
void HighlightLine(TLineArray& lines, std::size_t line, const TLangDefFile& lang);

} // namespace ProgEdit
