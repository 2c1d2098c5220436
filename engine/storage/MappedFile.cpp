/*
 * Wraps a POSIX read-only mapping in an owning object whose pointer and size are set together on
 * success and otherwise stay empty.
 */
#include "engine/storage/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace Engine {

MappedFile::MappedFile(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return;
    }
    struct stat status {};
    // mmap refuses a length of zero, so an empty file leaves the object invalid.
    if (::fstat(descriptor, &status) == 0 && status.st_size > 0) {
        const auto size = static_cast<std::size_t>(status.st_size);
        void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (mapped != MAP_FAILED) {
            data_ = static_cast<const unsigned char*>(mapped);
            size_ = size;
        }
    }
    // The mapping keeps the file's pages reachable on its own.
    ::close(descriptor);
}

MappedFile::~MappedFile() {
    Release();
}

// Emptying the source leaves one owner, so the mapping is released once.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    // Without this check, self-assignment would unmap the very bytes it is meant to keep.
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

// Resetting the fields makes a second call do nothing.
void MappedFile::Release() {
    if (data_ != nullptr) {
        ::munmap(const_cast<unsigned char*>(data_), size_);
        data_ = nullptr;
        size_ = 0;
    }
}

}  // namespace Engine
