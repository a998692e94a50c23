/*
 * Builds an automatic-reset event on a POSIX semaphore whose count is the signal: above zero means
 * set. Set raises the count, and a successful Wait takes one off. Each object owns the handle it
 * was opened with and closes it when destroyed.
 */
#include "platform/NamedEvent.h"

#include "platform/SharedMemory.h"

#include <cerrno>
#include <ctime>

#include <fcntl.h>
#include <semaphore.h>

namespace platform {

namespace {

sem_t* Sem(void* p) { return static_cast<sem_t*>(p); }

} // namespace

std::unique_ptr<NamedEvent> NamedEvent::Open(const std::string& name)
{
    sem_t* s = ::sem_open(NamedObjectPath(name).c_str(), 0);
    if (s == SEM_FAILED) return nullptr;
    return std::unique_ptr<NamedEvent>(new NamedEvent(s));
}

std::unique_ptr<NamedEvent> NamedEvent::OpenOrCreate(const std::string& name)
{
    // The mode and the zero count apply only on creation; an existing event keeps its signal.
    sem_t* s = ::sem_open(NamedObjectPath(name).c_str(), O_CREAT, 0600, 0u);
    if (s == SEM_FAILED) return nullptr;
    return std::unique_ptr<NamedEvent>(new NamedEvent(s));
}

bool NamedEvent::Remove(const std::string& name) { return ::sem_unlink(NamedObjectPath(name).c_str()) == 0; }

NamedEvent::~NamedEvent() { ::sem_close(Sem(sem_)); }

bool NamedEvent::Set()
{
    // A second post would make the count 2 and release two waiters.
    if (IsSet()) return true;
    return ::sem_post(Sem(sem_)) == 0;
}

bool NamedEvent::IsSet() const
{
    int value = 0;
    return ::sem_getvalue(Sem(sem_), &value) == 0 && value > 0;
}

bool NamedEvent::Wait(int timeoutMs)
{
    if (timeoutMs <= 0) {
        while (::sem_trywait(Sem(sem_)) != 0)
            if (errno != EINTR) return false;
        return true;
    }
    timespec until {};
    ::clock_gettime(CLOCK_REALTIME, &until);
    // The deadline is absolute, so retries after EINTR do not lengthen the wait.
    until.tv_sec += timeoutMs / 1000;
    until.tv_nsec += static_cast<long>(timeoutMs % 1000) * 1000000L;
    // Nanoseconds must stay below one second: 0.7 s plus 500 ms carries to 1 s and 200000000 ns.
    if (until.tv_nsec >= 1000000000L) {
        until.tv_sec += 1;
        until.tv_nsec -= 1000000000L;
    }
    while (::sem_timedwait(Sem(sem_), &until) != 0)
        if (errno != EINTR) return false;
    return true;
}

} // namespace platform
