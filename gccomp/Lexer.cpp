/*
 * Cuts the source text into tokens by the class of each character. GetToken skips blanks, judges
 * by the first character and leaves numbers and words to ReadWord, which asks TokenBreak at each
 * step where to stop; KeywordCode then tells keywords from address letters. Position, line and
 * token sit together in state_, and Code carries over between calls, since "/" is a block skip
 * only while Code holds a line end. Comments are overwritten byte for byte, so positions taken
 * earlier stay good.
 */
#include "gccomp/Lexer.h"

#include "gccomp/AlarmTable.h"

#include <array>
#include <cstring>

namespace GCComp {

namespace {

enum CharClass : std::uint8_t {
    ccSingle = 1,     // a token of its own: + - * ^ / % = ; [ ] , > <
    ccEnding = 2,     // ends a number or a word
    ccLetter = 4,
    ccDigit = 8,
};

constexpr std::array<std::uint8_t, 256> MakeClasses()
{
    std::array<std::uint8_t, 256> t {};
    for (const char c : std::string_view("+-*^/%=;[],><")) t[static_cast<unsigned char>(c)] |= ccSingle;
    for (const char c : std::string_view(" ;,+-<>/*%^=[]()\t\r\n\"")) t[static_cast<unsigned char>(c)] |= ccEnding;
    // The string_view of a literal leaves out its closing zero, so the zero byte is added by
    // itself.
    t[0] |= ccEnding;
    for (int c = 'A'; c <= 'Z'; ++c) t[c] |= ccLetter;
    for (int c = 'a'; c <= 'z'; ++c) t[c] |= ccLetter;
    for (int c = '0'; c <= '9'; ++c) t[c] |= ccDigit;
    return t;
}

constexpr auto kClasses = MakeClasses();

bool Is(char c, CharClass cls) { return (kClasses[static_cast<unsigned char>(c)] & cls) != 0; }

struct Keyword {
    const char* letters;
    std::uint32_t code;
};

constexpr Keyword kKeywords[] = {
    {"IF", tcIf},   {"GO", tcGoto}, {"WH", tcWhile}, {"DO", tcDo},    {"EN", tcEnd},   {"EQ", tcEq},
    {"NE", tcNe},   {"GT", tcGt},   {"LT", tcLt},    {"GE", tcGe},    {"LE", tcLe},    {"OR", tcOr},
    {"XO", tcXor},  {"AN", tcAnd},  {"AB", tcAbs},   {"AC", tcAcos},  {"AS", tcAsin},  {"AT", tcAtan},
    {"BC", tcBcd},  {"BI", tcBin},  {"CE", tcCeil},  {"CO", tcCos},   {"EX", tcExp},   {"FI", tcFix},
    {"FL", tcFloor}, {"FU", tcFup}, {"LN", tcLn},    {"LO", tcLog},   {"SI", tcSin},   {"SQ", tcSqrt},
    {"RO", tcRound}, {"TA", tcTan},
};

// Keyword code by the two upper-case letters a word begins with.
const std::array<std::uint8_t, 26 * 26>& KeywordTable()
{
    static const auto table = [] {
        std::array<std::uint8_t, 26 * 26> t {};
        // GOTO lands at 6 * 26 + 14 = 170; entries left untouched stay 0, which is tcNone.
        for (const auto& k : kKeywords) t[(k.letters[0] - 'A') * 26 + (k.letters[1] - 'A')] = static_cast<std::uint8_t>(k.code);
        return t;
    }();
    return table;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

long long TokenInteger(std::string_view text)
{
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        // Stops growing once twelve digits are in, so a long run cannot overflow: thirteen nines
        // give 999999999999.
        if (value < 100000000000LL) value = value * 10 + (c - '0');
    }
    return value;
}

TLexer::TLexer(std::string& text) : text_(text) {}

std::uint32_t TLexer::KeywordCode(char* word)
{
    std::size_t n = 0;
    for (; word[n]; ++n) word[n] = Upper(word[n]);
    if (n < 2 || word[0] < 'A' || word[0] > 'Z' || word[1] < 'A' || word[1] > 'Z') return tcNone;
    return KeywordTable()[(word[0] - 'A') * 26 + (word[1] - 'A')];
}

TLexer::TBreak TLexer::TokenBreak(char c, char next)
{
    if (next == '\0') {
        state_.Code = tcEndOfText;
        return tbEndBefore;
    }
    if (Is(c, ccEnding)) return tbEndBefore;
    const bool cDigit = Is(c, ccDigit);
    // A word ends before its value: "X10" gives X and 10, "GOTO10" gives GOTO and 10, "X#1" gives
    // X and #1.
    if (Is(c, ccLetter) && (Is(next, ccDigit) || next == '+' || next == '-' || next == '.' || next == '#'))
        return tbEndAfter;
    if (Is(next, ccLetter) && (cDigit || c == '+' || c == '-' || c == '.')) return tbEndAfter;
    if (!cDigit) return tbGoOn;
    if (next == '#') return tbEndAfter;
    return tbGoOn;
}

void TLexer::SetToken(const char* text, std::size_t length)
{
    // A long run of line ends is cut to 79 characters here; GetToken sets Pos separately, so the
    // rest is not read again.
    if (length >= kTokenCapacity) length = kTokenCapacity - 1;
    std::memcpy(state_.Token, text, length);
    state_.Token[length] = '\0';
    state_.TokenLength = length;
}

TTokenKind TLexer::GetToken()
{
    const char* t = text_.c_str();
    std::size_t p = state_.Pos;
    state_.Kind = tkDelimiter;
    while (IsBlank(t[p])) ++p;
    state_.TokenStart = p;
    state_.TokenLine = state_.Line;
    const char c = t[p];
    if (c == '\0' && p >= text_.size()) {
        state_.Pos = p;
        SetToken("", 0);
        state_.Code = tcEndOfText;
        return state_.Kind;
    }
    if (c == '\r' || c == '\n') {
        // Empty lines fold into one token: "\r\n\r\n" gives a single line end and adds 2 to Line.
        std::size_t q = p;
        for (; t[q] == '\r' || t[q] == '\n'; ++q)
            if (t[q] == '\n') ++state_.Line;
        SetToken(t + p, q - p);
        state_.Pos = q;
        state_.Code = tcLineEnd;
        return state_.Kind;
    }
    if (c == '/' && state_.Code == tcLineEnd) {
        // The next call reads the same "/" as an ordinary operator.
        state_.Pos = p;
        // Left at tcLineEnd, the code would make each further call return tkBlockSkip from the
        // same place.
        state_.Code = tcNone;
        return state_.Kind = tkBlockSkip;
    }
    if (c == ')') {
        state_.Pos = p + 1;
        return state_.Kind;
    }
    if (c == '(') return state_.Kind = ReadComment(p);
    if (Is(c, ccSingle)) {
        SetToken(t + p, 1);
        state_.Pos = p + 1;
        return state_.Kind;
    }
    const bool number = Is(c, ccDigit) || c == '.';
    if (!number && !Is(c, ccLetter) && c != '#') {
        // Pos stays on the character, so a caller that goes on must move past it or get the same
        // answer again.
        state_.Pos = p;
        return state_.Kind = tkIllegal;
    }
    if (!ReadWord(p)) {
        state_.Pos = p;
        return state_.Kind = tkIllegal;
    }
    if (number) return state_.Kind = tkNumber;
    // Upper-cases only the token's copy, so "n10" matches 'N' below while the text keeps its case.
    state_.Code = KeywordCode(state_.Token);
    if (state_.Code == tcNone) {
        switch (state_.Token[0]) {
        case '#': return state_.Kind = tkVariable;
        case 'N': return state_.Kind = tkSequence;
        case 'O': return state_.Kind = tkProgram;
        default: return state_.Kind = tkAddress;
        }
    }
    // These tests lean on the order of TTokenCode: GOTO is 12 and so a statement, LE is 21 and so
    // a relation, ABS is 25 and so a function.
    if (state_.Code <= tcEnd) return state_.Kind = tkStatement;
    if (state_.Code <= tcLe) return state_.Kind = tkRelation;
    if (state_.Code <= tcAnd) return state_.Kind = tkWord;
    return state_.Kind = tkFunction;
}

bool TLexer::ReadWord(std::size_t p)
{
    const char* t = text_.c_str();
    const std::uint32_t codeBefore = state_.Code;
    const std::size_t start = p;
    for (;;) {
        const char c = t[p];
        if (c == '\0') break;
        // A zero byte inside the text ends the word like a blank; only the
        // zero behind the text is its end (which takes nothing of the word).
        char next = t[p + 1];
        if (next == '\0' && p + 1 < text_.size()) next = ' ';
        const TBreak b = TokenBreak(c, next);
        if (b == tbEndBefore) break;
        ++p;
        if (b == tbEndAfter) break;
    }
    // TokenBreak may have changed Code on the way, so a refused word puts it back. 80 characters
    // are already too many, as the closing zero needs a place.
    if (p - start >= kTokenCapacity) {
        state_.Code = codeBefore;
        return false;
    }
    SetToken(t + start, p - start);
    state_.Pos = p;
    return true;
}

TTokenKind TLexer::ReadComment(std::size_t p)
{
    char* t = text_.data();
    const bool collect = alarms_ && alarms_->AwaitingMessage();
    char message[TAlarmTable::kMaxMessage];
    std::size_t length = 0;
    t[p++] = ' ';
    for (; t[p] != '\0' && t[p] != ')'; ++p) {
        // Line feeds stay in the text so that reading it again counts the same lines; they do not
        // enter the message.
        if (t[p] == '\n') {
            ++state_.Line;
            continue;
        }
        if (collect && length < sizeof message) message[length++] = t[p];
        t[p] = ' ';
    }
    if (t[p] == ')') t[p++] = ' ';
    state_.Pos = p;
    if (collect) alarms_->Message(std::string_view(message, length));
    state_.Code = tcNone;
    return tkComment;
}

void TLexer::UngetToken()
{
    // This holds for a comment of several lines too, as its line feeds were kept. Kind, Code and
    // the token text stay as they are.
    for (std::size_t p = state_.TokenStart; p < state_.Pos; ++p)
        if (At(p) == '\n') --state_.Line;
    state_.Pos = state_.TokenStart;
}

void TLexer::BackUpTo(char first, char second)
{
    while (state_.Pos > 0) {
        // Steps before it looks, so a call made while standing on a match still moves to an
        // earlier one; without a match it ends at 0.
        --state_.Pos;
        const char c = At(state_.Pos);
        if (c == '\n') --state_.Line;
        if (c == first || c == second) break;
    }
}

void TLexer::SkipToNextLine()
{
    const char* t = text_.c_str();
    std::size_t p = state_.Pos;
    while (t[p] != '\0' && t[p] != '\n') ++p;
    // At the end of the text there is no line feed to take, so Line stays as it is.
    if (t[p] == '\n') {
        ++p;
        ++state_.Line;
    }
    state_.Pos = p;
}

} // namespace GCComp
