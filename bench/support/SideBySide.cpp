/*
 * Steps two versions of one scene in turn inside a single benchmark loop and publishes average
 * times, their ratio and allocation counts. Bullet's allocations come in through hooks that bump a
 * shared counter, which the loop reads as differences, so the running total never needs a reset.
 * The counter moves only while the hooks are installed, so switch them on before the run if
 * sim_allocs/step is wanted.
 */
#include "bench/support/SideBySide.h"

#include <LinearMath/btAlignedAllocator.h>

#include <chrono>
#include <cstdlib>

#include "tests/support/allocation/AllocationCounter.h"

namespace Bench {

namespace {
size_t g_simulationAllocations = 0;
void* CountingAlloc(size_t size) {
    ++g_simulationAllocations;
    return std::malloc(size);
}
void CountingFree(void* memory) {
    std::free(memory);
}
}  // namespace

size_t SimulationAllocationCount() {
    return g_simulationAllocations;
}

void CountSimulationAllocations(bool enable) {
    if (enable) {
        btAlignedAllocSetCustom(CountingAlloc, CountingFree);
    } else {
        // Bullet takes null hooks as a request to restore its default allocator.
        btAlignedAllocSetCustom(nullptr, nullptr);
    }
}

int64_t RunSideBySide(benchmark::State& state, void (*ours)(void*), void (*untimed)(void*),
                      void (*bare)(void*), void* context) {
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0.0;
    double bareSeconds = 0.0;
    size_t oursAllocations = 0;
    size_t simulationAllocations = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        const size_t allocationsBefore = Testing::AllocationCount();
        const size_t simulationBefore = g_simulationAllocations;
        const Clock::time_point start = Clock::now();
        ours(context);
        const Clock::time_point end = Clock::now();
        // Read after the end time and before the other two callbacks, so neither the bookkeeping
        // nor the bare world's allocations count as ours.
        oursAllocations += Testing::AllocationCount() - allocationsBefore;
        simulationAllocations += g_simulationAllocations - simulationBefore;
        untimed(context);
        const Clock::time_point bareStart = Clock::now();
        bare(context);
        const Clock::time_point bareEnd = Clock::now();
        const double oursStep = std::chrono::duration<double>(end - start).count();
        oursSeconds += oursStep;
        bareSeconds += std::chrono::duration<double>(bareEnd - bareStart).count();
        // Google Benchmark uses this value only for benchmarks registered with UseManualTime.
        state.SetIterationTime(oursStep);
        ++steps;
    }
    // With no steps the divisor is 1, so the averages come out as 0 rather than NaN.
    const double count = steps > 0 ? static_cast<double>(steps) : 1.0;
    state.counters["ours_us"] = oursSeconds / count * 1e6;
    state.counters["bare_us"] = bareSeconds / count * 1e6;
    state.counters["ratio"] = bareSeconds > 0.0 ? oursSeconds / bareSeconds : 0.0;
    state.counters["allocs/step"] = static_cast<double>(oursAllocations) / count;
    state.counters["sim_allocs/step"] = static_cast<double>(simulationAllocations) / count;
    return steps;
}

}  // namespace Bench
