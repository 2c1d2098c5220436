/*
 * Recycles routine frames through free lists kept per thread, one list for each size class.
 * Allocate pops a frame from its class's list and asks the heap when that is empty; Free pushes it
 * back. Both choose the list through ClassOf, so Free must get the same size as Allocate did.
 */
#include "engine/routine/RoutineFramePool.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_ROUTINE_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_ROUTINE_POOL 0
#endif
#endif
#ifndef ENGINE_ROUTINE_POOL
#define ENGINE_ROUTINE_POOL 1
#endif

namespace Engine {

namespace {

constexpr size_t ClassCount =
    RoutineFramePool::LargestPooledBytes / RoutineFramePool::SizeClassBytes;

struct FreeFrame {
    // Overlays the first bytes of a finished frame, so the lists need no memory of their own.
    FreeFrame* next;
};

struct Lists {
    std::array<FreeFrame*, ClassCount> heads{};
    size_t spare = 0;

    ~Lists() {
        for (FreeFrame*& head : heads) {
            while (head != nullptr) {
                FreeFrame* next = head->next;
                ::operator delete(static_cast<void*>(head));
                head = next;
            }
        }
    }
};

Lists& ThreadLists() {
    thread_local Lists lists;
    return lists;
}

// The class of a frame of `bytes` (0-based), or ClassCount when it is not pooled.
size_t ClassOf(size_t bytes) {
    if (ENGINE_ROUTINE_POOL == 0 || bytes == 0 || bytes > RoutineFramePool::LargestPooledBytes) {
        return ClassCount;
    }
    // The minus one keeps exact multiples in the lower class: 64 bytes give 0, 65 give 1, 4096
    // give 63.
    return (bytes - 1) / RoutineFramePool::SizeClassBytes;
}

}  // namespace

void* RoutineFramePool::Allocate(size_t bytes) {
    const size_t sizeClass = ClassOf(bytes);
    if (sizeClass == ClassCount) {
        return ::operator new(bytes);
    }
    Lists& lists = ThreadLists();
    FreeFrame*& head = lists.heads[sizeClass];
    if (head != nullptr) {
        FreeFrame* frame = head;
        head = frame->next;
        --lists.spare;
        return frame;
    }
    // Rounded up to the full class size, since a later, larger frame may reuse the block: 65 bytes
    // get 128.
    return ::operator new((sizeClass + 1) * SizeClassBytes);
}

void RoutineFramePool::Free(void* frame, size_t bytes) noexcept {
    if (frame == nullptr) {
        return;
    }
    const size_t sizeClass = ClassOf(bytes);
    if (sizeClass == ClassCount) {
        ::operator delete(frame);
        return;
    }
    // The frame joins the calling thread's list, whichever thread allocated it, so no lock is
    // needed.
    Lists& lists = ThreadLists();
    auto* node = static_cast<FreeFrame*>(frame);
    node->next = lists.heads[sizeClass];
    lists.heads[sizeClass] = node;
    ++lists.spare;
}

bool RoutineFramePool::Pooling() {
    return ENGINE_ROUTINE_POOL != 0;
}

size_t RoutineFramePool::SpareFrames() {
    return ThreadLists().spare;
}

}  // namespace Engine
