#pragma once
// With TORVANE_FUZZ_SEEDS=FOLDER set, every drawing and program that a test
// writes into its temporary folders is copied to FOLDER, named after its
// bytes: scripts/fuzz.sh starts the drawing reader and the compiler from
// them. Without it nothing is copied.
#include <filesystem>

namespace testsupport {

// Copies file when it is a native drawing or a program (by its extension).
void KeepAsFuzzSeed(const std::filesystem::path& file);
// The same for every file under folder.
void KeepFuzzSeedsIn(const std::filesystem::path& folder);

} // namespace testsupport
