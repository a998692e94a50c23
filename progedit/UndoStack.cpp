#include "progedit/UndoStack.h"

#include <algorithm>
#include <limits>

namespace ProgEdit {

namespace {

// The furthest position whose text an undo of the record relies on: an
// unrecorded change before it would shift what the record points at.
TTextPos Reach(const TEditAction& a)
{
    const long long col = a.Col;
    const long long line = a.Line;
    const long long textLength = static_cast<long long>(a.Text.size());
    switch (a.Kind) {
    case TEditKind::TypedInsert:
    case TEditKind::Overwritten:
        return {line, col + 1};
    case TEditKind::DeletedChar:
    case TEditKind::BackspacedChar:
    case TEditKind::JoinedLines:
    case TEditKind::CutText:
        return {line, col};
    case TEditKind::SplitLine:
        // The undo joins the next line back on: that whole line matters.
        return {line + 1, static_cast<long long>(1) << 40};
    case TEditKind::InsertedText:
        return {a.EndLine, a.EndCol};
    case TEditKind::DeletedLine:
        return {line, 1};
    case TEditKind::Replaced:
        return {line, col + std::max<long long>(a.EndCol, textLength)};
    }
    return {line, col};
}

} // namespace

void TUndoStack::Push(TEditAction action)
{
    if (records_.size() >= MaxRecords) records_.pop_front();
    const TTextPos start{action.Line, action.Col};
    if (reach_ && start < *reach_ && action.Kind != TEditKind::Overwritten) {
        // This change shifted text that older records point at; their positions
        // are no longer known here, so any unrecorded change drops them all.
        reach_ = TTextPos{std::numeric_limits<long long>::max(), 0};
    } else {
        const TTextPos reach = Reach(action);
        if (!reach_ || *reach_ < reach) reach_ = reach;
    }
    records_.push_back(std::move(action));
}

std::optional<TEditAction> TUndoStack::Pop()
{
    if (records_.empty()) return std::nullopt;
    TEditAction action = std::move(records_.back());
    records_.pop_back();
    if (records_.empty()) reach_.reset();
    return action;
}

void TUndoStack::Clear()
{
    records_.clear();
    reach_.reset();
}

void TUndoStack::UnrecordedChangeAt(TTextPos pos)
{
    if (reach_ && pos < *reach_) Clear();
}

} // namespace ProgEdit
