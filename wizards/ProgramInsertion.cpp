#include "wizards/ProgramInsertion.h"

#include "platform/MessageService.h"
#include "platform/ProgramText.h"
#include "progedit/ProgramEditModel.h"

namespace wizards {

bool InsertIntoProgram(ProgEdit::TProgramEditModel& editor, const std::vector<std::string>& lines, bool lineBreak,
                       bool blockNumber, QWidget* owner)
{
    for (const std::string& line : lines) {
        if (const std::string fault = platform::ProgramTextFault(line); !fault.empty()) {
            platform::ShowMessage(fault, platform::AppTitle(), platform::MB_OK | platform::MB_ICONEXCLAMATION, owner);
            return false;
        }
    }
    // Each line stands on a line of its own: text already in the program is
    // never split or run on to.
    for (const std::string& line : lines) {
        editor.StartOwnLine();
        editor.InsertStringEx(platform::ToProgramText(line), lineBreak, blockNumber, true, true);
    }
    return true;
}

} // namespace wizards
