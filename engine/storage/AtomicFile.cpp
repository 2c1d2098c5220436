#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace Engine {

namespace {

std::string Reason(int error) {
    return std::generic_category().message(error);
}

bool WriteFailed(const std::filesystem::path& path, const std::string& reason) {
    Log::Error("[Storage] Could not write " + path.string() + ": " + reason);
    return false;
}

// Closes a descriptor on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Closes now and reports the result: a failed close can be the first sign of a lost write.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes, int& error) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            return false;
        }
        if (written == 0) {
            error = EIO;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// The rename is only durable once the directory entry itself reaches the disk.
bool SyncDirectory(const std::filesystem::path& directory, int& error) {
    FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.Valid()) {
        error = errno;
        return false;
    }
    if (::fsync(dir.Get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        // EINVAL/ENOTSUP: the file system cannot sync directories; nothing more can be done.
        error = errno;
        return false;
    }
    return true;
}

}  // namespace

bool AtomicFile::WriteAtomically(const std::filesystem::path& path, std::string_view bytes) {
    if (path.filename().empty()) {
        return WriteFailed(path, "not a file path");
    }
    std::filesystem::path directory = path.parent_path();
    if (directory.empty()) {
        directory = ".";
    }
    // Same directory as the target, so the rename cannot cross file systems. The pid keeps two
    // processes writing the same file from sharing a temporary.
    std::filesystem::path temporary = path;
    temporary += ".tmp." + std::to_string(::getpid());

    FileDescriptor file(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (!file.Valid()) {
        return WriteFailed(path, Reason(errno));
    }
    int error = 0;
    bool ok = WriteAll(file.Get(), bytes, error);
    if (ok && ::fsync(file.Get()) != 0) {
        error = errno;
        ok = false;
    }
    if (file.Close() != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return WriteFailed(path, Reason(error));
    }
    if (!SyncDirectory(directory, error)) {
        return WriteFailed(path, "the directory could not be flushed: " + Reason(error));
    }
    return true;
}

AtomicFile::ReadResult AtomicFile::ReadWhole(const std::filesystem::path& path,
                                             std::size_t maxBytes) {
    ReadResult result;
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.Valid()) {
        const int error = errno;
        // ENOTDIR: a parent is a regular file, so no file can be there either.
        result.status =
            error == ENOENT || error == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
        result.error = Reason(error);
        return result;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        result.error = Reason(errno);
        return result;
    }
    if (S_ISDIR(info.st_mode)) {
        result.error = Reason(EISDIR);
        return result;
    }
    const auto tooLarge = [&](std::size_t size) {
        result.status = ReadStatus::TooLarge;
        result.bytes.clear();
        result.bytes.shrink_to_fit();
        result.error = "file is too large (" + std::to_string(size) + " bytes, limit " +
                       std::to_string(maxBytes) + ")";
        return result;
    };
    // The size is only a hint (files under /proc report 0), so the loop below enforces the cap
    // again while reading.
    if (info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return tooLarge(static_cast<std::size_t>(info.st_size));
    }
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.error = Reason(errno);
            result.bytes.clear();
            return result;
        }
        if (got == 0) {
            break;
        }
        if (result.bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            return tooLarge(result.bytes.size() + static_cast<std::size_t>(got));
        }
        result.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    result.status = ReadStatus::Ok;
    return result;
}

bool AtomicFile::EnsureDirectory(const std::filesystem::path& directory) {
    if (directory.empty()) {
        return true;
    }
    std::error_code error;
    if (std::filesystem::is_directory(directory, error)) {
        return true;
    }
    std::filesystem::create_directories(directory, error);
    if (error) {
        Log::Error("[Storage] Could not create the directory " + directory.string() + ": " +
                   error.message());
        return false;
    }
    return true;
}

bool AtomicFile::MoveAside(const std::filesystem::path& path, const std::filesystem::path& aside) {
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        Log::Error("[Storage] Could not move " + path.string() + " to " + aside.string() + ": " +
                   Reason(errno));
        return false;
    }
    return true;
}

bool AtomicFile::CopyAside(const std::filesystem::path& path, const std::filesystem::path& aside) {
    // No size cap: the copy must be faithful even for files the reader refused.
    ReadResult read = ReadWhole(path, static_cast<std::size_t>(-1));
    if (read.status != ReadStatus::Ok) {
        Log::Error("[Storage] Could not copy " + path.string() + " to " + aside.string() + ": " +
                   read.error);
        return false;
    }
    return WriteAtomically(aside, read.bytes);
}

}  // namespace Engine
