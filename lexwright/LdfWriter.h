#pragma once
// The text of a language definition file as the builder writes it: XML with
// CR LF line ends, two blanks of indentation per level, the section comments
// and a fixed order of elements and attributes. What the reader reads back
// from it is the same document, so a file read and written again is unchanged.
#include <string>

class TLangDefFile;

namespace Lexwright {

std::string FormatLangDefFile(const TLangDefFile& lang);

// Block numbers that cannot stand are set right before a file is written:
// a negative minimum becomes "1", then a maximum below the minimum "65535".
struct TBlockNumberRepair {
    bool Minimum = false;
    bool Maximum = false;
};
TBlockNumberRepair RepairBlockNumbers(TLangDefFile& lang);

// A block number text read as the leading whole number ("12abc" 12, "abc" 0).
long BlockNumberValue(const std::string& text);

// The name under which the previous file is kept: the extension ".~" followed
// by the old extension's characters but its first and last ("a.ldf" "a.~ld").
std::string BackupFileName(const std::string& fileName);

} // namespace Lexwright
