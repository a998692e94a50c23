/*
 * Keeps labels in two hash tables keyed by name and program scope. The scan pass's tree folds
 * letter case, the code address table does not, and in both the first entry for a key stands.
 * TLabelText limits what can become a name, and the keys rely on that.
 */
#include "gccomp/Labels.h"

#include <charconv>

namespace GCComp {

namespace {

std::string Key(std::string_view name, std::uint16_t scope)
{
    std::string key(name);
    // No name holds a zero, so this one marks where the name ends and the scope bytes begin.
    key += '\0';
    key += static_cast<char>(scope & 0xFF);
    key += static_cast<char>(scope >> 8);
    return key;
}

std::string UpperKey(std::string_view name, std::uint16_t scope)
{
    std::string key = Key(name, scope);
    // Only the name is folded: a scope byte of 97 would otherwise become 65 and mix up two
    // programs.
    for (std::size_t i = 0; i < name.size(); ++i)
        if (key[i] >= 'a' && key[i] <= 'z') key[i] = static_cast<char>(key[i] - 'a' + 'A');
    return key;
}

} // namespace

std::optional<TLabelText> TLabelText::From(std::string_view text)
{
    if (text.size() > kMaxLength || text.find('\0') != std::string_view::npos) return std::nullopt;
    TLabelText label;
    text.copy(label.text_.data(), text.size());
    return label;
}

std::optional<TLabelText> TLabelText::Numbered(char letter, long long number)
{
    if (number < 0 || number > 999999) return std::nullopt;
    char buf[8] = {letter, '0', '0', '0', '0'};
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const std::size_t n = static_cast<std::size_t>(end - digits);
    // For 12, n is 2 and width 4, so the digits land in buf[3] and buf[4] and give "N0012"; 123456
    // fills all seven characters.
    const std::size_t width = n < 4 ? 4 : n;
    for (std::size_t i = 0; i < n; ++i) buf[1 + width - n + i] = digits[i];
    return From(std::string_view(buf, 1 + width));
}

bool TLabelTree::Insert(const TLabel& label)
{
    return labels_.emplace(UpperKey(label.Name.View(), label.ProgramNo), label).second;
}

const TLabel* TLabelTree::Find(const TLabelText& name, std::uint16_t programNo) const
{
    const auto it = labels_.find(UpperKey(name.View(), programNo));
    return it == labels_.end() ? nullptr : &it->second;
}

void TLabelInfoTable::Define(const TLabelText& name, std::uint16_t scope, std::uint32_t address)
{
    addresses_.emplace(Key(name.View(), scope), address);
}

std::optional<std::uint32_t> TLabelInfoTable::Find(const TLabelText& name, std::uint16_t scope) const
{
    const auto it = addresses_.find(Key(name.View(), scope));
    if (it == addresses_.end()) return std::nullopt;
    return it->second;
}

} // namespace GCComp
