#pragma once
// The lines of a program in a gap buffer: indexed access in constant time, and
// inserting or removing lines at the editing position in amortised constant
// time, however long the program (translation inserts tens of thousands of
// lines one after the other at the caret).
#include "progedit/TextLine.h"

#include <cstddef>
#include <vector>

namespace ProgEdit {

class TLineArray {
public:
    std::size_t size() const { return slots_.size() - gapLength_; }
    bool empty() const { return size() == 0; }

    TLine& operator[](std::size_t i) { return slots_[i < gapStart_ ? i : i + gapLength_]; }
    const TLine& operator[](std::size_t i) const { return slots_[i < gapStart_ ? i : i + gapLength_]; }

    void Insert(std::size_t pos, TLine line);
    void Append(TLine line) { Insert(size(), std::move(line)); }
    void Erase(std::size_t first, std::size_t last);   // removes [first, last)
    void Erase(std::size_t pos) { Erase(pos, pos + 1); }
    void Clear();
    // Room for n lines in all, so that appending up to n needs no reallocation.
    void Reserve(std::size_t n);

private:
    void MoveGap(std::size_t pos);
    void Regrow(std::size_t capacity);

    std::vector<TLine> slots_;
    std::size_t gapStart_ = 0;
    std::size_t gapLength_ = 0;
};

} // namespace ProgEdit
