/*
 * Builds tree captions from a code's number or an address letter, with WithName adding the name
 * part in each case.
 */
#include "lexwright/TreeCaptions.h"

#include "langdef/GCodeDescriptor.h"
#include "langdef/MCodeDescriptor.h"
#include "platform/ProgramText.h"

namespace Lexwright {

namespace {

std::string WithName(std::string caption, const std::string& name)
{
    if (!name.empty()) caption += ": " + name;
    return caption;
}

} // namespace

std::string CodeNumberText(int number)
{
    std::string text = std::to_string(number);
    // Pads by text length, so 5 gives "05" while 12 and -5 stay as they are.
    return text.size() == 1 ? "0" + text : text;
}

std::string GCodeCaption(const TGCodeDescriptor& code)
{
    std::string caption = "G" + CodeNumberText(code.Number);
    // Only -1 means no extension: number 1 with extension 0 gives "G01.0".
    if (code.Ext != -1) caption += "." + std::to_string(code.Ext);
    return WithName(std::move(caption), code.Name);
}

std::string MCodeCaption(const TMCodeDescriptor& code)
{
    return WithName("M" + CodeNumberText(code.Number), code.Name);
}

std::string AddressCaption(char letter, const std::string& name)
{
    // The letter is program text; the caption is shown.
    return WithName(platform::FromProgramText(std::string(1, letter)), name);
}

} // namespace Lexwright
