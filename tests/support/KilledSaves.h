#pragma once
// Saves killed at random moments or at a known point: a save runs in a child
// process, which is killed (SIGKILL, as a crash or a power cut ends a
// program) after a random share of the time a whole save takes, or where the
// save says. After each kill every file must hold its old bytes or its new
// ones, whole.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct KilledSaves {
    int oldFiles = 0;  // the kill came before the new files were in place
    int newFiles = 0;  // ... after
    int mixed = 0;     // between: some files old, the others new (each whole)
    int broken = 0;    // anything else: a fault
};

// One file a save writes: its bytes before (none: no file) and after.
struct SavedFile {
    std::string path;
    std::optional<std::string> oldBytes;
    std::string newBytes;
};

// Puts every file in its old state, then, times times: a child runs save
// (which writes the new bytes) and is killed at a random moment; the files
// are read and put back. The delays come from a fixed seed, so a run
// repeats. The save calls the function it is given where the part worth
// killing begins (its writing, after a long preparation); the kills come
// after that call (a save that never calls it is not killed before its end).
// afterKill, when given, runs after each kill before the files are read: the
// next comer that finishes what a killed save left.
using SaveToKill = std::function<void(const std::function<void()>& writing)>;
KilledSaves KillSavesAtRandom(const std::vector<SavedFile>& files, const SaveToKill& save, int times,
                              const std::function<void()>& afterKill = {});

// One file, written by save, which is killed from its start.
KilledSaves KillSavesAtRandom(const std::string& path, const std::string& oldBytes, const std::string& newBytes,
                              const std::function<void()>& save, int times);

// A kill at a known point: work runs in a child process, which is killed
// (SIGKILL) where work calls the function it is given. True when the child
// ended so; false when it ran to its end without the call.
bool KillChildAt(const std::function<void(const std::function<void()>& kill)>& work);

} // namespace testsupport
