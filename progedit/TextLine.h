#pragma once
// One line of program text with its syntax categories.
#include "progedit/WordType.h"

#include <string>
#include <vector>

namespace ProgEdit {

struct TLine {
    std::string Text;                  // without a line end
    std::vector<TWordType> WordTypes;  // one per character after classification, plus one for the line end
    bool Highlighted = false;          // false: WordTypes must be computed again before painting

    TLine() = default;
    explicit TLine(std::string text) : Text(std::move(text)) {}

    // The category of character index i; Regular Text where none is known yet.
    TWordType TypeAt(std::size_t i) const { return i < WordTypes.size() ? WordTypes[i] : TWordType::RegularText; }
    void Invalidate() { Highlighted = false; }
};

} // namespace ProgEdit
