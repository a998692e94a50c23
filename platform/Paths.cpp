/*
 * Finds the installation folder and turns stored relative names into paths on disk. InstallPath
 * passes InstallDir's answer to ResolvePath; InstallDir asks the registry first and falls back on
 * ExecutableDir. Nothing is cached, so a changed registry value or renamed folder counts from the
 * next call.
 */
#include "platform/Paths.h"

#include "platform/Registry.h"
#include "platform/TextUtil.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace platform {

std::string ExecutableDir()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If the current folder cannot be read either, the result is an empty string, not an
    // exception.
    if (ec) return fs::current_path(ec).string();
    return exe.parent_path().string();
}

std::string InstallDir()
{
    try {
        Registry reg;
        if (reg.OpenKeyReadOnly(kBaseKey)) {
            std::string path = reg.ReadString("Path");
            while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
            if (!path.empty()) return path;
        }
    } catch (const RegistryError&) {
        // Not a string: fall back to the executable's location.
    }
    // "/opt/app/bin/prog" gives "/opt/app".
    return fs::path(ExecutableDir()).parent_path().string();
}

std::string ResolvePath(const std::string& base, const std::string& relative)
{
    fs::path path(base);
    std::string rel = relative;
    for (char& c : rel)
        if (c == '\\') c = '/';
    // Cleared once a part matches nothing: below a missing folder there is nothing to list, so the
    // remaining parts are appended as written.
    bool searching = true;
    for (const auto& part : Split(rel, '/')) {
        if (part.empty() || part == ".") continue;
        fs::path next = path / part;
        std::error_code ec;
        if (searching && !fs::exists(next, ec)) {
            bool found = false;
            for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
                if (SameTextNoCase(it->path().filename().string(), part)) {
                    next = it->path();
                    found = true;
                    break;
                }
            }
            searching = found;
        }
        path = next;
    }
    return path.string();
}

std::string InstallPath(const std::string& relative) { return ResolvePath(InstallDir(), relative); }

} // namespace platform
