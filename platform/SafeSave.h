#pragma once
// Saving a file without ever losing the old one: the bytes go to a temporary
// file beside the target, are flushed to disk, and only then renamed over it.
// A save killed half way leaves its temporary file behind; it is never taken
// for the document, and the next save of the same file removes it.
#include <functional>
#include <optional>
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
    // Called after each step of a commit that changes what a name holds: the
    // new backup under its temporary name, the backup in place, the file in
    // place. Each step leaves every file whole, so that a test can stop the
    // save there as a kill would.
    using CommitStep = std::function<void()>;
    // Flushes the bytes to disk and renames the temporary file over the
    // target. When backupPath is not empty and the target exists, the
    // previous content stays under backupPath: the new backup is made under a
    // temporary name and renamed over the older one, so that one of them is
    // there at every moment; a backup that cannot be made does not stop the
    // save. On failure the target is untouched, false is returned and error
    // says why.
    bool Commit(const std::string& backupPath, std::string& error, const CommitStep& afterStep = {});
    // As Commit without a backup, but the file stays open and locked (flock)
    // under its new name until Discard or the writer goes: whoever locks it
    // meanwhile waits until then.
    bool CommitAndHold(std::string& error);
    // Gives the save up: the temporary file goes, the target stays as it was.
    void Discard();

    // The file number (FileNumberAndBirthOf) the file has once committed: the
    // temporary file's, which the rename keeps. None before Open.
    std::optional<std::string> FileNumber() const;

    // The file that Commit replaces (a link followed) and, until then, the
    // temporary file that holds the new bytes.
    const std::string& TargetPath() const { return target_; }
    const std::string& TempPath() const { return temp_; }

private:
    bool PutInPlace(const std::string& backupPath, std::string& error, const CommitStep& afterStep);

    std::string target_;
    std::string temp_;
    int fd_ = -1;
    int error_ = 0;  // errno of the first failed write
    bool exists_ = false;
};

// The whole save in one call: Open, Write, Commit.
bool SaveFileSafely(const std::string& path, std::string_view bytes, const std::string& backupPath,
                    std::string& error);

// Puts the names of the folder that holds path on disk, after a rename or a
// removal there.
void SyncFolderOf(const std::string& path);

// The temporary files of earlier saves of path that were killed before
// they ended (no save holds them any more); each is removed.
void RemoveStaleSaves(const std::string& path);

} // namespace platform
