#pragma once
// The steps of a task-text sequence: what a user does to a drawing's tasks
// and its program between translations, each step with the answers the user
// gives to the questions it may raise, drawn from a seed. A step holds
// concrete rows, names and lines, so that a sequence replays without its
// generator, also with steps left out (a step that no longer fits is
// skipped).
#include <cstdint>
#include <string>
#include <vector>

namespace tasktextseq {

// Reproducible on every platform, unlike the standard distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next()
    {
        // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

private:
    std::uint64_t state_;
};

enum class Op {
    RenameInList,    // F2 in the task list: the name first, then its text
    RenameInDialog,  // the task's properties dialog: the text first, then the name
    SwapNames,       // row and other swap names through a third, each rename either way
    CaseWhole,       // Ctrl+Shift+U / Ctrl+U on the whole program
    CaseLines,       // the same on the selected lines first..last
    AddBlockNumbers,
    SaveDrawing,
    SaveProgram,
    CloseProgram,    // its window; a modified program asks to be saved
    OpenProgram,     // View Program
    CloseBoth,       // program and drawing closed, the drawing opened again from its file
    Delete,          // Delete Task with its text
    Copy,            // Copy Task: the copy below its source, not yet translated
    MoveUp,
    MoveDown,
    Mark,
    TranslateOne,
    TranslateMarked,
    TranslateAll,
};

struct Step {
    Op op = Op::TranslateAll;
    int row = 0, other = 0;
    std::string name, through;  // the new name; the third name of a swap
    int ways = 0;               // a swap's renames: bit i set, rename i through the dialog
    bool upper = false;
    int first = 0, last = 0;
    // The answers: remove texts no task names (1540, 1542), write the
    // program anew (1420, 1421, 1425, 1426), remove a translation (258),
    // save a modified program or drawing before it closes.
    bool removeUnclaimed = false, writeAnew = false, removeTranslation = false;
    bool saveProgram = false, saveDrawing = false;
};

inline bool Translates(Op op) { return op == Op::TranslateOne || op == Op::TranslateMarked || op == Op::TranslateAll; }

inline std::string YesNo(bool yes) { return yes ? "Yes" : "No"; }

inline std::string Describe(const Step& s)
{
    const std::string row = "row " + std::to_string(s.row);
    const std::string answers = " [remove unclaimed: " + YesNo(s.removeUnclaimed) + ", write anew: " +
                                YesNo(s.writeAnew) + "]";
    switch (s.op) {
    case Op::RenameInList: return "F2 " + row + " to \"" + s.name + "\"";
    case Op::RenameInDialog: return "dialog renames " + row + " to \"" + s.name + "\"";
    case Op::SwapNames: {
        std::string ways;
        for (int i = 0; i < 3; ++i) ways += (s.ways >> i & 1) ? " dialog" : " F2";
        return "swap names of " + row + " and row " + std::to_string(s.other) + " through \"" + s.through +
               "\" (" + ways.substr(1) + ")";
    }
    case Op::CaseWhole: return std::string(s.upper ? "upper" : "lower") + " case, whole program";
    case Op::CaseLines:
        return std::string(s.upper ? "upper" : "lower") + " case, lines " + std::to_string(s.first) + ".." +
               std::to_string(s.last);
    case Op::AddBlockNumbers: return "add block numbers";
    case Op::SaveDrawing: return "save drawing";
    case Op::SaveProgram: return "save program";
    case Op::CloseProgram: return "close program window [save: " + YesNo(s.saveProgram) + "]";
    case Op::OpenProgram: return "view program";
    case Op::CloseBoth:
        return "close program [save: " + YesNo(s.saveProgram) + "] and drawing [save: " + YesNo(s.saveDrawing) +
               "], open the drawing again";
    case Op::Delete: return "delete " + row + " with its text";
    case Op::Copy: return "copy " + row;
    case Op::MoveUp: return "move " + row + " up";
    case Op::MoveDown: return "move " + row + " down";
    case Op::Mark: return "mark " + row + " [remove translation: " + YesNo(s.removeTranslation) + "]";
    case Op::TranslateOne: return "translate " + row + answers;
    case Op::TranslateMarked: return "translate marked" + answers;
    case Op::TranslateAll: return "translate all" + answers;
    }
    return "?";
}

// What the generator needs to know of the bench before each step.
struct Situation {
    std::vector<std::string> names;  // the tasks' names in list order
    bool programOpen = false;
    int programLines = 0;
};

// Names a rename may take: some the tasks start with, others in other
// letters or with a blank.
inline const std::vector<std::string>& NamePool()
{
    static const std::vector<std::string> pool = {"Blk1", "Blk2",  "Blk3",  "Outline", "Pocket", "Face",
                                                  "A",    "B",     "blk1",  "Tmp",     "Old B",  "Z"};
    return pool;
}

inline bool Taken(const Situation& at, const std::string& name)
{
    for (const std::string& n : at.names)
        if (n == name) return true;
    return false;
}

// A name of the pool that no task has; "" when there is none.
inline std::string FreeName(Rng& rng, const Situation& at, const std::string& besides = {})
{
    std::vector<std::string> free;
    for (const std::string& n : NamePool())
        if (!Taken(at, n) && n != besides) free.push_back(n);
    return free.empty() ? std::string() : free[static_cast<std::size_t>(rng.Below(static_cast<int>(free.size())))];
}

// The next step for the bench as it stands.
inline Step NextStep(Rng& rng, const Situation& at)
{
    struct Weighted {
        Op op;
        int weight;
    };
    static const Weighted ops[] = {
        {Op::RenameInList, 9}, {Op::RenameInDialog, 9}, {Op::SwapNames, 6},      {Op::CaseWhole, 3},
        {Op::CaseLines, 4},    {Op::AddBlockNumbers, 3}, {Op::SaveDrawing, 6},   {Op::SaveProgram, 7},
        {Op::CloseProgram, 6}, {Op::OpenProgram, 3},     {Op::CloseBoth, 5},     {Op::Delete, 2},
        {Op::MoveUp, 4},       {Op::MoveDown, 4},        {Op::Mark, 5},          {Op::TranslateOne, 10},
        {Op::TranslateMarked, 4}, {Op::TranslateAll, 8},  {Op::Copy, 4},
    };
    const int rows = static_cast<int>(at.names.size());
    for (;;) {
        int total = 0;
        for (const Weighted& w : ops) total += w.weight;
        int pick = rng.Below(total);
        Step s;
        for (const Weighted& w : ops) {
            if (pick < w.weight) {
                s.op = w.op;
                break;
            }
            pick -= w.weight;
        }
        s.row = rng.Below(std::max(rows, 1));
        s.other = rng.Below(std::max(rows, 1));
        // Mostly the careful answer; often enough the other.
        s.removeUnclaimed = rng.Chance(50);
        s.writeAnew = rng.Chance(60);
        s.removeTranslation = rng.Chance(60);
        s.saveProgram = rng.Chance(50);
        s.saveDrawing = rng.Chance(50);
        switch (s.op) {
        case Op::RenameInList:
        case Op::RenameInDialog:
            if (rows == 0) continue;
            s.name = FreeName(rng, at);
            if (s.name.empty()) continue;
            break;
        case Op::SwapNames:
            if (rows < 2 || s.row == s.other) continue;
            s.through = FreeName(rng, at);
            if (s.through.empty()) continue;
            s.ways = rng.Below(8);
            break;
        case Op::CaseWhole:
        case Op::AddBlockNumbers:
            if (!at.programOpen) continue;
            s.upper = rng.Chance(40);
            break;
        case Op::CaseLines:
            if (!at.programOpen || at.programLines == 0) continue;
            s.upper = rng.Chance(40);
            s.first = rng.Below(at.programLines);
            s.last = std::min(at.programLines - 1, s.first + rng.Below(4));
            break;
        case Op::SaveProgram:
        case Op::CloseProgram:
            if (!at.programOpen) continue;
            break;
        case Op::OpenProgram:
            if (at.programOpen) continue;
            break;
        case Op::Delete:
            // Every sequence keeps some tasks to write.
            if (rows <= 2) continue;
            break;
        case Op::Copy:
            // And not too many.
            if (rows == 0 || rows >= 8) continue;
            break;
        case Op::MoveUp:
        case Op::MoveDown:
        case Op::Mark:
        case Op::TranslateOne:
            if (rows == 0) continue;
            break;
        default: break;
        }
        return s;
    }
}

} // namespace tasktextseq
