#pragma once
// Compile-time labels: a name of at most 7 characters with a program scope
// (the number of the O-program whose body holds it, 0 for the main program).
// Block and program labels are "N" or "O" and the number formatted "%04d";
// loop labels are "M" and a counter; ".START" marks the main program.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace GCComp {

class TLabelText {
public:
    static constexpr std::size_t kMaxLength = 7;

    TLabelText() { text_.fill('\0'); }
    // None when the text does not fit the 7 characters.
    static std::optional<TLabelText> From(std::string_view text);
    // letter + "%04d" of number; none for a negative number or one of more than six digits.
    static std::optional<TLabelText> Numbered(char letter, long long number);

    std::string_view View() const { return std::string_view(text_.data()); }
    // The 8-byte field as stored in the output files (zero-padded).
    const std::array<char, 8>& Field() const { return text_; }
    bool operator==(const TLabelText& other) const { return text_ == other.text_; }

private:
    std::array<char, 8> text_;
};

// A label recorded by the scan pass (the labels of the program text).
struct TLabel {
    std::size_t TextPos = 0;       // just behind the label's number in the source text
    TLabelText Name;
    std::uint32_t Subprogram = 0;  // 1 when it stands inside an O-program
    std::uint16_t ProgramNo = 0;   // N: the O-program holding it (0: main); O: its own number
    std::uint32_t Line = 0;
};

// The scan pass's labels: names compared without regard to case, one label per
// name and program number.
class TLabelTree {
public:
    // False (and nothing recorded) when the label exists already.
    bool Insert(const TLabel& label);
    const TLabel* Find(const TLabelText& name, std::uint16_t programNo) const;
    std::size_t Size() const { return labels_.size(); }
    void Reserve(std::size_t count) { labels_.reserve(count); }

private:
    std::unordered_map<std::string, TLabel> labels_;
};

// Code labels and their code addresses: names compared case-sensitively, one
// address per name and scope (the first definition holds).
class TLabelInfoTable {
public:
    void Define(const TLabelText& name, std::uint16_t scope, std::uint32_t address);
    std::optional<std::uint32_t> Find(const TLabelText& name, std::uint16_t scope) const;
    void Reserve(std::size_t count) { addresses_.reserve(count); }

private:
    std::unordered_map<std::string, std::uint32_t> addresses_;
};

} // namespace GCComp
