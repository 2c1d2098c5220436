#pragma once

#include <optional>
#include <string>
#include <vector>

namespace App {

// The command line of the game executable.
struct AppOptions {
    bool headless = false;
    int levels = 3;
    uint64_t seed = 1;
    std::string dataDir;     // empty: the default persistent data directory
    std::string contentDir;  // empty: the content folder of the build
    std::string screenshot;  // window mode: PNG written after the first frames
    bool help = false;
};

// Parses argv. Returns nothing (after printing why to standard error) on a bad command line.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace App
