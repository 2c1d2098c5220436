/*
 * Chooses the directory for persistent data on first use and remembers it in one state object that
 * the methods here share. Set drops the remembered path, so the next Path call runs Resolve again,
 * and it raises the generation that file caches compare. EnsureExists works on whatever Path
 * returns and reports a failure through AtomicFile.
 */
#include "engine/storage/DataDirectory.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace Engine {

namespace {

struct DirectoryState {
    std::optional<std::filesystem::path> explicitPath;
    std::optional<std::filesystem::path> resolved;
    // Starts at 1, so a cache that remembers 0 sees a change on its first compare.
    std::uint64_t generation = 1;
};

DirectoryState& State() {
    static DirectoryState state;
    return state;
}

// An unset and an empty variable mean the same: not configured.
std::optional<std::filesystem::path> FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

// The first match wins. With no explicit path or FIGHTER_DATA_DIR, XDG_DATA_HOME=data and
// HOME=/home/u give /home/u/.local/share/fighter, because the relative XDG value is passed over.
std::filesystem::path Resolve() {
    const DirectoryState& state = State();
    if (state.explicitPath) {
        return *state.explicitPath;
    }
    if (auto dir = FromEnvironment("FIGHTER_DATA_DIR")) {
        return *dir;
    }
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (auto xdg = FromEnvironment("XDG_DATA_HOME"); xdg && xdg->is_absolute()) {
        return *xdg / "fighter";
    }
    if (auto home = FromEnvironment("HOME")) {
        return *home / ".local" / "share" / "fighter";
    }
    return std::filesystem::path("fighter-data");
}

}  // namespace

const std::filesystem::path& DataDirectory::Path() {
    DirectoryState& state = State();
    if (!state.resolved) {
        state.resolved = Resolve();
    }
    return *state.resolved;
}

void DataDirectory::Set(const std::filesystem::path& path) {
    DirectoryState& state = State();
    if (path.empty()) {
        state.explicitPath.reset();
    } else {
        state.explicitPath = path;
    }
    // Cleared even when the same path is set again, which ends the life of references handed out
    // by Path.
    state.resolved.reset();
    ++state.generation;
}

void DataDirectory::Reset() {
    Set({});
}

bool DataDirectory::EnsureExists() {
    const std::filesystem::path& dir = Path();
    std::error_code error;
    if (std::filesystem::is_directory(dir, error)) {
        return true;
    }
    // Success clears `error`, so a not-found code left by the check above does not count as a
    // failure.
    std::filesystem::create_directories(dir, error);
    if (error) {
        AtomicFile::ReportFailedWrite("[Storage] Could not create the data directory " +
                                      dir.string() + ": " + error.message());
        return false;
    }
    return true;
}

std::uint64_t DataDirectory::Generation() {
    return State().generation;
}

}  // namespace Engine
