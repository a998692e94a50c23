#pragma once
// What a task's properties dialog asks of the window it edits for about the
// drawing's program, which holds the tasks' texts between their markers.
#include <string>

namespace ProgEdit {
class TProgramEditModel;
}

class TTaskProgramHost {
public:
    // The drawing's program while its window is open; null otherwise.
    virtual ProgEdit::TProgramEditModel* ProgramEditor() = 0;
    // The task was renamed: its markers take the new name, so that its text
    // stays its own. The workbench reaches the program also while its window
    // is closed; by default only an open program follows.
    virtual void RenameTaskText(const std::string& oldName, const std::string& newName);

protected:
    ~TTaskProgramHost() = default;
};
