#pragma once
// What a test process puts in places that outlive it: its folder under the
// temporary folder ("torvane-test-<pid>", which holds every TempDir) and its
// named shared objects (names ending in ".test<pid>"). A process that ends
// normally removes both; one that aborts or is killed leaves them, and the
// next test process removes what processes that no longer run have left.
#include <filesystem>
#include <string>

#include <sys/types.h>

namespace testsupport {

// The folder of the running test process.
std::filesystem::path ProcessFolder();
// The namespace of this process's named shared objects ("test<pid>").
std::string ProcessIpcNamespace();

// Removes every named shared object of the namespace (and what the name of a
// semaphore of it adds around the name).
void RemoveNamedObjects(const std::string& ipcNamespace);

// Removes the folders and named objects of test processes that have ended.
// Returns how many entries it removed.
int RemoveLeftoversOfEndedTests();

} // namespace testsupport
