#pragma once
// CL data (APT statements) read line by line into statements for the CL
// translator, which turns them into G-code text before the compile.
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace GCComp {

struct TCLdata {
    static constexpr std::size_t kMaxWords = 18;   // further words of a line are dropped
    std::uint8_t Keyword = 0;
    std::vector<std::string> Words;
};

class TClTranslator {
public:
    static constexpr std::uint8_t kRemark = 21;   // REMARK: the rest of the line is free text

    virtual ~TClTranslator() = default;
    // Keyword code of a word, regardless of case; 0 when it is none.
    virtual std::uint8_t KeywordCode(std::string_view word) const = 0;
    // Appends the G-code text of one statement. False, with nothing
    // appended, when a parameter that must be a number is none ("1,5",
    // "inf", "1e999"): the CL text is refused, and the translator is done.
    virtual bool Translate(const TCLdata& statement, std::string& gcode) = 0;
};

// The translator the compiler uses for CL sources, new for each compile.
std::unique_ptr<TClTranslator> MakeClTranslator();

// Words of a CL line, split at the CL separators (runs count as one).
std::vector<std::string_view> SplitClWords(std::string_view line);

// One statement of a line: text from "$$" on is a comment, words before the
// first keyword are skipped, REMARK and the text statements the translator has
// no keyword for (PPRINT) give an empty statement, the words after the keyword
// are its parameters.
TCLdata ParseClLine(std::string_view line, const TClTranslator& translator);

struct TClTranslation {
    std::string GCode;
    // For each line of GCode, the line (from 1) of the CL statement that gave
    // it; the closing "M02" belongs to the line behind the last.
    std::vector<std::uint32_t> ClLines;
    // The line (from 1) of the first statement the translator refused; 0
    // when none was. A refused text gives no G-code.
    std::uint32_t RefusedLine = 0;
};

// The G-code text of a CL file, whose lines end in LF (or CR LF): every
// line's statement translated, then "M02" and CR LF. Without a translator
// only "M02" and CR LF.
TClTranslation TranslateClText(std::istream& in, TClTranslator* translator);

} // namespace GCComp
