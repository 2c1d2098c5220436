#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// The device's key/value store: ints, floats and strings by key, one store per process, kept in
// the file "prefs.json" in the data directory (DataDirectory) as one JSON object, keys sorted.
//
// - Loaded lazily on first access, and again whenever the data directory changes.
// - Write-through: every Set/Delete rewrites the file at once, atomically. A write that fails
//   logs an error, keeps the change in memory (the rest of the run sees it) and returns false:
//   the store "refused" it.
// - Typed, converting what has one meaning: a key read as another type than it holds gives an
//   int as its float, a whole float (3.0) as its int, a number as its text ("3", "2.5") and a
//   text that spells a number exactly as JSON does ("3", "-0.5", "1e3") as that number. What
//   has no single reading (2.5 or 1e20 as an int, "1e39" as a float, "three" as a number)
//   returns the default, as does a missing key; the first such read of a key logs a warning
//   naming the key and the value it holds, and a copy of the file is kept aside (as below)
//   before a write can replace that value.
// - A file that cannot be used (empty, truncated, not JSON, nested too deep, larger than
//   AtomicFile::kDefaultReadLimit, top level not an object) logs an error, loads as empty and
//   is moved aside to "prefs.json.unreadable" (older copies become ".unreadable.1" to ".9")
//   before anything can overwrite it. A named pipe or device is never read: an error line, and
//   the store starts empty. A key given twice keeps its last value with a warning. Members that are
//   not int, float or string are dropped with an error line, and the original file is copied aside
//   the same way.
//
// Main thread only.
class KeyValueStore {
public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr const char* kUnreadableSuffix = ".unreadable";

    static bool SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static bool SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static bool HasKey(std::string_view key);
    // Both return false only when the file write failed; deleting a missing key is a no-op.
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

    // Where the store lives now: DataDirectory::Path() / "prefs.json".
    static std::filesystem::path FilePath();

    // Forgets what is in memory; the next access reads the file again.
    static void Reload();
};

}  // namespace Engine
