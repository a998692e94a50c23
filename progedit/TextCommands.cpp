// Commands that rework the program text line by line: case, block numbers,
// the blanks between words. Each acts on the selected lines, or on the whole
// text without a selection.
#include "progedit/ProgramEditModel.h"

#include "langdef/LangDefFile.h"
#include "platform/TextUtil.h"
#include "progedit/BlockNumbering.h"
#include "progedit/ProgramView.h"
#include "progedit/SyntaxClassifier.h"

#include <algorithm>
#include <cctype>

namespace ProgEdit {

namespace {

// Case change converts ASCII letters only: the bytes of UTF-8 characters in
// remarks stay intact.
void ChangeAsciiCase(std::string& text, std::size_t from, std::size_t to, bool upper)
{
    to = std::min(to, text.size());
    for (std::size_t i = from; i < to; ++i) {
        char& c = text[i];
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

// The classifier examines at most this many characters of a word.
constexpr std::size_t kMaxWord = 1023;

} // namespace

bool TProgramEditModel::BeginLineCommand(unsigned& first, unsigned& last, TTextPos changedFrom)
{
    // A read-only text stays as it is, as it does for typing, Cut, Paste and Replace.
    if (ReadOnly) return false;
    if (Selected && SelStartLine < LineCount()) {
        first = SelStartLine;
        last = std::min(SelEndLine, LineCount() - 1);
    } else {
        first = 0;
        last = LineCount() - 1;
    }
    // The commands record no undo; older records that reach into the changed
    // text could no longer be undone in the right place. A line's change may
    // begin in front of its first character (a block number put in), so a
    // record that puts text back at that character goes too.
    UndoStack.UnrecordedChangeAt(changedFrom.Line < 0 ? TTextPos{first, 0} : changedFrom);
    ProgressReported = 0;
    return true;
}

void TProgramEditModel::LineCommandProgress(unsigned done, unsigned count)
{
    if (!OnStatusChange || count == 0) return;
    ReportProgressStep(static_cast<unsigned>(static_cast<unsigned long long>(done) * 100 / count));
}

void TProgramEditModel::ReportProgressStep(unsigned percent)
{
    if (percent < ProgressReported + 5) return;
    ProgressReported = percent;
    ReportProgress(percent);
}

void TProgramEditModel::EndLineCommand()
{
    RepaintAll = true;
    ViewRedraw();
    ReportProgress(100);
    NotifyModified();
}

void TProgramEditModel::ChangeCase(bool upper)
{
    unsigned first = 0, last = 0;
    const TTextPos from = Selected ? TTextPos{SelStartLine, SelStartCol} : TTextPos{-1, 0};
    if (!BeginLineCommand(first, last, from)) return;
    TBusy busy(View);
    const unsigned count = last - first + 1;
    for (unsigned i = first; i <= last; ++i) {
        std::string& text = Lines[i].Text;
        std::size_t begin = 0, end = text.size();
        if (Selected) {
            if (i == SelStartLine) begin = SelStartCol - 1;
            if (i == SelEndLine) end = SelEndCol - 1;
        }
        if (begin < end) ChangeAsciiCase(text, begin, end, upper);
        Lines[i].Highlighted = false;
        LineCommandProgress(i - first, count);
    }
    EndLineCommand();
}

bool TProgramEditModel::FindBlockNumber(std::string_view text, std::size_t& start, std::size_t& length,
                                        bool programNumbers) const
{
    if (!LangDefFile) return false;
    start = std::min(text.find_first_not_of(' '), text.size());
    if (start == text.size()) return false;
    // The first word: up to and including the character where a word ends.
    std::size_t end = start;
    while (end < text.size() && end - start < kMaxWord) {
        if (IsDelim(text, end) != 0) {
            ++end;
            break;
        }
        ++end;
    }
    const TWordClassifier classifier(*LangDefFile);
    const std::string_view word = text.substr(start, end - start);
    if (classifier.GetWordType(word) != TWordType::Label) return false;
    if (!programNumbers && !classifier.IsBlockNumber(word)) return false;
    length = end - start;
    if (AddSpaces && end < text.size() && text[end] == ' ') ++length;
    return true;
}

bool TProgramEditModel::RemoveBlockNumber(std::string& text) const
{
    std::size_t start = 0, length = 0;
    if (!FindBlockNumber(text, start, length)) return false;
    text.erase(start, length);
    return true;
}

bool TProgramEditModel::StartsWithProgramNumber(std::string_view text) const
{
    std::size_t start = 0, length = 0;
    return FindBlockNumber(text, start, length, true) && !FindBlockNumber(text, start, length);
}

std::string_view TProgramEditModel::PastBlockNumber(std::string_view text) const
{
    text = platform::TrimView(text);
    std::size_t start = 0, length = 0;
    if (FindBlockNumber(text, start, length, true)) text = platform::TrimView(text.substr(start + length));
    return text;
}

std::string TProgramEditModel::TakeBlockNumber()
{
    if (!LangDefFile) return {};
    const TNumberedBlock block =
        NumberBlock(BlockNumberFrom, BlockNumberStep, BlockNumberFirst, SmallestBlockNumber(LangDefFile->MinBlockNumber),
                    LargestBlockNumber(LangDefFile->MaxBlockNumber));
    std::string number = LangDefFile->Block + std::to_string(block.number);
    if (AddSpaces) number += ' ';
    BlockNumberFrom = block.next;
    return number;
}

void TProgramEditModel::AddBlockNumbers(int from, int step)
{
    if (!LangDefFile) return;
    unsigned first = 0, last = 0;
    if (!BeginLineCommand(first, last, {-1, 0})) return;
    TBusy busy(View);
    BlockNumberFirst = BlockNumberFrom = from;
    BlockNumberStep = step;
    const unsigned count = last - first + 1;
    for (unsigned i = first; i <= last; ++i) {
        std::string& text = Lines[i].Text;
        // A line that starts with the program's number stays as it is: the
        // number names the program.
        if (StartsWithProgramNumber(text)) continue;
        // An existing number is replaced, not doubled.
        if (RemoveBlockNumber(text)) Lines[i].Highlighted = false;
        // The program-start line stays (or becomes) unnumbered: a control
        // reads no block number on it.
        if (text.empty() || HoldsOnlyProgramStart(text)) continue;
        text.insert(0, TakeBlockNumber());
        Lines[i].Highlighted = false;
        LineCommandProgress(i - first, count);
    }
    EndLineCommand();
}

void TProgramEditModel::RemoveBlockNumbers()
{
    unsigned first = 0, last = 0;
    if (!BeginLineCommand(first, last, {-1, 0})) return;
    TBusy busy(View);
    const unsigned count = last - first + 1;
    for (unsigned i = first; i <= last; ++i) {
        if (RemoveBlockNumber(Lines[i].Text)) Lines[i].Highlighted = false;
        LineCommandProgress(i - first, count);
    }
    EndLineCommand();
}

void TProgramEditModel::InsertRemoveSpaces(bool insert)
{
    unsigned first = 0, last = 0;
    if (!BeginLineCommand(first, last, {-1, 0})) return;
    TBusy busy(View);
    const TLangDefFile fallback;
    const TLangDefFile& lang = LangDefFile ? *LangDefFile : fallback;
    const std::string& open = lang.RemarkBegin;
    const std::string& close = lang.RemarkEnd;
    auto at = [](const std::string& text, std::size_t j, const std::string& what) {
        return !what.empty() && text.compare(j, what.size(), what) == 0;
    };
    // A remark opened on one line and not closed runs on into the next.
    bool inRemark = false;
    const unsigned count = last - first + 1;
    for (unsigned i = first; i <= last; ++i) {
        std::string& text = Lines[i].Text;
        for (std::size_t j = 0; j < text.size();) {
            if (!inRemark) {
                if (at(text, j, open)) inRemark = true;
            } else if (at(text, j, close)) {
                inRemark = false;
            } else {
                ++j;
                continue;
            }
            if (insert) {
                if (IsDelim(text, j) >= 2 && text[j] != ' ' && (j + 1 >= text.size() || text[j + 1] != ' ')) {
                    text.insert(j + 1, 1, ' ');
                    ++j;
                }
                ++j;
            } else if (text[j] == ' ') {
                text.erase(j, 1);
            } else {
                ++j;
            }
        }
        Lines[i].Highlighted = false;
        LineCommandProgress(i - first, count);
    }
    EndLineCommand();
}

} // namespace ProgEdit
