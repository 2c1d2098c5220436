#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/BareBulletScene.h"
#include "bench/support/BenchGame.h"
#include "bench/support/RagdollSceneMirror.h"
#include "bench/support/SideBySide.h"
#include "engine/anim/RagdollController.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/Game/FightInput.h"
#include "game/Game/Fighter.h"
#include "game/Game/GameManager.h"
#include "game/Game/HitBox.h"
#include "game/Game/HurtBox.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/StartMenu.h"
#include "tests/support/allocation/AllocationCounter.h"
#include "zandortools/Menus/MenuManager.h"

namespace {

// A whole level headless, as the bot plays it: the engine and the content load (sounds measured,
// not synthesised, as without a sound device), the scene is built, the splash passes, the fight of
// level 2 is entered and fought with a tap every 0.4 s of game time until a fighter falls.
// `x_real_time` = game seconds / real seconds.
void BM_HeadlessWholeLevel(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "fighter-bench-headless";
    double gameSeconds = 0.0;
    double realSeconds = 0.0;
    double loadSeconds = 0.0;
    for (auto _ : state) {
        Bench::BenchGame::Settings boot;
        boot.dataFolder = data;
        Bench::BenchGame::PrepareDataFolder(data, boot.save);
        const auto start = std::chrono::steady_clock::now();
        Bench::BenchGame game(boot, true);
        Engine::Application& app = game.App();
        loadSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bool started = false;
        int frame = 0;
        while (Engine::Time::GameTime() < 600.0) {
            app.Frame();
            Game::GameManager* manager = Game::GameManager::Instance();
            auto* screens =
                ZandorTools::Menus::MenuManager::Instance()->MenuList<Menus::MenuList>();
            if (!started &&
                screens->StartMenu()->State() == ZandorTools::Menus::Menu::States::Shown) {
                screens->StartMenu()->StartWithDefaultStyle();
            }
            if (manager->Running()) {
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
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["load_ms"] = loadSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = realSeconds > 0.0 ? gameSeconds / realSeconds : 0.0;
}
BENCHMARK(BM_HeadlessWholeLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

namespace {

// One step of a running fight through the whole game (fighters' logic, the computer's timer,
// animation and IK, both ragdolls, hit and hurt volumes with their callbacks, the fight camera,
// the overlay's layout), 0.02 s per frame with the player tapping an attack every 0.3 s and both
// fighters kept alive. Beside it, in the same loop, the same bodies, joints and volumes stepped
// bare in the simulation after being placed where ours stand (untimed). `ratio` = ours / bare.
void BM_FightStepBesideBareSimulation(benchmark::State& state) {
    Bench::CountSimulationAllocations(true);
    {
        Bench::BenchGame::Settings boot;
        boot.dataFolder = std::filesystem::temp_directory_path() / "fighter-bench-step";
        boot.frameSeconds = 0.02;
        boot.seed = 11;
        boot.withSoundSamples = true;
        Bench::BenchGame game(boot);
        Engine::Application& app = game.App();
        Menus::MenuList* screens = game.RunToStartScreen(30.0);
        if (screens == nullptr) {
            Bench::CountSimulationAllocations(false);
            state.SkipWithError("the start screen never showed");
            return;
        }
        screens->StartMenu()->StartWithDefaultStyle();
        Game::FightInput& input = *Game::FightInput::Instance();
        Game::Fighter& player = *input.playerFighter;
        Game::Fighter& opponent = *input.enemyFighter;
        // Nobody falls: the benchmark measures fighting, not the end of it.
        player.MaxHP(1000000);
        opponent.MaxHP(1000000);
        int frame = 0;
        const auto step = [&] {
            if (++frame % 15 == 0) {
                input.Attack((frame / 15) % 4);
            }
            app.Frame();
        };
        const std::array<const Engine::RagdollController*, 2> ragdolls = {player.ragdoll.Get(),
                                                                          opponent.ragdoll.Get()};
        std::vector<const Engine::Collider*> volumes;
        Engine::SceneObject& level = player.Owner().GetTransform().Parent()->Owner();
        for (const Game::Fighter* fighter : {&player, &opponent}) {
            for (const Game::HurtBox* hurt :
                 fighter->ragdoll->Owner().GetComponentsInChildren<Game::HurtBox>(false)) {
                volumes.push_back(hurt->Owner().GetComponent<Engine::Collider>());
            }
            for (const Game::HitBox* hit : level.GetComponentsInChildren<Game::HitBox>(false)) {
                if (hit->fighter.Get() == fighter && hit->bodyParent) {
                    volumes.push_back(hit->Owner().GetComponent<Engine::Collider>());
                }
            }
        }
        Bench::RagdollBenchScene scene = Bench::RagdollSceneMirror::Describe(ragdolls, volumes);
        scene.groundPosition = {0.0f, -0.25f, 0.0f};
        scene.groundSize = {14.0f, 0.5f, 40.0f};
        Bench::BareBulletScene bare(scene);
        for (int i = 0; i < 500; ++i) {
            step();
            Bench::RagdollSceneMirror::Mirror(ragdolls, volumes, bare);
            bare.Step(scene.step);
        }
        const auto allocationsBefore = Testing::AllocationCount();
        const int64_t steps = Bench::RunSideBySide(
            state, step, [&] { Bench::RagdollSceneMirror::Mirror(ragdolls, volumes, bare); },
            [&] { bare.Step(scene.step); });
        state.counters["bodies"] = static_cast<double>(scene.bodies.size());
        state.counters["volumes"] = static_cast<double>(volumes.size());
        state.counters["steps"] = static_cast<double>(steps);
        (void)allocationsBefore;
    }
    Bench::CountSimulationAllocations(false);
}
BENCHMARK(BM_FightStepBesideBareSimulation)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
