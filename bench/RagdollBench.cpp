#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "bench/support/BareBulletScene.h"
#include "bench/support/BenchLoop.h"
#include "bench/support/RagdollBenchFighters.h"
#include "bench/support/SideBySide.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"

namespace {

// Two of the engine's ragdolls (RagdollController: muscles, pins, upright assist), ten hurt and
// hit volumes riding on their bodies, in a scripted fight of pokes, hurts and knock-downs, one
// 0.02 s physics step per frame through the whole engine (drive, sync, step, write-back, volume
// callbacks, pose sampling). Beside them, in the same loop, the same bodies, joints and volumes
// stepped bare in the simulation: before each of its steps the bare world is placed where ours
// stands (untimed), so both step exactly the same situation (the same contacts and overlaps),
// the bare one without any of the engine. `ratio` = ours / bare.
void BM_TwoRagdollControllersTenVolumes(benchmark::State& state) {
    Bench::CountSimulationAllocations(true);
    Engine::ApplicationSettings settings;
    settings.clock = std::make_unique<Engine::ManualClock>(0.02);
    Engine::Application app(std::move(settings));
    {
        Bench::RagdollBenchFighters ours;
        const Bench::RagdollBenchScene scene = ours.Describe();
        Bench::BareBulletScene bare(scene);
        // Through a whole cycle of the script so that every list has its steady size.
        for (int i = 0; i < 1200; ++i) {
            ours.Step(app);
            ours.MirrorInto(bare);
            bare.Step(scene.step);
        }
        const int64_t entersBefore = ours.TriggerEnters();
        const int64_t steps = Bench::RunSideBySide(
            state, [&] { ours.Step(app); }, [&] { ours.MirrorInto(bare); },
            [&] { bare.Step(scene.step); });
        if (!ours.Sane()) {
            state.SkipWithError("a ragdoll left the arena: the drive is unstable");
        }
        const double count = steps > 0 ? static_cast<double>(steps) : 1.0;
        state.counters["trigger_calls/step"] =
            static_cast<double>(ours.TriggerEnters() - entersBefore) / count;
        state.counters["bodies"] = static_cast<double>(ours.BodyCount());
    }
    Bench::CountSimulationAllocations(false);
}
BENCHMARK(BM_TwoRagdollControllersTenVolumes)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
