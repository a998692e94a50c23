#pragma once
// Where a task's text stands in the drawing's program. Its marker comments
// carry a name: the task's as it was written, or as a rename took it along
// in the program's window. The task keeps that name (TTask::writtenName),
// and the one its text has in the program's file (TTask::fileTextName),
// which the drawing's file stores: a program opened again after its window
// was closed without saving, or with the drawing after a restart, finds its
// tasks' texts under the names the file holds. Drawings that name one
// program file write into one text; the program records which drawing wrote
// each task text (TaskTextRecord.h), and a text it records as another
// drawing's than the one the editor works for (WorkForDrawing) is never
// found, removed, renamed nor set aside for this one.
// Every command that looks for a task's text looks here.
#include "tasks/TaskNames.h"
#include "tasks/TaskTextRecord.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ProgEdit {
class TProgramEditModel;
}

// The names a text of the task may stand under, in the order to try them:
// the name it was written or renamed under (unless another task goes by it
// and has its text under it), then the task's own name when it is another
// and no task's text stands under it. None when the task knows of no text
// of its own in the program. tasks may be null: none is known.
std::vector<std::string> TaskTextNames(const TTask& task, const TTaskArray* tasks);

// The first of names whose text the editor finds from firstLine (as
// TProgramEditModel::FindTask does, setting start and end), another
// drawing's left out; none when none.
std::optional<std::string> FindTaskText(const ProgEdit::TProgramEditModel& editor,
                                        const std::vector<std::string>& names, unsigned& start, unsigned& end,
                                        unsigned firstLine = 0, bool endMarkerOnly = false);

// Removes every text under each of names (another drawing's left in): a
// program may hold a task's text more than once (written by hand, or by an
// older version). True when
// any was found. follow, when given, is a line outside those texts: it
// becomes the number that line has once the lines above it are gone.
bool RemoveTaskText(ProgEdit::TProgramEditModel& editor, const std::vector<std::string>& names,
                    unsigned* follow = nullptr);

// A text no task claims that stands under the name a task's text is about
// to take goes under a name of its own, "<name> kept" ("<name> kept 2", ...:
// no other text's and no task's), so that it stays apart from the task's
// text. The editor keeps the name it stood under (SetAsideNames), the
// program's record its writer. Another drawing's text stays as it is.
void SetKeptTextAside(ProgEdit::TProgramEditModel& editor, const TTaskArray& tasks, const std::string& name);

// The task renamed from oldName to newName (before or after its name
// changed): its text in the program takes the new name, and its record
// with it. Nothing when the program holds none; where another drawing's
// text has the new name, the task's text keeps its old one.
void RenameTaskText(ProgEdit::TProgramEditModel& editor, TTaskArray& tasks, TTask& task,
                    const std::string& oldName, const std::string& newName);
// The same for the task of the drawing that was renamed: the one that goes
// by newName (the task list renames the task before its text), else by
// oldName (the properties dialogs rename it after). Nothing when neither.
void RenameTaskText(ProgEdit::TProgramEditModel& editor, TTaskArray& tasks, const std::string& oldName,
                    const std::string& newName);

// The drawing's program and its tasks' texts: opened from its file (the
// texts stand under the names the file holds, whatever a window closed
// without saving did to them); saved (the file holds them as the window
// does; true when a name the drawing's file keeps changed); begun anew (it
// holds no text of a task; withFile: nor does its file, a new program).
void TaskTextsAsInFile(TTaskArray& tasks);
bool TaskTextsSaved(TTaskArray& tasks);
void TaskTextsGone(TTaskArray& tasks, bool withFile);

// Gives every task's text in the program the task's name where it stands
// under another (renames that reached the drawing but not the program, names
// swapped between tasks), so that no two texts share a name once a task is
// written under its own. A name kept for a text the program no longer holds
// is given up; a text no task claims under a name a task's text takes goes
// under "<name> kept".
void BringTaskTextsToTheirNames(ProgEdit::TProgramEditModel& editor, TTaskArray& tasks);

// The lines between a text's markers at start and end as a control reads
// them: block numbers and letter case aside, trailing blanks too.
std::vector<std::string> TextLinesAsRead(const ProgEdit::TProgramEditModel& editor, unsigned start, unsigned end);
// One line so.
std::string LineAsRead(const ProgEdit::TProgramEditModel& editor, const std::string& line);

// What the workbench wrote for a task of the drawing, by which a text whose
// markers a hand damaged is told: the task's name and the lines of its text
// between its markers, as it last wrote them and as it would write them now.
struct TKnownText {
    std::string task;
    std::vector<std::vector<std::string>> lines;
};
// The known text of the task that a marker's name (as it reads) names:
// the task that goes or went by it, else the one it names in other letters;
// none when it names no task of the drawing.
using TKnownTexts = std::function<std::optional<TKnownText>(const std::string& name)>;

// A task text in the program that no task of the drawing claims (each task
// claims the first of its TaskTextNames the program holds): left by a task
// deleted while the program was elsewhere, by a rename or a copy that the
// drawing's file never kept, or copied by hand.
struct TUnclaimedText {
    std::string name;               // in its markers
    unsigned start = 0, end = 0;    // its marker lines
    // The name it stood under before it was set aside (SetKeptTextAside);
    // "" when it was not.
    std::string setAsideFrom;
    // The task whose text in the program it repeats, line for line (block
    // numbers and letter case aside): kept, a control cuts that task twice.
    // "" when it repeats none.
    std::string repeats;
    // Whose it is (never another drawing's: that drawing's texts are none
    // of this one's to give up): recorded as this drawing's, or set aside
    // by it, or not known.
    TTextWriter writer = TTextWriter::Unknown;
    std::string writtenBy;          // the drawing its record names; "" for none
    // Recorded as this drawing's by its identity, not by a file name alone
    // (which a drawing in another folder may have too), and as the text of a
    // task that is gone or goes by another name now (where the record names
    // no task: under a name no task goes by): the drawing's own text for
    // certain, of a task renamed or deleted since.
    bool stale = false;
    // Stale, under the name that another task of the drawing took since.
    bool nameTaken = false;
};

// The texts no task claims, in the program's order.
std::vector<TUnclaimedText> UnclaimedTaskTexts(const ProgEdit::TProgramEditModel& editor, const TTaskArray& tasks);

// Every whole text of the program (its start marker with its end) that no
// task of the drawing claims, whoever wrote it, in the program's order.
struct TTextPlace {
    std::string name;             // in its markers
    unsigned start = 0, end = 0;  // its marker lines
};
std::vector<TTextPlace> TextsNoTaskClaims(const ProgEdit::TProgramEditModel& editor, const TTaskArray& tasks);

// Removes those texts from the program, each where it stands.
void RemoveUnclaimedTexts(ProgEdit::TProgramEditModel& editor, std::vector<TUnclaimedText> texts);
