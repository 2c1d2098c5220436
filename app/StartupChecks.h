#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "app/AppOptions.h"
#include "engine/storage/DataDirectoryLock.h"

namespace App {

// The program's exit codes, listed in the README.
enum ExitCode : int {
    ExitOk = 0,
    ExitFailed = 1,            // stuck fights, or the report could not be written
    ExitUnusable = 2,          // a bad command line, no content folder, an unusable data directory
    ExitReplayUnreadable = 3,  // the replay file is missing, truncated, corrupted or no replay
    ExitReplayDiverged = 4,    // the replay did not play as it was recorded
    ExitDataDirInUse = 5,      // another instance runs on the same data directory
    ExitProgressLost = 6,      // progress could not be saved (read-only or full data directory)
};

// What must hold before the engine starts, each failure one clear line on standard error:
// the content folder is there, the data directory has a usable name and no other instance
// runs on it. On success the returned lock is held for the whole run (keep it alive) and stale
// temporary files of earlier runs are cleared from the data directory; otherwise `exitCode`
// says why the program must end.
std::unique_ptr<Engine::DataDirectoryLock> PrepareStartup(const AppOptions& options, int& exitCode);

// Call when the run ends with AtomicFile::FailedWrites(): when writes failed, prints the line
// "progress could not be saved: ..." and returns ExitProgressLost; otherwise `exitCode`.
int ExitCodeAfterSaving(int exitCode, std::size_t failedWrites);

}  // namespace App
