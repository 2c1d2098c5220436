#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace App {

// The files the program keeps in its data directory: the save records ("*.save"), the key/value
// store, the analytics events, the remote configuration, the install id and the run's log (with
// the previous run's), each with the temporaries their atomic writes leave while they run.
class DataDirectoryFiles {
public:
    // Whether `name` (a file name, no folder) is one of them.
    static bool IsOwnFileName(const std::string& name);
    // Why `path` must not be written by the user's request (a report, a recording): it is one of
    // the data directory `dataDirectory`'s own files, which the run then overwrites. Nothing
    // when it is free to write.
    static std::optional<std::string> Conflict(const std::filesystem::path& path,
                                               const std::filesystem::path& dataDirectory);
};

}  // namespace App
