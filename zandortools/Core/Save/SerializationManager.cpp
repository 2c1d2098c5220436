/*
 * Does the file work behind saving and loading records, while the templates in the header turn
 * records into text and back. A save goes through PrepareTarget, which makes the directory and
 * settles on a target path, and then WriteText. A load starts in ReadForLoad; a file that cannot
 * be read or parsed ends in RejectUnreadable, and one that loaded only in part or with repeated
 * members ends in KeepCopyOf. No state is held between calls: the path is the only link, and
 * results travel back as a bool plus an out parameter.
 */
#include "zandortools/Core/Save/SerializationManager.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace ZandorTools::Core::Save {

namespace {

// Looks at the path itself without following a link, so a dangling link counts as existing:
// Increment steps past it and DeleteFileAt can remove it. A directory counts too.
bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// Why nothing could be read at a path that gave "missing": a dangling link is not an absent file.
std::string MissingReason(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
        // The target is shown as the link stores it, so a relative one is relative to the link's
        // own folder.
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        return ", it is a symbolic link to " + target.string() + ", which does not exist";
    }
    return ", file does not exist";
}

}  // namespace

bool SerializationManager::ResolvePathConflict(const std::string& filePath,
                                               std::string& newFilePath,
                                               ExistingFileResolveMode mode) {
    // With nothing at the path the mode is not consulted, so even Ignore lets the first save
    // through.
    if (!FileExists(filePath)) {
        newFilePath = filePath;
        return true;
    }
    return ResolveExistingFile(mode, filePath, newFilePath);
}

bool SerializationManager::ResolveExistingFile(ExistingFileResolveMode mode,
                                               const std::string& fullPath,
                                               std::string& newFullPath) {
    switch (mode) {
        case ExistingFileResolveMode::Replace:
            newFullPath = fullPath;
            return true;
        case ExistingFileResolveMode::Increment:
            // If a.save, a_1.save and a_2.save exist, the loop stops at 3 and gives a_3.save. When
            // every number is taken, newFullPath keeps its old value.
            for (int number = 1; number <= kMaxIncrement; ++number) {
                std::string candidate = GetIncrementedFilePath(fullPath, number);
                if (!FileExists(candidate)) {
                    newFullPath = std::move(candidate);
                    return true;
                }
            }
            return false;
        case ExistingFileResolveMode::Ignore:
            return false;
    }
    // Reached only by a value outside the enum; it refuses the write.
    return false;
}

std::string SerializationManager::GetIncrementedFilePath(const std::string& filePath, int number) {
    const std::filesystem::path path(filePath);
    std::filesystem::path numbered = path.parent_path();
    // Only the last extension is split off: "a.tar.gz" with 2 gives "a.tar_2.gz", and "a" gives
    // "a_2".
    numbered /= path.stem().string() + "_" + std::to_string(number) + path.extension().string();
    return numbered.string();
}

std::string SerializationManager::UnreadablePath(const std::string& filePath) {
    // The suffix is added after the extension, so a.save and a.json get separate kept copies.
    return filePath + kUnreadableSuffix;
}

void SerializationManager::DeleteFileAt(const std::string& filePath) {
    if (!FileExists(filePath)) {
        return;
    }
    std::error_code error;
    // Removes a symbolic link itself, not its target. A file that vanished since the check sets no
    // error, so nothing is logged.
    std::filesystem::remove(filePath, error);
    if (error) {
        Engine::Log::Error("[Save] Error deleting the file at " + filePath);
    }
}

bool SerializationManager::PrepareTarget(const std::string& filePath, ExistingFileResolveMode mode,
                                         std::string& target) {
    if (!Engine::AtomicFile::EnsureDirectory(std::filesystem::path(filePath).parent_path())) {
        return false;
    }
    if (!ResolvePathConflict(filePath, target, mode)) {
        Engine::Log::Error("[Save] Error, can not solve conflict with file path name ");
        return false;
    }
    return true;
}

bool SerializationManager::WriteText(const std::string& filePath, const std::string& text) {
    return Engine::AtomicFile::WriteAtomically(filePath, text);
}

bool SerializationManager::ReadForLoad(const std::string& filePath, std::string& text) {
    Engine::AtomicFile::ReadResult read = Engine::AtomicFile::ReadWhole(filePath, kMaxFileBytes);
    switch (read.status) {
        case Engine::AtomicFile::ReadStatus::Ok:
            // Text is assigned only on success; the other outcomes leave the caller's string as it
            // was.
            text = std::move(read.bytes);
            return true;
        case Engine::AtomicFile::ReadStatus::Missing:
            Engine::Log::Warning("[Save] Error, can not load from path " + filePath +
                                 MissingReason(filePath));
            return false;
        case Engine::AtomicFile::ReadStatus::NotRegular:
            // Nothing to keep aside and nothing to read: a pipe or a device is left alone.
            Engine::Log::Error("[Save] Error, can not load from path " + filePath + ": " +
                               read.error + "; starting without it");
            return false;
        // These two leave the switch to be moved aside below, unlike the cases above, which return
        // with the path untouched.
        case Engine::AtomicFile::ReadStatus::TooLarge:
        case Engine::AtomicFile::ReadStatus::Failed:
            break;
    }
    RejectUnreadable(filePath, read.error);
    return false;
}

void SerializationManager::RejectUnreadable(const std::string& filePath,
                                            const std::string& reason) {
    Engine::Log::Error("[Save] Error, fail to load file at " + filePath);
    // The record now goes on with its defaults and its next save would replace the file for
    // good; moving the file away first keeps the player's progress recoverable.
    const std::string aside = UnreadablePath(filePath);
    // Must come before the move: it renumbers earlier copies, which frees the plain ".unreadable"
    // name for this one.
    Engine::AtomicFile::ShiftAsideCopies(aside);
    if (Engine::AtomicFile::MoveAside(filePath, aside)) {
        Engine::Log::Info("[Save] Kept the unreadable file as " + aside + " (" + reason + ")");
    }
}

void SerializationManager::WarnDuplicates(const std::string& filePath,
                                          const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        Engine::Log::Warning("[Save] Member \"" + name + "\" appears more than once in " +
                             filePath + "; the last one is used");
    }
}

void SerializationManager::KeepCopyOf(const std::string& filePath) {
    // The file stays in place (most of it loaded), but the next save drops the skipped members.
    const std::string aside = UnreadablePath(filePath);
    Engine::AtomicFile::ShiftAsideCopies(aside);
    if (Engine::AtomicFile::CopyAside(filePath, aside)) {
        Engine::Log::Info("[Save] Kept a copy of " + filePath + " as " + aside +
                          " (some members could not be read)");
    }
}

}  // namespace ZandorTools::Core::Save
