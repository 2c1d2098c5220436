/*
 * Keeps a size-limited log file: Open moves the old file aside and resets the counters, Write
 * appends until a line would pass the limit, and Close may be repeated.
 */
#include "engine/core/LogFile.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace Engine {

namespace {

constexpr const char* kFullLine =
    "[warning] log file full: the rest of this run's lines are dropped\n";

}  // namespace

LogFile::~LogFile() {
    Close();
}

std::filesystem::path LogFile::PreviousPath(const std::filesystem::path& path) {
    std::filesystem::path previous = path;
    // Appends to the whole name, so "run.log" becomes "run.log.1".
    previous += ".1";
    return previous;
}

bool LogFile::Open(const std::filesystem::path& path, size_t maxBytes, std::string& why) {
    // Lets an open LogFile be reopened; if opening then fails, it stays closed and Write does
    // nothing.
    Close();
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        // A failed move only costs the previous run's lines: the new file replaces it anyway.
        std::filesystem::rename(path, PreviousPath(path), error);
    }
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) {
        why = std::strerror(errno);
        return false;
    }
    maxBytes_ = maxBytes;
    written_ = 0;
    full_ = false;
    return true;
}

void LogFile::Write(const LogEntry& entry) {
    if (file_ == nullptr || full_) {
        return;
    }
    const char* level = Log::LevelName(entry.level);
    // The 4 counts the brackets, space and newline: "info" with "hello" gives 4 + 5 + 4 = 13
    // bytes.
    const size_t length = std::strlen(level) + entry.message.size() + 4;
    if (written_ + length > maxBytes_) {
        // Stays set until the next Open, so a later, shorter line is dropped even if it would fit.
        // The notice is not added to written_.
        full_ = true;
        std::fputs(kFullLine, file_);
        std::fflush(file_);
        return;
    }
    std::fprintf(file_, "[%s] %s\n", level, entry.message.c_str());
    std::fflush(file_);
    written_ += length;
}

void LogFile::Close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

}  // namespace Engine
