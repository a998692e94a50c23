#pragma once
// A named event with automatic reset, shared with other processes of the same
// user by name (a POSIX named semaphore at NamedObjectPath(name)).
//
// Set makes the event signalled; setting a signalled event leaves it signalled
// once (one setter at a time is assumed). Wait takes the signal, so each Set
// releases one waiter. IsSet looks without taking it. The event starts not
// signalled and stays until Remove() or the next reboot.
#include <memory>
#include <string>

namespace platform {

class NamedEvent {
public:
    // An existing event, or null.
    static std::unique_ptr<NamedEvent> Open(const std::string& name);
    // The existing event, or a new one (not signalled); null when neither works.
    static std::unique_ptr<NamedEvent> OpenOrCreate(const std::string& name);
    // Removes the name; holders keep their event. True when it existed.
    static bool Remove(const std::string& name);

    ~NamedEvent();
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;

    bool Set();
    // Waits up to timeoutMs milliseconds (0: only looks) and takes the signal.
    bool Wait(int timeoutMs);
    bool IsSet() const;

private:
    explicit NamedEvent(void* sem) : sem_(sem) {}
    void* sem_;   // sem_t*
};

} // namespace platform
