/*
 * Builds the text of a native drawing file in memory and gives values their written form. Lines
 * are appended to one string in call order, and nothing here checks that tags match. Text must go
 * through the escaping functions before it is put into a line, because the line functions copy
 * what they get unchanged.
 */
#include "drawfiles/QrxLines.h"

#include "platform/NumberFormat.h"
#include "platform/ProgramText.h"

#include <algorithm>
#include <cmath>

namespace {

// Characters XML 1.0 can carry at all.
bool XmlCharacter(char32_t c)
{
    // The gaps are the other control characters, the surrogates D800 to DFFF, and FFFE and FFFF.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           c >= 0x10000;
}

std::string Escaped(std::string_view text, bool attribute)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const char32_t c = platform::NextUtf8Character(text, i, length);
        // Advances before the test below, so a character left out cannot hold up the loop.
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
        default: platform::AppendUtf8(out, c); break;
        }
    }
    return out;
}

} // namespace

void TQrxLines::Line(int indent, std::string_view text)
{
    // The indent must not be negative: converted to an unsigned size it would become enormous.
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

bool QrxSameEnds(double x1, double y1, double x2, double y2)
{
    const auto same = [](double a, double b) {
        // The tolerance grows with the coordinates but never drops below 1e-12: around 1000 it is
        // 1e-9, around 0.001 still 1e-12.
        return std::fabs(a - b) <= 1e-12 * std::max({1.0, std::fabs(a), std::fabs(b)});
    };
    return same(x1, x2) && same(y1, y2);
}
