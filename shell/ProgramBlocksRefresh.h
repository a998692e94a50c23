#pragma once
// A drawing's program brought up to date before a translation: its comments
// naming the drawing file and the language definition, its initial-settings
// block and its tools list rewritten from the drawing and the current
// definition, the rest of the text left as it is; and the test that tells a program written with
// another definition, whose marks a translation would not find.
#include "shell/ProgramBlocks.h"
#include "tasks/TaskText.h"

#include <optional>
#include <string>
#include <vector>

namespace ProgEdit {
class TProgramEditModel;
}

namespace shell {

// What a program says of the language definition it was written with.
struct TProgramDefinition {
    // Written with another definition than the current one: its comment
    // names another file, or a line that marks a task, the tools list or the
    // initial settings is not in the current definition's remark form.
    bool Other = false;
    // The file its "Language Definition File: " comment names (program
    // text); "" when it names none.
    std::string NamedFile;
};

// lang: the current definition, langDefFileName: its file.
TProgramDefinition ProgramDefinition(const ProgEdit::TProgramEditModel& program, const TLangDefFile& lang,
                                     const std::string& langDefFileName);

// A task's mark that a hand changed in a program written with the current
// definition (its comment names langDefFileName's file in lang's remark
// form): a mark line with blanks or letters the definition does not write,
// or one whose partner no longer pairs with it.
struct TChangedTaskMark {
    unsigned Line = 0;     // from 0
    std::string Text;      // the line as it reads (model text)
    std::string Task;      // the task it marks
    // The line as a translation writes that mark; "" when the line is
    // whole and its partner is missing (removed, or changed past telling).
    std::string Expected;
};

// The first such mark; taskNames, the drawing's tasks, tell which of two
// marks that no longer pair a hand changed. None when the program is not
// written with the current definition, or its marks are whole.
std::optional<TChangedTaskMark> TaskMarkChangedByHand(const ProgEdit::TProgramEditModel& program,
                                                      const TLangDefFile& lang, const std::string& langDefFileName,
                                                      const std::vector<std::string>& taskNames);

// The question a translate command asks before it writes into a program
// that ProgramDefinition finds written otherwise: with another definition,
// in another remark form or letters, or with a task's mark a hand changed
// (named with its line and task). "" when it is written as lang writes.
// programFileName and langDefFileName name the files; taskNames are the
// drawing's tasks. Lines that writing anew would keep although they may be
// a task's (ProgramUsersLines.h; known tells the tasks' texts) are named.
std::string WriteAnewQuestion(const ProgEdit::TProgramEditModel& program, const TLangDefFile& lang,
                              const std::string& langDefFileName, const std::string& programFileName,
                              const std::vector<std::string>& taskNames, const TKnownTexts& known = {});

// Rewrites the blocks of a program written with lang (see ProgramDefinition;
// another definition's program is the caller's to handle): the drawing file
// comment names the drawing's file, the definition comment langDefFileName;
// the initial-settings block, from its start
// to its end comment, is written anew from the drawing, or added after the
// program start (after the tools list where that follows it) with an empty
// line behind it; the tools list is written anew after the program start
// (RefreshToolsList).
// A block that already reads as it would be written stays as it stands,
// block numbers and all.
void RefreshProgramBlocks(ProgEdit::TProgramEditModel& program, const TLangDefFile& lang,
                          const std::string& langDefFileName, const TDrawingFacts& drawing,
                          const ToolSizeLookup& toolSize, std::vector<std::string>* unfitNames = nullptr);

// The tools list written anew after the program start: each tool of the
// drawing's tasks and each tool a line of the program calls
// (ToolsCalledInProgram), whoever wrote the line. A list that already reads
// so stays as it stands; the caret stays on its line of text. Nothing in a
// program that cannot be changed.
void RefreshToolsList(ProgEdit::TProgramEditModel& program, const TLangDefFile& lang, const TDrawingFacts& drawing,
                      const ToolSizeLookup& toolSize);

} // namespace shell
