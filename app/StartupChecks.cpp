/*
 * Decides whether a run may start, and whether failed saves change the exit code it ends with.
 * PrepareStartup() checks the content folder, the data directory's name and then its lock, and
 * stops at the first failure with a message, an exit code and a null lock. The data directory
 * option must be applied before the path is read, or the checks would judge another folder.
 * ExitCodeAfterSaving() belongs at the other end, once the writes are done.
 */
#include "app/StartupChecks.h"

#include <climits>
#include <cstdio>
#include <string>
#include <system_error>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDirectory.h"
#include "zandortools/Core/Startup/ContentDirectory.h"

namespace App {

namespace {

// Room left under PATH_MAX for the longest file name the game keeps in the data directory
// ("GameSave.save.unreadable.9.tmp.<pid>" and the like).
constexpr std::size_t kFileNameRoom = 64;

// Why `directory` cannot hold files, judged by its name alone; empty when it can.
std::string NameProblem(const std::filesystem::path& directory) {
    const std::string text = directory.string();
    // Where PATH_MAX is 4096, a name of 4031 characters passes (4031 + 64 = 4095) and one of 4032
    // is refused; the message gives the same limit, 4096 - 64 - 1 = 4031.
    if (text.size() + kFileNameRoom >= static_cast<std::size_t>(PATH_MAX)) {
        return "its name is " + std::to_string(text.size()) + " characters long, more than " +
               std::to_string(PATH_MAX - static_cast<long>(kFileNameRoom) - 1);
    }
    for (const std::filesystem::path& part : directory) {
        // Each folder name has its own limit, so a path short enough as a whole can still fail
        // here.
        if (part.string().size() > static_cast<std::size_t>(NAME_MAX)) {
            return "one folder name in it is " + std::to_string(part.string().size()) +
                   " characters long, more than " + std::to_string(NAME_MAX);
        }
    }
    return {};
}

}  // namespace

std::unique_ptr<Engine::DataDirectoryLock> PrepareStartup(const AppOptions& options,
                                                          int& exitCode) {
    exitCode = ExitOk;
    const std::filesystem::path content = options.contentDir.empty()
                                              ? ZandorTools::Core::Startup::ContentDirectory()
                                              : std::filesystem::path(options.contentDir);
    // With an error code the check returns false instead of throwing, so a folder that cannot be
    // read is reported like one without content.
    std::error_code error;
    if (!std::filesystem::is_regular_file(content / "levels" / "levels.json", error)) {
        std::fprintf(stderr,
                     "fighter: no game content in %s (it has no levels/levels.json); give the "
                     "content folder with --content-dir\n",
                     content.string().c_str());
        exitCode = ExitUnusable;
        return nullptr;
    }
    if (!options.dataDir.empty()) {
        Engine::DataDirectory::Set(options.dataDir);
    }
    const std::filesystem::path& data = Engine::DataDirectory::Path();
    if (const std::string problem = NameProblem(data); !problem.empty()) {
        std::fprintf(stderr, "fighter: the data directory cannot be used: %s\n", problem.c_str());
        exitCode = ExitUnusable;
        return nullptr;
    }
    auto lock = std::make_unique<Engine::DataDirectoryLock>(data);
    // Only InUse ends the start. An unavailable lock is still returned, with exitCode left at
    // ExitOk.
    if (lock->GetStatus() == Engine::DataDirectoryLock::Status::InUse) {
        const std::string holder =
            lock->Holder().empty() ? std::string() : " (process " + lock->Holder() + ")";
        std::fprintf(stderr,
                     "fighter: the data directory %s is in use by another instance of the "
                     "game%s; not starting, so that neither overwrites the other's progress\n",
                     data.string().c_str(), holder.c_str());
        exitCode = ExitDataDirInUse;
        return nullptr;
    }
    // Unavailable: nothing can be saved there either; the run goes on and its end says so.
    if (lock->GetStatus() == Engine::DataDirectoryLock::Status::Held) {
        // Done only while the lock is held, since otherwise a temporary file could belong to
        // another instance that is still writing it.
        Engine::AtomicFile::RemoveStaleTemporaries(data);
    }
    return lock;
}

// Failed writes win over the code passed in: a run that ended with ExitFailed (1) and lost one
// write returns ExitProgressLost (6). With no failures the code passes through unchanged.
int ExitCodeAfterSaving(int exitCode, std::size_t failed) {
    if (failed == 0) {
        return exitCode;
    }
    std::printf("progress could not be saved: %zu write%s failed (last: %s)\n", failed,
                failed == 1 ? "" : "s", Engine::AtomicFile::LastWriteFailure().c_str());
    return ExitProgressLost;
}

}  // namespace App
