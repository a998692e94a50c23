#pragma once
// The lexer of the macro language. It reads the in-memory source text (which
// ends with a line feed and the string's terminating zero), one token at a
// time; keywords are known by their first two letters, an address letter and
// its value are two tokens, comments are blanked out of the text in place (and
// an alarm message is taken from them on the way).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace GCComp {

class TAlarmTable;

enum TTokenKind : std::uint8_t {
    tkDelimiter = 0,   // operator or separator, a run of line ends (code 9), the end (code 10), a stray ")"
    tkVariable = 1,    // a word beginning with "#"
    tkNumber = 2,
    tkStatement = 3,   // IF GOTO WHILE DO END (codes 11..15)
    tkWord = 4,        // OR XOR AND (22..24)
    tkFunction = 6,    // ABS ... TAN (25..42)
    tkAddress = 7,     // any other word
    tkProgram = 8,     // a word beginning with O that is no keyword
    tkSequence = 9,    // a word beginning with N that is no keyword
    tkComment = 10,
    tkBlockSkip = 11,  // "/" as the first token of a block
    tkRelation = 12,   // EQ NE GT LT GE LE (16..21)
    tkIllegal = 14,    // a character that begins no token, or a word too long to hold
};

enum TTokenCode : std::uint32_t {
    tcNone = 0,
    tcLineEnd = 9,
    tcEndOfText = 10,
    tcIf = 11, tcGoto = 12, tcWhile = 13, tcDo = 14, tcEnd = 15,
    tcEq = 16, tcNe = 17, tcGt = 18, tcLt = 19, tcGe = 20, tcLe = 21,
    tcOr = 22, tcXor = 23, tcAnd = 24,
    tcAbs = 25, tcAcos, tcAsin, tcAtan, tcBcd, tcBin, tcCeil, tcCos, tcExp, tcFix, tcFloor,
    tcFup, tcLn, tcLog, tcSin, tcSqrt, tcRound, tcTan = 42,
};

// A token that begins with a letter (an address word or a keyword).
inline bool IsWordKind(TTokenKind kind)
{
    return kind == tkAddress || kind == tkSequence || kind == tkProgram || kind == tkStatement || kind == tkWord ||
           kind == tkFunction || kind == tkRelation;
}

// The integer a token's text starts with ("12.5" gives 12, "." gives 0).
long long TokenInteger(std::string_view text);

// Everything the lexer knows but its text: a look ahead saves it and puts it back.
struct TLexerState {
    std::size_t Pos = 0;
    std::uint32_t Line = 1;
    char Token[80] = {};
    std::size_t TokenLength = 0;
    std::size_t TokenStart = 0;
    std::uint32_t TokenLine = 1;
    TTokenKind Kind = tkDelimiter;
    std::uint32_t Code = tcNone;
};

class TLexer {
public:
    static constexpr std::size_t kTokenCapacity = sizeof(TLexerState::Token);   // 79 characters and the zero

    enum TBreak { tbGoOn, tbEndBefore, tbEndAfter };

    // text must end with a line feed; it is changed in place (comments).
    explicit TLexer(std::string& text);

    TTokenKind GetToken();
    // Moves back to the start of the current token, uncounting its line feeds.
    void UngetToken();
    // Moves back at least one character, stopping on first or second.
    void BackUpTo(char first, char second);
    // Moves past the next line feed (or onto the end of the text).
    void SkipToNextLine();

    static bool IsBlank(char c) { return c == ' ' || c == '\t'; }
    // Upper-cases the word in place and returns its keyword code (0: none).
    static std::uint32_t KeywordCode(char* word);
    TBreak TokenBreak(char c, char next);

    // Collects alarm messages from comments (the scan pass sets it).
    void SetAlarms(TAlarmTable* alarms) { alarms_ = alarms; }

    const char* Token() const { return state_.Token; }
    std::string_view TokenView() const { return std::string_view(state_.Token, state_.TokenLength); }
    TTokenKind Kind() const { return state_.Kind; }
    std::uint32_t Code() const { return state_.Code; }
    void SetCode(std::uint32_t code) { state_.Code = code; }
    // The line where the current token starts (a line end's own line).
    std::uint32_t TokenLine() const { return state_.TokenLine; }

    TLexerState State() const { return state_; }
    void Restore(const TLexerState& state) { state_ = state; }

    std::size_t Pos() const { return state_.Pos; }
    void SetPos(std::size_t pos) { state_.Pos = pos; }
    std::uint32_t Line() const { return state_.Line; }
    void SetLine(std::uint32_t line) { state_.Line = line; }
    char At(std::size_t pos) const { return text_.c_str()[pos]; }
    char Current() const { return At(state_.Pos); }
    std::string& Text() { return text_; }
    // At the zero behind the text (a zero byte inside it is no end).
    bool AtEnd() const { return state_.Pos >= text_.size(); }

private:
    void SetToken(const char* text, std::size_t length);
    TTokenKind ReadComment(std::size_t p);
    // Reads a number or a word from p; false when it does not fit the token.
    bool ReadWord(std::size_t p);

    std::string& text_;
    TLexerState state_;
    TAlarmTable* alarms_ = nullptr;
};

} // namespace GCComp
