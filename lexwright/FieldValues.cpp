#include "lexwright/FieldValues.h"

#include "platform/NumberFormat.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"

#include <limits>

namespace Lexwright {

std::int16_t CodeNumberValue(const std::string& text, std::int16_t emptyValue)
{
    if (text.empty()) return emptyValue;
    // A number beyond the stored width would come back as another number; the
    // message says which numbers the field takes.
    int value = 0;
    if (!platform::TryStrToInt(text, value) || value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        throw platform::ConvertError(platform::Format(platform::LoadStr(1440).c_str(), text.c_str()));
    return static_cast<std::int16_t>(value);
}

char LetterValue(const std::string& text) { return text.empty() ? ' ' : text.front(); }

} // namespace Lexwright
