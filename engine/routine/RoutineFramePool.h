#pragma once

#include <cstddef>

namespace Engine {

// Where routine frames live: size classes of SizeClassBytes up to LargestPooledBytes, each a
// free list of frames that finished, so a routine started again and again (an attack's, a
// screen's delay) reuses the memory of the last one instead of asking the heap every time.
// Larger frames go to the heap. Frames kept in the lists are held until the thread ends (at
// most the most routines of each size that ever ran at once). Under AddressSanitizer every
// frame goes to the heap, so a use after the end is still caught.
class RoutineFramePool {
public:
    static constexpr size_t SizeClassBytes = 64;
    static constexpr size_t LargestPooledBytes = 4096;

    static void* Allocate(size_t bytes);
    static void Free(void* frame, size_t bytes) noexcept;

    // Whether frames are pooled in this build (not under AddressSanitizer).
    static bool Pooling();
    // Frames waiting for reuse, over all sizes (for tests and benchmarks).
    static size_t SpareFrames();
};

}  // namespace Engine
