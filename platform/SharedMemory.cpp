/*
 * Opens or creates a named POSIX object, maps the whole of it and gives the mapping to a
 * SharedMemory, whose destructor unmaps it. Each descriptor is closed right after Map, because a
 * mapping outlives it.
 */
#include "platform/SharedMemory.h"

#include <cstdlib>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::string NamedObjectPath(const std::string& name)
{
    std::string path = "/" + name;
    if (const char* ns = std::getenv("TORVANE_IPC_NAMESPACE"); ns && *ns) path += std::string(".") + ns;
    return path;
}

// Leaves fd open for the caller to close, whether it succeeds or not. The mapping may be larger
// than minSize.
std::unique_ptr<SharedMemory> SharedMemory::Map(int fd, std::size_t minSize)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) return nullptr;
    std::size_t size = static_cast<std::size_t>(st.st_size);
    if (size < minSize) {
        // Two processes creating at once both grow it to the same size.
        if (::ftruncate(fd, static_cast<off_t>(minSize)) != 0) return nullptr;
        size = minSize;
    }
    // mmap refuses a length of zero, so Open gives null for an object that was created but not yet
    // sized.
    if (size == 0) return nullptr;
    void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) return nullptr;
    return std::unique_ptr<SharedMemory>(new SharedMemory(static_cast<std::uint8_t*>(p), size));
}

std::unique_ptr<SharedMemory> SharedMemory::Open(const std::string& name)
{
    const int fd = ::shm_open(NamedObjectPath(name).c_str(), O_RDWR, 0);
    if (fd < 0) return nullptr;
    auto shm = Map(fd, 0);
    ::close(fd);
    return shm;
}

std::unique_ptr<SharedMemory> SharedMemory::OpenOrCreate(const std::string& name, std::size_t size)
{
    // Without O_EXCL an existing object is opened as it is, contents kept.
    const int fd = ::shm_open(NamedObjectPath(name).c_str(), O_RDWR | O_CREAT, 0600);
    if (fd < 0) return nullptr;
    auto shm = Map(fd, size);
    ::close(fd);
    return shm;
}

bool SharedMemory::Remove(const std::string& name) { return ::shm_unlink(NamedObjectPath(name).c_str()) == 0; }

SharedMemory::~SharedMemory() { ::munmap(data_, size_); }

} // namespace platform
