#pragma once
// One line of program text with its syntax categories.
#include "progedit/WordType.h"

#include <memory>
#include <string>
#include <vector>

namespace ProgEdit {

// The categories of a line's characters, one byte each. Most lines of a long
// program are never painted: until a line is classified its array holds
// nothing, in the room of one pointer, so that a line takes little more
// memory than its text.
class TWordTypeArray {
public:
    std::size_t size() const { return types_ ? types_->size() : 0; }
    TWordType operator[](std::size_t i) const { return (*types_)[i]; }
    TWordType& operator[](std::size_t i) { return (*types_)[i]; }
    void assign(std::size_t count, TWordType type)
    {
        if (!types_) types_ = std::make_unique<std::vector<TWordType>>();
        types_->assign(count, type);
    }

private:
    std::unique_ptr<std::vector<TWordType>> types_;
};

struct TLine {
    std::string Text;           // without a line end
    TWordTypeArray WordTypes;   // one per character after classification, plus one for the line end
    bool Highlighted = false;   // false: WordTypes must be computed again before painting

    TLine() = default;
    explicit TLine(std::string text) : Text(std::move(text)) {}

    // The category of character index i; Regular Text where none is known yet.
    TWordType TypeAt(std::size_t i) const { return i < WordTypes.size() ? WordTypes[i] : TWordType::RegularText; }
    void Invalidate() { Highlighted = false; }
};

// A long program holds a line for every few dozen bytes of its file.
static_assert(sizeof(TLine) <= sizeof(std::string) + 16, "a line costs its text and little more");

} // namespace ProgEdit
