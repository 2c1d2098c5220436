#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Whole-file reads and crash-safe whole-file writes. Every persistent file of the engine goes
// through here so that a crash or a kill at any moment leaves either the old or the new content
// on disk, never a torn mix. Synchronous; main thread only.
class AtomicFile {
public:
    // Reads larger than this are refused unless the caller passes its own limit (16 MiB).
    static constexpr std::size_t kDefaultReadLimit = std::size_t{16} * 1024U * 1024U;

    enum class ReadStatus {
        Ok,          // `bytes` holds the whole file
        Missing,     // no file at the path (or a parent is not a directory)
        TooLarge,    // the file is bigger than the limit; nothing was kept in memory
        NotRegular,  // a named pipe, device, socket or directory: never read, `error` says which
        Failed,      // any other failure; `error` says why
    };

    struct ReadResult {
        ReadStatus status = ReadStatus::Failed;
        std::string bytes;
        std::string error;  // human-readable reason for every status but Ok and Missing
    };

    // Writes `bytes` to a temporary file beside `path`, flushes it to disk, renames it over
    // `path` and flushes the directory. On any failure (missing or read-only directory, full
    // disk, a parent that is a regular file...) logs one error line naming the path and the
    // reason, removes the temporary file and returns false; the previous file is then untouched.
    // The directory must exist. A process killed mid-write may leave a stale temporary file
    // named "<path>.tmp.<pid>"; RemoveStaleTemporaries clears those at start-up.
    //
    // Only regular files (or a missing one) are replaced. A character device or a named pipe
    // with a reader (/dev/null, a terminal, a shell pipe) is written in place, never replaced by
    // a regular file; a pipe without a reader, a directory or a socket is refused.
    // Every failure counts in FailedWrites().
    static bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes);

    // Writes that failed since the process started, and the error line of the last one: how a
    // run tells that its progress may not have reached the disk.
    static std::size_t FailedWrites();
    static const std::string& LastWriteFailure();
    // Logs `line` as an error and counts it in FailedWrites(): for failures on the way to a
    // write, such as a directory that cannot be created.
    static void ReportFailedWrite(const std::string& line);

    // Removes "<name>.tmp.<pid>" files in `directory` (and its sub-directories, two levels
    // deep) left by processes that no longer run. Returns how many were removed; each removal
    // is logged.
    static std::size_t RemoveStaleTemporaries(const std::filesystem::path& directory);

    // How many kept-aside copies of one file survive: `aside` itself and `aside`.1 to .9.
    static constexpr int kKeptAsideCopies = 10;

    // Makes room for a new copy at `aside` by renaming the older copies one number up
    // (`aside` -> `aside`.1 -> `aside`.2 ...); the oldest beyond kKeptAsideCopies is deleted.
    // The newest copy is then always at `aside`.
    static void ShiftAsideCopies(const std::filesystem::path& aside);

    // Reads the whole file, refusing files larger than `maxBytes` with TooLarge and anything
    // but a regular file with NotRegular (without blocking on a named pipe). Logs nothing:
    // the caller decides how bad each outcome is.
    static ReadResult ReadWhole(const std::filesystem::path& path,
                                std::size_t maxBytes = kDefaultReadLimit);

    // Creates `directory` and its parents when missing; logs an error and returns false on
    // failure (for example when a parent is a regular file), counted as a failed write.
    static bool EnsureDirectory(const std::filesystem::path& directory);

    // Renames `path` to `aside`, replacing an older `aside`. Logs an error on failure.
    static bool MoveAside(const std::filesystem::path& path, const std::filesystem::path& aside);

    // Copies `path` to `aside` atomically (replacing an older copy), leaving `path` in place.
    // Logs an error on failure.
    static bool CopyAside(const std::filesystem::path& path, const std::filesystem::path& aside);
};

}  // namespace Engine
