#include "zandortools/Core/Save/FileConfiguration.h"

#include <filesystem>

#include "engine/storage/DataDirectory.h"

namespace ZandorTools::Core::Save {

std::string FileConfiguration::fileDirectory() const {
    if (directoryMode != DirectoryMode::RelativeToPersistentDataPath) {
        return directory;
    }
    const std::filesystem::path& base = Engine::DataDirectory::Path();
    // Joining an empty name would add a trailing separator; the base itself is meant.
    if (directory.empty()) {
        return base.string();
    }
    return (base / directory).string();
}

std::string FileConfiguration::GetFilePath() const {
    return (std::filesystem::path(fileDirectory()) / (fileName + "." + fileExtension)).string();
}

}  // namespace ZandorTools::Core::Save
