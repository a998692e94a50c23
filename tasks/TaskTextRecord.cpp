#include "tasks/TaskTextRecord.h"

#include "drawing/DrawDocument.h"
#include "langdef/LangDefFile.h"
#include "platform/FileStamp.h"
#include "platform/Fingerprint.h"
#include "platform/ProgramText.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/Task.h"
#include "tasks/TaskText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <string_view>

namespace {

constexpr std::string_view kHead = "^Written by ";

std::string RemarkBegin(const ProgEdit::TProgramEditModel& editor)
{
    return editor.LangDef() ? editor.LangDef()->RemarkBegin : "(";
}

std::string RemarkEnd(const ProgEdit::TProgramEditModel& editor)
{
    return editor.LangDef() ? editor.LangDef()->RemarkEnd : ")";
}

// The first line of the program's first task text (a line holding a task's
// marker): the records stand above it, among whatever lines the user keeps
// there.
unsigned RecordsEnd(const ProgEdit::TProgramEditModel& editor)
{
    for (unsigned i = 0; i < editor.LineCount(); ++i)
        if (editor.TaskStartName(i) || editor.TaskEndName(i)) return i;
    return editor.LineCount();
}

// Where records go in a program that holds none: the first line that is no
// longer among the remarks opening the program, its program start, a mark
// of one of its parts (tools list, initial settings, a task's text) or a
// line of code.
unsigned HeadEnd(const ProgEdit::TProgramEditModel& editor)
{
    static constexpr std::string_view kParts[] = {"^Task Start: ", "^Task End: ", "^Tools Info Start^",
                                                  "^Tools Info End^", "^Initial Settings^",
                                                  "^End of Initial Settings^"};
    const std::string begin = RemarkBegin(editor);
    for (unsigned i = 0; i < editor.LineCount(); ++i) {
        if (editor.IsProgramStartLine(i)) return i;
        const std::string_view text = platform::TrimView(editor.PastBlockNumber(editor.LineText(i)));
        if (text.empty()) continue;
        if (!text.starts_with(begin)) return i;
        for (std::string_view part : kParts)
            if (text.find(part) != std::string_view::npos) return i;
    }
    return editor.LineCount();
}

bool IsHex(std::string_view text)
{
    return !text.empty() && text.size() <= 16 &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// A task's identity as records write it: 1 to 2147483647, in decimal.
bool IsTaskIdentity(std::string_view text)
{
    if (text.empty() || text.size() > 10 || text.front() == '0' ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return std::stoull(std::string(text)) <= 0x7FFFFFFFull;
}

std::string Key(const std::string& name) { return platform::ToProgramText(name); }

// Records name a drawing in any letters: a case command changes them too.
bool SameDrawing(std::string_view a, std::string_view b) { return platform::SameTextNoCase(a, b); }

// Whether two records name one drawing: by its identity, or by its file
// name where neither has one.
bool SameWriter(const TTextRecord& a, const TTextRecord& b)
{
    return a.identity.empty() && b.identity.empty() ? SameDrawing(a.drawing, b.drawing)
                                                    : platform::SameTextNoCase(a.identity, b.identity);
}

// The records' lines, by line.
std::vector<std::pair<unsigned, TTextRecord>> RecordLines(const ProgEdit::TProgramEditModel& editor)
{
    std::vector<std::pair<unsigned, TTextRecord>> found;
    const unsigned end = RecordsEnd(editor);
    for (unsigned i = 0; i < end; ++i)
        if (auto record = ReadTextRecordLine(editor, editor.LineText(i))) found.emplace_back(i, std::move(*record));
    return found;
}

// Replaces the records by these, sorted, together where the first of them
// stood; the caret stays on its line of text. Nothing when they read alike
// already (a block number before them aside).
void WriteRecords(ProgEdit::TProgramEditModel& editor, std::vector<TTextRecord> records)
{
    std::sort(records.begin(), records.end(), [](const TTextRecord& a, const TTextRecord& b) {
        if (a.drawing != b.drawing) return a.drawing < b.drawing;
        return Key(a.name) != Key(b.name) ? Key(a.name) < Key(b.name) : a.identity < b.identity;
    });
    std::vector<std::string> lines;
    for (const TTextRecord& record : records) lines.push_back(TextRecordLine(editor, record));
    const auto old = RecordLines(editor);
    bool same = old.size() == lines.size();
    for (std::size_t i = 0; same && i < old.size(); ++i)
        same = old[i].first == old.front().first + i &&
               editor.PastBlockNumber(editor.LineText(old[i].first)) == lines[i];
    if (same || editor.ReadOnly) return;

    const unsigned at = old.empty() ? HeadEnd(editor) : old.front().first;
    unsigned caretLine = editor.CaretLine;
    const unsigned caretCol = editor.CaretCol;
    for (auto i = old.rbegin(); i != old.rend(); ++i) {
        if (i->first < caretLine) --caretLine;
        editor.CaretLine = i->first;
        editor.CaretCol = 1;
        editor.DeleteLine();
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const unsigned line = at + static_cast<unsigned>(i);
        if (line < editor.LineCount()) {
            editor.CaretLine = line;
            editor.CaretCol = 1;
            editor.InsertStringEx(lines[i], true, false, false, false);
        } else {
            // Past the last line: a new one for it.
            editor.CaretLine = editor.LineCount() - 1;
            editor.CaretCol = static_cast<unsigned>(editor.LineText(editor.CaretLine).size()) + 1;
            editor.InsertCR();
            editor.InsertStringEx(lines[i], false, false, false, false);
        }
    }
    if (caretLine >= at) caretLine += static_cast<unsigned>(lines.size());
    editor.CaretLine = std::min(caretLine, editor.LineCount() - 1);
    editor.CaretCol = caretCol;
}

// The bytes a print is taken of: the lines between the markers as a control
// reads them.
std::string PrintedBytes(const ProgEdit::TProgramEditModel& editor, unsigned start, unsigned end)
{
    std::string bytes;
    for (const std::string& line : TextLinesAsRead(editor, start, end)) bytes += line + "\n";
    return bytes;
}

// The print of 8 digits that records written before every byte counted
// carry: the low half of a hash taken over words of 8 bytes.
std::string EarlierPrint(const std::string& bytes)
{
    platform::ContentHash hash;
    hash.Add(bytes);
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(hash.Value() & 0xFFFFFFFFu));
    return digits;
}

// A text's prints: as records are written now, and as earlier ones were.
struct TPrints {
    std::string now, earlier;
};

TPrints PrintsOf(const ProgEdit::TProgramEditModel& editor, unsigned start, unsigned end)
{
    const std::string bytes = PrintedBytes(editor, start, end);
    return {platform::HexDigits16(platform::Fingerprint(bytes)), EarlierPrint(bytes)};
}

// Whether the record's print is one of the text's (in any letters: a case
// command changes them too).
bool PrintOfText(const std::string& recorded, const TPrints& prints)
{
    const std::string& print = recorded.size() == prints.earlier.size() ? prints.earlier : prints.now;
    return platform::SameTextNoCase(recorded, print);
}

// Every whole text of the program (its start marker with its end) by name,
// the first of each name.
std::map<std::string, std::pair<unsigned, unsigned>> WholeTexts(const ProgEdit::TProgramEditModel& editor)
{
    std::map<std::string, std::pair<unsigned, unsigned>> texts;
    for (unsigned line = 0; line < editor.LineCount(); ++line) {
        const std::optional<std::string> name = editor.TaskStartName(line);
        unsigned start = 0, end = 0;
        if (!name || !editor.FindTask(*name, start, end, line, false) || start != line) continue;
        texts.emplace(Key(*name), std::make_pair(start, end));
    }
    return texts;
}

// Whether the record is of a text the drawing the editor works for goes on
// with: of a drawing it continues, as the text stood when it was so.
// The drawing that the editor works for goes on with the record's text: the
// entry of the drawing it continues that names it; null for none.
const TContinuedWriter* ContinuedBy(const ProgEdit::TProgramEditModel& editor, const TTextRecord& record)
{
    for (const TContinuedWriter& continued : editor.DrawingContinues) {
        const bool same = record.identity.empty()
                              ? !continued.fileName.empty() &&
                                    SameDrawing(record.drawing, RecordedDrawingName(editor, continued.fileName))
                              : platform::SameTextNoCase(record.identity, continued.identity);
        if (!same) continue;
        if (continued.all) return &continued;
        for (const std::string& print : continued.prints)
            if (platform::SameTextNoCase(print, record.print)) return &continued;
    }
    return nullptr;
}

bool Continued(const ProgEdit::TProgramEditModel& editor, const TTextRecord& record)
{
    return ContinuedBy(editor, record) != nullptr;
}

// Whether the record names the drawing the editor works for itself: by its
// identity, or older ones by its file name.
bool Ours(const ProgEdit::TProgramEditModel& editor, const TTextRecord& record)
{
    // Identities are hexadecimal digits, in any letters.
    return record.identity.empty() ? SameDrawing(record.drawing, RecordedDrawingName(editor, editor.DrawingName))
                                   : platform::SameTextNoCase(record.identity, editor.DrawingId);
}

// Whether the record's text is one of the drawing a copy was made from that
// the copy has not taken over yet.
bool OriginalsText(const ProgEdit::TProgramEditModel& editor, const TTextRecord& record)
{
    if (Ours(editor, record)) return false;
    const TContinuedWriter* continued = ContinuedBy(editor, record);
    return continued && !continued->copiedFrom.empty();
}

// Whether the texts of the drawing a copy was made from are the copy's own
// in the program file: in every one but the one that drawing names while it
// is open or a file of it is left (where it was saved, or where a move took
// it). Open, it names the program its window names.
bool TakenOverIn(const TContinuedWriter& original, const std::string& programFile, const TDrawDocument& copy,
                 const std::vector<const TDrawDocument*>& open)
{
    bool left = original.originalLeft;
    std::string program = original.originalProgram;
    for (const TDrawDocument* other : open)
        if (other && other != &copy && platform::SameTextNoCase(other->Identity(), original.identity)) {
            left = true;
            program = other->ProgramFileName;
            break;
        }
    if (!left) return true;
    if (program.empty() || programFile.empty()) return program.empty() != programFile.empty();
    return platform::SameFileKey(program) != platform::SameFileKey(programFile);
}

} // namespace

void WorkForDrawing(ProgEdit::TProgramEditModel& editor, const TDrawDocument* drawing,
                    const std::vector<const TDrawDocument*>& open)
{
    editor.DrawingName = drawing ? drawing->FileName : std::string();
    editor.DrawingId = drawing ? drawing->Identity() : std::string();
    editor.DrawingContinues.clear();
    if (!drawing || drawing->Continues.empty()) return;
    // Once it has written under its own identity, it goes on with none of
    // the texts a variant or an earlier version's file goes on with.
    const std::vector<TTextRecord> records = TextRecords(editor);
    const bool written = std::any_of(records.begin(), records.end(), [&](const TTextRecord& record) {
        return platform::SameTextNoCase(record.identity, editor.DrawingId);
    });
    for (const TContinuedWriter& continued : drawing->Continues)
        if (continued.copiedFrom.empty() ? !written : TakenOverIn(continued, editor.FileName, *drawing, open))
            editor.DrawingContinues.push_back(continued);
}

std::string RecordedDrawingName(const ProgEdit::TProgramEditModel& editor, const std::string& drawingFileName)
{
    std::string name = platform::ToProgramText(platform::ExtractFileName(drawingFileName));
    const std::string marks = RemarkBegin(editor) + RemarkEnd(editor) + "^:";
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || marks.find(c) != std::string::npos) c = '?';
    return name;
}

std::string TextRecordLine(const ProgEdit::TProgramEditModel& editor, const TTextRecord& record)
{
    const std::string identity = record.identity.empty() ? std::string() : "^" + record.identity;
    const std::string task = record.task.empty() ? std::string() : "^" + record.task;
    return RemarkBegin(editor) + std::string(kHead) + record.drawing + identity + ": " +
           platform::ToProgramText(record.name) + "^" + record.print + task + "^" + RemarkEnd(editor);
}

std::optional<TTextRecord> ReadTextRecordLine(const ProgEdit::TProgramEditModel& editor, const std::string& line)
{
    std::string_view text = platform::TrimView(editor.PastBlockNumber(line));
    const std::string begin = RemarkBegin(editor) + std::string(kHead);
    const std::string end = "^" + std::string(platform::TrimRightView(RemarkEnd(editor)));
    if (!platform::StartsWithNoCase(text, begin) || text.size() < begin.size() + end.size() ||
        text.substr(text.size() - end.size()) != end)
        return std::nullopt;
    text = text.substr(begin.size(), text.size() - begin.size() - end.size());
    // drawing ["^" identity] ": " name "^" print ["^" task]
    const std::size_t colon = text.find(": ");
    const std::size_t caret = colon == std::string_view::npos ? colon : text.find('^', colon + 2);
    if (colon == std::string_view::npos || colon == 0 || caret == std::string_view::npos || caret < colon + 3)
        return std::nullopt;
    TTextRecord record;
    std::string_view drawing = text.substr(0, colon);
    if (const std::size_t mark = drawing.find('^'); mark != std::string_view::npos) {
        const std::string_view identity = drawing.substr(mark + 1);
        drawing = drawing.substr(0, mark);
        if (drawing.empty() || !IsDrawingIdentity(identity)) return std::nullopt;
        record.identity = std::string(identity);
    }
    record.drawing = std::string(drawing);
    const std::string_view name = text.substr(colon + 2, caret - colon - 2);
    std::string_view print = text.substr(caret + 1);
    if (const std::size_t mark = print.find('^'); mark != std::string_view::npos) {
        const std::string_view task = print.substr(mark + 1);
        if (!IsTaskIdentity(task)) return std::nullopt;
        record.task = std::string(task);
        print = print.substr(0, mark);
    }
    record.print = std::string(print);
    if (record.drawing.find('^') != std::string::npos || !IsHex(record.print)) return std::nullopt;
    record.name = platform::FromProgramText(name);
    return record;
}

std::vector<TTextRecord> TextRecords(const ProgEdit::TProgramEditModel& editor)
{
    std::vector<TTextRecord> records;
    for (auto& [line, record] : RecordLines(editor)) records.push_back(std::move(record));
    return records;
}

const TTextRecord* RecordOfText(const std::vector<TTextRecord>& records, const std::string& name)
{
    const std::string key = Key(name);
    for (const TTextRecord& record : records)
        if (Key(record.name) == key) return &record;
    return nullptr;
}

std::string TextPrint(const ProgEdit::TProgramEditModel& editor, unsigned start, unsigned end)
{
    return PrintsOf(editor, start, end).now;
}

TTextWriter WriterOfRecord(const ProgEdit::TProgramEditModel& editor, const TTextRecord& record)
{
    if (editor.DrawingName.empty()) return TTextWriter::Unknown;
    return Ours(editor, record) || Continued(editor, record) ? TTextWriter::This : TTextWriter::Another;
}

TTextWriter WriterOfText(const ProgEdit::TProgramEditModel& editor, const std::vector<TTextRecord>& records,
                         const std::string& name, std::string* writer)
{
    const TTextRecord* record = RecordOfText(records, name);
    if (!record) return TTextWriter::Unknown;
    if (writer) *writer = record->drawing;
    return WriterOfRecord(editor, *record);
}

TTextWriter WriterOfText(const ProgEdit::TProgramEditModel& editor, const std::string& name, std::string* writer)
{
    return WriterOfText(editor, TextRecords(editor), name, writer);
}

namespace {

// A record of another drawing whose text is gone, and the texts no record
// follows that it may be following: texts that read alike, which a hand
// renamed, so that no record can tell which is whose.
struct TLostOthers {
    TTextRecord record;
    std::vector<std::string> texts;  // keys
};

// The records under the names of the texts they follow: see
// FollowedTextRecords. lost, when given, takes the records of other drawings
// than the one the editor works for that lost their texts to texts they may
// be following but cannot tell: those drawings' texts are among them, and
// the records stay for them.
std::vector<TTextRecord> Followed(const ProgEdit::TProgramEditModel& editor,
                                  const std::map<std::string, std::pair<unsigned, unsigned>>& texts,
                                  std::vector<TLostOthers>* lost = nullptr)
{
    std::vector<TTextRecord> records = TextRecords(editor);
    const auto hasText = [&](const TTextRecord& record) { return texts.count(Key(record.name)) > 0; };

    // A record line a case command changed names its text in other letters:
    // it follows the one text of its name in any letters that no record
    // names as it stands, before any record follows a text by its print
    // (another record of the same print may have lost its own text). A text
    // recorded under its own name stays its record's: two tasks' names may
    // differ in letters alone.
    for (TTextRecord& record : records) {
        if (hasText(record)) continue;
        const std::string key = Key(record.name);
        std::vector<std::string> named;
        for (const auto& [text, at] : texts)
            if (platform::SameTextNoCase(text, key) && !RecordOfText(records, platform::FromProgramText(text)))
                named.push_back(text);
        if (named.size() == 1) record.name = platform::FromProgramText(named.front());
    }

    // A record whose text is gone follows the one text no record names
    // that has its print (a hand renamed its markers).
    std::map<std::string, TPrints> prints;  // unrecorded text -> its prints
    for (const auto& [key, at] : texts)
        if (!RecordOfText(records, platform::FromProgramText(key)))
            prints[key] = PrintsOf(editor, at.first, at.second);
    std::vector<std::vector<std::string>> alikeOf(records.size());  // the texts of each lost record's print
    std::vector<bool> lostText(records.size(), false), followed(records.size(), false);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (hasText(records[i])) continue;
        lostText[i] = true;
        for (const auto& [key, print] : prints)
            if (PrintOfText(records[i].print, print)) alikeOf[i].push_back(key);
    }
    const auto follow = [&](std::size_t i, const std::string& key) {
        records[i].name = platform::FromProgramText(key);
        followed[i] = true;
        prints.erase(key);
    };
    // Texts that read alike (a task and its copy) are followed each by one
    // of the records that lost their texts to them, where those are as many
    // and all one drawing's: whichever follows which, the texts are that
    // drawing's.
    struct Alike {
        std::size_t records = 0;
        const TTextRecord* first = nullptr;
        bool oneDrawings = true;
    };
    std::map<std::vector<std::string>, Alike> alike;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (followed[i] || alikeOf[i].size() < 2) continue;
        Alike& texts = alike[alikeOf[i]];
        if (texts.first && !SameWriter(*texts.first, records[i])) texts.oneDrawings = false;
        if (!texts.first) texts.first = &records[i];
        ++texts.records;
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (followed[i]) continue;
        std::vector<std::string> left;
        for (const std::string& key : alikeOf[i])
            if (prints.count(key) > 0) left.push_back(key);
        if (left.empty()) continue;
        if (left.size() > 1) {
            const Alike& texts = alike[alikeOf[i]];
            if (!texts.oneDrawings || texts.records != alikeOf[i].size()) continue;
        }
        follow(i, left.front());
    }
    if (lost)
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (followed[i] || !lostText[i] || WriterOfRecord(editor, records[i]) != TTextWriter::Another) continue;
            std::vector<std::string> left;
            for (const std::string& key : alikeOf[i])
                if (prints.count(key) > 0) left.push_back(key);
            if (!left.empty()) lost->push_back({records[i], std::move(left)});
        }
    records.erase(std::remove_if(records.begin(), records.end(), [&](const TTextRecord& r) { return !hasText(r); }),
                  records.end());
    // Duplicates of a name: the first stands.
    for (std::size_t i = 0; i < records.size(); ++i)
        for (std::size_t j = records.size(); j-- > i + 1;)
            if (Key(records[j].name) == Key(records[i].name)) records.erase(records.begin() + static_cast<long>(j));
    return records;
}

} // namespace

std::vector<TTextRecord> FollowedTextRecords(const ProgEdit::TProgramEditModel& editor)
{
    return Followed(editor, WholeTexts(editor));
}

std::vector<std::string> OtherDrawingsTextsInDoubt(const ProgEdit::TProgramEditModel& editor)
{
    std::vector<TLostOthers> lost;
    Followed(editor, WholeTexts(editor), &lost);
    std::set<std::string> keys;
    for (const TLostOthers& other : lost) keys.insert(other.texts.begin(), other.texts.end());
    std::vector<std::string> names;
    for (const std::string& key : keys) names.push_back(platform::FromProgramText(key));
    return names;
}

bool RecordedForGoneTask(const ProgEdit::TProgramEditModel& editor, const TTextRecord& record,
                         const TTaskArray& tasks)
{
    // The drawing a copy was made from gave its tasks the identities the
    // copy's have.
    if (record.task.empty() || record.identity.empty() ||
        !(platform::SameTextNoCase(record.identity, editor.DrawingId) || OriginalsText(editor, record)))
        return false;
    return std::none_of(tasks.begin(), tasks.end(), [&](const std::unique_ptr<TTask>& task) {
        return std::to_string(task->identity) == record.task;
    });
}

void RecordTaskTexts(ProgEdit::TProgramEditModel& editor, const TTaskArray& tasks)
{
    if (editor.DrawingName.empty() || editor.ReadOnly) return;
    const std::string me = RecordedDrawingName(editor, editor.DrawingName);
    const auto texts = WholeTexts(editor);
    std::vector<TLostOthers> lost;
    std::vector<TTextRecord> records = Followed(editor, texts, &lost);
    const auto own = [&](const TTextRecord& record) {
        return !record.identity.empty() && platform::SameTextNoCase(record.identity, editor.DrawingId);
    };
    // A drawing that goes on with another's texts takes them for its own the
    // first time it writes into the program: what that drawing writes later
    // is that drawing's.
    // A copy's take over at its first translation (TakeOverCopiedTexts).
    if (!editor.DrawingContinues.empty()) {
        if (std::none_of(records.begin(), records.end(), own))
            for (TTextRecord& record : records)
                if (const TContinuedWriter* continued = ContinuedBy(editor, record);
                    continued && continued->copiedFrom.empty())
                    record.identity = editor.DrawingId;
        std::erase_if(editor.DrawingContinues,
                      [](const TContinuedWriter& continued) { return continued.copiedFrom.empty(); });
    }

    // Each task's text as its task claims it: the drawing's, as it reads now.
    for (const auto& task : tasks)
        for (const std::string& name : TaskTextNames(*task, &tasks)) {
            const auto at = texts.find(Key(name));
            if (at == texts.end()) continue;
            TTextRecord* record = nullptr;
            for (TTextRecord& r : records)
                if (Key(r.name) == Key(name)) record = &r;
            // Another drawing's, another task's of the drawing, or the
            // original's a copy has not taken over yet: recorded as it is.
            if (record && (WriterOfRecord(editor, *record) == TTextWriter::Another ||
                           RecordedForGoneTask(editor, *record, tasks) || OriginalsText(editor, *record)))
                break;
            if (!record) {
                records.push_back({});
                record = &records.back();
            }
            record->drawing = me;
            record->identity = editor.DrawingId;
            record->name = name;
            record->print = TextPrint(editor, at->second.first, at->second.second);
            record->task = task->identity != 0 ? std::to_string(task->identity) : std::string();
            break;
        }
    // The drawing's other texts name its file as it is called now.
    for (TTextRecord& record : records)
        if (own(record)) record.drawing = me;
    // Another drawing's record that lost its text to texts reading alike
    // stays, unless a task of this drawing goes by its name or claims it:
    // a text written under it is this drawing's.
    std::set<std::string> claimed;
    for (const auto& task : tasks) {
        claimed.insert(Key(task->name));
        for (const std::string& name : TaskTextNames(*task, &tasks)) claimed.insert(Key(name));
    }
    for (TLostOthers& other : lost)
        if (claimed.count(Key(other.record.name)) == 0) records.push_back(std::move(other.record));
    WriteRecords(editor, std::move(records));
}

std::vector<std::string> PrintsOfOwnTexts(const ProgEdit::TProgramEditModel& editor, const TTaskArray& tasks)
{
    std::set<std::string> claimed;
    for (const auto& task : tasks) {
        unsigned start = 0, end = 0;
        if (const auto name = FindTaskText(editor, TaskTextNames(*task, &tasks), start, end)) claimed.insert(Key(*name));
    }
    // Each record under the name of the text it follows: a text a hand
    // renamed is known by its record all the same.
    const auto texts = WholeTexts(editor);
    const std::vector<TTextRecord> records = Followed(editor, texts);
    std::set<std::string> prints;
    for (const auto& [key, at] : texts) {
        const std::string name = platform::FromProgramText(key);
        const TTextRecord* record = RecordOfText(records, name);
        if (claimed.count(key) == 0 && !(record && WriterOfRecord(editor, *record) == TTextWriter::This)) continue;
        const TPrints text = PrintsOf(editor, at.first, at.second);
        prints.insert(text.now);
        prints.insert(text.earlier);
        if (record) prints.insert(platform::UpperCase(record->print));
    }
    return {prints.begin(), prints.end()};
}

void RecordRenamedText(ProgEdit::TProgramEditModel& editor, const std::string& oldName, const std::string& newName)
{
    std::vector<TTextRecord> records = TextRecords(editor);
    bool changed = false;
    for (TTextRecord& record : records)
        if (Key(record.name) == Key(newName)) record.name.clear(), changed = true;  // its text is renamed away
    for (TTextRecord& record : records)
        if (Key(record.name) == Key(oldName)) record.name = newName, changed = true;
    records.erase(std::remove_if(records.begin(), records.end(), [](const TTextRecord& r) { return r.name.empty(); }),
                  records.end());
    if (changed) WriteRecords(editor, std::move(records));
}

void RecordTextsAsThisDrawings(ProgEdit::TProgramEditModel& editor, const std::vector<std::string>& names)
{
    if (editor.DrawingName.empty()) return;
    const std::string me = RecordedDrawingName(editor, editor.DrawingName);
    std::vector<TTextRecord> records = TextRecords(editor);
    for (const std::string& name : names)
        for (TTextRecord& record : records)
            if (Key(record.name) == Key(name)) {
                record.drawing = me;
                record.identity = editor.DrawingId;
                record.task.clear();  // the task that takes it is recorded with its text
            }
    WriteRecords(editor, std::move(records));
}

void RenameRecordedDrawing(ProgEdit::TProgramEditModel& editor, const std::string& oldFileName,
                           const TDrawDocument& drawing)
{
    const std::string from = RecordedDrawingName(editor, oldFileName);
    const std::string to = RecordedDrawingName(editor, drawing.FileName);
    const std::string identity = drawing.Identity();
    std::vector<TTextRecord> records = TextRecords(editor);
    bool changed = false;
    for (TTextRecord& record : records) {
        // Its records: by its identity, or older ones by its file name then.
        const bool its = record.identity.empty() ? SameDrawing(record.drawing, from)
                                                 : platform::SameTextNoCase(record.identity, identity);
        if (its && record.drawing != to) record.drawing = to, changed = true;
    }
    if (changed) WriteRecords(editor, std::move(records));
}

std::vector<std::string> TakeOverCopiedTexts(ProgEdit::TProgramEditModel& editor)
{
    std::vector<std::string> from;
    if (editor.DrawingName.empty() || editor.ReadOnly) return from;
    const std::string me = RecordedDrawingName(editor, editor.DrawingName);
    std::vector<TLostOthers> lost;
    std::vector<TTextRecord> records = Followed(editor, WholeTexts(editor), &lost);
    for (TLostOthers& other : lost) records.push_back(std::move(other.record));
    for (TTextRecord& record : records) {
        if (!OriginalsText(editor, record)) continue;
        const std::string& original = ContinuedBy(editor, record)->copiedFrom;
        if (std::find(from.begin(), from.end(), original) == from.end()) from.push_back(original);
        record.drawing = me;
        record.identity = editor.DrawingId;
    }
    if (!from.empty()) WriteRecords(editor, std::move(records));
    return from;
}
