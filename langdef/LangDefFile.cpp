#include "langdef/LangDefFile.h"

TLangDefFile::TLangDefFile(std::string fileName) : FileName(std::move(fileName)) {}
TLangDefFile::~TLangDefFile() = default;
TLangDefFile::TLangDefFile(TLangDefFile&&) noexcept = default;
TLangDefFile& TLangDefFile::operator=(TLangDefFile&&) noexcept = default;

namespace {
int Length(const std::string& s) { return static_cast<int>(s.size()); }
} // namespace

void TLangDefFile::SetBlock(std::string s)
{
    Block = std::move(s);
    BlockLength = Length(Block);
}

void TLangDefFile::SetMacro(std::string s)
{
    Macro = std::move(s);
    MacroLength = Length(Macro);
}

void TLangDefFile::SetRemarkBegin(std::string s)
{
    RemarkBegin = std::move(s);
    RemarkBeginLength = Length(RemarkBegin);
}

void TLangDefFile::SetRemarkEnd(std::string s)
{
    RemarkEnd = std::move(s);
    RemarkEndLength = Length(RemarkEnd);
}

void TLangDefFile::SetVariablePrefix(std::string s)
{
    VariablePrefix = std::move(s);
    VariablePrefixLength = Length(VariablePrefix);
}
