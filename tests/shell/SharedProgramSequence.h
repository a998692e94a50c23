#pragma once
// A sequence of steps on drawings that share program files (SharedProgramBench.h),
// held after every step to what a user may expect of each program, whether
// a window shows it or its file holds it:
// - each task's text at most once in it, and after a translation of a task
//   once under its name, as the translation writes it (unless the user kept
//   it from being written by the question of another drawing's texts);
// - no text of another drawing than the one a step acts on removed, renamed
//   or replaced, unless the user took it over at that question;
// - after a drawing's translation, no text of that drawing whose task is
//   gone (deleted, or a copy the drawing file never kept): every question
//   answered by its default button (a text whose markers a hand renamed,
//   as another drawing's text of the same lines, is in doubt: the program
//   cannot tell whose it is, and keeps it by default);
// - no line the user typed lost;
// - the tools list naming every tool a line of the program calls;
// - every marker paired, every text one a task wrote;
// - no message box but the questions the steps answer.
// Whose a text is the user knows by what it says and the names it went by:
// the runner learns each task's text as a translation writes it (every
// version of it), and the names each task took.
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "shell/ProgramTools.h"
#include "tasks/CodeBlock.h"
#include "tasks/Task.h"
#include "tests/shell/SharedProgramBench.h"
#include "tests/shell/SharedProgramSteps.h"
#include "tests/shell/TaskTextModel.h"
#include "tests/shell/TaskTextSequence.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sharedseq {

using tasktextseq::Contents;
using tasktextseq::Folded;
using tasktextseq::ProgramTexts;
using tasktextseq::ReadTexts;
using tasktextseq::TaskText;
using tasktextseq::Unnumbered;

struct Outcome {
    bool failed = false;
    std::string kind;   // what failed, in a word or two
    std::string fault;  // and how
    std::vector<Step> steps;  // carried out, the failing one last
    // Every program at the end, by the name the report gives it.
    std::vector<std::pair<std::string, Lines>> programs;
};

// The tools list of a program: the first number of each of its rows; none
// when the program has no tools list.
inline std::optional<std::set<int>> ToolsListed(const Lines& program)
{
    std::optional<std::set<int>> listed;
    bool inside = false;
    for (const std::string& line : program) {
        const std::string text = Unnumbered(line);
        if (text.find("Tools Info Start^") != std::string::npos) {
            inside = true;
            listed.emplace();
            continue;
        }
        if (text.find("Tools Info End^") != std::string::npos) break;
        if (!inside) continue;
        const std::size_t digit = text.find_first_of("0123456789");
        const std::size_t head = text.find('^');
        if (digit == std::string::npos || head == std::string::npos ||
            text.find_first_not_of(' ', head + 1) != digit)
            continue;
        listed->insert(std::atoi(text.c_str() + digit));
    }
    return listed;
}

// The lines outside the tasks' texts, the tools list and the initial
// settings: where the user's own lines stand.
inline Lines FreeLines(const Lines& program)
{
    Lines free;
    const ProgramTexts read = ReadTexts(program);
    std::vector<bool> taken(program.size(), false);
    for (const TaskText& x : read.texts)
        for (int i = x.start; i <= x.end; ++i) taken[std::size_t(i)] = true;
    const auto block = [&](const char* from, const char* to) {
        for (std::size_t i = 0; i < program.size(); ++i) {
            if (program[i].find(from) == std::string::npos) continue;
            for (std::size_t j = i; j < program.size(); ++j) {
                taken[j] = true;
                if (program[j].find(to) != std::string::npos) break;
            }
            break;
        }
    };
    block("Tools Info Start^", "Tools Info End^");
    block("^Initial Settings^", "^End of Initial Settings^");
    for (std::size_t i = 0; i < program.size(); ++i)
        if (!taken[i]) free.push_back(program[i]);
    return free;
}

class Runner {
public:
    explicit Runner(Bench& bench) : bench_(bench) {}

    // Called after each step carried out, with the bench as it stands.
    std::function<void(const Step&, Bench&)> trace;

    // Runs the steps (replay), or length steps drawn from rng and a last
    // Translate All of a drawing that is open; stops at the first fault.
    Outcome Run(Rng* rng, int length, const std::vector<Step>* replay)
    {
        const platform::MessageHandler previous =
            platform::SetMessageHandler([this](const platform::MessageRequest& r) { return Answer(r); });
        LearnTexts();
        const std::size_t count = replay ? replay->size() : static_cast<std::size_t>(length) + 1;
        for (std::size_t i = 0; i < count && !outcome_.failed; ++i) {
            Step step;
            if (replay) {
                step = (*replay)[i];
            } else {
                const std::optional<Step> next = NextStep(*rng, bench_.Now(), handNames_);
                if (!next) break;
                step = *next;
                if (i + 1 == count) {
                    std::vector<int> open;
                    for (int d = 0; d < bench_.DrawingCount(); ++d)
                        if (bench_.Doc(d)) open.push_back(d);
                    if (open.empty()) break;
                    step = Step{};
                    step.act = Act::TranslateAll;
                    step.drawing = open[std::size_t(rng->Below(static_cast<int>(open.size())))];
                }
            }
            Carry(step);
        }
        platform::SetMessageHandler(previous);
        for (const Bench::View& v : bench_.Views()) outcome_.programs.emplace_back(v.shown, v.lines);
        return outcome_;
    }

private:
    using View = Bench::View;
    using TextKey = std::pair<std::string, Lines>;  // a text's name and its lines, read past numbers and case
    using Writers = std::set<int>;                  // drawings
    using ViewWriters = std::map<TextKey, Writers>;

    void Fail(const std::string& kind, const std::string& fault)
    {
        if (outcome_.failed) return;
        outcome_.failed = true;
        outcome_.kind = kind;
        outcome_.fault = fault;
    }

    // --- What the user knows of the tasks --------------------------------------

    static int TaskId(const TTask& task) { return tasktextseq::TaskId(task); }

    // Every open drawing's tasks: their names, and their texts as a
    // translation writes them now (all of them with learnTexts).
    void LearnTexts(bool learnTexts = true)
    {
        for (int d = 0; d < bench_.DrawingCount(); ++d) {
            TDrawDocument* doc = bench_.Doc(d);
            if (!doc) continue;
            for (const auto& task : doc->Tasks) {
                const int id = TaskId(*task);
                drawingOf_[id] = d;
                namesOf_[id].insert(task->name);
                lastName_[id] = task->name;
                if (learnTexts || !contents_.Knows(id)) contents_.Learn(id, bench_.FreshBody(*task));
            }
        }
    }

    // The open drawings' tasks by id: their names now.
    std::map<int, std::string> NamesNow() const
    {
        std::map<int, std::string> names;
        for (int d = 0; d < bench_.DrawingCount(); ++d)
            if (TDrawDocument* doc = bench_.Doc(d))
                for (const auto& task : doc->Tasks) names[TaskId(*task)] = task->name;
        return names;
    }

    // The task whose text x is: of the tasks that write it (a copy and its
    // source, or tasks of two drawings, may write the same), the one that
    // goes by its name (or went by it last, its drawing closed), else one
    // that went by it (or by the name a text set aside was kept from); -1
    // for none.
    int Owner(const TaskText& x, const std::map<int, std::string>& namesNow, const Writers* writers = nullptr) const
    {
        std::vector<int> ids = contents_.IdsOf(x.body);
        // Drawings whose tasks write the same text (a file and its copy):
        // the one that wrote it.
        if (writers && !writers->empty()) {
            std::vector<int> theirs, named;
            for (int id : ids) {
                const auto d = drawingOf_.find(id);
                if (d == drawingOf_.end()) continue;
                if (writers->count(d->second) > 0) theirs.push_back(id);
                // A task of the drawing a writer was copied from, whose file
                // is gone, that wrote the text under this name (one the
                // copy does not have).
                const auto names = namesOf_.find(id);
                if (bench_.HasFile(d->second) || names == namesOf_.end() || names->second.count(x.name) == 0) continue;
                for (const int w : *writers) {
                    const std::vector<int> originals = Originals(w);
                    if (std::find(originals.begin(), originals.end(), d->second) != originals.end()) named.push_back(id);
                }
            }
            const bool theirsNamed = std::any_of(theirs.begin(), theirs.end(), [&](int id) {
                const auto names = namesOf_.find(id);
                return names != namesOf_.end() && names->second.count(x.name) > 0;
            });
            if (!named.empty() && !theirsNamed) ids = std::move(named);
            else if (!theirs.empty()) ids = std::move(theirs);
        }
        if (ids.size() <= 1) return ids.empty() ? -1 : ids.front();
        for (int id : ids)
            if (const auto now = namesNow.find(id); now != namesNow.end() && now->second == x.name) return id;
        for (int id : ids)
            if (const auto last = lastName_.find(id);
                namesNow.count(id) == 0 && last != lastName_.end() && last->second == x.name)
                return id;
        std::string name = x.name;
        for (int round = 0; round < 2; ++round) {
            for (int id : ids)
                if (const auto went = namesOf_.find(id); went != namesOf_.end() && went->second.count(name) > 0)
                    return id;
            // "<name> kept", "<name> kept 2", ...
            const std::size_t kept = name.rfind(" kept");
            if (kept == std::string::npos) break;
            name = name.substr(0, kept);
        }
        return ids.front();
    }

    std::string TaskTold(int id) const
    {
        const auto d = drawingOf_.find(id);
        const std::string drawing = d == drawingOf_.end() ? "?" : DrawingLabel(d->second);
        const auto names = namesOf_.find(id);
        return "task " + std::to_string(id) + " of drawing " + drawing + " (" +
               (names == namesOf_.end() || names->second.empty() ? "?" : *names->second.begin()) + ")";
    }

    // --- Who wrote each text ---------------------------------------------------------
    // The drawings a text is of as the user saw them write it: the drawing
    // whose translation wrote it, carried along while the text stays, is
    // renamed, or goes into a file and back into a window. A drawing saved
    // under another name and the file it was saved from share the texts the
    // drawing had written, where it had, until the variant writes into that
    // program (it goes on with the drawing until then).
    // A drawing file copied outside the workbench is a drawing of its own:
    // beside its original, naming one program, the two keep their texts
    // apart; the texts of the drawing copied are the copy's own in a program
    // file copied with it (which that drawing does not name), and wherever
    // they stand once no file of that drawing is left. A hard link is one
    // file, one drawing (NoteOutside).

    static std::string KeyOf(const View& v)
    {
        return v.window >= 0 ? "w" + std::to_string(v.window) : "f" + v.file;
    }
    static TextKey KeyOf(const TaskText& x)
    {
        Lines folded;
        for (const std::string& line : x.body) folded.push_back(Folded(line));
        return {x.name, folded};
    }
    static const ViewWriters* Find(const std::map<std::string, ViewWriters>& all, const std::string& key)
    {
        const auto found = all.find(key);
        return found == all.end() ? nullptr : &found->second;
    }
    // The writers the text had in the view before, or in the file (window)
    // it came from; by its lines where it was renamed: a text of those lines
    // whose name the view no longer holds (two drawings' texts may read
    // alike, and the one that stands as it stood is not this one).
    static Writers Known(const ViewWriters* base, const ViewWriters* held, const TextKey& text,
                         const std::set<std::string>& namesNow)
    {
        for (const ViewWriters* from : {base, held})
            if (from)
                if (const auto found = from->find(text); found != from->end()) return found->second;
        for (const ViewWriters* from : {base, held})
            if (from)
                for (const auto& [key, writers] : *from)
                    if (key.second == text.second && namesNow.count(key.first) == 0) return writers;
        return {};
    }
    // The writers of a text in a view, as they were noted last.
    Writers WritersIn(const std::map<std::string, ViewWriters>& all, const View& v, const TaskText& x) const
    {
        const ViewWriters* view = Find(all, KeyOf(v));
        if (!view) return {};
        const auto found = view->find(KeyOf(x));
        return found == view->end() ? Writers() : found->second;
    }

    // The writers of a text in a window while a step goes on: a window the
    // step opened has none noted yet, and holds its file's.
    Writers WritersShown(const Bench::Window& w, const TaskText& x) const
    {
        const View shown{w.id, {}, {}, {}};
        if (Find(writers_, KeyOf(shown)) || w.untitled) return WritersIn(writers_, shown, x);
        const View file{-1, platform::SameFileKey(w.editor->FileName), {}, {}};
        if (Find(writers_, KeyOf(file))) return WritersIn(writers_, file, x);
        const auto window = lastWindowOf_.find(file.file);
        if (window == lastWindowOf_.end()) return {};
        const ViewWriters* held = Find(writers_, window->second);
        const auto found = held ? held->find(KeyOf(x)) : ViewWriters::const_iterator();
        return held && found != held->end() ? found->second : Writers();
    }

    // After a step: the writers of every text of every program; written, the
    // names under which the drawing acting wrote texts into its window.
    // onDisk: the program files as they stood before the step.
    void NoteWriters(const Step& step, const std::vector<View>& after, const std::set<std::string>& written,
                     const std::map<std::string, Lines>& onDisk)
    {
        std::map<std::string, ViewWriters> next = writers_;
        const int acting = OnDrawing(step.act) ? step.drawing : -1;
        const int actingWindow = acting >= 0 ? bench_.WindowOfDrawing(acting) : -1;
        for (const View& v : after) {
            const std::string key = KeyOf(v);
            const ViewWriters* base = Find(writers_, key);
            const ViewWriters* held = nullptr;
            if (v.window >= 0 && !v.file.empty())
                held = Find(writers_, "f" + v.file);
            else if (const auto window = lastWindowOf_.find(v.file); v.window < 0 && window != lastWindowOf_.end())
                held = Find(writers_, window->second);
            // A file the step wrote from its window: what the window held
            // is what it holds now.
            if (const auto disk = onDisk.find(v.file);
                v.window < 0 && held && (disk == onDisk.end() || disk->second != v.lines))
                std::swap(base, held);
            ViewWriters now;
            const std::vector<TaskText> texts = ReadTexts(v.lines).texts;
            std::set<std::string> names;
            for (const TaskText& x : texts) names.insert(x.name);
            for (const TaskText& x : texts) {
                const TextKey text = KeyOf(x);
                Writers writers;
                if (v.window >= 0 && v.window == actingWindow && written.count(x.name) > 0) {
                    writers = {acting};
                    for (const Split& split : splits_)
                        if (split.old == acting && split.shared.count(key) > 0 && split.shared.at(key).count(text) > 0)
                            writers = {split.variant, split.old};
                } else {
                    writers = Known(base, held, text, names);
                }
                now[text].insert(writers.begin(), writers.end());
            }
            // A window whose file holds the texts it holds, recorded alike:
            // the file's were written by the same (a window closed unsaved
            // leaves it so).
            if (v.window >= 0 && !v.file.empty() && std::filesystem::exists(v.file)) {
                std::set<TextKey> inFile, inWindow;
                const Lines fileLines = tasktextseq::FileLines(v.file);
                for (const TaskText& x : ReadTexts(fileLines).texts) inFile.insert(KeyOf(x));
                for (const auto& [text, writers] : now) inWindow.insert(text);
                for (const auto& [lines, into] : {std::pair{&fileLines, &inFile}, std::pair{&v.lines, &inWindow}})
                    for (const std::string& line : *lines)
                        if (Bench::IsRecordLine(line)) into->insert({"record", {Folded(line)}});
                if (inFile == inWindow) next["f" + v.file] = now;
            }
            next[key] = std::move(now);
            if (v.window >= 0 && !v.file.empty()) lastWindowOf_[v.file] = key;
        }
        writers_ = std::move(next);
    }

    // A Save As that left the drawing's file behind as a drawing of its own:
    // the two share what the drawing wrote, but where the program's window
    // took it for the variant at once.
    // takenIn: the view whose texts the variant took at once, where the
    // window that held them closed since (its file's, or none).
    void NoteSplit(int variant, int old, std::optional<std::string> takenIn = std::nullopt)
    {
        Split split{variant, old, {}};
        const int window = bench_.WindowHoldingProgramOf(variant);
        const std::string takenAtOnce =
            takenIn ? *takenIn : window >= 0 ? "w" + std::to_string(window) : std::string();
        // The variant goes on with the texts as they stood in that window
        // (by their lines): another version of one elsewhere is the old
        // drawing's.
        std::set<Lines> standing;
        const ViewWriters* shown = takenAtOnce.empty() ? nullptr : Find(writers_, takenAtOnce);
        if (shown)
            for (const auto& [text, writers] : *shown)
                if (writers.count(variant) > 0) standing.insert(text.second);
        for (auto& [key, view] : writers_) {
            // Taken at once: the variant's alone (a file of two names, one
            // drawing until the save, had both write them).
            if (key == takenAtOnce) {
                for (auto& [text, writers] : view)
                    if (writers.count(variant) > 0) writers = {variant};
                continue;
            }
            for (auto& [text, writers] : view)
                if (writers.count(variant) > 0 && shown && standing.count(text.second) == 0) {
                    writers = {old};
                } else if (writers.count(variant) > 0) {
                    writers.insert(old);
                    split.shared[key].insert(text);
                }
        }
        splits_.push_back(std::move(split));
    }

    // Whether the drawing is among the writers, or a drawing of its file.
    bool WrittenBy(const Writers& writers, int drawing) const
    {
        return std::any_of(writers.begin(), writers.end(), [&](int w) { return bench_.OneFile(w, drawing); });
    }

    // The program file a view is of: a file's, or the file a window holds
    // ("" for an untitled one).
    std::string FileKeyOfView(const std::string& key) const
    {
        if (key.rfind("f", 0) == 0) return key.substr(1);
        for (const auto& w : bench_.Windows())
            if (KeyOf(View{w->id, {}, {}, {}}) == key)
                return w->untitled ? std::string() : platform::SameFileKey(w->editor->FileName);
        return {};
    }

    // Files copied, moved, deleted and linked outside the workbench:
    // - a program file a folder copy took along holds, as the copy's own,
    //   the texts of each drawing copied with it (that drawing names
    //   another program file);
    // - the texts of a drawing whose file is gone are its copies' own,
    //   wherever they stand;
    // - a hard link and its file are one drawing; once a save made either a
    //   file of its own (with no window holding their program), what the
    //   two wrote until then both go on with.
    void NoteOutside(const std::vector<std::pair<int, int>>& oneFileBefore)
    {
        const Bench::OutsideSteps& outside = bench_.Outside();
        // A program file a folder's move took along holds what it held.
        for (const auto& [from, to] : outside.programsMoved) {
            if (const auto found = writers_.find("f" + from); found != writers_.end()) {
                ViewWriters view = std::move(found->second);
                writers_.erase(found);
                writers_["f" + to] = std::move(view);
            }
            for (auto& [copy, files] : toTell_)
                if (const auto found = files.find(from); found != files.end()) {
                    const std::set<TextKey> texts = std::move(found->second);
                    files.erase(found);
                    files[to].insert(texts.begin(), texts.end());
                }
        }
        const auto replaced = [](Writers& writers, int from, const Writers& by) {
            if (writers.erase(from) > 0) writers.insert(by.begin(), by.end());
        };
        for (const auto& [program, copy] : outside.programsCopied) {
            const ViewWriters* original = Find(writers_, "f" + program);
            if (!original) continue;
            ViewWriters taken = *original;
            for (auto& [text, writers] : taken)
                for (const auto& [from, to] : outside.drawingsCopied)
                    for (const int writer : Writers(writers))
                        if (bench_.OneFile(writer, from) && !SharedByVariant(writer, writers)) {
                            // Every copy of it owns them until one takes
                            // them over at a translation.
                            writers.insert(to);
                            toTell_[to][copy].insert(text);
                        }
            writers_["f" + copy] = std::move(taken);
        }
        for (int gone : outside.gone) {
            // One name of a hard link deleted: the drawing is still there
            // under the other, which goes on with all it was to own.
            int left = -1;
            for (const auto& [a, b] : oneFileBefore)
                if ((a == gone || b == gone) && bench_.HasFile(a == gone ? b : a)) left = a == gone ? b : a;
            if (left >= 0) {
                if (const auto found = toTell_.find(gone); found != toTell_.end()) {
                    for (const auto& [file, texts] : found->second) toTell_[left][file].insert(texts.begin(), texts.end());
                    toTell_.erase(found);
                }
                for (auto& [key, view] : writers_)
                    for (auto& [text, writers] : view) replaced(writers, gone, {left});
                continue;
            }
            // Its copies, and theirs: a copy goes on with what the drawing
            // it was copied from went on with as a copy.
            Writers copies;
            for (int d = 0; d < bench_.DrawingCount(); ++d) {
                if (!bench_.HasFile(d)) continue;
                int of = bench_.CopyOf(d);
                // Each round goes one copy further back.
                for (int round = 0; round < bench_.DrawingCount() && of >= 0 && of != gone; ++round) of = bench_.CopyOf(of);
                if (of == gone) copies.insert(d);
            }
            if (copies.empty()) continue;
            for (auto& [key, view] : writers_)
                for (auto& [text, writers] : view) {
                    if (writers.count(gone) == 0) continue;
                    replaced(writers, gone, copies);
                    for (const int copy : copies) toTell_[copy][FileKeyOfView(key)].insert(text);
                }
        }
        // A copy made of a drawing whose file is gone (through a copy of it
        // never saved) owns its texts as the copies made before it do.
        for (const auto& [from, to] : outside.drawingsCopied) {
            if (from == to) continue;
            // A copy of a copy goes on with what that copy goes on with as
            // one, not told of yet (texts of a drawing gone).
            if (bench_.HasFile(from)) {
                const auto found = toTell_.find(from);
                if (found == toTell_.end()) continue;
                const std::map<std::string, std::set<TextKey>> handed = found->second;
                for (const auto& [file, texts] : handed) {
                    toTell_[to][file].insert(texts.begin(), texts.end());
                    for (auto& [key, view] : writers_)
                        if (FileKeyOfView(key) == file)
                            for (auto& [text, writers] : view)
                                if (texts.count(text) > 0 && writers.count(from) > 0) writers.insert(to);
                }
                continue;
            }
            std::map<std::string, std::set<TextKey>> handed;
            for (int c = 0; c < bench_.DrawingCount(); ++c)
                if (c != to && bench_.CopyOf(c) == from)
                    if (const auto found = toTell_.find(c); found != toTell_.end())
                        for (const auto& [file, texts] : found->second) handed[file].insert(texts.begin(), texts.end());
            for (auto& [key, view] : writers_)
                for (auto& [text, writers] : view) {
                    const std::string file = FileKeyOfView(key);
                    const bool held = writers.count(from) > 0 || (handed.count(file) > 0 && handed[file].count(text) > 0);
                    if (!held) continue;
                    replaced(writers, from, {to});
                    writers.insert(to);
                    toTell_[to][file].insert(text);
                }
        }
        const std::vector<std::pair<int, int>> oneFileNow = bench_.OneFilePairs();
        for (const auto& pair : oneFileBefore) {
            if (std::find(oneFileNow.begin(), oneFileNow.end(), pair) != oneFileNow.end()) continue;
            const auto split = [&](const Bench::OutsideSteps::LinkSplit& s) {
                return (s.saved == pair.first && s.other == pair.second) ||
                       (s.saved == pair.second && s.other == pair.first);
            };
            if (std::any_of(outside.linksSplit.begin(), outside.linksSplit.end(), split)) continue;
            for (auto& [key, view] : writers_)
                for (auto& [text, writers] : view)
                    if (writers.count(pair.first) > 0 || writers.count(pair.second) > 0)
                        writers.insert({pair.first, pair.second});
        }
    }

    // A text a Save As variant shares with the file it left behind, not yet
    // written anew (both write it): a copy of the variant does not go on
    // with it.
    bool SharedByVariant(int variant, const Writers& writers) const
    {
        return std::any_of(splits_.begin(), splits_.end(), [&](const Split& split) {
            return split.variant == variant && writers.count(split.variant) > 0 && writers.count(split.old) > 0;
        });
    }

    // The variant wrote into its program: what it shared there is its own.
    void NoteVariantWrote(int variant)
    {
        const int window = bench_.WindowOfDrawing(variant);
        if (window < 0) return;
        const std::string key = "w" + std::to_string(window);
        for (Split& split : splits_) {
            if (split.variant != variant) continue;
            if (const auto view = writers_.find(key); view != writers_.end())
                for (auto& [text, writers] : view->second)
                    if (writers.count(variant) > 0 && writers.count(split.old) > 0) writers = {variant};
            split.shared.erase(key);
        }
    }

    // --- Carrying a step out and holding the programs to it --------------------

    void Carry(const Step& step)
    {
        std::vector<View> before = bench_.Views();
        std::map<std::string, Lines> onDisk;  // the program files as they stand before the step
        for (const View& v : before)
            if (!v.file.empty() && std::filesystem::exists(v.file)) onDisk[v.file] = tasktextseq::FileLines(v.file);
        const std::map<int, std::string> namesBefore = NamesNow();
        std::vector<int> run;  // the tasks a translation writes
        const bool all = step.act == Act::TranslateAll || (step.act == Act::WriteAnew && step.how == 0);
        if (Translates(step.act))
            if (TDrawDocument* doc = bench_.Doc(step.drawing)) {
                for (std::size_t i = 0; i < doc->Tasks.size(); ++i)
                    if (all || static_cast<int>(i) == step.row) run.push_back(TaskId(*doc->Tasks[i]));
            }
        // A program saved under a new name: the open drawings naming its file.
        std::string savedFrom;
        std::vector<int> naming;
        if (step.act == Act::SaveProgramAs && step.window >= 0 && step.window < static_cast<int>(bench_.Windows().size())) {
            const auto& w = *bench_.Windows()[std::size_t(step.window)];
            if (!w.untitled) savedFrom = platform::SameFileKey(w.editor->FileName);
            for (int d = 0; d < bench_.DrawingCount(); ++d)
                if (const TDrawDocument* doc = bench_.Doc(d);
                    doc && !savedFrom.empty() && !doc->ProgramFileName.empty() &&
                    platform::SameFileKey(doc->ProgramFileName) == savedFrom)
                    naming.push_back(d);
        }
        const int drawingsBefore = bench_.DrawingCount();
        // A Save As of a drawing that has a file leaves that file behind.
        const bool savedAsFrom = step.act == Act::SaveDrawingAs && bench_.HasFile(step.drawing);
        if (step.act == Act::RenameInList || step.act == Act::RenameInDialog || step.act == Act::Delete ||
            step.act == Act::TakeGoneName || Translates(step.act))
            OwnOriginalsTextsElsewhere(step.drawing);
        const std::map<std::string, ViewWriters> writersBefore = writers_;
        const auto toTellBefore = toTell_;
        const std::vector<std::pair<int, int>> oneFileBefore = bench_.OneFilePairs();
        // A marker renamed by hand: the text is known by the new name too.
        if (step.act == Act::EditMarker && step.window < static_cast<int>(bench_.Windows().size())) {
            const Lines lines = progedit_test::LinesOf(*bench_.Windows()[std::size_t(step.window)]->editor);
            for (const TaskText& x : ReadTexts(lines).texts)
                if (x.name == step.name)
                    if (const int id = Owner(x, namesBefore); id >= 0) namesOf_[id].insert(step.line);
        }
        step_ = &step;
        refusedAnew_ = false;
        keptFrom_.clear();
        takenOver_.clear();
        toldOver_ = false;
        if (!bench_.Do(step)) {
            step_ = nullptr;
            return;
        }
        step_ = nullptr;
        outcome_.steps.push_back(step);
        if (step.act == Act::Copy || step.act == Act::TakeGoneName) NumberTheCopy(step);
        LearnTexts(step.act == Act::ChangeTask || step.act == Act::Copy || step.act == Act::OpenDrawing ||
                   step.act == Act::TakeGoneName || step.act == Act::ReadDxfAgain);
        if (trace) trace(step, bench_);
        if (outcome_.failed) return;

        if (step.act == Act::SaveDrawingAs && savedAsFrom) NoteLeftBehind(step.drawing);
        const std::vector<View> after = bench_.Views();
        const std::map<int, std::string> namesNow = NamesNow();
        std::set<std::string> written;
        if (Translates(step.act) && !refusedAnew_)
            for (const auto& [id, name] : namesNow)
                if (std::find(run.begin(), run.end(), id) != run.end() && keptFrom_.count(name) == 0)
                    written.insert(name);
        NoteWriters(step, after, written, onDisk);
        NoteOutside(oneFileBefore);
        SettleToldUnsaved(onDisk);
        if (Translates(step.act)) TellingTakenOver(step.drawing, before);
        if (outcome_.failed) return;
        if (step.act == Act::SaveDrawingAs && bench_.DrawingCount() > drawingsBefore &&
            bench_.VariantOf(bench_.DrawingCount() - 1) == step.drawing)
            NoteSplit(step.drawing, bench_.DrawingCount() - 1);
        // A save that split a file of two names: the drawing saved goes on
        // as a Save As variant does, what the two wrote being its own.
        // A window that held the program at the save and closed in the same
        // step gave its file the take-over where it was saved as it closed.
        for (const auto& split : bench_.Outside().linksSplit) {
            for (auto& [key, view] : writers_)
                for (auto& [text, writers] : view)
                    if (writers.count(split.other) > 0) writers.insert(split.saved);
            // What the one drawing was to be told of, both are.
            std::map<std::string, std::set<TextKey>> toTellBoth;
            for (const int d : {split.saved, split.other})
                if (const auto found = toTell_.find(d); found != toTell_.end())
                    for (const auto& [file, texts] : found->second) toTellBoth[file].insert(texts.begin(), texts.end());
            if (!toTellBoth.empty())
                for (const int d : {split.saved, split.other})
                    for (const auto& [file, texts] : toTellBoth) toTell_[d][file].insert(texts.begin(), texts.end());
            std::optional<std::string> takenIn;
            bool held = false;
            for (const auto& w : bench_.Windows())
                held = held || (!w->untitled && platform::SameFileKey(w->editor->FileName) == split.windowFile);
            if (split.windowFile.empty() || !held)
                takenIn = bench_.Outside().savedOnClose.count(split.windowFile) > 0 ? "f" + split.windowFile : std::string();
            NoteSplit(split.saved, split.other, takenIn);
        }
        if (TouchesProgram(step.act)) NoteVariantWrote(step.drawing);
        for (const View& v : after) CheckView(v, namesNow);
        if (outcome_.failed) return;
        if (step.act == Act::SaveProgramAs) CheckProgramTakesItsDrawings(step, savedFrom, naming);
        // A copy not yet told of texts it owns in a program is told at its
        // first translation into the program saved under a new name too.
        // (As it stood before the step: one told in the window is told.)
        if (step.act == Act::SaveProgramAs && !savedFrom.empty())
            for (const auto& [copy, files] : toTellBefore)
                if (const auto found = files.find(savedFrom); found != files.end()) {
                    const std::set<TextKey>& texts = found->second;
                    toTell_[copy][platform::SameFileKey(bench_.Root() + step.file)].insert(texts.begin(), texts.end());
                }
        if (outcome_.failed) return;
        if (OnDrawing(step.act)) {
            ProgramsClosedUnsaved(before, after, onDisk);
            CheckOthersKept(step.drawing, before, after, namesBefore, namesNow, writersBefore);
        }
        if (Translates(step.act) && !refusedAnew_) CheckTranslation(step.drawing, run, after, namesNow);
        if (trace && outcome_.failed) std::cout << "FAULT: " << outcome_.fault << "\n";
    }

    // A copy is a task of its own: a number of its own tells it apart.
    void NumberTheCopy(const Step& step)
    {
        TDrawDocument* doc = bench_.Doc(step.drawing);
        // After a delete, the row copied moved up when it was below.
        const int source = step.act == Act::TakeGoneName ? (step.other > step.row ? step.other - 1 : step.other)
                                                         : step.row;
        if (!doc || source + 1 >= static_cast<int>(doc->Tasks.size())) return;
        TTask& copy = *doc->Tasks[std::size_t(source + 1)];
        copy.description = "task " + std::to_string(nextCopyId_++);
    }

    // The steps of a drawing that bring its program's records up to date.
    static bool TouchesProgram(Act act)
    {
        return Translates(act) || act == Act::RenameInList || act == Act::RenameInDialog || act == Act::Delete ||
               act == Act::TakeGoneName;
    }

    // A program saved under a new name takes every open drawing that named
    // its file along.
    void CheckProgramTakesItsDrawings(const Step& step, const std::string& savedFrom, const std::vector<int>& naming)
    {
        const std::string to = platform::SameFileKey(bench_.Root() + step.file);
        if (savedFrom.empty() || savedFrom == to) return;
        for (int d : naming)
            if (const TDrawDocument* doc = bench_.Doc(d);
                doc && platform::SameFileKey(doc->ProgramFileName) != to)
                return Fail("drawing left behind", std::string("drawing ") + DrawingLabel(d) + " still names " +
                                                       bench_.Relative(doc->ProgramFileName) +
                                                       ", the program saved as " + step.file);
    }

    // Every program after every step: its markers paired, each text one a
    // task wrote and each task's at most once, the user's lines there, the
    // tools list complete.
    void CheckView(const View& v, const std::map<int, std::string>& namesNow)
    {
        const ProgramTexts read = ReadTexts(v.lines);
        if (!read.broken.empty()) return Fail("broken marker", v.shown + ": " + read.broken.front());
        std::map<int, std::vector<const TaskText*>> byTask;
        for (const TaskText& x : read.texts) {
            if (inDoubt_.count(x.name) > 0) continue;
            const Writers writers = WritersIn(writers_, v, x);
            const int id = Owner(x, namesNow, &writers);
            if (id < 0)
                return Fail("no task's text", v.shown + ": the text under \"" + x.name + "\" (line " +
                                                  std::to_string(x.start + 1) + ") is no task's text");
            byTask[id].push_back(&x);
        }
        for (const auto& [id, texts] : byTask)
            if (texts.size() > 1) {
                std::string where;
                for (const TaskText* x : texts)
                    where += (where.empty() ? "" : ", ") + std::string("\"") + x->name + "\" (line " +
                             std::to_string(x->start + 1) + ")";
                return Fail("text twice", v.shown + " holds the text of " + TaskTold(id) + " " +
                                              std::to_string(texts.size()) + " times: " + where);
            }
        // The user's lines.
        std::map<std::string, int> free;
        for (const std::string& line : FreeLines(v.lines)) ++free[Bare(line)];
        const std::vector<std::string>& typed = v.window >= 0 ? bench_.TypedIn(v.window) : bench_.TypedInFile(v.file);
        for (const std::string& line : typed)
            if (--free[Bare(line)] < 0)
                return Fail("user's line lost", v.shown + " no longer holds the line \"" + line + "\" the user typed");
        // The tools list: every tool a line of the program calls, whoever
        // wrote the line, the list's own rows aside.
        const std::optional<std::set<int>> listed = ToolsListed(v.lines);
        if (!listed) return;
        bool inList = false;
        for (std::size_t i = 0; i < v.lines.size(); ++i) {
            const std::string& line = v.lines[i];
            if (line.find("Tools Info Start^") != std::string::npos) inList = true;
            if (inList) {
                if (line.find("Tools Info End^") != std::string::npos) inList = false;
                continue;
            }
            const std::optional<int> tool = shell::ToolCalled(bench_.Lang(), Unnumbered(line));
            if (tool && listed->count(*tool) == 0)
                return Fail("tools list incomplete", v.shown + ": line " + std::to_string(i + 1) + " \"" + line +
                                                         "\" calls T" + std::to_string(*tool) +
                                                         ", which the tools list does not name");
        }
    }

    // A program window the step closed without saving (the workbench closed,
    // the program closed before a copy) gives up what it had not saved, the
    // texts of other drawings too: what stood before is then its file as
    // the step found it, or nothing where it never was saved.
    static void ProgramsClosedUnsaved(std::vector<View>& before, const std::vector<View>& after,
                                      const std::map<std::string, Lines>& onDisk)
    {
        std::vector<View> kept;
        for (View& then : before) {
            const bool open = then.window < 0 || std::any_of(after.begin(), after.end(), [&](const View& v) {
                                  return v.window == then.window;
                              });
            const auto disk = onDisk.find(then.file);
            const bool fileUnchanged =
                !then.file.empty() &&
                (disk == onDisk.end() ? !std::filesystem::exists(then.file)
                                      : std::filesystem::exists(then.file) &&
                                            tasktextseq::FileLines(then.file) == disk->second);
            if (!open && (then.file.empty() || (fileUnchanged && (disk == onDisk.end() || disk->second != then.lines)))) {
                if (disk == onDisk.end()) continue;
                then.lines = disk->second;
            }
            kept.push_back(std::move(then));
        }
        before = std::move(kept);
    }

    // The texts of the drawings other than the one the step acted on stand
    // as they stood, in every program: none removed, renamed or replaced,
    // but those the user let the step take over.
    void CheckOthersKept(int drawing, const std::vector<View>& before, const std::vector<View>& after,
                         const std::map<int, std::string>& namesBefore, const std::map<int, std::string>& namesNow,
                         const std::map<std::string, ViewWriters>& writersBefore)
    {
        for (const View& then : before) {
            const View* now = nullptr;
            for (const View& v : after)
                if ((then.window >= 0 && v.window == then.window) || (!then.file.empty() && v.file == then.file)) {
                    now = &v;
                    if (v.window == then.window) break;
                }
            if (!now) continue;
            std::multiset<std::pair<std::string, Lines>> kept;
            for (const TaskText& x : ReadTexts(now->lines).texts) kept.insert({x.name, x.body});
            for (const TaskText& x : ReadTexts(then.lines).texts) {
                // The drawing's own, or one it shares with its variant.
                const Writers writers = WritersIn(writersBefore, then, x);
                if (WrittenBy(writers, drawing)) continue;
                const int id = Owner(x, namesBefore, &writers);
                const auto owner = drawingOf_.find(id);
                if (id < 0 || owner == drawingOf_.end() || bench_.OneFile(owner->second, drawing)) continue;
                const auto found = kept.find({x.name, x.body});
                if (found != kept.end()) {
                    kept.erase(found);
                    continue;
                }
                if (takenOver_.count(x.name) > 0) continue;
                // Under another name, or another text under its name.
                std::string instead = "the program holds no text under its name any more";
                for (const TaskText& y : ReadTexts(now->lines).texts)
                    if (y.body == x.body)
                        instead = "it stands under \"" + y.name + "\" now";
                for (const TaskText& y : ReadTexts(now->lines).texts)
                    if (y.name == x.name) {
                        const Writers them = WritersIn(writers_, *now, y);
                        const int by = Owner(y, namesNow, &them);
                        instead = "the text under its name is " + (by < 0 ? std::string("no task's") : TaskTold(by)) +
                                  " now";
                    }
                return Fail(std::string("other drawing's text ") + (instead.find("holds no") != std::string::npos
                                                                         ? "removed"
                                                                         : instead.find("stands under") !=
                                                                                   std::string::npos
                                                                               ? "renamed"
                                                                               : "replaced"),
                            then.shown + ": the text under \"" + x.name + "\" (line " + std::to_string(x.start + 1) +
                                "), " + TaskTold(id) + ", is gone from where it stood: " + instead);
            }
        }
    }

    // A task the file a Save As of the drawing left behind may still hold:
    // that file is a drawing of its own, whose texts stay.
    bool LeftBehind(int drawing, int id) const
    {
        const auto found = leftBehind_.find(drawing);
        return found != leftBehind_.end() && found->second.count(id) > 0;
    }
    void NoteLeftBehind(int drawing)
    {
        for (const auto& [id, d] : drawingOf_)
            if (d == drawing) leftBehind_[drawing].insert(id);
    }

    // After a translation of the drawing: each task the run wrote once
    // under its name, as just translated, and no text of the drawing whose
    // task is gone.
    void CheckTranslation(int drawing, const std::vector<int>& run, const std::vector<View>& after,
                          const std::map<int, std::string>& namesNow)
    {
        TDrawDocument* doc = bench_.Doc(drawing);
        const int windowId = bench_.WindowOfDrawing(drawing);
        if (!doc || windowId < 0) return;
        const View* view = nullptr;
        for (const View& v : after)
            if (v.window == windowId) view = &v;
        if (!view) return;
        const ProgramTexts read = ReadTexts(view->lines);
        std::map<int, const TTask*> tasks;
        for (const auto& task : doc->Tasks) tasks[TaskId(*task)] = task.get();
        for (int id : run) {
            const auto found = tasks.find(id);
            if (found == tasks.end()) continue;
            const TTask& task = *found->second;
            if (keptFrom_.count(task.name) > 0) continue;
            int under = 0;
            const TaskText* text = nullptr;
            for (const TaskText& x : read.texts)
                if (x.name == task.name) ++under, text = &x;
            if (under != 1)
                return Fail("not once under its name", view->shown + ": after its translation the program holds " +
                                                           std::to_string(under) + " texts under \"" + task.name +
                                                           "\"");
            const Writers writers = WritersIn(writers_, *view, *text);
            if (Owner(*text, namesNow, &writers) != id || !contents_.IsFresh(id, text->body))
                return Fail("not its text", view->shown + ": the text under \"" + task.name + "\" (line " +
                                                std::to_string(text->start + 1) +
                                                ") is not the task's text as just translated");
        }
        for (const TaskText& x : read.texts) {
            const Writers writers = WritersIn(writers_, *view, x);
            const int id = Owner(x, namesNow, &writers);
            const auto owner = drawingOf_.find(id);
            if (id < 0 || owner == drawingOf_.end() || !bench_.OneFile(owner->second, drawing) || tasks.count(id) > 0 ||
                inDoubt_.count(x.name) > 0 || LeftBehind(drawing, id))
                continue;
            // Written by the drawing of the other name of its file (a hard
            // link): the text of a task of its own that reads so.
            if (owner->second != drawing) {
                const std::vector<int> alike = contents_.IdsOf(x.body);
                if (std::any_of(alike.begin(), alike.end(), [&](int other) { return tasks.count(other) > 0; })) continue;
            }
            return Fail("gone task's text kept",
                        view->shown + ": the text under \"" + x.name + "\" (line " + std::to_string(x.start + 1) +
                            ") is " + TaskTold(id) + ", a task the drawing no longer has; its translation kept it");
        }
    }

    // --- The questions ----------------------------------------------------------

    int Answer(const platform::MessageRequest& r)
    {
        using tasktextseq::IsMessage;
        const int byDefault = platform::DefaultButton(r.flags);
        if (!step_) {
            Fail("message", "a message outside every step: " + r.text);
            return byDefault;
        }
        const Step& s = *step_;
        if (IsMessage(r.text, 1545) && byDefault == platform::IDNO) KeptInDoubt(r.text);
        if (IsMessage(r.text, 1540) || IsMessage(r.text, 1542) || IsMessage(r.text, 1545) || IsMessage(r.text, 1743))
            return byDefault;
        if (IsMessage(r.text, 1546)) return OtherDrawingsTexts(r.text, s.takeOver);
        if (IsMessage(r.text, 1744)) {
            ToldOfTextsTakenOver(r.text);
            return byDefault;
        }
        if (IsMessage(r.text, 1420) || IsMessage(r.text, 1421) || IsMessage(r.text, 1425) || IsMessage(r.text, 1426)) {
            if (s.act == Act::WriteAnew) return platform::IDYES;
            if (byDefault != platform::IDYES) refusedAnew_ = true;
            return byDefault;
        }
        if (IsMessage(r.text, 247)) return byDefault;
        if ((IsMessage(r.text, 259) || IsMessage(r.text, 258)) && (s.act == Act::Delete || s.act == Act::TakeGoneName))
            return platform::IDYES;
        if (IsMessage(r.text, 916) && (s.act == Act::CloseDrawing || s.act == Act::CloseProgram ||
                                       s.act == Act::MoveFolder || s.act == Act::ReadDxfAgain ||
                                       s.act == Act::CopyFolder || s.act == Act::RemoveOriginal))
            return s.save ? platform::IDYES : platform::IDNO;
        // Closed unsaved between the delete and the copy.
        if (IsMessage(r.text, 916) && s.act == Act::TakeGoneName) return platform::IDNO;
        Fail("message", "an unexpected message: " + r.text);
        return byDefault;
    }

    // A name a hand gave a text's markers ("Hand<n>").
    static bool IsHandName(const std::string& name)
    {
        return name.size() > 4 && name.rfind("Hand", 0) == 0 &&
               std::all_of(name.begin() + 4, name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    }

    // The question of repeats the program records no writer of, kept by
    // default: a text is in doubt where a hand renamed it and another text
    // of the same lines, another drawing's, so that no record could tell
    // which is whose. Such a text may stay.
    void KeptInDoubt(const std::string& text)
    {
        const std::string tail = "\" (a repeat of \"";
        std::vector<std::string> listed;
        for (std::size_t at = text.find(tail); at != std::string::npos; at = text.find(tail, at + 1)) {
            const std::size_t open = text.rfind('"', at - 1);
            if (open != std::string::npos) listed.push_back(text.substr(open + 1, at - open - 1));
        }
        const Bench::Window* w = bench_.WindowOf(bench_.WindowOfDrawing(step_->drawing));
        if (!w) return;
        const std::map<int, std::string> namesNow = NamesNow();
        const ProgramTexts read = ReadTexts(progedit_test::LinesOf(*w->editor));
        const auto drawingOf = [&](const TaskText& x) {
            const Writers writers = WritersShown(*w, x);
            const auto found = drawingOf_.find(Owner(x, namesNow, &writers));
            return found == drawingOf_.end() ? -1 : found->second;
        };
        for (const TaskText& x : read.texts) {
            if (!IsHandName(x.name) || std::find(listed.begin(), listed.end(), x.name) == listed.end()) continue;
            const bool doubt = std::any_of(read.texts.begin(), read.texts.end(), [&](const TaskText& y) {
                return &y != &x && IsHandName(y.name) && contents_.IdsOf(y.body) == contents_.IdsOf(x.body) &&
                       drawingOf(y) != drawingOf(x);
            });
            if (doubt) inDoubt_.insert(x.name);
        }
    }

    // The program file of the window the drawing translates into; "" for
    // none.
    std::string TranslatedInto(int drawing) const
    {
        const Bench::Window* w = bench_.WindowOf(bench_.WindowOfDrawing(drawing));
        return !w || w->untitled ? std::string() : platform::SameFileKey(w->editor->FileName);
    }

    // The drawings a file of the drawing was copied or linked from, the
    // nearest first.
    std::vector<int> Originals(int drawing) const
    {
        std::vector<int> originals;
        // Each round goes one drawing further back; a drawing is made of
        // one that was there before it.
        // A link and its file are one drawing, and once a save split them
        // the one not saved is that drawing still: a link is no original,
        // but what its file was copied from is.
        int d = drawing;
        for (int round = 0; round < bench_.DrawingCount() && d >= 0; ++round) {
            if (bench_.CopyOf(d) >= 0) {
                d = bench_.CopyOf(d);
                originals.push_back(d);
            } else {
                d = bench_.LinkOf(d);
            }
        }
        return originals;
    }

    // A copy owns, in the program it names, the texts of a drawing it was
    // copied from that names another program file or has no file left:
    // its renames and deletions act on them as on its own before it is
    // told so at its first translation there.
    void OwnOriginalsTextsElsewhere(int drawing)
    {
        const TDrawDocument* doc = bench_.Doc(drawing);
        if (!doc || doc->ProgramFileName.empty()) return;
        const std::string into = platform::SameFileKey(doc->ProgramFileName);
        // The file's view where no window holds the file.
        bool held = false;
        for (const auto& [key, view] : writers_) held = held || (key.rfind("w", 0) == 0 && FileKeyOfView(key) == into);
        for (const int original : Originals(drawing)) {
            if (bench_.OneFile(original, drawing)) continue;
            const std::optional<std::string> named = bench_.ProgramNamed(original);
            if (named && !named->empty() && platform::SameFileKey(*named) == into) continue;
            for (auto& [key, view] : writers_)
                if (FileKeyOfView(key) == into && (key.rfind("w", 0) == 0 || !held))
                    for (auto& [text, writers] : view)
                        if (!SharedByVariant(original, writers) && writers.count(original) > 0) {
                            // Every copy of it owns them until one takes them
                            // over at a translation.
                            writers.insert(drawing);
                            toTell_[drawing][into].insert(text);
                        }
        }
    }

    // A hard link and its file are one drawing: what either is to be told
    // of is the other's too, whichever of the two translates.
    void GatherToTellOfOneFile(int drawing)
    {
        for (int d = 0; d < bench_.DrawingCount(); ++d) {
            if (d == drawing || !bench_.OneFile(d, drawing)) continue;
            const auto found = toTell_.find(d);
            if (found == toTell_.end()) continue;
            for (auto& [file, texts] : found->second) toTell_[drawing][file].insert(texts.begin(), texts.end());
            toTell_.erase(found);
        }
    }

    // The user told that the drawing translating, a copy, takes over the
    // texts of the drawing it was copied from in this program: only where
    // it owns texts of that drawing there it was not told of yet (a program
    // copied with it, or a drawing whose file is gone), naming a file that
    // drawing was saved as.
    void ToldOfTextsTakenOver(const std::string& text)
    {
        const int drawing = step_->drawing;
        const std::string into = TranslatedInto(drawing);
        GatherToTellOfOneFile(drawing);
        const auto copy = toTell_.find(drawing);
        // Or texts a drawing it was copied from wrote into a program that
        // drawing does not name (the copy given another program file).
        const std::vector<int> originals = Originals(drawing);
        bool elsewhere = false;
        if (const Bench::Window* w = bench_.WindowOf(bench_.WindowOfDrawing(drawing)))
            for (const TaskText& x : ReadTexts(progedit_test::LinesOf(*w->editor)).texts)
                for (const int writer : WritersShown(*w, x))
                    if (std::find(originals.begin(), originals.end(), writer) != originals.end()) {
                        const TDrawDocument* doc = bench_.Doc(writer);
                        elsewhere = elsewhere || !doc || platform::SameFileKey(doc->ProgramFileName) != into;
                    }
        if (elsewhere) {
            toTell_[drawing][into];
            for (const int original : originals)
                for (auto& [key, view] : writers_)
                    if (key.rfind("w", 0) == 0 && FileKeyOfView(key) == into)
                        for (auto& [text, writers] : view)
                            if (writers.erase(original) > 0) writers.insert(drawing);
        }
        if (!elsewhere && (copy == toTell_.end() || copy->second.count(into) == 0))
            return Fail("told of texts taken over", std::string("drawing ") + DrawingLabel(drawing) +
                                                        " is told it takes texts over in " + bench_.Relative(into) +
                                                        ", where it owns none of another drawing: " + text);
        bool named = false;
        for (const int original : Originals(drawing))
            for (const std::string& saved : bench_.SavedAt(original))
                named = named || text.find(" " + saved + ",") != std::string::npos;
        if (!named)
            return Fail("told of texts taken over",
                        std::string("drawing ") + DrawingLabel(drawing) +
                            " is told of texts taken over naming no file a drawing it was copied from was saved as: " +
                            text);
        toldOver_ = true;
    }

    // After a copy's translation into a program where it owns texts of the
    // drawing it was copied from that it was not told of: told once where
    // the program held one of them, and they are its alone from now on.
    void TellingTakenOver(int drawing, const std::vector<View>& before)
    {
        const std::string into = TranslatedInto(drawing);
        GatherToTellOfOneFile(drawing);
        const auto copy = toTell_.find(drawing);
        if (into.empty() || copy == toTell_.end() || copy->second.count(into) == 0) return;
        const std::set<TextKey>& handed = copy->second.at(into);
        // The program as the window held it, or its file where the
        // translation opened the window.
        const int window = bench_.WindowOfDrawing(drawing);
        const View* then = nullptr;
        for (const View& v : before)
            if (v.window == window || (!then && v.window < 0 && v.file == into)) then = &v;
        bool held = false;
        if (then)
            for (const TaskText& x : ReadTexts(then->lines).texts) held = held || handed.count(KeyOf(x)) > 0;
        if (held && !toldOver_ && !refusedAnew_)
            return Fail("not told of texts taken over", std::string("drawing ") + DrawingLabel(drawing) +
                                                            " took over texts in " + bench_.Relative(into) +
                                                            " without a word");
        if (!toldOver_) return;
        // The others copied from that drawing no longer own them there,
        // while the window holds the take-over unsaved or once its file does.
        ToldUnsaved told{window, into, {}};
        for (auto& [other, files] : toTell_)
            if (const auto found = files.find(into); found != files.end()) {
                if (!found->second.empty()) told.handed[other] = found->second;
                files.erase(found);
            }
        toldUnsaved_.push_back(std::move(told));
        // In the window: its file holds them as before until it is saved.
        for (auto& [key, view] : writers_)
            if (key.rfind("w", 0) == 0 && FileKeyOfView(key) == into)
                for (auto& [text, writers] : view)
                    if (writers.count(drawing) > 0) writers = {drawing};
    }

    // A take-over told in a window: its file holds it once a step wrote the
    // file; a window closed (or saved as another file) with the file as it
    // was leaves there the original's texts under the original's records,
    // which the copies are told of again.
    void SettleToldUnsaved(const std::map<std::string, Lines>& onDisk)
    {
        std::vector<ToldUnsaved> pending;
        for (ToldUnsaved& told : toldUnsaved_) {
            const auto disk = onDisk.find(told.file);
            const bool exists = std::filesystem::exists(told.file);
            const bool written =
                exists && (disk == onDisk.end() || tasktextseq::FileLines(told.file) != disk->second);
            if (written) continue;
            const Bench::Window* w = bench_.WindowOf(told.window);
            if (w && !w->untitled && platform::SameFileKey(w->editor->FileName) == told.file) {
                pending.push_back(std::move(told));
                continue;
            }
            if (!exists) continue;
            for (const auto& [copy, texts] : told.handed) toTell_[copy][told.file].insert(texts.begin(), texts.end());
        }
        toldUnsaved_ = std::move(pending);
    }

    // The question of another drawing's texts under the names of tasks of
    // the drawing translating: none of them may be that drawing's own.
    int OtherDrawingsTexts(const std::string& text, bool yes)
    {
        const std::string format = platform::LoadStr(1547);
        const std::string entryHead = format.substr(0, format.find("%s"));  // "\""
        const std::string entryTail = "\" (written by ";
        std::vector<std::string> names;
        for (std::size_t at = text.find(entryTail); at != std::string::npos; at = text.find(entryTail, at + 1)) {
            const std::size_t open = text.rfind(entryHead, at - 1);
            if (open == std::string::npos) continue;
            names.push_back(text.substr(open + entryHead.size(), at - open - entryHead.size()));
        }
        const int drawing = step_->drawing;
        if (const Bench::Window* w = bench_.WindowOf(bench_.WindowOfDrawing(drawing))) {
            const std::map<int, std::string> namesNow = NamesNow();
            for (const TaskText& x : ReadTexts(progedit_test::LinesOf(*w->editor)).texts) {
                if (std::find(names.begin(), names.end(), x.name) == names.end()) continue;
                const Writers writers = WritersShown(*w, x);
                // Written by others only (a drawing never opened among them).
                if (!writers.empty() && !WrittenBy(writers, drawing)) continue;
                const int id = Owner(x, namesNow, &writers);
                const auto owner = drawingOf_.find(id);
                if (id >= 0 && owner != drawingOf_.end() && bench_.OneFile(owner->second, drawing))
                    Fail("own text called another's", "the question of another drawing's texts names \"" + x.name +
                                                          "\", " + TaskTold(id) + ", the drawing's own text");
            }
        }
        for (const std::string& name : names) (yes ? takenOver_ : keptFrom_).insert(name);
        return yes ? platform::IDYES : platform::IDNO;
    }

    Bench& bench_;
    Contents contents_;
    std::map<std::string, ViewWriters> writers_;     // by view: window "w<id>", or file "f<key>"
    std::map<std::string, std::string> lastWindowOf_;  // a file's view key -> the window that held it last
    struct Split {
        int variant = -1, old = -1;
        std::map<std::string, std::set<TextKey>> shared;  // by view
    };
    std::vector<Split> splits_;
    std::map<int, std::set<int>> leftBehind_;  // by drawing: the tasks the files its Save As left behind may hold
    std::map<int, int> drawingOf_;
    std::map<int, std::set<std::string>> namesOf_;
    std::map<int, std::string> lastName_;
    Outcome outcome_;
    const Step* step_ = nullptr;
    bool refusedAnew_ = false;
    std::set<std::string> keptFrom_;    // names the user kept from the translation (No to another drawing's texts)
    std::set<std::string> takenOver_;   // names whose other drawing's texts the user let it take
    std::set<std::string> inDoubt_;     // texts kept where no record could tell whose they are
    // By copy: the program files where it owns texts of the drawing it was
    // copied from that it was not told of, and those texts.
    std::map<int, std::map<std::string, std::set<TextKey>>> toTell_;
    bool toldOver_ = false;             // the step told of texts taken over
    // Take-overs told in a window whose file does not hold them yet: the
    // window, its file, and by copy the texts it was to be told of there.
    struct ToldUnsaved {
        int window = -1;
        std::string file;
        std::map<int, std::set<TextKey>> handed;
    };
    std::vector<ToldUnsaved> toldUnsaved_;
    int nextCopyId_ = 100;
    int handNames_ = 0;
};

// A trace that tells each step, the drawings' tasks and the programs'
// markers and records after it.
inline std::function<void(const Step&, Bench&)> PrintedTrace()
{
    return [](const Step& step, Bench& bench) {
        std::cout << "=== " << Describe(step) << "\n";
        for (int d = 0; d < bench.DrawingCount(); ++d) {
            TDrawDocument* doc = bench.Doc(d);
            std::cout << "  drawing " << DrawingLabel(d) << ": "
                      << (doc ? bench.Relative(doc->FileName) + " -> " + bench.Relative(doc->ProgramFileName) +
                                    " (window " + std::to_string(bench.WindowOfDrawing(d)) + ")"
                              : std::string("closed"))
                      << "\n";
            if (doc)
                for (const auto& t : doc->Tasks)
                    std::cout << "    task \"" << t->name << "\" written \"" << t->writtenName << "\" file \""
                              << t->fileTextName << "\" state " << int(t->state) << " (" << t->description << ")\n";
        }
        for (const Bench::View& v : bench.Views()) {
            std::cout << "  " << v.shown << ", " << v.lines.size() << " lines\n";
            for (std::size_t i = 0; i < v.lines.size(); ++i)
                if (v.lines[i].find("^Task") != std::string::npos || Bench::IsRecordLine(v.lines[i]) ||
                    v.lines[i].find("Tools Info") != std::string::npos || i == 0)
                    std::cout << "    " << i + 1 << ": " << v.lines[i] << "\n";
        }
    };
}

} // namespace sharedseq
