/*
 * Boots the game on a manual clock over a data folder of its own and steps it until the start
 * screen shows. The folder is filled and set as data directory before the application is made, and
 * the scene is registered from content loaded after boot.
 */
#include "bench/support/BenchGame.h"

#include <fstream>

#include "content/scene/GameContent.h"
#include "content/scene/GameSceneBuilder.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingAnalyticsClient.h"
#include "engine/storage/DataDirectory.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/StartMenu.h"
#include "zandortools/Menus/MenuManager.h"

namespace Bench {

void BenchGame::PrepareDataFolder(const std::filesystem::path& folder, const std::string& save) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the save is flushed before the
    // boot goes on.
    std::ofstream(folder / "GameSave.save") << save;
}

BenchGame::BenchGame(const Settings& settings, bool prepared) : data_(settings.dataFolder) {
    if (!prepared) {
        PrepareDataFolder(data_, settings.save);
    }
    Engine::DataDirectory::Set(data_);
    Engine::ApplicationSettings engine;
    engine.clock = std::make_unique<Engine::ManualClock>(settings.frameSeconds);
    engine.randomSeed = settings.seed;
    app_ = std::make_unique<Engine::Application>(std::move(engine));
    app_->Boot();
    Engine::Platform::Install<Engine::RecordingAnalyticsClient>();
    content_ = Content::GameContent::Load(FIGHTER_CONTENT_DIR, settings.withSoundSamples);
    app_->Scenes().LoadScene(Content::GameSceneBuilder::Register(*content_));
}

BenchGame::~BenchGame() {
    // Reset by hand because members are destroyed only after this body, when the folder would
    // already be gone.
    app_.reset();
    content_.reset();
    Engine::DataDirectory::Reset();
    // The overload taking an error code reports failure without throwing, which in a destructor
    // would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
}

Menus::MenuList* BenchGame::RunToStartScreen(double gameSeconds) {
    using States = ZandorTools::Menus::Menu::States;
    // Compared with the game clock itself, not time since this call: at 5 seconds, a limit of 5
    // runs no frame and returns null.
    while (Engine::Time::GameTime() < gameSeconds) {
        app_->Frame();
        auto* manager = ZandorTools::Menus::MenuManager::Instance();
        auto* screens = manager != nullptr ? manager->MenuList<Menus::MenuList>() : nullptr;
        if (screens != nullptr && screens->StartMenu()->State() == States::Shown) {
            return screens;
        }
    }
    return nullptr;
}

}  // namespace Bench
