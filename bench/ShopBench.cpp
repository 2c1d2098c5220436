#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "bench/support/BenchLoop.h"
#include "content/scene/GameContent.h"
#include "content/scene/GameSceneBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingAnalyticsClient.h"
#include "engine/storage/DataDirectory.h"
#include "engine/ui/Canvas.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/ShopMenu.h"
#include "game/Menus/StartMenu.h"
#include "zandortools/Menus/MenuManager.h"

namespace {

using States = ZandorTools::Menus::Menu::States;

// Whole engine frames of the real game with the shop open on its hat page (twelve cells with
// their pictures, six tabs, the unlock buttons, badges and their loops): the frame's updates,
// the canvas layout and its draw list, as the window would ask for it.
void BM_FrameWithShopOpen(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "fighter-bench-shop";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Engine::DataDirectory::Set(data);
    {
        std::ofstream save(data / "GameSave.save");
        save << "{\"level\": 1, \"currency\": 3000}";
    }
    Engine::ApplicationSettings settings;
    settings.clock = std::make_unique<Engine::ManualClock>(1.0 / 60.0);
    settings.randomSeed = 7;
    Engine::Application app(std::move(settings));
    app.Boot();
    Engine::Platform::Install<Engine::RecordingAnalyticsClient>();
    std::unique_ptr<Content::GameContent> content =
        Content::GameContent::Load(FIGHTER_CONTENT_DIR, false);
    app.Scenes().LoadScene(Content::GameSceneBuilder::Register(*content));
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
    Menus::MenuList* screens = nullptr;
    for (int frame = 0; frame < 3600; ++frame) {
        app.Frame();
        manager = ZandorTools::Menus::MenuManager::Instance();
        screens = manager != nullptr ? manager->MenuList<Menus::MenuList>() : nullptr;
        if (screens != nullptr && screens->StartMenu()->State() == States::Shown) {
            break;
        }
    }
    if (screens == nullptr || screens->StartMenu()->State() != States::Shown) {
        state.SkipWithError("the start screen never showed");
        return;
    }
    screens->StartMenu()->OnShopButtonClicked();
    // The shop slides in, its first page is photographed, the badges start their loops; and the
    // launch's one-time events are over (the banner is asked for 5 s after the start and built
    // when it has loaded), so what is measured is the steady frame of an open shop.
    app.RunFrames(720);
    if (screens->ShopMenu()->State() != States::Shown) {
        state.SkipWithError("the shop never showed");
        return;
    }
    Engine::Canvas* canvas = manager->Owner().GetComponent<Engine::Canvas>();
    canvas->DrawList();
    Bench::RunCountingAllocations(state, [&] {
        app.Frame();
        benchmark::DoNotOptimize(canvas->DrawList().data());
    });
    state.counters["draw items"] = static_cast<double>(canvas->DrawList().size());
    Engine::DataDirectory::Reset();
}
BENCHMARK(BM_FrameWithShopOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
