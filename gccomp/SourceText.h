#pragma once
// Reading a program file into memory as the compiler works on it.
#include <string>

namespace GCComp {

// Appends the whole file to text; false when it cannot be opened or read
// (a folder, no permission).
bool ReadWholeFile(const std::string& path, std::string& text);

// Line ends written as a lone CR become LF, so that lines are counted the same
// in files with CR LF, LF or CR line ends.
void NormaliseLoneCarriageReturns(std::string& text);

} // namespace GCComp
