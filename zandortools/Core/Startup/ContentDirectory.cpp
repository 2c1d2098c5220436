/*
 * Keeps one process-wide path that the getter, the setter and ResourcesDirectory share.
 */
#include "zandortools/Core/Startup/ContentDirectory.h"

namespace ZandorTools::Core::Startup {

namespace {

std::filesystem::path DefaultContentDirectory() {
#ifdef FIGHTER_CONTENT_DIR
    return std::filesystem::path(FIGHTER_CONTENT_DIR);
#else
    return std::filesystem::path("content");
#endif
}

// The function-local static is built on first use, so callers do not depend on the initialisation
// order of globals.
std::filesystem::path& Setting() {
    static std::filesystem::path path = DefaultContentDirectory();
    return path;
}

}  // namespace

const std::filesystem::path& ContentDirectory() {
    return Setting();
}

void ContentDirectory(const std::filesystem::path& path) {
    Setting() = path.empty() ? DefaultContentDirectory() : path;
}

// Joined anew on each call, so it follows a later change of the content directory.
std::filesystem::path ResourcesDirectory() {
    return ContentDirectory() / "resources";
}

}  // namespace ZandorTools::Core::Startup
