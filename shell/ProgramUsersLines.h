#pragma once
// The lines of a drawing's program that are the user's own, kept across the
// program's being written anew. The program's own parts go: the comments
// naming its origin, the program start and end, the tools list, the initial
// settings with their codes, and the tasks' texts, each read loosely, in
// whatever remark form and letters it stands (ProgramMarks.h). Every other
// line is the user's; it comes back where it stood, before the part that
// followed it in the old program (a line typed inside the initial settings
// inside them again), once the new program holds its tasks' texts.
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
};

TUsersLines UsersLines(const ProgEdit::TProgramEditModel& program, const TLangDefFile& lang);

// Puts them into the program written anew, which holds the current
// definition's marks.
void PutBackUsersLines(ProgEdit::TProgramEditModel& program, const TLangDefFile& lang, const TUsersLines& users);

} // namespace shell
