#pragma once
// A sequence of steps on a drawing's tasks and program, run on a bench (the
// task list and program without windows, or the workbench itself) and held
// after every translation to what a user may expect of the program:
// - the translated task's text once under its name, as a translation writes
//   it; after Translate All every task's text so, in the list's order;
// - no other text than those, but what the user kept: a text that the
//   question of texts no task names (1540, or 1542 for those that repeat a
//   task's own text) offered and the user kept, or
//   one that a drawing closed unsaved after its program was saved no longer
//   knows by its name;
// - every marker paired, none in other letters;
// - a refused question of writing the program anew (1420, 1421, 1425, 1426)
//   changes nothing;
// - no message box but the questions the steps answer.
// A failing sequence is told by its seed, its steps and its program; Shrink
// finds fewer steps that fail the same way.
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "tasks/Task.h"
#include "tasks/TaskNames.h"
#include "tests/shell/TaskTextModel.h"
#include "tests/shell/TaskTextSteps.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tasktextseq {

// Where a sequence runs: a drawing with its tasks, saved once, and its
// program, which a translation makes.
class Bench {
public:
    virtual ~Bench() = default;
    // The drawing's tasks in list order.
    virtual TTaskArray& Tasks() = 0;
    virtual bool ProgramOpen() = 0;
    // The program window's text; empty while it is closed.
    virtual Lines ProgramLines() = 0;
    // The drawing's file and its program's ("" while it names none).
    virtual std::string DrawingFile() = 0;
    virtual std::string ProgramFile() = 0;
    // The task's text as a translation writes it, between its markers; the
    // task is left as it was.
    virtual Lines FreshBody(TTask& task) = 0;
    // Carries the step out as a user does it; false when it does not fit
    // the bench as it stands (nothing done).
    virtual bool Do(const Step& step) = 0;
};

// Tasks are told apart by their description, which no step changes and the
// drawing file keeps: "task <n>".
inline int TaskId(const TTask& task)
{
    return task.description.rfind("task ", 0) == 0 ? std::atoi(task.description.c_str() + 5) : -1;
}

inline std::string Joined(const Lines& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

inline Lines FileLines(const std::string& path)
{
    Lines lines;
    if (path.empty()) return lines;
    std::string bytes;
    try {
        bytes = testsupport::TempDir::Read(path);
    } catch (...) {
        return lines;
    }
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            lines.push_back(line);
            line.clear();
        } else {
            line += bytes[i];
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Whether text is the string table's message n, its %s and %d filled.
inline bool IsMessage(const std::string& text, int n)
{
    const std::string format = platform::LoadStr(n);
    std::size_t from = 0, at = 0;
    bool first = true;
    for (;;) {
        const std::size_t mark = format.find('%', from);
        const std::string piece = format.substr(from, mark == std::string::npos ? std::string::npos : mark - from);
        const std::size_t found = text.find(piece, at);
        if (found == std::string::npos || (first && found != 0)) return false;
        first = false;
        at = found + piece.size();
        if (mark == std::string::npos) return at == text.size();
        from = mark + 2;
    }
}

struct Outcome {
    bool failed = false;
    std::string kind;   // what failed, in a word or two
    std::string fault;  // and how
    std::vector<Step> steps;  // carried out, the failing one last
    Lines program;            // the program window's text at the end (or the file's)
};

class Runner {
public:
    explicit Runner(Bench& bench) : bench_(bench) {}

    // Called after each step carried out, with the bench as it stands.
    std::function<void(const Step&, Bench&)> trace;

    // Runs the steps (replay), or length steps drawn from rng and a last
    // Translate All; stops at the first fault.
    Outcome Run(Rng* rng, int length, const std::vector<Step>* replay)
    {
        const platform::MessageHandler previous =
            platform::SetMessageHandler([this](const platform::MessageRequest& r) { return Answer(r); });
        for (const auto& task : bench_.Tasks()) contents_.Learn(TaskId(*task), bench_.FreshBody(*task));
        programFile_ = Bytes(bench_.ProgramFile());
        drawingFile_ = Bytes(bench_.DrawingFile());
        const std::size_t count = replay ? replay->size() : static_cast<std::size_t>(length) + 1;
        for (std::size_t i = 0; i < count && !outcome_.failed; ++i) {
            Step step;
            if (replay) {
                step = (*replay)[i];
            } else if (i + 1 == count) {
                step = NextStep(*rng, Now());
                step.op = Op::TranslateAll;
            } else {
                step = NextStep(*rng, Now());
            }
            Carry(step);
        }
        platform::SetMessageHandler(previous);
        outcome_.program = bench_.ProgramOpen() ? bench_.ProgramLines() : FileLines(bench_.ProgramFile());
        return outcome_;
    }

private:
    struct TaskFacts {
        int id;
        std::string name;
        int8_t state;
        std::string fileTextName;
    };

    Situation Now()
    {
        Situation at;
        for (const auto& task : bench_.Tasks()) at.names.push_back(task->name);
        at.programOpen = bench_.ProgramOpen();
        at.programLines = at.programOpen ? static_cast<int>(bench_.ProgramLines().size()) : 0;
        return at;
    }

    std::vector<TaskFacts> Facts()
    {
        std::vector<TaskFacts> facts;
        for (const auto& task : bench_.Tasks())
            facts.push_back({TaskId(*task), task->name, task->state, task->fileTextName});
        return facts;
    }

    static std::optional<std::string> Bytes(const std::string& path)
    {
        if (path.empty()) return std::nullopt;
        try {
            return testsupport::TempDir::Read(path);
        } catch (...) {
            return std::nullopt;
        }
    }

    void Fail(const std::string& kind, const std::string& fault)
    {
        if (outcome_.failed) return;
        outcome_.failed = true;
        outcome_.kind = kind;
        outcome_.fault = fault;
    }

    void Carry(const Step& step)
    {
        const std::vector<TaskFacts> before = Facts();
        const bool openBefore = bench_.ProgramOpen();
        const Lines textBefore = openBefore ? bench_.ProgramLines() : Lines();
        const int selectedId =
            step.row < static_cast<int>(before.size()) ? before[static_cast<std::size_t>(step.row)].id : -1;
        step_ = &step;
        askedAnew_ = refusedAnew_ = false;
        if (!bench_.Do(step)) {
            step_ = nullptr;
            return;
        }
        step_ = nullptr;
        outcome_.steps.push_back(step);
        // A dialog's OK takes every value it shows.
        if (step.op == Op::RenameInDialog || step.op == Op::SwapNames)
            for (const auto& task : bench_.Tasks()) contents_.Learn(TaskId(*task), bench_.FreshBody(*task));
        // A copy is a task of its own: it is told apart by a number of its own.
        if (step.op == Op::Copy && step.row + 1 < static_cast<int>(bench_.Tasks().size())) {
            TTask& copy = *bench_.Tasks()[static_cast<std::size_t>(step.row + 1)];
            copy.description = "task " + std::to_string(nextCopyId_++);
            contents_.Learn(TaskId(copy), bench_.FreshBody(copy));
        }
        if (trace) trace(step, bench_);
        if (outcome_.failed) return;

        // Which files the step wrote: a program saved after the drawing
        // was, and a drawing that is then closed unsaved, opens again not
        // knowing the names the program's file gives their texts.
        const auto programFile = Bytes(bench_.ProgramFile());
        const auto drawingFile = Bytes(bench_.DrawingFile());
        if (programFile != programFile_) programSavedLast_ = true;
        if (drawingFile != drawingFile_) programSavedLast_ = false;
        programFile_ = programFile;
        drawingFile_ = drawingFile;
        if (step.op == Op::CloseBoth && programSavedLast_) {
            ExcuseWhatTheDrawingForgot();
            forgotten_ = true;
        }

        if (!Translates(step.op)) return;
        if (refusedAnew_) {
            CheckUnchanged(before, openBefore, textBefore);
            return;
        }
        std::set<int> run;
        for (const TaskFacts& t : before) {
            const bool own = step.op == Op::TranslateAll ||
                             (step.op == Op::TranslateMarked ? t.state == TTask::StateMarked : t.id == selectedId);
            if (own || (askedAnew_ && t.state == TTask::StateTranslated)) run.insert(t.id);
        }
        CheckTranslation(run, step.op == Op::TranslateAll);
        if (!askedAnew_ && !forgotten_) CheckNoTextLost(before, textBefore);
        if (trace && outcome_.failed) std::cout << "FAULT: " << outcome_.fault << "\n";
    }

    // The task whose text x is: of the tasks that write it (a copy and its
    // source write the same), the one that goes by its name, else the first.
    int IdOfText(const TaskText& x, const std::vector<TaskFacts>& tasks) const
    {
        const std::vector<int> ids = contents_.IdsOf(x.body);
        for (int id : ids)
            for (const TaskFacts& t : tasks)
                if (t.id == id && t.name == x.name) return id;
        return ids.empty() ? -1 : ids.front();
    }

    // The drawing opened again as it was last saved: a text its program's
    // file holds under another name than the drawing gives it was named so
    // by a save the drawing does not know of. The user chose so; it may stay.
    void ExcuseWhatTheDrawingForgot()
    {
        const std::vector<TaskFacts> tasks = Facts();
        for (const TaskText& text : ReadTexts(FileLines(bench_.ProgramFile())).texts) {
            const int id = IdOfText(text, tasks);
            for (const TaskFacts& t : tasks)
                if (t.id == id && t.fileTextName != text.name) excused_.insert(id);
        }
    }

    void CheckUnchanged(const std::vector<TaskFacts>& before, bool openBefore, const Lines& textBefore)
    {
        Lines now = bench_.ProgramLines();
        Lines then = openBefore ? textBefore : FileLines(bench_.ProgramFile());
        while (!now.empty() && now.back().empty()) now.pop_back();
        while (!then.empty() && then.back().empty()) then.pop_back();
        if (now != then) Fail("refusal wrote", "No to writing the program anew changed the program");
        const std::vector<TaskFacts> after = Facts();
        for (std::size_t i = 0; i < after.size() && i < before.size(); ++i)
            if (after[i].state != before[i].state)
                Fail("refusal wrote", "No to writing the program anew changed the state of \"" + after[i].name + "\"");
    }

    void CheckTranslation(const std::set<int>& run, bool all)
    {
        const Lines program = bench_.ProgramLines();
        const ProgramTexts read = ReadTexts(program);
        if (!read.broken.empty()) return Fail("broken marker", read.broken.front());
        // Outside the texts, the program's frame alone.
        std::vector<bool> inText(program.size(), false);
        for (const TaskText& x : read.texts)
            for (int i = x.start; i <= x.end; ++i) inText[static_cast<std::size_t>(i)] = true;
        for (std::size_t i = 0; i < program.size(); ++i)
            if (!inText[i] && contents_.OwnerOfLine(program[i]) >= 0)
                return Fail("line outside its text", "line " + std::to_string(i + 1) + " \"" + program[i] +
                                                         "\" of a task's text stands outside every text");
        const std::vector<TaskFacts> tasks = Facts();
        std::map<int, const TaskFacts*> byId;
        for (const TaskFacts& t : tasks) byId[t.id] = &t;

        // The translated tasks: one text each under its name, as written now.
        for (int id : run) {
            const auto found = byId.find(id);
            if (found == byId.end()) continue;
            const TaskFacts& t = *found->second;
            int under = 0;
            const TaskText* text = nullptr;
            for (const TaskText& x : read.texts)
                if (x.name == t.name) ++under, text = &x;
            if (under != 1)
                return Fail("not once under its name", "after its translation the program holds " +
                                                           std::to_string(under) + " texts under \"" + t.name + "\"");
            const std::vector<int> writers = contents_.IdsOf(text->body);
            if (std::find(writers.begin(), writers.end(), id) == writers.end() || !contents_.IsFresh(id, text->body))
                return Fail("not its text", "the text under \"" + t.name + "\" (line " +
                                                std::to_string(text->start + 1) +
                                                ") is not the task's text as just translated");
            if (t.state != TTask::StateTranslated)
                return Fail("state", "\"" + t.name + "\" was translated but does not show it");
        }

        // Every other text is a task's under its name, once, or one the
        // user kept.
        std::map<int, int> proper, unkept;
        std::vector<int> order;
        for (const TaskText& x : read.texts) {
            const int id = IdOfText(x, tasks);
            if (id < 0)
                return Fail("no task's text", "the text under \"" + x.name + "\" (line " +
                                                  std::to_string(x.start + 1) + ") is no task's text");
            const auto found = byId.find(id);
            if (found != byId.end() && found->second->name == x.name && ++proper[id] == 1) {
                order.push_back(id);
                continue;
            }
            if (++unkept[id] > static_cast<int>(excused_.count(id))) {
                const std::string whose = found != byId.end() ? "\"" + found->second->name + "\"'s text"
                                                              : "the text of a deleted task";
                return Fail(found == byId.end() ? "deleted task's text kept" : "text kept under another name",
                            "the program holds " + whose + " under \"" + x.name + "\" (line " +
                                std::to_string(x.start + 1) + "), which the user never chose to keep");
            }
        }
        if (!all) return;
        std::vector<int> listed;
        for (const TaskFacts& t : tasks) listed.push_back(t.id);
        if (order != listed) return Fail("order", "after Translate All the tasks' texts are not in the list's order");
    }

    // A task's own text under its name stays where another task is
    // translated: no task's translation takes it.
    void CheckNoTextLost(const std::vector<TaskFacts>& before, const Lines& textBefore)
    {
        if (outcome_.failed) return;
        const auto owners = [this](const Lines& program, const std::vector<TaskFacts>& tasks) {
            std::set<int> owned;
            for (const TaskText& x : ReadTexts(program).texts)
                for (const TaskFacts& t : tasks)
                    if (t.name == x.name && t.id == IdOfText(x, tasks)) owned.insert(t.id);
            return owned;
        };
        const std::vector<TaskFacts> after = Facts();
        const std::set<int> had = owners(textBefore, before), has = owners(bench_.ProgramLines(), after);
        for (const TaskFacts& t : after)
            for (const TaskFacts& b : before)
                if (t.id == b.id && t.name == b.name && had.count(t.id) > 0 && has.count(t.id) == 0)
                    return Fail("text lost", "the translation took \"" + t.name + "\"'s text out of the program");
    }

    // The questions the steps answer; any other box is a fault.
    int Answer(const platform::MessageRequest& r)
    {
        const auto no = platform::IDNO, yes = platform::IDYES;
        if (!step_) {
            Fail("message", "a message outside every step: " + r.text);
            return platform::DefaultButton(r.flags);
        }
        const Step& s = *step_;
        if (IsMessage(r.text, 1540)) return Unclaimed(r.text, 1540, s.removeUnclaimed) ? yes : no;
        if (IsMessage(r.text, 1743)) return Unclaimed(r.text, 1743, s.removeUnclaimed) ? yes : no;
        if (IsMessage(r.text, 1542)) return Unclaimed(r.text, 1542, s.removeUnclaimed) ? yes : no;
        if (IsMessage(r.text, 1421) || IsMessage(r.text, 1420) || IsMessage(r.text, 1425) ||
            IsMessage(r.text, 1426)) {
            askedAnew_ = true;
            refusedAnew_ = !s.writeAnew;
            return s.writeAnew ? yes : no;
        }
        if (IsMessage(r.text, 259) && s.op == Op::Delete) return yes;
        if (IsMessage(r.text, 258) && (s.op == Op::Delete || s.op == Op::Mark))
            return s.op == Op::Delete || s.removeTranslation ? yes : no;
        if (IsMessage(r.text, 916) && (s.op == Op::CloseProgram || s.op == Op::CloseBoth)) {
            const bool drawing = Lower(r.text).find(".qrx ") != std::string::npos;
            return (drawing ? s.saveDrawing : s.saveProgram) ? yes : no;
        }
        Fail("message", "an unexpected message: " + r.text);
        return platform::DefaultButton(r.flags);
    }

    // One text a question of texts no task claims names: by the name in its
    // markers, or (set aside) by the one it stood under; and the task it
    // repeats, for the question of repeats.
    struct Named {
        std::string name;
        bool setAside = false;
        std::string repeats;
        bool Means(const TaskText& x) const
        {
            if (!setAside) return x.name == name;
            const std::string kept = name + " kept";
            if (x.name == kept) return true;
            if (x.name.rfind(kept + " ", 0) != 0 || x.name.size() == kept.size() + 1) return false;
            return std::all_of(x.name.begin() + static_cast<std::ptrdiff_t>(kept.size() + 1), x.name.end(),
                               [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
        }
    };

    // The texts question n (1540 or 1542) lists.
    static std::vector<Named> Listed(const std::string& text, int n)
    {
        const std::string format = platform::LoadStr(n);
        const std::size_t mark = format.find("%s");
        const std::string before = format.substr(0, mark), after = format.substr(mark + 2, 10);
        const std::string list = text.substr(before.size(), text.find(after, before.size()) - before.size());
        const std::string earlier = "an earlier task ";
        std::vector<Named> named;
        for (std::size_t at = list.find('"'); at != std::string::npos;) {
            const std::size_t close = list.find('"', at + 1);
            if (close == std::string::npos) break;
            Named entry;
            entry.name = list.substr(at + 1, close - at - 1);
            entry.setAside = at >= earlier.size() && list.compare(at - earlier.size(), earlier.size(), earlier) == 0;
            at = list.find('"', close + 1);
            if (n == 1542 && at != std::string::npos) {
                const std::size_t end = list.find('"', at + 1);
                if (end == std::string::npos) break;
                entry.repeats = list.substr(at + 1, end - at - 1);
                at = list.find('"', end + 1);
            }
            named.push_back(entry);
        }
        return named;
    }

    // The question of texts no task claims (n 1540; 1743 where a task took
    // the name of a task that is gone), or of those repeating a task's own
    // text (n 1542): none of them is a task's own text under its
    // name, a repeat reads as the text of the task it names; what the user
    // keeps may stay.
    bool Unclaimed(const std::string& text, int n, bool remove)
    {
        const std::vector<Named> named = Listed(text, n);
        const std::vector<TaskFacts> tasks = Facts();
        for (const TaskText& x : ReadTexts(bench_.ProgramLines()).texts) {
            const auto entry =
                std::find_if(named.begin(), named.end(), [&](const Named& e) { return e.Means(x); });
            if (entry == named.end()) continue;
            const int id = IdOfText(x, tasks);
            // A drawing opened again without the names a later save of its
            // program gave may take another task's text for this one's.
            for (const TaskFacts& t : tasks)
                if (t.id == id && t.name == x.name && !forgotten_)
                    Fail("own text offered", "the question of texts no task names offers \"" + x.name +
                                                 "\", the task's own text");
            // The task's text, brought to its name by the translation, reads
            // as the repeat does.
            if (n == 1542) {
                const auto folded = [](const Lines& body) {
                    Lines read;
                    for (const std::string& line : body) read.push_back(Folded(line));
                    return read;
                };
                const ProgramTexts read = ReadTexts(bench_.ProgramLines());
                const bool repeated = std::any_of(read.texts.begin(), read.texts.end(), [&](const TaskText& own) {
                    return own.name == entry->repeats && folded(own.body) == folded(x.body);
                });
                if (!repeated)
                    Fail("no repeat", "the question of repeated texts calls \"" + x.name + "\" a repeat of \"" +
                                          entry->repeats + "\", whose text it is not");
            }
            if (!remove && id >= 0) excused_.insert(id);
        }
        return remove;
    }

    Bench& bench_;
    Contents contents_;
    Outcome outcome_;
    const Step* step_ = nullptr;
    bool askedAnew_ = false, refusedAnew_ = false;
    std::multiset<int> excused_;
    std::optional<std::string> programFile_, drawingFile_;
    bool programSavedLast_ = false;
    bool forgotten_ = false;  // a drawing opened again that forgot a save of its program
    int nextCopyId_ = 100;    // the starting tasks go by 0 to 5
};

// A trace that tells each step, the tasks' names (as shown, in the program's
// window, in its file) and the program's markers after it.
inline std::function<void(const Step&, Bench&)> PrintedTrace()
{
    return [](const Step& step, Bench& bench) {
        std::cout << "=== " << Describe(step) << "\n";
        for (const auto& t : bench.Tasks())
            std::cout << "  task \"" << t->name << "\" written \"" << t->writtenName << "\" file \""
                      << t->fileTextName << "\" state " << int(t->state) << " (" << t->description << ")\n";
        const Lines program = bench.ProgramLines();
        if (!program.empty()) std::cout << "    " << program.front() << " (" << program.size() << " lines)\n";
        for (const std::string& line : program)
            if (line.find("^Task") != std::string::npos) std::cout << "    " << line << "\n";
    };
}

// The steps, one a line, numbered from 1 (each told by its Describe).
template <class AnyStep>
std::string Listing(const std::vector<AnyStep>& steps)
{
    std::string text;
    for (std::size_t i = 0; i < steps.size(); ++i) text += "  " + std::to_string(i + 1) + ". " + Describe(steps[i]) + "\n";
    return text;
}

// Where the steps of part stand in whole (from 1), part being whole with
// steps left out: "3,7,9".
template <class AnyStep>
std::string Positions(const std::vector<AnyStep>& part, const std::vector<AnyStep>& whole)
{
    std::string positions;
    std::size_t at = 0;
    for (const AnyStep& step : part) {
        while (at < whole.size() && Describe(whole[at]) != Describe(step)) ++at;
        if (at == whole.size()) break;
        positions += (positions.empty() ? "" : ",") + std::to_string(++at);
    }
    return positions;
}

// The program as an interpreter reads it: its case, the text of its remarks
// and the values of its block numbers (as long as they have as many digits)
// make no difference to it.
inline std::string ReadAlike(const std::string& program)
{
    std::string key;
    bool remark = false;
    for (std::size_t i = 0; i < program.size(); ++i) {
        const char c = program[i];
        if (remark) {
            if (c == ')') remark = false, key += ')';
            continue;
        }
        if (c == '(') {
            remark = true;
            key += '(';
            continue;
        }
        const bool lineStart = i == 0 || program[i - 1] == '\n';
        if (lineStart && (c == 'N' || c == 'n')) {
            std::size_t end = i + 1;
            while (end < program.size() && std::isdigit(static_cast<unsigned char>(program[end]))) ++end;
            if (end > i + 1) {
                key += "N" + std::to_string(end - i - 1);
                i = end - 1;
                continue;
            }
        }
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return key;
}

// The positions (from 1) a list such as "3,7,9" names.
inline std::vector<int> PositionsFrom(const char* text)
{
    std::vector<int> positions;
    for (const char* at = text; *at;) {
        char* end = nullptr;
        const long n = std::strtol(at, &end, 10);
        if (end == at) break;
        positions.push_back(static_cast<int>(n));
        at = *end ? end + 1 : end;
    }
    return positions;
}

// The steps of whole at those positions; those outside it left out.
template <class AnyStep>
std::vector<AnyStep> StepsAt(const std::vector<AnyStep>& whole, const std::vector<int>& positions)
{
    std::vector<AnyStep> steps;
    for (int n : positions)
        if (n >= 1 && n <= static_cast<int>(whole.size())) steps.push_back(whole[std::size_t(n - 1)]);
    return steps;
}

// Fewer steps that fail the same way (the same kind), found by leaving out
// runs of steps, then single ones, while the rest still fails so. Any
// outcome with failed, kind and steps; replay runs the steps given.
template <class AnyOutcome, class Replay>
AnyOutcome Shrink(const AnyOutcome& failed, const Replay& replay)
{
    AnyOutcome best = failed;
    for (std::size_t chunk = std::max<std::size_t>(best.steps.size() / 2, 1);; chunk = std::max<std::size_t>(chunk / 2, 1)) {
        bool shorter = false;
        for (std::size_t at = 0; at < best.steps.size();) {
            auto fewer = best.steps;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(at),
                        fewer.begin() + static_cast<std::ptrdiff_t>(std::min(at + chunk, fewer.size())));
            AnyOutcome tried = replay(fewer);
            if (tried.failed && tried.kind == best.kind && tried.steps.size() < best.steps.size()) {
                best = tried;
                shorter = true;
            } else {
                at += chunk;
            }
        }
        if (chunk == 1 && !shorter) break;
    }
    return best;
}

} // namespace tasktextseq
