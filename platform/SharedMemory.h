#pragma once
// Named shared memory that other processes of the same user open by name.
//
// The programs share a few small records with outside programs under fixed
// names ("TorvaneCompErrorMsg"). Here such a record is a POSIX shared-memory
// object; NamedObjectPath() turns the name into the object's path. Its bytes
// start as zero; it stays until Remove() or the next reboot, so a record keeps
// the last value written even when no program holds it open.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// "/" + name, or "/" + name + "." + $TORVANE_IPC_NAMESPACE when that variable is
// set: tests set it so that their objects never meet those of a running program.
std::string NamedObjectPath(const std::string& name);

class SharedMemory {
public:
    // An existing object, or null.
    static std::unique_ptr<SharedMemory> Open(const std::string& name);
    // The existing object, or a new one of size bytes; null when neither works.
    // An existing object smaller than size is grown (the new bytes are zero).
    static std::unique_ptr<SharedMemory> OpenOrCreate(const std::string& name, std::size_t size);
    // Removes the name; holders keep their mapping. True when it existed.
    static bool Remove(const std::string& name);

    ~SharedMemory();
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;

    std::uint8_t* Data() { return data_; }
    const std::uint8_t* Data() const { return data_; }
    std::size_t Size() const { return size_; }

private:
    SharedMemory(std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    static std::unique_ptr<SharedMemory> Map(int fd, std::size_t minSize);

    std::uint8_t* data_;
    std::size_t size_;
};

} // namespace platform
