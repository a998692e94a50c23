#include "platform/NumberFormat.h"

#include "platform/TextUtil.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace platform {

namespace {

struct Picture {
    int minInt = 0;      // '0's before the point
    int minFrac = 0;     // '0's after the point
    int maxFrac = 0;     // '0' and '#' after the point
    bool thousands = false;
    std::string prefix, suffix;   // literal text around the digits
};

Picture ParsePicture(std::string_view pic)
{
    Picture p;
    if (auto semi = pic.find(';'); semi != std::string_view::npos) pic = pic.substr(0, semi);
    const auto first = pic.find_first_of("0#.,");
    const auto last = pic.find_last_of("0#.,");
    if (first == std::string_view::npos) {
        p.prefix = std::string(pic);
        return p;
    }
    p.prefix = std::string(pic.substr(0, first));
    p.suffix = std::string(pic.substr(last + 1));
    bool afterPoint = false;
    bool seenZero = false;
    for (std::size_t i = first; i <= last; ++i) {
        const char c = pic[i];
        if (c == '.') {
            afterPoint = true;
        } else if (c == ',') {
            if (!afterPoint) p.thousands = true;
        } else if (afterPoint) {
            ++p.maxFrac;
            if (c == '0') p.minFrac = p.maxFrac;
        } else if (c == '0' || seenZero) {
            // Every placeholder after the first '0' of the integer part is written.
            seenZero = true;
            ++p.minInt;
        }
    }
    return p;
}

// Decimal digits of |value| rounded half away from zero at `decimals` places.
// Works on the 15-significant-digit decimal form, so 2.675 rounds to 2.68 as typed.
void RoundedDigits(double value, int decimals, std::string& intPart, std::string& fracPart)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    // buf: d.dddddddddddddde[+-]xx
    std::string mant;
    mant += buf[0];
    const char* p = buf + 2;
    while (*p && *p != 'e') mant += *p++;
    const int exp = std::atoi(p + 1);
    // mant holds the digits of value = 0.mant * 10^(exp + 1)
    int pointPos = exp + 1;     // digits before the decimal point
    if (pointPos < 0) {
        mant.insert(0, static_cast<std::size_t>(-pointPos), '0');
        pointPos = 0;
    }
    if (static_cast<int>(mant.size()) < pointPos + decimals + 1)
        mant.append(static_cast<std::size_t>(pointPos + decimals + 1 - static_cast<int>(mant.size())), '0');
    const std::size_t keep = static_cast<std::size_t>(pointPos + decimals);
    const bool roundUp = mant[keep] >= '5';
    mant.resize(keep);
    if (roundUp) {
        int i = static_cast<int>(keep) - 1;
        for (; i >= 0; --i) {
            if (mant[static_cast<std::size_t>(i)] == '9') {
                mant[static_cast<std::size_t>(i)] = '0';
            } else {
                ++mant[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0) {
            mant.insert(mant.begin(), '1');
            ++pointPos;
        }
    }
    intPart = mant.substr(0, static_cast<std::size_t>(pointPos));
    fracPart = mant.substr(static_cast<std::size_t>(pointPos));
    const auto nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? std::string() : intPart.substr(nz);
}

} // namespace

std::string FormatFloat(std::string_view picture, double value)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    const Picture p = ParsePicture(picture);
    std::string intPart, fracPart;
    RoundedDigits(value, p.maxFrac, intPart, fracPart);
    while (static_cast<int>(fracPart.size()) > p.minFrac && !fracPart.empty() && fracPart.back() == '0')
        fracPart.pop_back();
    const bool zero = intPart.empty() && fracPart.find_first_not_of('0') == std::string::npos;
    if (static_cast<int>(intPart.size()) < p.minInt)
        intPart.insert(0, static_cast<std::size_t>(p.minInt) - intPart.size(), '0');
    if (p.thousands) {
        for (int i = static_cast<int>(intPart.size()) - 3; i > 0; i -= 3) intPart.insert(static_cast<std::size_t>(i), 1, ',');
    }
    std::string out = p.prefix;
    if (value < 0 && !zero) out += '-';
    out += intPart;
    if (!fracPart.empty()) {
        out += '.';
        out += fracPart;
    }
    out += p.suffix;
    return out;
}

std::string FloatToStr(double value)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (value == 0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string s(buf);
    auto e = s.find('e');
    if (e == std::string::npos) return s;
    // printf writes 1e+20; the program's general form is 1E20 (1E-5 for small).
    std::string mant = s.substr(0, e);
    int exp = std::atoi(s.c_str() + e + 1);
    return mant + "E" + std::to_string(exp);
}

namespace {

// from_chars calls a value out of range both when it is too large for a double
// and when it is too small; only the first is no number, the second is zero.
// The decimal exponent of the first significant digit tells them apart.
// `number` is the whole text that from_chars matched: sign, digits, point, exponent.
bool TooSmallForDouble(std::string_view number)
{
    std::size_t i = number.empty() || number[0] != '-' ? 0 : 1;
    long long integerDigits = 0, zerosAfterPoint = 0;
    bool significant = false, afterPoint = false;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        if (number[i] == '.') {
            afterPoint = true;
        } else if (!significant && number[i] == '0') {
            if (afterPoint) ++zerosAfterPoint;
        } else {
            significant = true;
            if (!afterPoint) ++integerDigits;
        }
    }
    long long exponent = 0;
    if (i < number.size()) {
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
        // Far beyond any double either way; saturating keeps the sum in range.
        for (; i < number.size() && exponent < 100000; ++i) exponent = exponent * 10 + (number[i] - '0');
        if (negative) exponent = -exponent;
    }
    const long long lead = integerDigits > 0 ? integerDigits - 1 : -(zerosAfterPoint + 1);
    return lead + exponent < 0;
}

ConvertError NotAFloat(std::string_view text)
{
    return ConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

} // namespace

bool TryStrToFloat(std::string_view text, double& value)
{
    // No copy: readers call this for every number of a large file.
    text = TrimView(text);
    if (text.empty()) return false;
    const char* b = text.data();
    const char* end = text.data() + text.size();
    if (*b == '+') {
        ++b;
        // from_chars takes a '-' of its own, which would let "+-1" through.
        if (b != end && *b == '-') return false;
    }
    double v = 0;
    auto [ptr, ec] = std::from_chars(b, end, v, std::chars_format::general);
    if (ptr != end) return false;
    if (ec == std::errc::result_out_of_range && TooSmallForDouble(std::string_view(b, std::size_t(end - b))))
        v = *b == '-' ? -0.0 : 0.0;
    else if (ec != std::errc())
        return false;
    // from_chars also reads "inf", "infinity" and "nan": none of them is a number.
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

double StrToFloat(std::string_view text)
{
    double v = 0;
    if (!TryStrToFloat(text, v)) throw NotAFloat(text);
    return v;
}

bool TryStrToSingle(std::string_view text, float& value)
{
    using Single = std::numeric_limits<float>;
    double v = 0;
    if (!TryStrToFloat(text, v)) return false;
    // Narrowing rounds to the nearest float, so up to half a step above the
    // largest one a value still gives it (the largest float written with 15
    // digits reads as a little more); from there on it gives infinity.
    const double largest = Single::max();
    if (!(std::fabs(v) < largest + std::ldexp(1.0, Single::max_exponent - Single::digits - 1))) return false;
    if (std::fabs(v) > largest)
        value = v > 0 ? Single::max() : -Single::max();
    else
        value = static_cast<float>(v);
    return true;
}

float StrToSingle(std::string_view text)
{
    float v = 0;
    if (!TryStrToSingle(text, v)) throw NotAFloat(text);
    return v;
}

bool TryStrToInt(std::string_view text, int& value)
{
    const std::string_view t = TrimView(text);
    if (t.empty()) return false;
    const char* b = t.data();
    const char* end = b + t.size();
    bool neg = false;
    if (*b == '+' || *b == '-') {
        neg = *b == '-';
        ++b;
    }
    int base = 10;
    if (b != end && *b == '$') {
        base = 16;
        ++b;
    } else if (end - b > 2 && b[0] == '0' && (b[1] == 'x' || b[1] == 'X')) {
        base = 16;
        b += 2;
    }
    // One sign only: from_chars would read a second '-' itself ("--5", "$-5").
    if (b == end || *b == '-') return false;
    long long v = 0;
    auto [ptr, ec] = std::from_chars(b, end, v, base);
    if (ec != std::errc() || ptr != end) return false;
    if (neg) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

int StrToInt(std::string_view text)
{
    int v = 0;
    if (!TryStrToInt(text, v)) throw ConvertError("'" + std::string(text) + "' is not a valid integer value");
    return v;
}

} // namespace platform
