#pragma once
// The lines of a drawing's program that are the user's own, kept across the
// program's being written anew. The program's own parts go: the comments
// naming its origin and the records of its texts' writers, the program start
// and end, the tools list, the initial settings with their codes, and the
// tasks' texts, each read loosely, in whatever remark form and letters it
// stands (ProgramMarks.h). Every other line is the user's; it comes back
// where it stood, before the part that followed it in the old program (a
// line typed inside the initial settings inside them again), once the new
// program holds its tasks' texts. A text the program records as another
// drawing's (one naming the same program file) stays too, with its record,
// and so do texts a hand renamed that records of other drawings may be
// following (OtherDrawingsTextsInDoubt).
//
// A task's text whose start or end marker a hand removed or changed past
// reading is told by what the workbench wrote for the task (known): its lines
// from the marker that is left, and a line beyond them that reads as that
// marker changed; never by the lines up to the next part alone. A line there
// that cannot be told from the task's text (the text reads otherwise than
// the workbench wrote it) stays, and is named (untold).
#include "tasks/TaskText.h"

#include <string>
#include <vector>

class TLangDefFile;
namespace ProgEdit {
class TProgramEditModel;
}

namespace shell {

struct TUsersLines {
    // What followed a run of the user's lines.
    enum class TPart { Comment, ProgramStart, ToolsList, InitialSettings, InsideSettings, Task, ProgramEnd, End };
    struct TRun {
        std::vector<std::string> lines;
        TPart before = TPart::End;
        int comment = 0;  // the comment's caption (string-table number)
        // The names of the task texts after the run, nearest first, and
        // before it, nearest first: the run goes before the first of the
        // former that the new program holds, else after the first of the
        // latter, else before the program end.
        std::vector<std::string> tasksAfter, tasksBefore;
    };
    std::vector<TRun> runs;
    // A line kept that may be a task's: its line (from 0) and text in the
    // old program, and the task.
    struct TUntold {
        unsigned line = 0;
        std::string text;
        std::string task;
    };
    std::vector<TUntold> untold;
};

// known: what the workbench wrote for the drawing's tasks; without it a
// damaged text runs to the next part.
TUsersLines UsersLines(const ProgEdit::TProgramEditModel& program, const TLangDefFile& lang,
                       const TKnownTexts& known = {});

// Puts them into the program written anew, which holds the current
// definition's marks.
void PutBackUsersLines(ProgEdit::TProgramEditModel& program, const TLangDefFile& lang, const TUsersLines& users);

} // namespace shell
