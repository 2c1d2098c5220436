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
        Ok,        // `bytes` holds the whole file
        Missing,   // no file at the path (or a parent is not a directory)
        TooLarge,  // the file is bigger than the limit; nothing was kept in memory
        Failed,    // any other failure; `error` says why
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
    // named "<path>.tmp.<pid>", which is harmless and reused by the next writer with that pid.
    static bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes);

    // Reads the whole file, refusing files larger than `maxBytes` with TooLarge. Logs nothing:
    // the caller decides how bad each outcome is.
    static ReadResult ReadWhole(const std::filesystem::path& path,
                                std::size_t maxBytes = kDefaultReadLimit);

    // Creates `directory` and its parents when missing; logs an error and returns false on
    // failure (for example when a parent is a regular file).
    static bool EnsureDirectory(const std::filesystem::path& directory);

    // Renames `path` to `aside`, replacing an older `aside`. Logs an error on failure.
    static bool MoveAside(const std::filesystem::path& path, const std::filesystem::path& aside);

    // Copies `path` to `aside` atomically (replacing an older copy), leaving `path` in place.
    // Logs an error on failure.
    static bool CopyAside(const std::filesystem::path& path, const std::filesystem::path& aside);
};

}  // namespace Engine
