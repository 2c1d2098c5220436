#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"

namespace Content {
class GameContent;
}
namespace Menus {
class MenuList;
}

namespace Bench {

// The real game booted for a benchmark, as the program boots it headless: the Application on a
// manual clock, analytics recorded in memory, the shipped content loaded and the game scene
// active, over a data folder of its own.
//
// Lifetime: one at a time (there is one Application); it goes before the content its scene
// refers to, then the data folder is forgotten and removed.
class BenchGame {
public:
    struct Settings {
        // The data folder, emptied first, and the save file written into it (JSON).
        std::filesystem::path dataFolder;
        std::string save = "{\"level\": 1}";
        double frameSeconds = 1.0 / 60.0;
        uint64_t seed = 7;
        // As with a sound device (synthesised) or without one (only measured).
        bool withSoundSamples = false;
    };

    // Empties `folder` and writes `save` into it: the part of a boot a benchmark may leave out
    // of its timing (Settings::dataFolder is then used as it is).
    static void PrepareDataFolder(const std::filesystem::path& folder, const std::string& save);

    // Boots the game; `prepared`: the data folder was prepared by PrepareDataFolder already.
    explicit BenchGame(const Settings& settings, bool prepared = false);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    Engine::Application& App() { return *app_; }

    // Runs frames until the start screen shows, for at most `gameSeconds` of game time; the
    // screens then, else null.
    Menus::MenuList* RunToStartScreen(double gameSeconds);

private:
    std::filesystem::path data_;
    std::unique_ptr<Content::GameContent> content_;
    std::unique_ptr<Engine::Application> app_;
};

}  // namespace Bench
