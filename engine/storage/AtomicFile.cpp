#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace Engine {

namespace {

std::string Reason(int error) {
    return std::generic_category().message(error);
}

struct WriteFailures {
    std::size_t count = 0;
    std::string last;
};

WriteFailures& Failures() {
    static WriteFailures failures;
    return failures;
}

bool WriteFailed(const std::filesystem::path& path, const std::string& reason) {
    AtomicFile::ReportFailedWrite("[Storage] Could not write " + path.string() + ": " + reason);
    return false;
}

// What a file that is not a regular one is, for messages.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    return "not a regular file";
}

std::string NotRegularReason(mode_t mode) {
    std::string reason = "it is ";
    reason += KindOf(mode);
    reason += ", not a regular file";
    return reason;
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

// Devices and pipes are written as they stand: replacing them with a regular file would break
// the system (a report sent to /dev/null) or hide the output (a shell pipe).
bool WriteInPlace(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
    // Non-blocking open: a pipe nobody reads would otherwise wait for ever.
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.Valid()) {
        const int error = errno;
        return WriteFailed(path, error == ENXIO && S_ISFIFO(mode)
                                     ? std::string("it is a named pipe that nobody reads")
                                     : Reason(error));
    }
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags >= 0) {
        ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK);
    }
    int error = 0;
    if (!WriteAll(file.Get(), bytes, error)) {
        return WriteFailed(path, Reason(error));
    }
    if (file.Close() != 0) {
        return WriteFailed(path, Reason(errno));
    }
    return true;
}

// Whether process `pid` still runs (one we may not signal runs too).
bool ProcessRuns(long pid) {
    if (pid <= 0 || pid > static_cast<long>(std::numeric_limits<pid_t>::max())) {
        return false;
    }
    if (static_cast<pid_t>(pid) == ::getpid()) {
        // Called at start-up, before this process writes anything: a file with our pid comes
        // from an earlier process that had it.
        return false;
    }
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The pid of a "<name>.tmp.<pid>" file name, or -1.
long TemporaryOwner(const std::string& name) {
    const std::size_t mark = name.rfind(".tmp.");
    if (mark == std::string::npos || mark == 0) {
        return -1;
    }
    const char* first = name.data() + mark + 5;
    const char* last = name.data() + name.size();
    long pid = -1;
    const auto [end, error] = std::from_chars(first, last, pid);
    if (error != std::errc{} || end != last || first == last) {
        return -1;
    }
    return pid;
}

std::filesystem::path Numbered(const std::filesystem::path& aside, int number) {
    std::string name = aside.filename().string();
    name += '.';
    name += std::to_string(number);
    return aside.parent_path() / name;
}

}  // namespace

void AtomicFile::ReportFailedWrite(const std::string& line) {
    WriteFailures& failures = Failures();
    ++failures.count;
    failures.last = line;
    Log::Error(line);
}

std::size_t AtomicFile::FailedWrites() {
    return Failures().count;
}

const std::string& AtomicFile::LastWriteFailure() {
    return Failures().last;
}

bool AtomicFile::WriteAtomically(const std::filesystem::path& path, std::string_view bytes) {
    if (path.filename().empty()) {
        return WriteFailed(path, "not a file path");
    }
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        if (S_ISCHR(existing.st_mode) || S_ISFIFO(existing.st_mode)) {
            return WriteInPlace(path, bytes, existing.st_mode);
        }
        return WriteFailed(path, NotRegularReason(existing.st_mode));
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
    // Non-blocking: opening a named pipe would otherwise wait for a writer.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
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
    if (!S_ISREG(info.st_mode)) {
        result.status = ReadStatus::NotRegular;
        result.error = NotRegularReason(info.st_mode);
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
        ReportFailedWrite("[Storage] Could not create the directory " + directory.string() + ": " +
                          error.message());
        return false;
    }
    return true;
}

std::size_t AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& directory) {
    std::size_t removed = 0;
    std::error_code error;
    auto it = std::filesystem::recursive_directory_iterator(
        directory, std::filesystem::directory_options::skip_permission_denied, error);
    const auto end = std::filesystem::recursive_directory_iterator();
    for (; !error && it != end; it.increment(error)) {
        if (it.depth() >= 2) {
            it.disable_recursion_pending();
        }
        std::error_code statusError;
        if (!it->is_regular_file(statusError) || it->is_symlink(statusError)) {
            continue;
        }
        const std::filesystem::path& path = it->path();
        const long pid = TemporaryOwner(path.filename().string());
        if (pid < 0 || ProcessRuns(pid)) {
            continue;
        }
        std::error_code removeError;
        if (std::filesystem::remove(path, removeError)) {
            Log::Info("[Storage] Removed " + path.string() + ", left by a write that never ended");
            ++removed;
        }
    }
    return removed;
}

void AtomicFile::ShiftAsideCopies(const std::filesystem::path& aside) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(aside, error))) {
        return;
    }
    std::filesystem::remove(Numbered(aside, kKeptAsideCopies - 1), error);
    for (int number = kKeptAsideCopies - 2; number >= 1; --number) {
        const std::filesystem::path older = Numbered(aside, number);
        if (std::filesystem::exists(std::filesystem::symlink_status(older, error))) {
            std::filesystem::rename(older, Numbered(aside, number + 1), error);
        }
    }
    std::filesystem::rename(aside, Numbered(aside, 1), error);
    if (error) {
        Log::Error("[Storage] Could not keep the older copy " + aside.string() + ": " +
                   error.message());
    }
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
