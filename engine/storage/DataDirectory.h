#pragma once

#include <cstdint>
#include <filesystem>

namespace Engine {

// The persistent data directory: where the key/value store and the save files live.
//
// Resolution order: an explicit setting (the app's `--data-dir D`, or a test's scratch folder)
// via Set(), else $FIGHTER_DATA_DIR, else $XDG_DATA_HOME/fighter (only when absolute), else
// $HOME/.local/share/fighter, else "fighter-data" relative to the working directory. The result
// is resolved once and cached until Set() or Reset() is called, so Path() costs nothing per call.
//
// Reading never creates the directory; writers call EnsureExists() first. Main thread only.
class DataDirectory {
public:
    // The resolved directory. The reference stays valid until the next Set() or Reset().
    static const std::filesystem::path& Path();

    // Uses `path` from now on. An empty path drops the explicit setting and resolves from the
    // environment again.
    static void Set(const std::filesystem::path& path);

    // Drops the explicit setting and re-reads the environment (for tests that change it).
    static void Reset();

    // Creates the directory (and its parents) if it does not exist. Logs an error naming the
    // directory and the reason and returns false when that fails.
    static bool EnsureExists();

    // Grows by one every time the resolved directory may have changed; caches of files in the
    // directory compare it to know when to reload.
    static std::uint64_t Generation();
};

}  // namespace Engine
