#pragma once
// Small string helpers shared by every layer.
#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string LowerCase(std::string_view s);
std::string UpperCase(std::string_view s);
bool SameTextNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view s, std::string_view prefix);
std::vector<std::string> Split(std::string_view s, char sep);
// Lines separated by CR LF, LF or CR. "A\r\nB" gives two lines, "A\r\nB\r\n" three.
std::vector<std::string> SplitLines(std::string_view text);
std::string Trim(std::string_view s);
// The same without a copy: a view into s.
std::string_view TrimView(std::string_view s);
// Blanks and control characters off the end only.
std::string_view TrimRightView(std::string_view s);

// printf-style formatting into a string ("%s", "%d", "%.3f" ...).
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string VFormat(const char* fmt, va_list args);

// The file-name part of a path ('/' or '\' separated) and its extension with the dot.
std::string ExtractFileName(std::string_view path);
std::string ExtractFileExt(std::string_view path);
std::string ExtractFilePath(std::string_view path);   // folder with its trailing separator
std::string ChangeFileExt(std::string_view path, std::string_view ext);

} // namespace platform
