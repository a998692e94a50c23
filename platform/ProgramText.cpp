/*
 * Converts between UTF-8 and one-byte program text, and words the refusal of text that does not
 * fit. ToProgramText decodes with NextUtf8Character, and FirstUnfitCharacter runs that same
 * conversion for its side result, so check and conversion cannot disagree. FromProgramText and
 * CharacterName encode through AppendUtf8.
 */
#include "platform/ProgramText.h"

#include "platform/StringTable.h"
#include "platform/TextUtil.h"

namespace platform {

char32_t NextUtf8Character(std::string_view text, std::size_t at, std::size_t& length)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    // Set before any return, so a refused sequence moves the caller on by one byte and its loop
    // always ends.
    length = 1;
    if (lead < 0x80) return lead;
    std::size_t count = 0;
    char32_t c = 0, least = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        count = 1, c = lead & 0x1F, least = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        count = 2, c = lead & 0x0F, least = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        count = 3, c = lead & 0x07, least = 0x10000;
    else
        return lead;
    // at + count is the index of the last byte needed: a three-byte lead at 1 in a text of size 3
    // needs index 3 and is cut short.
    if (at + count >= text.size()) return lead;
    for (std::size_t k = 1; k <= count; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80) return lead;
        // E2 82 AC: 0x2, then 0x82, then 0x20AC.
        c = (c << 6) | (byte(at + k) & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are no characters.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return lead;
    length = count + 1;
    return c;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string ToProgramText(std::string_view modelText, char32_t* firstUnfit)
{
    if (firstUnfit) *firstUnfit = 0;
    std::string out;
    out.reserve(modelText.size());
    for (std::size_t i = 0; i < modelText.size();) {
        std::size_t length = 1;
        const char32_t c = NextUtf8Character(modelText, i, length);
        i += length;
        if (c <= 0xFF) {
            out += static_cast<char>(c);
            continue;
        }
        out += '?';
        // 0 can mark "none yet" because character 0 itself fits and never gets here.
        if (firstUnfit && *firstUnfit == 0) *firstUnfit = c;
    }
    return out;
}

std::string FromProgramText(std::string_view programText)
{
    std::string out;
    out.reserve(programText.size());
    // Where char is signed, byte E9 would otherwise widen to a huge code instead of U+00E9.
    for (const char byte : programText) AppendUtf8(out, static_cast<unsigned char>(byte));
    return out;
}

char32_t FirstUnfitCharacter(std::string_view modelText)
{
    char32_t unfit = 0;
    ToProgramText(modelText, &unfit);
    return unfit;
}

std::string CharacterName(char32_t c)
{
    std::string glyph;
    AppendUtf8(glyph, c);
    return "'" + glyph + "' (U+" + Format("%04X", static_cast<unsigned>(c)) + ")";
}

std::string ProgramTextFault(std::string_view modelText)
{
    const char32_t unfit = FirstUnfitCharacter(modelText);
    // The loaded text is the format, so it must take exactly one string argument.
    return unfit == 0 ? std::string() : Format(LoadStr(1361).c_str(), CharacterName(unfit).c_str());
}

} // namespace platform
