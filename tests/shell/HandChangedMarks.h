#pragma once
// A drawing's program whose task markers a hand changed in the program
// window, for the tests that translate such a program without windows and on
// the workbench: the drawing's three tasks (a code block, a square contour,
// a code block), the changes, lines of the user's own typed into it, and the
// feed moves a program makes rs274 cut.
#include "drawing/DrawDocument.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/CodeBlock.h"
#include "tests/shell/ContourDrawings.h"
#include "tests/shell/TaskTextSequence.h"
#include "tests/support/Rs274.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace handchangedmarks {

using Lines = std::vector<std::string>;

// Only the square is cut: the code blocks move at rapid.
inline void ThreeTasks(TDrawDocument& doc, const TLangDefFile* lang,
                       const std::function<void(std::unique_ptr<TTask>)>& add)
{
    auto first = std::make_unique<TCodeBlock>("Start", "", lang);
    first->lines = {"G00 X-20. Y-20.", "G00 Z10."};
    add(std::move(first));
    contourdrawings::Builder contours(doc);
    add(contours.Make({"square", contourdrawings::Shape::Square, contourdrawings::Normal, contourdrawings::CompOff,
                       2, 2},
                      lang, "Square"));
    auto last = std::make_unique<TCodeBlock>("Park", "", lang);
    last->lines = {"G00 Z50.", "G00 X0. Y100."};
    add(std::move(last));
}

struct Change {
    const char* what;
    const char* marker;  // the line the hand changes
    const char* text;    // and what it leaves of it
};

// Changes a translation would not see through: the start or end marker with
// a blank the definition does not write, a letter gone from the start's name
// (the end still names the task), the end's remark end gone.
inline const Change Changes[] = {
    {"a blank after the start's caret", "(^Task Start: Square^)", "(^ Task Start: Square^)"},
    {"a letter gone from the start's name", "(^Task Start: Square^)", "(^Task Start: Squar^)"},
    {"a blank after the end's caret", "(^Task End: Square^)", "(^ Task End: Square^)"},
    {"the end's remark end gone", "(^Task End: Square^)", "(^Task End: Square^"},
};

// Replaces the first line that reads as change.marker; false when none does.
inline bool ChangeByHand(ProgEdit::TProgramEditModel& program, const Change& change)
{
    for (unsigned line = 0; line < program.LineCount(); ++line) {
        const std::string& text = program.LineText(line);
        if (text != change.marker) continue;
        program.ReplaceAt(1, line, static_cast<unsigned>(text.size()), change.text);
        return program.LineText(line) == change.text;
    }
    return false;
}

// Lines of the user's own, typed as a line before the one reading as
// before: M08 before the last task's text, G17 inside the initial settings.
struct Typed {
    const char* line;
    const char* before;
};
inline const Typed TypedLines[] = {{"M08", "(^Task Start: Park^)"}, {"G17", "(^End of Initial Settings^)"}};

inline bool TypeOwnLines(ProgEdit::TProgramEditModel& program)
{
    for (const Typed& typed : TypedLines) {
        unsigned line = 0;
        while (line < program.LineCount() && program.LineText(line) != typed.before) ++line;
        if (line >= program.LineCount()) return false;
        program.CaretLine = line;
        program.CaretCol = 1;
        program.InsertStringEx(typed.line, true, false, false, true);
    }
    return true;
}

// Each typed line once, where it was typed: before the same line.
inline void ExpectOwnLinesWhereTyped(const Lines& program)
{
    for (const Typed& typed : TypedLines) {
        const auto at = std::find(program.begin(), program.end(), typed.line);
        ASSERT_NE(at, program.end()) << typed.line;
        EXPECT_EQ(std::count(program.begin(), program.end(), typed.line), 1) << typed.line;
        ASSERT_NE(at + 1, program.end()) << typed.line;
        EXPECT_EQ(at[1], typed.before) << typed.line;
    }
    // M08 stands between the texts of the tasks it stood between.
    const auto m08 = std::find(program.begin(), program.end(), "M08");
    ASSERT_NE(m08, program.begin());
    EXPECT_EQ(m08[-1], "(^Task End: Square^)");
}

// The question a translation asks of the changed program: the line the
// hand changed, its task, and the mark as a translation writes it.
inline std::string ChangedMarkQuestion(const Lines& program, const Change& change)
{
    const auto at = std::find(program.begin(), program.end(), change.text);
    const int line = static_cast<int>(at - program.begin()) + 1;
    return platform::Format(platform::LoadStr(1425).c_str(), line, "Plate.gcd", change.text, "Square", change.marker,
                            "IsoMilling.ldf");
}

inline std::string Joined(const Lines& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The feed moves, straight and arcs, rs274 makes of the program; -1 when it
// refuses the program.
inline int FeedMoves(const Lines& program)
{
    const testsupport::Rs274Result run = testsupport::RunRs274(Joined(program));
    EXPECT_TRUE(run.ok) << run;
    if (!run.ok) return -1;
    const std::vector<testsupport::Rs274Move> moves = testsupport::Rs274Moves(run);
    return static_cast<int>(std::count_if(moves.begin(), moves.end(), [](const testsupport::Rs274Move& m) {
        return m.kind != testsupport::Rs274Move::Kind::Traverse;
    }));
}

// How many lines read exactly as the line.
inline long Count(const Lines& lines, const std::string& line) { return std::count(lines.begin(), lines.end(), line); }

struct Command {
    const char* what;
    tasktextseq::Op op;
};
inline const Command Commands[] = {{"Translate All", tasktextseq::Op::TranslateAll},
                                   {"Translate This Task", tasktextseq::Op::TranslateOne}};

// The command on the square's row (the selected one for Translate This Task).
inline bool Carry(tasktextseq::Bench& bench, tasktextseq::Op op)
{
    tasktextseq::Step step;
    step.op = op;
    step.row = 1;
    return bench.Do(step);
}

// Every task translated and the program saved; the feed moves rs274 makes
// of it, the square's once, 0 when it failed.
inline int TranslatedAndSaved(tasktextseq::Bench& bench)
{
    if (!Carry(bench, tasktextseq::Op::TranslateAll) || !Carry(bench, tasktextseq::Op::SaveProgram)) return 0;
    return FeedMoves(bench.ProgramLines());
}

// The program written anew: each task's text once, the square cut once.
inline void ExpectEachTextOnce(const Lines& program, int once)
{
    EXPECT_EQ(FeedMoves(program), once);
    for (const char* name : {"Start", "Square", "Park"}) {
        EXPECT_EQ(Count(program, std::string("(^Task Start: ") + name + "^)"), 1) << name;
        EXPECT_EQ(Count(program, std::string("(^Task End: ") + name + "^)"), 1) << name;
    }
}

// A start marker a hand damaged past reading, with lines of the user's own
// around the task's text: M07 between the text before it and its start
// marker, a line at the very top, M08 before the last task's text and a line
// at the very end. Written anew, every one of them stays where it stood.
struct Damage {
    const char* what;
    const char* marker;  // the line the hand changes
    const char* text;    // what it leaves of it; null: the line is gone
};
inline const Damage Damages[] = {
    {"the start marker deleted", "(^Task Start: Square^)", nullptr},
    {"the start marker's words broken", "(^Task Start: Square^)", "(^Task Strt: Square^)"},
    {"a letter gone from the start's name", "(^Task Start: Square^)", "(^Task Start: Squar^)"},
    {"a blank in the start marker", "(^Task Start: Square^)", "(^ Task Start: Square^)"},
    {"the end marker deleted", "(^Task End: Square^)", nullptr},
    {"a letter gone from the end's name", "(^Task End: Square^)", "(^Task End: Squar^)"},
};

// Each line of the user's as typed: the line that followed it (null: it
// ended the program) and the one before it (null: it began the program).
struct Placed {
    const char* line;
    const char* before;
    const char* after;
};
inline const Placed PlacedLines[] = {
    {"(first line of the user's)", "(Program created by Torvane Plenwork)", nullptr},
    {"M07", "(^Task Start: Square^)", "(^Task End: Start^)"},
    {"M08", "(^Task Start: Park^)", "(^Task End: Square^)"},
    {"(last line of the user's)", nullptr, "M30"},
};

// Types the lines in the program, each on a line of its own where it goes.
inline bool TypePlacedLines(ProgEdit::TProgramEditModel& program)
{
    for (const Placed& placed : PlacedLines) {
        unsigned line = 0;
        if (placed.before) {
            while (line < program.LineCount() && program.LineText(line) != placed.before) ++line;
            if (line >= program.LineCount()) return false;
            program.CaretLine = line;
            program.CaretCol = 1;
            program.InsertStringEx(placed.line, true, false, false, true);
        } else {
            program.CaretLine = program.LineCount() - 1;
            program.CaretCol = static_cast<unsigned>(program.LineText(program.CaretLine).size()) + 1;
            if (!program.LineText(program.CaretLine).empty()) program.InsertCR();
            program.InsertStringEx(placed.line, false, false, false, true);
        }
    }
    return true;
}

inline bool Damaged(ProgEdit::TProgramEditModel& program, const Damage& damage)
{
    for (unsigned line = 0; line < program.LineCount(); ++line) {
        if (program.LineText(line) != damage.marker) continue;
        if (!damage.text) {
            program.CaretLine = line;
            program.CaretCol = 1;
            program.DeleteLine();
            return true;
        }
        program.ReplaceAt(1, line, static_cast<unsigned>(program.LineText(line).size()), damage.text);
        return program.LineText(line) == damage.text;
    }
    return false;
}

// Every line of the user's once, between the lines it was typed between
// (the line that followed it at the program's start, the one before it at
// its end).
inline void ExpectPlacedLinesWhereTyped(const Lines& program)
{
    for (const Placed& placed : PlacedLines) {
        SCOPED_TRACE(placed.line);
        EXPECT_EQ(Count(program, placed.line), 1);
        const auto at = std::find(program.begin(), program.end(), placed.line);
        if (at == program.end()) continue;
        if (placed.before) {
            ASSERT_NE(at + 1, program.end());
            EXPECT_EQ(at[1], placed.before);
        } else {
            EXPECT_TRUE(std::all_of(at + 1, program.end(), [](const std::string& line) { return line.empty(); }));
        }
        if (placed.after) {
            ASSERT_NE(at, program.begin());
            EXPECT_EQ(at[-1], placed.after);
        } else {
            EXPECT_EQ(at, program.begin());
        }
    }
}

} // namespace handchangedmarks
