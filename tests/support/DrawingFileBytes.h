#pragma once
// A drawing file's bytes as tests compare them: as a version before drawings
// had identities wrote them, or as they would read saved elsewhere.
#include <algorithm>
#include <string>

namespace testsupport {

// Without the drawing's identity, the path it was saved at, the drawings it
// continues and its tasks' identities.
inline std::string AsAnEarlierVersionWroteIt(const std::string& bytes)
{
    std::string earlier;
    for (std::size_t from = 0; from < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', from), bytes.size() - 1) + 1;
        const std::string line = bytes.substr(from, end - from);
        from = end;
        bool later = false;
        for (const char* element : {"<drawing_id>", "<drawing_path>", "<continues ", "<task_id>"})
            later = later || line.find(element) != std::string::npos;
        if (!later) earlier += line;
    }
    const std::size_t counter = earlier.find(" task=\"");
    if (counter != std::string::npos) earlier.erase(counter, earlier.find('"', counter + 7) + 1 - counter);
    return earlier;
}

// Without the line that says which file it was saved as: each save is
// another file.
inline std::string FileNumberAside(std::string bytes)
{
    const std::string open = "<drawing_file>", close = "</drawing_file>\r\n";
    const std::size_t from = bytes.find(open), to = bytes.find(close);
    if (from != std::string::npos && to != std::string::npos && to > from) bytes.erase(from, to + close.size() - from);
    return bytes;
}

// With another path where the file says where it lies (test files keep one
// of a folder elsewhere, and no file number).
inline std::string AtPath(std::string bytes, const std::string& path)
{
    bytes = FileNumberAside(std::move(bytes));
    const std::string open = "<drawing_path>", close = "</drawing_path>";
    const std::size_t from = bytes.find(open), to = bytes.find(close);
    if (from != std::string::npos && to != std::string::npos)
        bytes.replace(from + open.size(), to - from - open.size(), path);
    return bytes;
}

} // namespace testsupport
