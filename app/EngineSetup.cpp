/*
 * Boots the engine in a fixed order: the folders from the options, then the Application with its
 * seed and clock, then the start-up scans, and Boot last.
 */
#include "app/EngineSetup.h"

#include "engine/storage/DataDirectory.h"
#include "game/Game/GameManager.h"
#include "zandortools/Core/Startup/ContentDirectory.h"
#include "zandortools/Core/Startup/StartupScans.h"

namespace App {

std::unique_ptr<Engine::Application> StartEngine(const AppOptions& options,
                                                 std::unique_ptr<Engine::IClock> clock) {
    if (!options.dataDir.empty()) {
        Engine::DataDirectory::Set(options.dataDir);
    }
    if (!options.contentDir.empty()) {
        ZandorTools::Core::Startup::ContentDirectory(options.contentDir);
    }
    Engine::ApplicationSettings settings;
    settings.randomSeed = options.seed;
    settings.clock = std::move(clock);
    auto app = std::make_unique<Engine::Application>(std::move(settings));
    ZandorTools::Core::Startup::InstallStartupScans();
    app->Boot();
    // Zero hours is a real request; only a negative value leaves quitHoursAgo alone. It is set
    // after Boot, so Boot itself runs without it.
    if (options.offlineHours >= 0.0) {
        Game::GameManager::quitHoursAgo = static_cast<float>(options.offlineHours);
    }
    return app;
}

}  // namespace App
