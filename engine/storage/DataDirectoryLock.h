#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// One running instance per data directory: an advisory lock (flock) on "<directory>/.lock",
// taken for as long as this object lives. Two instances saving into one directory would each
// overwrite the other's progress without a word; the second one is refused instead.
//
// The lock dies with the process however it ends (a kill -9 too), so a crashed run never keeps
// the directory locked. The file holds the owner's pid, for the message of the refused one.
class DataDirectoryLock {
public:
    static constexpr const char* kFileName = ".lock";

    enum class Status {
        Held,         // this process owns the directory until the lock is destroyed
        InUse,        // another process holds it; `Holder()` says which when it can be read
        Unavailable,  // the directory or the lock file could not be made (nothing to protect)
    };

    // Creates the directory when missing, then tries the lock without waiting.
    explicit DataDirectoryLock(const std::filesystem::path& directory);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    Status GetStatus() const { return status_; }
    // The pid written by the holder ("" when unknown); set when InUse.
    const std::string& Holder() const { return holder_; }
    // Why the lock is Unavailable.
    const std::string& Reason() const { return reason_; }

private:
    int fd_ = -1;
    Status status_ = Status::Unavailable;
    std::string holder_;
    std::string reason_;
};

}  // namespace Engine
