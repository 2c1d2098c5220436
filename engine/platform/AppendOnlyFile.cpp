/*
 * Appends log lines to a file through a raw POSIX descriptor that stays open between calls.
 * AppendLine drives everything: it opens on first use or when the path changes, rotates a full
 * file, then writes the line from a reused buffer. Open and Rotate hand back a reason text on
 * failure, which AppendLine passes to Fail for logging. The descriptor, its path, the byte count
 * and the tail flag describe one open file, so Close and Open reset them together, while the
 * failure flag outlives reopening.
 */
#include "engine/platform/AppendOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace Engine {

namespace {

std::string Reason(int error) {
    return std::generic_category().message(error);
}

}  // namespace

AppendOnlyFile::AppendOnlyFile(std::string label, std::size_t maxBytes)
    : label_(std::move(label)), maxBytes_(maxBytes) {}

AppendOnlyFile::~AppendOnlyFile() {
    Close();
}

void AppendOnlyFile::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = -1;
    openPath_.clear();
    checkTail_ = true;
}

// Returns false in every case, so callers can return its result directly. Only the first failure
// of a streak is logged; a completed write in AppendLine ends the streak.
bool AppendOnlyFile::Fail(const std::filesystem::path& path, const std::string& reason) {
    if (!failing_) {
        failing_ = true;
        Log::Error(label_ + " Could not write to " + path.string() + ": " + reason +
                   "; lines are dropped until writing works again");
    }
    return false;
}

bool AppendOnlyFile::Open(const std::filesystem::path& path, std::string& reason) {
    Close();
    // Created here rather than through the storage helpers, which log every failure: this file
    // reports a failing streak once.
    const std::filesystem::path directory = path.parent_path();
    if (!directory.empty()) {
        std::error_code error;
        if (!std::filesystem::is_directory(directory, error)) {
            std::filesystem::create_directories(directory, error);
            // create_directories clears the code on success, so an error left by the is_directory
            // lookup doesn't count here.
            if (error) {
                reason = "the directory could not be created (" + error.message() + ")";
                return false;
            }
        }
    }
    // Read access only to look at the last byte (the torn-line check).
    // Non-blocking so that a named pipe cannot stall the open; it is refused just below.
    fd_ = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                 0644);
    if (fd_ < 0) {
        reason = Reason(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = S_ISFIFO(info.st_mode) ? "it is a named pipe, not a regular file"
                                        : "it is not a regular file";
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    }
    size_ = static_cast<std::size_t>(info.st_size);
    openPath_ = path;
    checkTail_ = true;
    return true;
}

bool AppendOnlyFile::Rotate(const std::filesystem::path& path, std::string& reason) {
    // An open descriptor would follow the renamed file. Closing first also means that, if the
    // rename fails, the next AppendLine reopens the path and tries again.
    Close();
    std::filesystem::path older = path;
    older += ".1";
    if (::rename(path.c_str(), older.c_str()) != 0) {
        reason = "the full file could not be renamed (" + Reason(errno) + ")";
        return false;
    }
    return Open(path, reason);
}

bool AppendOnlyFile::AppendLine(const std::filesystem::path& path, std::string_view line) {
    if (line.find('\n') != std::string_view::npos) {
        Log::Error(label_ + " A line with a newline inside was not written to " + path.string());
        return false;
    }
    std::string reason;
    if ((fd_ < 0 || openPath_ != path) && !Open(path, reason)) {
        return Fail(path, reason);
    }
    // The 2 covers the newline and a possible one closing a torn line. With a limit of 100 and 90
    // bytes in the file, an 8-byte line still fits (100), a 9-byte one rotates. An empty file is
    // never rotated, so an oversized line is still written.
    if (maxBytes_ > 0 && size_ > 0 && size_ + line.size() + 2 > maxBytes_ &&
        !Rotate(path, reason)) {
        return Fail(path, reason);
    }
    buffer_.clear();
    if (checkTail_) {
        struct stat info {};
        if (::fstat(fd_, &info) == 0 && info.st_size > 0) {
            char last = '\n';
            if (::pread(fd_, &last, 1, info.st_size - 1) == 1 && last != '\n') {
                buffer_ += '\n';
            }
        }
    }
    buffer_.append(line);
    buffer_ += '\n';

    const char* data = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0) {
        const ssize_t written = ::write(fd_, data, left);
        // A signal interrupted the call before any byte was written, so the same bytes are tried
        // again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A zero return doesn't set errno, so EIO stands in for it.
            const int error = written < 0 ? errno : EIO;
            // Part of the line may be in the file: close it off before the next one.
            checkTail_ = true;
            return Fail(path, Reason(error));
        }
        data += written;
        left -= static_cast<std::size_t>(written);
        size_ += static_cast<std::size_t>(written);
    }
    checkTail_ = false;
    if (failing_) {
        failing_ = false;
        Log::Info(label_ + " Writing to " + path.string() + " again");
    }
    return true;
}

}  // namespace Engine
