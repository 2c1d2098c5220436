/*
 * Does the file work for the Load template: building the path, reading the text and reporting a
 * failed parse. Load reads the text before it creates the asset and adds the asset only after
 * parsing succeeds, so a failure in either step leaves the registry unchanged.
 */
#include "zandortools/Core/Startup/SingletonAssetLoader.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "zandortools/Core/Startup/ContentDirectory.h"

namespace ZandorTools::Core::Startup {

std::filesystem::path SingletonAssetLoader::ResourcePath(std::string_view filename) {
    // The extension is appended to the string before the path join; joining it with "/" would make
    // ".json" a separate path component.
    return ResourcesDirectory() / (std::string(filename) + ".json");
}

std::optional<std::string> SingletonAssetLoader::ReadResource(const std::filesystem::path& path) {
    std::error_code error;
    // Also false for a directory or a failed query, so those take the "not found" branch too.
    if (!std::filesystem::is_regular_file(path, error)) {
        Engine::Log::Warning("Singleton asset file not found: " + path.string());
        return std::nullopt;
    }
    // Binary mode hands the bytes to the parser without line-end translation.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Engine::Log::Error("Unable to read singleton asset file " + path.string());
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        Engine::Log::Error("Unable to read singleton asset file " + path.string());
        return std::nullopt;
    }
    return text;
}

void SingletonAssetLoader::ReportInvalid(const std::filesystem::path& path,
                                         const std::string& reason) {
    Engine::Log::Error("Singleton asset file " + path.string() + " is not valid: " + reason);
}

}  // namespace ZandorTools::Core::Startup
