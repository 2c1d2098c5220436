/*
 * Tells whether a path the user asked to write would land on a file the program keeps for itself.
 * Conflict resolves both paths, so two spellings of one folder compare equal, then has
 * IsOwnFileName judge the last part. Only a direct child of the data directory can conflict; the
 * same name in a subfolder is free.
 */
#include "app/DataDirectoryFiles.h"

#include <array>
#include <string_view>
#include <system_error>

#include "app/RunLog.h"
#include "engine/platform/DesktopAnalyticsClient.h"
#include "engine/platform/InstallId.h"
#include "engine/storage/KeyValueStore.h"

namespace App {

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The name without an atomic write's ".tmp.<pid>" ending.
std::string_view WithoutTemporaryEnding(std::string_view name) {
    // Cuts at the last ".tmp.", whatever follows it: "slot.save.tmp.812" gives "slot.save".
    const size_t at = name.rfind(".tmp.");
    return at == std::string_view::npos ? name : name.substr(0, at);
}

std::filesystem::path Resolved(const std::filesystem::path& path) {
    std::error_code error;
    // Unlike canonical, this accepts a path whose last parts do not exist yet, as with a report
    // still to be written.
    std::filesystem::path absolute = std::filesystem::weakly_canonical(path, error);
    if (error) {
        absolute = std::filesystem::absolute(path, error).lexically_normal();
    }
    return absolute;
}

}  // namespace

bool DataDirectoryFiles::IsOwnFileName(const std::string& fullName) {
    const std::string_view name = WithoutTemporaryEnding(fullName);
    const Engine::DesktopAnalyticsSettings analytics;
    const std::string previousLog = std::string(RunLog::FileName) + ".1";
    // The array holds views, so the joined name needs the local `previousLog` to stay alive
    // through the loop.
    const std::array<std::string_view, 6> names = {
        Engine::KeyValueStore::kFileName, analytics.eventsFileName, analytics.remoteConfigFileName,
        Engine::InstallId::kFileName,     RunLog::FileName,         previousLog};
    for (std::string_view own : names) {
        if (name == own) {
            return true;
        }
    }
    // A bare ".save" has no record name before the ending and does not count.
    return EndsWith(name, ".save") && name.size() > 5;
}

std::optional<std::string> DataDirectoryFiles::Conflict(
    const std::filesystem::path& path, const std::filesystem::path& dataDirectory) {
    const std::filesystem::path file = Resolved(path);
    if (file.parent_path() != Resolved(dataDirectory) || !IsOwnFileName(file.filename().string())) {
        return std::nullopt;
    }
    return path.string() + " is one of the data directory's own files (" + dataDirectory.string() +
           ")";
}

}  // namespace App
