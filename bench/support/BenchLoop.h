#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "tests/support/allocation/AllocationCounter.h"

namespace Bench {

using Testing::AllocationCount;

// Runs `step` once per benchmark iteration and reports the allocations it made per iteration
// as the counter "allocs/frame".
template <class F>
void RunCountingAllocations(benchmark::State& state, F&& step) {
    const size_t before = AllocationCount();
    int64_t iterations = 0;
    for (auto _ : state) {
        step();
        ++iterations;
    }
    state.counters["allocs/frame"] =
        iterations > 0
            ? static_cast<double>(AllocationCount() - before) / static_cast<double>(iterations)
            : 0.0;
}

}  // namespace Bench
