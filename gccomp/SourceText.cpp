#include "gccomp/SourceText.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace GCComp {

bool ReadWholeFile(const std::string& path, std::string& text)
{
    // A folder opens on some systems and reports a size that is none.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // Room for the whole file and the line feed put behind it.
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        if (size > 0) text.reserve(text.size() + static_cast<std::size_t>(size) + 1);
        std::rewind(f);
    }
    char buf[65536];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

void NormaliseLoneCarriageReturns(std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) text[i] = '\n';
}

} // namespace GCComp
