#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "bench/support/BareBulletScene.h"
#include "bench/support/BenchLoop.h"
#include "bench/support/RagdollBenchFighters.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"

namespace {

// The simulation's own allocations (it bypasses operator new), counted while the benchmark runs.
size_t g_simulationAllocations = 0;
void* CountingAlloc(size_t size) {
    ++g_simulationAllocations;
    return std::malloc(size);
}
void CountingFree(void* memory) {
    std::free(memory);
}

// Two of the engine's ragdolls (RagdollController: muscles, pins, upright assist), ten hurt and
// hit volumes riding on their bodies, in a scripted fight of pokes, hurts and knock-downs, one
// 0.02 s physics step per frame through the whole engine (drive, sync, step, write-back, volume
// callbacks, pose sampling). Beside them, in the same loop, the same bodies, joints and volumes
// stepped bare in the simulation: before each of its steps the bare world is placed where ours
// stands (untimed), so both step exactly the same situation (the same contacts and overlaps),
// the bare one without any of the engine. `ratio` = ours / bare.
void BM_TwoRagdollControllersTenVolumes(benchmark::State& state) {
    btAlignedAllocSetCustom(CountingAlloc, CountingFree);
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
        using Clock = std::chrono::steady_clock;
        double oursSeconds = 0.0;
        double bareSeconds = 0.0;
        size_t oursAllocations = 0;
        size_t simulationAllocations = 0;
        const int64_t entersBefore = ours.TriggerEnters();
        int64_t steps = 0;
        for (auto _ : state) {
            const size_t allocationsBefore = Bench::AllocationCount();
            const size_t simulationBefore = g_simulationAllocations;
            const Clock::time_point start = Clock::now();
            ours.Step(app);
            const Clock::time_point end = Clock::now();
            oursAllocations += Bench::AllocationCount() - allocationsBefore;
            simulationAllocations += g_simulationAllocations - simulationBefore;
            ours.MirrorInto(bare);
            const Clock::time_point bareStart = Clock::now();
            bare.Step(scene.step);
            const Clock::time_point bareEnd = Clock::now();
            const double oursStep = std::chrono::duration<double>(end - start).count();
            oursSeconds += oursStep;
            bareSeconds += std::chrono::duration<double>(bareEnd - bareStart).count();
            state.SetIterationTime(oursStep);
            ++steps;
        }
        if (!ours.Sane()) {
            state.SkipWithError("a ragdoll left the arena: the drive is unstable");
        }
        const double count = steps > 0 ? static_cast<double>(steps) : 1.0;
        state.counters["ours_us"] = oursSeconds / count * 1e6;
        state.counters["bare_us"] = bareSeconds / count * 1e6;
        state.counters["ratio"] = bareSeconds > 0.0 ? oursSeconds / bareSeconds : 0.0;
        state.counters["allocs/step"] = static_cast<double>(oursAllocations) / count;
        state.counters["sim_allocs/step"] = static_cast<double>(simulationAllocations) / count;
        state.counters["trigger_calls/step"] =
            static_cast<double>(ours.TriggerEnters() - entersBefore) / count;
        state.counters["bodies"] = static_cast<double>(ours.BodyCount());
    }
    btAlignedAllocSetCustom(nullptr, nullptr);
}
BENCHMARK(BM_TwoRagdollControllersTenVolumes)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
