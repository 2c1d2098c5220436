#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/scene/GameContent.h"
#include "content/scene/GameSceneBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingAnalyticsClient.h"
#include "engine/storage/DataDirectory.h"
#include "game/Game/FightInput.h"
#include "game/Game/GameManager.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/StartMenu.h"
#include "zandortools/Menus/MenuManager.h"

namespace {

// A whole level headless, as the bot plays it: the engine and the content load, the scene is
// built, the splash passes, the fight of level 2 is entered and fought with a tap every 0.4 s of
// game time until a fighter falls. `x_real_time` = game seconds / real seconds.
void BM_HeadlessWholeLevel(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "fighter-bench-headless";
    double gameSeconds = 0.0;
    double realSeconds = 0.0;
    double loadSeconds = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        const auto start = std::chrono::steady_clock::now();
        Engine::DataDirectory::Set(data);
        Engine::ApplicationSettings settings;
        settings.clock = std::make_unique<Engine::ManualClock>(1.0 / 60.0);
        settings.randomSeed = 7;
        Engine::Application app(std::move(settings));
        app.Boot();
        Engine::Platform::Install<Engine::RecordingAnalyticsClient>();
        {
            std::ofstream save(data / "GameSave.save");
            save << "{\"level\": 1}";
        }
        std::unique_ptr<Content::GameContent> content =
            Content::GameContent::Load(FIGHTER_CONTENT_DIR);
        app.Scenes().LoadScene(Content::GameSceneBuilder::Register(*content));
        loadSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bool started = false;
        int frame = 0;
        while (Engine::Time::GameTime() < 600.0) {
            app.Frame();
            Game::GameManager* game = Game::GameManager::Instance();
            auto* screens =
                ZandorTools::Menus::MenuManager::Instance()->MenuList<Menus::MenuList>();
            if (!started &&
                screens->StartMenu()->State() == ZandorTools::Menus::Menu::States::Shown) {
                screens->StartMenu()->StartWithDefaultStyle();
            }
            if (game->Running()) {
                started = true;
                if (++frame % 24 == 0) {
                    Game::FightInput::Instance()->Attack((frame / 24) % 4);
                }
            } else if (started) {
                break;
            }
        }
        gameSeconds += Engine::Time::GameTime();
        realSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Engine::DataDirectory::Reset();
    }
    std::filesystem::remove_all(data);
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["load_ms"] = loadSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = realSeconds > 0.0 ? gameSeconds / realSeconds : 0.0;
}
BENCHMARK(BM_HeadlessWholeLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
