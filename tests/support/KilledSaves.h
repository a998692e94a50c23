#pragma once
// Saves killed at random moments: a save runs in a child process, which is
// killed (SIGKILL, as a crash or a power cut ends a program) after a random
// share of the time a whole save takes. After each kill the file must hold
// the old bytes or the new ones, whole.
#include <functional>
#include <string>

namespace testsupport {

struct KilledSaves {
    int oldFiles = 0;  // the kill came before the new file was in place
    int newFiles = 0;  // ... after
    int broken = 0;    // anything else: a fault
};

// Writes oldBytes to path, then, times times: a child runs save (which
// writes newBytes to path) and is killed at a random moment; path is read
// and put back to oldBytes when the save got through. The delays come from a
// fixed seed, so a run repeats.
KilledSaves KillSavesAtRandom(const std::string& path, const std::string& oldBytes, const std::string& newBytes,
                              const std::function<void()>& save, int times);

} // namespace testsupport
