/*
 * Defines construction, moves and the setters that keep a syntax string and its cached length in
 * step. Constructing only stores the file name.
 */
#include "langdef/LangDefFile.h"

TLangDefFile::TLangDefFile(std::string fileName) : FileName(std::move(fileName)) {}
TLangDefFile::~TLangDefFile() = default;
TLangDefFile::TLangDefFile(TLangDefFile&&) noexcept = default;
TLangDefFile& TLangDefFile::operator=(TLangDefFile&&) noexcept = default;

namespace {

void SetWithLength(std::string& field, int& length, std::string value)
{
    // The length is taken from the field, since value has been moved from by then. It counts
    // bytes, which for Latin-1 program text equals characters.
    field = std::move(value);
    length = static_cast<int>(field.size());
}

} // namespace

void TLangDefFile::SetBlock(std::string s) { SetWithLength(Block, BlockLength, std::move(s)); }
void TLangDefFile::SetMacro(std::string s) { SetWithLength(Macro, MacroLength, std::move(s)); }
void TLangDefFile::SetRemarkBegin(std::string s) { SetWithLength(RemarkBegin, RemarkBeginLength, std::move(s)); }
void TLangDefFile::SetRemarkEnd(std::string s) { SetWithLength(RemarkEnd, RemarkEndLength, std::move(s)); }
void TLangDefFile::SetVariablePrefix(std::string s)
{
    SetWithLength(VariablePrefix, VariablePrefixLength, std::move(s));
}
