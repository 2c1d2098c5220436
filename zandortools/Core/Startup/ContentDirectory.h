#pragma once

#include <filesystem>

namespace ZandorTools::Core::Startup {

// The folder of the game's authored content. Default: the build's FIGHTER_CONTENT_DIR when the
// toolkit is compiled with it, else "content" relative to the working directory. The app sets
// it from --content-dir before Boot(); tests point it at a scratch folder. Main thread only.
// The reference stays valid until the next set.
const std::filesystem::path& ContentDirectory();
// An empty path restores the default.
void ContentDirectory(const std::filesystem::path& path);

// The resources folder, where singleton assets live: ContentDirectory() / "resources".
std::filesystem::path ResourcesDirectory();

}  // namespace ZandorTools::Core::Startup
