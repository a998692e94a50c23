/*
 * Checks memory and events that separate processes reach by name. The tests create an object, fork
 * a child that opens the same name, and read the outcome from the child's exit code and from the
 * object itself.
 */
#include "platform/NamedEvent.h"
#include "platform/SharedMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

using platform::NamedEvent;
using platform::SharedMemory;

namespace {

// Names of this test process only.
std::string Name(const char* base) { return std::string(base) + "-" + std::to_string(::getpid()); }

// Removes both kinds of object under the name when the test ends, also when an ASSERT returns
// early. The children leave through _exit, which runs no destructors, so they don't remove the
// name while the parent still uses it.
struct Removed {
    std::string name;
    ~Removed()
    {
        SharedMemory::Remove(name);
        NamedEvent::Remove(name);
    }
};

} // namespace

TEST(NamedObjects, PathKeepsTheNameAndAddsTheNamespace)
{
    // The process's own namespace comes back for the tests after this one.
    const std::string own = std::getenv("TORVANE_IPC_NAMESPACE") ? std::getenv("TORVANE_IPC_NAMESPACE") : "";
    ::unsetenv("TORVANE_IPC_NAMESPACE");
    EXPECT_EQ(platform::NamedObjectPath("TorvaneCompErrorMsg"), "/TorvaneCompErrorMsg");
    ::setenv("TORVANE_IPC_NAMESPACE", "t1", 1);
    // The namespace follows the name after a dot, so "t1" gives a path apart from the plain one.
    EXPECT_EQ(platform::NamedObjectPath("TorvaneCompErrorMsg"), "/TorvaneCompErrorMsg.t1");
    ::setenv("TORVANE_IPC_NAMESPACE", own.c_str(), 1);
}

TEST(NamedObjects, SharedMemoryIsSeenByAnotherProcess)
{
    const Removed removed{Name("shm")};
    EXPECT_FALSE(SharedMemory::Open(removed.name));
    auto shm = SharedMemory::OpenOrCreate(removed.name, 269);
    ASSERT_TRUE(shm);
    ASSERT_EQ(shm->Size(), 269u);
    // New memory starts zeroed; index 268 is the last of the 269 bytes.
    EXPECT_EQ(shm->Data()[268], 0);

    const pid_t child = ::fork();
    if (child == 0) {
        auto other = SharedMemory::Open(removed.name);
        // A failed expectation in the child would not reach the parent's test result, so the child
        // reports by exit code.
        if (!other || other->Size() != 269) ::_exit(1);
        // Ten bytes leave out the terminating null, which is why the parent builds its strings
        // with a length of 10.
        std::memcpy(other->Data(), "from child", 10);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(shm->Data()), 10), "from child");

    // opening again keeps the contents
    auto again = SharedMemory::OpenOrCreate(removed.name, 269);
    ASSERT_TRUE(again);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(again->Data()), 10), "from child");
    EXPECT_TRUE(SharedMemory::Remove(removed.name));
    EXPECT_FALSE(SharedMemory::Open(removed.name));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(shm->Data()), 10), "from child");   // holders keep it
}

TEST(NamedObjects, EventResetsAutomaticallyAndReleasesOneWaiterPerSet)
{
    const Removed removed{Name("event")};
    EXPECT_FALSE(NamedEvent::Open(removed.name));
    auto event = NamedEvent::OpenOrCreate(removed.name);
    ASSERT_TRUE(event);
    EXPECT_FALSE(event->IsSet());
    EXPECT_FALSE(event->Wait(0));
    EXPECT_TRUE(event->Set());
    EXPECT_TRUE(event->Set());   // setting a set event leaves it set once
    EXPECT_TRUE(event->IsSet());
    auto other = NamedEvent::Open(removed.name);
    ASSERT_TRUE(other);
    // The two Set calls left a single signal. This wait takes it through the second handle, so the
    // next wait on the first handle finds nothing.
    EXPECT_TRUE(other->Wait(0));
    EXPECT_FALSE(event->Wait(0));
    EXPECT_FALSE(other->Wait(20));   // times out

    const pid_t child = ::fork();
    if (child == 0) {
        auto waiter = NamedEvent::Open(removed.name);
        ::_exit(waiter && waiter->Wait(10000) ? 0 : 1);
    }
    // The order of this call and the child's Wait doesn't matter: the event stays set until a wait
    // takes it. The child's wait is bounded, so a lost signal ends in exit code 1 instead of a
    // hang.
    event->Set();
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(event->IsSet());   // the waiter took it
}
