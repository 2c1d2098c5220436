#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/support/BenchGame.h"
#include "bench/support/BenchLoop.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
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
    Bench::BenchGame::Settings boot;
    boot.dataFolder = std::filesystem::temp_directory_path() / "fighter-bench-shop";
    boot.save = "{\"level\": 1, \"currency\": 3000}";
    Bench::BenchGame game(boot);
    Engine::Application& app = game.App();
    Menus::MenuList* screens = game.RunToStartScreen(60.0);
    if (screens == nullptr) {
        state.SkipWithError("the start screen never showed");
        return;
    }
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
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
}
BENCHMARK(BM_FrameWithShopOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
