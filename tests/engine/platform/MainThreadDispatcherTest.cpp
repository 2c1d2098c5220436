/*
 * Checks when, and whether, callbacks handed to MainThreadDispatcher::Post run, by advancing
 * frames and comparing Time::FrameCount values. The fixture tests post work and then call Frames
 * to deliver it, while locals captured by reference record the outcome. The last two tests do
 * without the fixture, because one needs no application to exist and the other needs two in a row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "tests/support/EngineTest.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using Engine::MainThreadDispatcher;

class MainThreadDispatcherTest : public Testing::EngineTest {};

TEST_F(MainThreadDispatcherTest, CallbacksRunOnTheNextFrameInPostingOrder) {
    std::vector<int> order;
    std::vector<uint64_t> frames;
    Frames(2);
    MainThreadDispatcher::Post([&] {
        order.push_back(1);
        frames.push_back(Engine::Time::FrameCount());
    });
    MainThreadDispatcher::Post([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty()) << "never inside the posting call";
    // Two frames have already run, so the callback must see frame count 3, the frame after the
    // post.
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(frames, (std::vector<uint64_t>{3}));
    Frames(3);
    EXPECT_EQ(order.size(), 2U) << "each callback runs once";
}

TEST_F(MainThreadDispatcherTest, CallbacksPostedBeforeTheFirstFrameRunInFrameOne) {
    uint64_t frame = 0;
    MainThreadDispatcher::Post([&] { frame = Engine::Time::FrameCount(); });
    Frames(1);
    EXPECT_EQ(frame, 1U);
}

TEST_F(MainThreadDispatcherTest, ACallbackPostedDuringDeliveryWaitsForTheNextFrame) {
    std::vector<uint64_t> frames;
    MainThreadDispatcher::Post([&] {
        frames.push_back(Engine::Time::FrameCount());
        // This post happens while frame 1 is delivering, so it must record 2. A queue drained
        // until empty would record 1 twice, and a callback that reposts itself would never let the
        // frame end.
        MainThreadDispatcher::Post([&] { frames.push_back(Engine::Time::FrameCount()); });
    });
    Frames(1);
    EXPECT_EQ(frames, (std::vector<uint64_t>{1}));
    Frames(1);
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2}));
}

TEST_F(MainThreadDispatcherTest, AGuardedCallbackIsSkippedOnceItsOwnerIsGone) {
    int ran = 0;
    auto owner = std::make_shared<int>(0);
    auto kept = std::make_shared<int>(0);
    // The increments differ so that the sum shows who ran: 10 means only the kept owner's
    // callback, 11 would mean both.
    MainThreadDispatcher::Post(owner, [&] { ++ran; });
    MainThreadDispatcher::Post(kept, [&] { ran += 10; });
    owner.reset();
    Frames(1);
    EXPECT_EQ(ran, 10);
}

TEST_F(MainThreadDispatcherTest, SteadyFramesDoNotAllocate) {
    int ran = 0;
    MainThreadDispatcher::Post([&] { ++ran; });
    // Posting and delivering may allocate, so both are finished before the count is taken and only
    // idle frames are measured.
    Frames(3);
    ASSERT_EQ(ran, 1);
    const size_t before = Testing::AllocationCount();
    Frames(10);
    EXPECT_EQ(Testing::AllocationCount(), before);
}

TEST(MainThreadDispatcherWithoutApplication, APostIsDroppedWithAWarning) {
    Engine::LogCapture log;
    bool ran = false;
    MainThreadDispatcher::Post([&] { ran = true; });
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1U);
    EXPECT_FALSE(ran);
}

TEST(MainThreadDispatcherLifetime, PendingCallbacksAreDroppedWithTheApplication) {
    // Declared outside the block so that a callback surviving its application would still write to
    // a live variable.
    bool ran = false;
    {
        Engine::Application app;
        MainThreadDispatcher::Post([&] { ran = true; });
    }
    Engine::Application next;
    next.RunFrames(2);
    EXPECT_FALSE(ran);
}

}  // namespace
