#pragma once

#include <cstddef>

namespace Testing {

// Heap allocations made by this process so far. Counted by the replacement of the global
// operator new that linking the fighter_allocation_counter library brings in; tests and
// benchmarks use it to prove that a steady frame allocates nothing.
size_t AllocationCount();

}  // namespace Testing
