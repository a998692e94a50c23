#include "progedit/LineArray.h"

#include <algorithm>
#include <utility>

namespace ProgEdit {

void TLineArray::MoveGap(std::size_t pos)
{
    // Without a gap no line moves: moving the lines onto themselves would
    // empty their texts.
    if (gapLength_ == 0) {
        gapStart_ = pos;
        return;
    }
    if (pos < gapStart_) {
        // Lines [pos, gapStart) move to the end of the gap.
        std::move_backward(slots_.begin() + pos, slots_.begin() + gapStart_, slots_.begin() + gapStart_ + gapLength_);
    } else if (pos > gapStart_) {
        // Lines after the gap up to pos move to its start.
        std::move(slots_.begin() + gapStart_ + gapLength_, slots_.begin() + pos + gapLength_, slots_.begin() + gapStart_);
    }
    gapStart_ = pos;
}

void TLineArray::Regrow(std::size_t capacity)
{
    const std::size_t count = size();
    std::vector<TLine> grown(capacity);
    std::move(slots_.begin(), slots_.begin() + gapStart_, grown.begin());
    const std::size_t after = count - gapStart_;
    std::move(slots_.end() - after, slots_.end(), grown.end() - after);
    slots_ = std::move(grown);
    gapLength_ = capacity - count;
}

void TLineArray::Reserve(std::size_t n)
{
    if (n > slots_.size()) Regrow(n);
}

void TLineArray::Insert(std::size_t pos, TLine line)
{
    if (gapLength_ == 0) Regrow(std::max<std::size_t>(16, slots_.size() + slots_.size() / 2));
    MoveGap(pos);
    slots_[gapStart_] = std::move(line);
    ++gapStart_;
    --gapLength_;
}

void TLineArray::Erase(std::size_t first, std::size_t last)
{
    if (first >= last) return;
    MoveGap(first);
    for (std::size_t i = 0; i < last - first; ++i) slots_[gapStart_ + gapLength_ + i] = TLine();
    gapLength_ += last - first;
}

void TLineArray::Clear()
{
    slots_.clear();
    slots_.shrink_to_fit();
    gapStart_ = 0;
    gapLength_ = 0;
}

} // namespace ProgEdit
