#pragma once
// Every test process uses named shared objects of its own (the shared error
// record and events), so that tests running side by side, and a workbench
// running meanwhile, never see each other's. The objects are removed at exit.
#include "gccomp/CompErrorRecord.h"

#include "platform/NamedEvent.h"
#include "platform/SharedMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <unistd.h>

namespace gccomptest {

class IpcNamespace : public testing::Environment {
public:
    void TearDown() override
    {
        platform::SharedMemory::Remove(GCComp::kCompErrorRecordName);
        platform::NamedEvent::Remove(GCComp::kCompErrorEventName);
        platform::NamedEvent::Remove(GCComp::kPlenworkActiveEventName);
    }
};

inline const bool kIpcNamespaceSet = [] {
    ::setenv("TORVANE_IPC_NAMESPACE", ("gccomp-test-" + std::to_string(::getpid())).c_str(), 1);
    testing::AddGlobalTestEnvironment(new IpcNamespace);
    return true;
}();

} // namespace gccomptest
