#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// A log file that only ever grows by whole lines: each AppendLine is one write(2) in append
// mode, so lines from earlier runs are never rewritten and a line is in the file (in the
// operating system's hands, safe from a crash of this process) as soon as the call returns.
// Not synced to the disk per line: a power cut may lose the last lines, never earlier ones.
//
// A torn last line (a run killed mid-write, a full disk) is closed with a newline before the
// next line is written, so every later line still reads on its own.
//
// Failures (directory cannot be created, file cannot be opened, write refused) return false and
// log one error naming the file; further failures stay quiet until a line is written again,
// which logs one information line. The descriptor is kept open between lines and reopened when
// the path changes. Main thread only.
//
// Only a regular file is appended to: a named pipe or a device at the path is refused (a pipe
// nobody reads would block the game once its buffer fills).
//
// With a size limit the file is rotated: a line that would take it past the limit first renames
// it to "<path>.1" (replacing an older one), so the log keeps at most about twice the limit.
class AppendOnlyFile {
public:
    // `label` starts every log line ("[Analytics]"); `maxBytes` 0 lets the file grow freely.
    explicit AppendOnlyFile(std::string label, std::size_t maxBytes = 0);
    ~AppendOnlyFile();
    AppendOnlyFile(const AppendOnlyFile&) = delete;
    AppendOnlyFile& operator=(const AppendOnlyFile&) = delete;

    // Appends `line` and a newline to `path`, creating the file and its directory if needed.
    // `line` must not contain a newline of its own (it would split the line; it is refused).
    bool AppendLine(const std::filesystem::path& path, std::string_view line);

    void Close();

private:
    bool Open(const std::filesystem::path& path, std::string& reason);
    // Renames a full file to "<path>.1" and opens a fresh one.
    bool Rotate(const std::filesystem::path& path, std::string& reason);
    bool Fail(const std::filesystem::path& path, const std::string& reason);

    std::string label_;
    std::size_t maxBytes_ = 0;
    std::size_t size_ = 0;  // of the open file
    std::filesystem::path openPath_;
    int fd_ = -1;
    // The file may end without a newline (just opened, or after a failed write).
    bool checkTail_ = true;
    bool failing_ = false;
    std::string buffer_;
};

}  // namespace Engine
