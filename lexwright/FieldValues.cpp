#include "lexwright/FieldValues.h"

#include "platform/NumberFormat.h"

#include <limits>

namespace Lexwright {

std::int16_t CodeNumberValue(const std::string& text, std::int16_t emptyValue)
{
    if (text.empty()) return emptyValue;
    const int value = platform::StrToInt(text);
    // A number beyond the stored width would come back as another number.
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        throw platform::ConvertError("'" + text + "' is not a valid integer value");
    return static_cast<std::int16_t>(value);
}

char LetterValue(const std::string& text) { return text.empty() ? ' ' : text.front(); }

} // namespace Lexwright
