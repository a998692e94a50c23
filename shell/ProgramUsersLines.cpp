#include "shell/ProgramUsersLines.h"

#include "langdef/LangDefFile.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"
#include "progedit/TaskMarkerText.h"
#include "shell/ProgramBlocks.h"
#include "shell/ProgramMarks.h"
#include "tasks/TaskTextRecord.h"

#include <algorithm>

namespace shell {

namespace {

using TPart = TUsersLines::TPart;

// What a line of the old program is.
enum class TRole { User, Comment, Record, ProgramStart, ToolsList, SettingsStart, SettingsCode, SettingsUser,
                   SettingsEnd, Task, ProgramEnd };

constexpr int kComments[] = {266, 267, 268};

// The line reads as the code, past a block number and in any letters.
bool ReadsAs(const ProgEdit::TProgramEditModel& program, unsigned line, const std::string& code)
{
    const std::string wanted = platform::LowerCase(platform::Trim(code));
    return !wanted.empty() && platform::LowerCase(program.PastBlockNumber(program.LineText(line))) == wanted;
}

bool IsSettingsCode(const ProgEdit::TProgramEditModel& program, unsigned line, const std::vector<std::string>& codes)
{
    return std::any_of(codes.begin(), codes.end(),
                       [&](const std::string& code) { return ReadsAs(program, line, code); });
}

// The edit distance of two texts, or limit + 1 where it is greater.
std::size_t Distance(const std::string& a, const std::string& b, std::size_t limit)
{
    const std::size_t longest = std::max(a.size(), b.size()), shortest = std::min(a.size(), b.size());
    // Long lines are no mark, whatever they hold.
    if (longest - shortest > limit || longest > 1000) return limit + 1;
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return std::min(row[b.size()], limit + 1);
}

class TReading {
public:
    TReading(const ProgEdit::TProgramEditModel& program, const TLangDefFile& lang, const TKnownTexts& known)
        : program_(program), lang_(lang), known_(known), records_(TextRecords(program)),
          followed_(FollowedTextRecords(program)), count_(program.LineCount()),
          role_(count_, TRole::User), caption_(count_, 0), task_(count_), mark_(count_)
    {
        for (unsigned i = 0; i < count_; ++i) mark_[i] = ReadLooseMark(program.LineText(i));
        FindComments();
        FindProgramEnd();
        FindMarkedParts();
        FindProgramStart();
        KeepOtherDrawingsTexts();
    }

    std::vector<TUsersLines::TUntold> Untold() const { return untold_; }

    TUsersLines Runs() const
    {
        TUsersLines users;
        for (unsigned i = 0; i < count_;) {
            const TRole role = role_[i];
            if (role != TRole::User && role != TRole::SettingsUser) {
                ++i;
                continue;
            }
            TUsersLines::TRun run;
            const unsigned first = i;
            for (; i < count_ && role_[i] == role; ++i) run.lines.push_back(program_.LineText(i));
            // Blank lines alone are no text of the user's.
            if (std::all_of(run.lines.begin(), run.lines.end(),
                            [](const std::string& line) { return platform::Trim(line).empty(); }))
                continue;
            Anchor(run, role, first, i);
            users.runs.push_back(std::move(run));
        }
        return users;
    }

private:
    // The run's lines are first..next-1.
    void Anchor(TUsersLines::TRun& run, TRole role, unsigned first, unsigned next) const
    {
        for (unsigned j = next; j < count_; ++j)
            if (role_[j] == TRole::Task && (j == 0 || role_[j - 1] != TRole::Task || task_[j - 1] != task_[j]))
                run.tasksAfter.push_back(task_[j]);
        for (unsigned j = first; j-- > 0;)
            if (role_[j] == TRole::Task && (j + 1 >= count_ || role_[j + 1] != TRole::Task || task_[j + 1] != task_[j]))
                run.tasksBefore.push_back(task_[j]);
        if (role == TRole::SettingsUser) {
            run.before = TPart::InsideSettings;
            return;
        }
        // The records of the texts' writers are written anew where they
        // stood, and the lines kept after them go in behind this run.
        while (next < count_ && (role_[next] == TRole::Record || role_[next] == TRole::User)) ++next;
        if (next >= count_) return;  // at the end
        switch (role_[next]) {
        case TRole::Comment:
            run.before = TPart::Comment;
            run.comment = caption_[next];
            break;
        case TRole::ProgramStart: run.before = TPart::ProgramStart; break;
        case TRole::ToolsList: run.before = TPart::ToolsList; break;
        case TRole::SettingsStart: run.before = TPart::InitialSettings; break;
        case TRole::SettingsCode:
        case TRole::SettingsUser:
        case TRole::SettingsEnd: run.before = TPart::InsideSettings; break;
        case TRole::Task: run.before = TPart::Task; break;
        case TRole::ProgramEnd: run.before = TPart::ProgramEnd; break;
        case TRole::User:
        case TRole::Record: break;
        }
    }

    // The first line holding each comment that names the program's origin.
    void FindComments()
    {
        for (int caption : kComments) {
            const std::string comment = Loose(platform::LoadStr(caption));
            for (unsigned i = 0; i < count_; ++i)
                if (mark_[i] == TLooseMark::None && role_[i] == TRole::User &&
                    Loose(program_.LineText(i)).find(comment) != std::string::npos) {
                    role_[i] = TRole::Comment;
                    caption_[i] = caption;
                    break;
                }
        }
    }

    // The last line that reads as the program end, with no mark after it.
    void FindProgramEnd()
    {
        for (unsigned i = count_; i-- > 0;) {
            if (mark_[i] != TLooseMark::None) return;
            if (role_[i] == TRole::User && ReadsAs(program_, i, lang_.ProgEnd)) {
                role_[i] = TRole::ProgramEnd;
                return;
            }
        }
    }

    // The next line from `from` that holds a mark or the program end.
    unsigned NextPart(unsigned from) const
    {
        unsigned j = from;
        while (j < count_ && mark_[j] == TLooseMark::None && role_[j] != TRole::ProgramEnd) ++j;
        return j;
    }

    void Mark(unsigned first, unsigned last, TRole role, const std::string& task = {})
    {
        for (unsigned k = first; k <= last; ++k) {
            role_[k] = role;
            task_[k] = task;
        }
    }

    std::optional<TKnownText> Known(const std::string& name) const
    {
        return known_ && !name.empty() ? known_(name) : std::nullopt;
    }

    // How many of the lines from `from` on (down, or up when down is false)
    // read as the lines of the text, one after the other, going no further
    // than `limit` (exclusive); whole when all of one of its forms do.
    struct TMatch {
        unsigned count = 0;
        bool whole = false;
    };
    TMatch MatchText(const TKnownText& known, long from, long limit, bool down) const
    {
        TMatch best;
        for (const std::vector<std::string>& lines : known.lines) {
            unsigned n = 0;
            while (n < lines.size()) {
                const long line = down ? from + long(n) : from - long(n);
                if (down ? line >= limit : line <= limit) break;
                const std::string& wanted = lines[down ? n : lines.size() - 1 - n];
                if (LineAsRead(program_, program_.LineText(unsigned(line))) != LineAsRead(program_, wanted)) break;
                ++n;
            }
            const bool whole = n == lines.size();
            if ((whole && !best.whole) || (whole == best.whole && n > best.count)) best = {n, whole};
        }
        return best;
    }

    // Whether the line reads as the mark a hand changed (a word broken, a
    // letter gone).
    bool ReadsAsMarkChanged(unsigned line, const std::string& mark) const
    {
        const std::string text = Loose(program_.PastBlockNumber(program_.LineText(line)));
        const std::string wanted = Loose(mark);
        if (text.find('^') == std::string::npos) return false;
        const std::size_t limit = std::max<std::size_t>(2, wanted.size() / 5);
        return Distance(text, wanted, limit) <= limit;
    }

    void Untell(unsigned first, unsigned last, const std::string& task)
    {
        for (unsigned k = first; k <= last && k < count_; ++k)
            if (!platform::Trim(program_.LineText(k)).empty()) untold_.push_back({k, program_.LineText(k), task});
    }

    // The tasks' texts, the tools list and the initial settings, by their
    // marks. A task's text whose end mark is gone runs to the next part, one
    // whose start mark is gone back to the part before, unless the task's
    // text as the workbench wrote it tells where it ends or begins: its
    // lines are the task's, never kept twice, and every other line stays.
    void FindMarkedParts()
    {
        const std::vector<std::string> codes = InitialSettingsCodes(lang_);
        for (unsigned i = 0; i < count_; ++i) {
            const std::string& text = program_.LineText(i);
            switch (mark_[i]) {
            case TLooseMark::None: break;
            case TLooseMark::TextRecord: role_[i] = TRole::Record; break;
            case TLooseMark::TaskStart: {
                const unsigned j = NextPart(i + 1);
                const std::string name = LooseTaskName(text, lang_);
                if (j < count_ && mark_[j] == TLooseMark::TaskEnd) {
                    // Named by the task either mark names: a letter gone
                    // from one of them leaves the other's.
                    std::optional<TKnownText> known = Known(name);
                    if (!known) known = Known(LooseTaskName(program_.LineText(j), lang_));
                    Mark(i, j, TRole::Task, known ? known->task : name);
                    i = j;
                    break;
                }
                unsigned last = j - 1;
                if (const std::optional<TKnownText> known = Known(name)) {
                    const TMatch match = MatchText(*known, long(i) + 1, long(j), true);
                    last = i + match.count;
                    if (match.whole && last + 1 < j &&
                        ReadsAsMarkChanged(last + 1, ProgEdit::TaskEndMarker(&lang_, known->task)))
                        ++last;
                    if (!match.whole) Untell(last + 1, j - 1, known->task);
                    Mark(i, last, TRole::Task, known->task);
                } else {
                    Mark(i, last, TRole::Task, name);
                }
                i = last;
                break;
            }
            case TLooseMark::TaskEnd: {
                unsigned first = i;
                while (first > 0 && role_[first - 1] == TRole::User && mark_[first - 1] == TLooseMark::None &&
                       !ReadsAs(program_, first - 1, lang_.ProgStart))
                    --first;
                const std::string name = LooseTaskName(text, lang_);
                if (const std::optional<TKnownText> known = Known(name)) {
                    const TMatch match = MatchText(*known, long(i) - 1, long(first) - 1, false);
                    unsigned top = i - match.count;
                    if (match.whole && top > first &&
                        ReadsAsMarkChanged(top - 1, ProgEdit::TaskStartMarker(&lang_, known->task)))
                        --top;
                    if (!match.whole && top > first) Untell(first, top - 1, known->task);
                    Mark(top, i, TRole::Task, known->task);
                } else {
                    Mark(first, i, TRole::Task, name);
                }
                break;
            }
            case TLooseMark::ToolsStart: {
                const unsigned j = NextPart(i + 1);
                const unsigned last = j < count_ && mark_[j] == TLooseMark::ToolsEnd ? j : i;
                Mark(i, last, TRole::ToolsList);
                i = last;
                break;
            }
            case TLooseMark::ToolsEnd: Mark(i, i, TRole::ToolsList); break;
            case TLooseMark::SettingsStart: {
                role_[i] = TRole::SettingsStart;
                const unsigned j = NextPart(i + 1);
                if (j >= count_ || mark_[j] != TLooseMark::SettingsEnd) break;
                for (unsigned k = i + 1; k < j; ++k)
                    role_[k] = IsSettingsCode(program_, k, codes) ? TRole::SettingsCode : TRole::SettingsUser;
                role_[j] = TRole::SettingsEnd;
                i = j;
                break;
            }
            case TLooseMark::SettingsEnd: {
                // Its start gone: the codes right above it are its own.
                role_[i] = TRole::SettingsEnd;
                for (unsigned k = i; k > 0 && role_[k - 1] == TRole::User && IsSettingsCode(program_, k - 1, codes);
                     --k)
                    role_[k - 1] = TRole::SettingsCode;
                break;
            }
            }
        }
    }

    // The first line that reads as the program start, before any part but
    // the comments and records.
    void FindProgramStart()
    {
        for (unsigned i = 0; i < count_; ++i) {
            if (role_[i] == TRole::User && ReadsAs(program_, i, lang_.ProgStart)) {
                role_[i] = TRole::ProgramStart;
                return;
            }
            if (role_[i] != TRole::User && role_[i] != TRole::Comment && role_[i] != TRole::Record) return;
        }
    }

    // A whole text that the program records as another drawing's (under
    // whatever name a hand gave it), and its record, are that drawing's:
    // they stay as lines of the user's do. So do texts reading alike that
    // a hand renamed where records of other drawings that lost their texts
    // may be following them: which is whose no record tells, but they are
    // not to be dropped unasked.
    void KeepOtherDrawingsTexts()
    {
        const std::vector<std::string> inDoubt = OtherDrawingsTextsInDoubt(program_);
        const auto others = [&](const std::string& name) {
            return WriterOfText(program_, followed_, name) == TTextWriter::Another ||
                   std::find(inDoubt.begin(), inDoubt.end(), name) != inDoubt.end();
        };
        for (unsigned i = 0; i < count_; ++i) {
            if (role_[i] == TRole::Record) {
                const std::optional<TTextRecord> record = ReadTextRecordLine(program_, program_.LineText(i));
                if (record && WriterOfText(program_, records_, record->name) == TTextWriter::Another)
                    role_[i] = TRole::User;
                continue;
            }
            const std::optional<std::string> name = program_.TaskStartName(i);
            unsigned start = 0, end = 0;
            if (!name || role_[i] != TRole::Task || !program_.FindTask(*name, start, end, i, false) || start != i ||
                !others(*name))
                continue;
            for (unsigned k = start; k <= end; ++k) role_[k] = TRole::User;
            i = end;
        }
    }

    const ProgEdit::TProgramEditModel& program_;
    const TLangDefFile& lang_;
    const TKnownTexts& known_;
    const std::vector<TTextRecord> records_;
    // The same, each under the name of the text it follows now (a hand may
    // have renamed another drawing's text).
    const std::vector<TTextRecord> followed_;
    std::vector<TUsersLines::TUntold> untold_;
    const unsigned count_;
    std::vector<TRole> role_;
    std::vector<int> caption_;
    std::vector<std::string> task_;
    std::vector<TLooseMark> mark_;
};

// --- Putting them back ------------------------------------------------------------------

// Where the run goes in the program written anew: the line it goes before;
// the line count for the very end.
unsigned Place(const ProgEdit::TProgramEditModel& program, const TLangDefFile& lang, const TUsersLines::TRun& run)
{
    const unsigned count = program.LineCount();
    // Behind the last line but an empty one that ends the program.
    const unsigned end = count > 0 && program.LineText(count - 1).empty() ? count - 1 : count;
    unsigned programEnd = end;
    for (unsigned i = count; i-- > 0;)
        if (ReadsAs(program, i, lang.ProgEnd)) {
            programEnd = i;
            break;
        }
    unsigned first = 0, last = 0;
    switch (run.before) {
    case TPart::Comment: {
        const std::string comment = lang.RemarkBegin + platform::LoadStr(run.comment);
        for (unsigned i = 0; i < count; ++i)
            if (program.LineText(i).find(comment) != std::string::npos) return i;
        return 0;
    }
    case TPart::ProgramStart: {
        const unsigned start = program.FindProgramStart();
        return program.IsProgramStartLine(start) ? start : 0;
    }
    case TPart::ToolsList: return program.FindToolsInfo(first, last) ? first : programEnd;
    case TPart::InitialSettings:
    case TPart::InsideSettings: {
        if (!program.FindInitSettings(last)) return programEnd;
        if (run.before == TPart::InsideSettings) return last;
        for (unsigned i = last; i-- > 0;)
            if (program.LineText(i).find("^Initial Settings^") != std::string::npos) return i;
        return last;
    }
    case TPart::Task:
        for (const std::string& task : run.tasksAfter)
            if (program.FindTask(task, first, last, 0, false)) return first;
        for (const std::string& task : run.tasksBefore)
            if (program.FindTask(task, first, last, 0, false)) return last + 1;
        return programEnd;
    case TPart::ProgramEnd: return programEnd;
    case TPart::End: return end;
    }
    return end;
}

void InsertAt(ProgEdit::TProgramEditModel& program, unsigned line, const std::vector<std::string>& lines)
{
    if (line < program.LineCount()) {
        program.CaretLine = line;
        program.CaretCol = 1;
        for (const std::string& text : lines) program.InsertStringEx(text, true, false, false, false);
        return;
    }
    // After the last line: a new one opened for each.
    for (const std::string& text : lines) {
        program.CaretLine = program.LineCount() - 1;
        program.CaretCol = static_cast<unsigned>(program.LineText(program.CaretLine).size()) + 1;
        program.InsertCR();
        program.InsertStringEx(text, false, false, false, false);
    }
}

} // namespace

TUsersLines UsersLines(const ProgEdit::TProgramEditModel& program, const TLangDefFile& lang, const TKnownTexts& known)
{
    const TReading reading(program, lang, known);
    TUsersLines users = reading.Runs();
    users.untold = reading.Untold();
    return users;
}

void PutBackUsersLines(ProgEdit::TProgramEditModel& program, const TLangDefFile& lang, const TUsersLines& users)
{
    if (program.ReadOnly || program.LineCount() == 0) return;
    struct TPlaced {
        unsigned line;
        std::size_t order;
    };
    std::vector<TPlaced> placed;
    for (std::size_t i = 0; i < users.runs.size(); ++i) placed.push_back({Place(program, lang, users.runs[i]), i});
    // From the last place up, and runs at one place from the last: each
    // goes in before those already there, and the lines above stay put.
    std::sort(placed.begin(), placed.end(), [](const TPlaced& a, const TPlaced& b) {
        return a.line != b.line ? a.line > b.line : a.order > b.order;
    });
    for (const TPlaced& p : placed) InsertAt(program, p.line, users.runs[p.order].lines);
}

} // namespace shell
