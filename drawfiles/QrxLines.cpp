#include "drawfiles/QrxLines.h"

#include "platform/NumberFormat.h"

namespace {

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

// The character starting at text[i] and its length in bytes; a byte that
// does not start a well-formed UTF-8 sequence is a Latin-1 character of
// its own (names read from older DXF files).
char32_t NextCharacter(std::string_view text, std::size_t i, std::size_t& length)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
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
    if (i + count >= text.size()) return lead;
    for (std::size_t k = 1; k <= count; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return lead;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return lead;
    length = count + 1;
    return c;
}

// Characters XML 1.0 can carry at all.
bool XmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           c >= 0x10000;
}

std::string Escaped(std::string_view text, bool attribute)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const char32_t c = NextCharacter(text, i, length);
        i += length;
        if (!XmlCharacter(c)) continue;
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // Line ends would be normalised on reading; references keep them.
        case '\r': out += "&#13;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        case '\n': out += attribute ? "&#10;" : "\n"; break;
        case '\t': out += attribute ? "&#9;" : "\t"; break;
        default: AppendUtf8(out, c); break;
        }
    }
    return out;
}

} // namespace

void TQrxLines::Line(int indent, std::string_view text)
{
    text_.append(std::size_t(2 * indent), ' ');
    text_ += text;
    text_ += "\r\n";
}

void TQrxLines::Value(int indent, std::string_view name, std::string_view value)
{
    text_.append(std::size_t(2 * indent), ' ');
    text_ += '<';
    text_ += name;
    text_ += '>';
    text_ += value;
    text_ += "</";
    text_ += name;
    text_ += ">\r\n";
}

std::string QrxFixed(double value) { return platform::FormatFloat("#####0.000", value); }

std::string QrxReal(double value) { return platform::FloatToStr(value); }

std::string QrxText(std::string_view text) { return Escaped(text, false); }

std::string QrxAttribute(std::string_view text) { return Escaped(text, true); }

std::string QrxPoint(double x, double y, double z)
{
    return "x=\"" + QrxReal(x) + "\" y=\"" + QrxReal(y) + "\" z=\"" + QrxReal(z) + "\"";
}
