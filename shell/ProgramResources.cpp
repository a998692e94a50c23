/*
 * Loads a string-table entry, keeps at most its first 254 bytes and converts it for Qt.
 */
#include "shell/ProgramResources.h"

#include "platform/StringTable.h"

namespace shell {

QString ProgramString(int id)
{
    std::string text = platform::LoadStr(id);
    if (text.size() > 254) text.resize(254);
    return QString::fromStdString(text);
}

} // namespace shell
