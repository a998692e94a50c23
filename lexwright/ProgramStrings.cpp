/*
 * Registers the builder's titles and messages under fixed numeric ids, which the pages pass to
 * platform::LoadStr when they show a box.
 */
#include "lexwright/ProgramStrings.h"

#include "platform/StringTable.h"

namespace Lexwright {

void RegisterProgramStrings()
{
    // The ids are a contract with the callers: the Syntax page loads 110 as its box title.
    // Placeholders in 106 and 109 must keep their type and order to match the arguments.
    platform::RegisterStrings({
        {100, "Torvane Lexwright"},
        {101, "Warning"},
        {102, "G-code address group cannot be added at this location."},
        {103, "G-code address group case cannot be added at this location."},
        {104, "G-code address cannot be added at this location."},
        {105, "Cannot create specified file."},
        {106, "%s has been changed.\nSave file before closing?"},
        {107, "M-code address cannot be added at this location."},
        {108, "Keyword/tag cannot be added at this location."},
        {109, "%d G-code(s), %d M-code(s), %d Keyword set(s)"},
        {110, "Torvane Lexwright"},
        {113, "Minimal block number value must be greater than 0."},
        {114, "Maximal block number value must be always greater than minimal."},
        {115, "The value must be greater than 0."},
        {9998, "Lexwright"},
        {9999, "Torvane Lexwright 4.0"},
    });
}

} // namespace Lexwright
