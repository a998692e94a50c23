#pragma once
// The readers take files by name: each input goes to a file of its own
// folder, one folder per fuzzing process, removed when the process ends.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace fuzzfile {

class TFolder {
public:
    TFolder()
        : path_(std::filesystem::temp_directory_path() / ("torvane-fuzz-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path_);
    }
    ~TFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes the input into the process's folder under name and returns the path.
inline std::string Write(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    static TFolder folder;
    const std::string path = (folder.Path() / name).string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    return path;
}

} // namespace fuzzfile
