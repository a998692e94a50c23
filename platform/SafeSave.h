#pragma once
// Saving a file without ever losing the old one: the bytes go to a temporary
// file beside the target, are flushed to disk, and only then renamed over it.
// A save killed half way leaves its temporary file behind; it is never taken
// for the document, and the next save of the same file removes it.
#include <string>
#include <string_view>

namespace platform {

// One save, written piece by piece: Open, Write as often as needed, Commit.
// A writer that is not committed removes its temporary file when it goes.
class SafeFileWriter {
public:
    SafeFileWriter() = default;
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Starts the save of path (through a link, of the file it points to).
    // False with the reason when the temporary file cannot be made, or when
    // path names something other than a file (a folder, a device).
    bool Open(const std::string& path, std::string& error);
    // Appends bytes; false once writing has failed (Commit then says why).
    bool Write(std::string_view bytes);
    // Puts the bytes written so far on disk, so that several files can all
    // be known written before the first one is renamed. False with the
    // reason when they cannot be.
    bool Flush(std::string& error);
    // Flushes the bytes to disk and renames the temporary file over the
    // target. When backupPath is not empty and the target exists, the
    // previous content stays under backupPath (an older backup is replaced);
    // a backup that cannot be made does not stop the save. On failure the
    // target is untouched, false is returned and error says why.
    bool Commit(const std::string& backupPath, std::string& error);
    // Gives the save up: the temporary file goes, the target stays as it was.
    void Discard();

private:

    std::string target_;
    std::string temp_;
    int fd_ = -1;
    int error_ = 0;  // errno of the first failed write
    bool exists_ = false;
};

// The whole save in one call: Open, Write, Commit.
bool SaveFileSafely(const std::string& path, std::string_view bytes, const std::string& backupPath,
                    std::string& error);

// The temporary files of earlier saves of path that were killed before
// they ended (no save holds them any more); each is removed.
void RemoveStaleSaves(const std::string& path);

} // namespace platform
