/*
 * Takes an flock on a file in the data directory and keeps it until the destructor closes the
 * descriptor. The status starts as Unavailable, so a failed open or lock only has to set a reason,
 * while a busy lock yields the holder's pid.
 */
#include "engine/storage/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Engine {

namespace {

std::string ReadHolder(int fd) {
    char buffer[32] = {};
    const ssize_t got = ::pread(fd, buffer, sizeof buffer - 1, 0);
    std::string text = got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return {};
        }
    }
    return text;
}

}  // namespace

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    const std::filesystem::path path = directory / kFileName;
    // O_TRUNC must stay out: the holder's pid has to remain readable until this process has won
    // the lock.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd_ < 0) {
        reason_ = std::generic_category().message(errno);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since ReadHolder and close can change errno.
        const int lockError = errno;
        if (lockError == EWOULDBLOCK) {
            status_ = Status::InUse;
            holder_ = ReadHolder(fd_);
        } else {
            reason_ = std::generic_category().message(lockError);
        }
        ::close(fd_);
        fd_ = -1;
        return;
    }
    status_ = Status::Held;
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Without the truncation, pid 99 written over 12345 would leave "99", "45" on two lines, and
    // ReadHolder returns an empty string for a newline between digits.
    if (::ftruncate(fd_, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
    }
}

DataDirectoryLock::~DataDirectoryLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace Engine
