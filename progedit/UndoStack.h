#pragma once
// Undo records of the program editor. The newest record is undone first; there
// is no redo. The stack keeps at most MaxRecords: a push beyond drops the oldest.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace ProgEdit {

// What each record holds and how it is undone is described in ProgramEditModel.h.
enum class TEditKind : std::uint8_t {
    TypedInsert = 0,    // a character typed in insert mode
    DeletedChar = 1,    // Delete removed a character
    Overwritten = 2,    // a character typed in overwrite mode
    BackspacedChar = 3, // Backspace removed a character
    SplitLine = 4,      // Enter split a line
    JoinedLines = 5,    // Delete or Backspace joined two lines
    InsertedText = 6,   // InsertString or Paste
    CutText = 7,        // Cut
    DeletedLine = 8,    // DeleteLine
    Replaced = 9,       // Replace
};

struct TEditAction {
    TEditKind Kind = TEditKind::TypedInsert;
    int Col = 1;       // 1-based column where the change began
    int Line = 0;      // 0-based line where the change began
    std::string Text;  // removed or inserted text, by kind
    int EndCol = 0;    // InsertedText: column after the text; Replaced: length of the new text
    int EndLine = 0;   // InsertedText: line of EndCol
    // The change first lengthened line Line with blanks: its length + 1 before
    // that, so that the undo takes the blanks away again; 0 when it did not.
    int PaddedFrom = 0;
};

// A text position, 0-based line and 1-based column, ordered as in the text.
struct TTextPos {
    long long Line = 0;
    long long Col = 0;
    friend bool operator<(const TTextPos& a, const TTextPos& b)
    {
        return a.Line != b.Line ? a.Line < b.Line : a.Col < b.Col;
    }
};

class TUndoStack {
public:
    static constexpr std::size_t MaxRecords = 32768;

    void Push(TEditAction action);
    std::optional<TEditAction> Pop();
    bool Empty() const { return records_.empty(); }
    std::size_t Size() const { return records_.size(); }
    void Clear();
    const TEditAction& Newest() const { return records_.back(); }

    // A change that is not recorded was made at pos, touching the text at and
    // after it (lines split, joined, inserted, removed or rewritten). Records that
    // reach beyond pos could no longer be undone correctly, so all are dropped;
    // records wholly before it stay.
    void UnrecordedChangeAt(TTextPos pos);

private:
    std::deque<TEditAction> records_;  // oldest first
    std::optional<TTextPos> reach_;    // the furthest text position any record depends on
};

} // namespace ProgEdit
