#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"

namespace Engine {

// One run's log lines in a file of bounded size. Opening keeps the previous run's file as
// "<path>.1" (replacing the one before it) and starts an empty file; every line is flushed as it
// is written, so a crash loses nothing already logged. Once `maxBytes` are written, one last
// line says the rest of the run's lines are dropped. Main thread only, like the Log.
class LogFile {
public:
    static constexpr size_t DefaultMaxBytes = 4u * 1024u * 1024u;

    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // False (with the reason in `why`) when the file cannot be created.
    bool Open(const std::filesystem::path& path, size_t maxBytes, std::string& why);
    // "[level] message", or nothing once the file is full or closed.
    void Write(const LogEntry& entry);
    void Close();

    bool IsOpen() const { return file_ != nullptr; }
    size_t BytesWritten() const { return written_; }
    // The previous run's file beside `path`.
    static std::filesystem::path PreviousPath(const std::filesystem::path& path);

private:
    std::FILE* file_ = nullptr;
    size_t maxBytes_ = DefaultMaxBytes;
    size_t written_ = 0;
    bool full_ = false;
};

}  // namespace Engine
