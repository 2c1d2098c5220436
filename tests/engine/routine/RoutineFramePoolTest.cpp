#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/routine/RoutineFramePool.h"
#include "tests/support/EngineTest.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using Engine::Routine;
using Engine::RoutineFramePool;

// An attack's routines as the fight starts them: a delayed blow with a nested wind-up, a few
// at once, again and again.
class Striker : public Engine::Component {
public:
    int blows = 0;

    Routine WindUp() { co_await Engine::NextFrame{}; }
    Routine Blow(float delay) {
        co_await WindUp();
        co_await Engine::WaitForSeconds{delay};
        ++blows;
    }
};

class RoutineFramePoolTest : public Testing::EngineTest {};

TEST_F(RoutineFramePoolTest, RoutinesStartedAgainAndAgainReuseTheFramesOfFinishedOnes) {
    auto& striker = Engine::SceneObject::Create("striker").AddComponent<Striker>();
    const auto strike = [&] {
        striker.StartRoutine(striker.Blow(0.05f));
        striker.StartRoutine(striker.Blow(0.1f));
        Frames(12);
    };
    strike();  // the first ones come from the heap
    ASSERT_EQ(striker.blows, 2);
    const size_t before = Testing::AllocationCount();
    for (int i = 0; i < 50; ++i) {
        strike();
    }
    EXPECT_EQ(striker.blows, 102);
    if (RoutineFramePool::Pooling()) {
        EXPECT_EQ(Testing::AllocationCount() - before, 0u);
        EXPECT_GE(RoutineFramePool::SpareFrames(), 4u);
    } else {
        // Under AddressSanitizer every frame is the heap's, so a use after the end is caught.
        EXPECT_GE(Testing::AllocationCount() - before, 200u);
    }
}

// A frame larger than any size class still works; it simply is not kept.
TEST_F(RoutineFramePoolTest, LargeFramesComeFromTheHeap) {
    void* small = RoutineFramePool::Allocate(100);
    void* large = RoutineFramePool::Allocate(RoutineFramePool::LargestPooledBytes + 1);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    const size_t spare = RoutineFramePool::SpareFrames();
    RoutineFramePool::Free(large, RoutineFramePool::LargestPooledBytes + 1);
    EXPECT_EQ(RoutineFramePool::SpareFrames(), spare);
    RoutineFramePool::Free(small, 100);
    EXPECT_EQ(RoutineFramePool::SpareFrames(), spare + (RoutineFramePool::Pooling() ? 1u : 0u));
    // The kept frame is the next one of its class.
    void* again = RoutineFramePool::Allocate(90);
    EXPECT_EQ(again == small, RoutineFramePool::Pooling());
    RoutineFramePool::Free(again, 90);
}

}  // namespace
