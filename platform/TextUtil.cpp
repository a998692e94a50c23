/*
 * Works on bytes, with no knowledge of multi-byte characters. Most helpers return new strings,
 * while the two View functions return parts of the caller's text. The path helpers all cut at the
 * last separator, and ChangeFileExt is put together from the others.
 */
#include "platform/TextUtil.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace platform {

std::string LowerCase(std::string_view s)
{
    std::string out(s);
    // tolower is defined only for unsigned char values and EOF, so a negative char must be cast
    // first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string UpperCase(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool SameTextNoCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && SameTextNoCase(s.substr(0, prefix.size()), prefix);
}

// Empty parts are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty part.
std::vector<std::string> Split(std::string_view s, char sep)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t pos = s.find(sep, start);
        if (pos == std::string_view::npos) {
            parts.emplace_back(s.substr(start));
            break;
        }
        parts.emplace_back(s.substr(start, pos - start));
        start = pos + 1;
    }
    return parts;
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // Skips the LF of a CR LF pair, which would otherwise add an empty line.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

// The result points into s, so it is valid only as long as the text behind s. A text of blanks
// alone gives an empty view.
std::string_view TrimView(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

std::string_view TrimRightView(std::string_view s)
{
    std::size_t e = s.size();
    while (e > 0 && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(0, e);
}

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

std::string VFormat(const char* fmt, va_list args)
{
    // Measuring uses up a va_list, so it runs on a copy and args is still fresh for the writing
    // pass.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    // The extra byte takes the terminating null that vsnprintf writes; the resize then drops it.
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::string Format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string out = VFormat(fmt, args);
    va_end(args);
    return out;
}

namespace {
std::size_t LastSeparator(std::string_view path)
{
    return path.find_last_of("/\\");
}
} // namespace

std::string ExtractFileName(std::string_view path)
{
    std::size_t p = LastSeparator(path);
    return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

std::string ExtractFilePath(std::string_view path)
{
    std::size_t p = LastSeparator(path);
    return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

// Searching the file name alone keeps a dot in a folder out: "a.b/c" has no extension, and
// "x.tar.gz" gives ".gz".
std::string ExtractFileExt(std::string_view path)
{
    std::string name = ExtractFileName(path);
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// ext must bring its own dot: "out/a.txt" with ".bak" becomes "out/a.bak". A name without a dot
// just has ext appended.
std::string ChangeFileExt(std::string_view path, std::string_view ext)
{
    std::string folder = ExtractFilePath(path);
    std::string name = ExtractFileName(path);
    std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    return folder + name + std::string(ext);
}

} // namespace platform
