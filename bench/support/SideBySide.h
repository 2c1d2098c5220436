#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

namespace Bench {

// Allocations the simulation library made since CountSimulationAllocations(true); it bypasses
// operator new, so the process-wide counter does not see them.
size_t SimulationAllocationCount();
// Routes the simulation library's allocations through the counter (true) or back (false).
void CountSimulationAllocations(bool enable);

// Times our step and the bare step of the same scene alternately in one loop. The benchmark's
// time is ours (manual time); counters: ours_us, bare_us, ratio (ours / bare), allocs/step (our
// layer), sim_allocs/step. `untimed` runs between the two steps, outside both timings (e.g. to
// place the bare world where ours stands). Returns the number of steps run.
int64_t RunSideBySide(benchmark::State& state, void (*ours)(void*), void (*untimed)(void*),
                      void (*bare)(void*), void* context);

// The same with lambdas.
template <class Ours, class Untimed, class Bare>
int64_t RunSideBySide(benchmark::State& state, Ours&& ours, Untimed&& untimed, Bare&& bare) {
    struct Calls {
        Ours& ours;
        Untimed& untimed;
        Bare& bare;
    } calls{ours, untimed, bare};
    return RunSideBySide(
        state, [](void* c) { static_cast<Calls*>(c)->ours(); },
        [](void* c) { static_cast<Calls*>(c)->untimed(); },
        [](void* c) { static_cast<Calls*>(c)->bare(); }, &calls);
}

}  // namespace Bench
