#pragma once

#include <cstddef>

namespace Bench {

// Heap allocations made by this process so far (counted by the benchmark binary's operator new).
size_t AllocationCount();

}  // namespace Bench
