#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputFeed.h"
#include "engine/platform/InputSystem.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::Input;
using Engine::InputFeed;
using Engine::InputSystem;
using Engine::Key;
using Engine::RawInputEvent;

// What a recorder of the run's input hears, and what a replay lets through.
class InputRecordingTest : public Testing::EngineTest {
protected:
    ~InputRecordingTest() override {
        InputSystem::SetAppliedListener({});
        InputFeed::BlockPlatform(false);
    }
};

// A press and its release pushed before one frame take effect in two: each is heard in the
// frame it took effect in, in order.
TEST_F(InputRecordingTest, EveryEventIsHeardInTheFrameItTakesEffect) {
    std::vector<std::pair<uint64_t, RawInputEvent::Kind>> heard;
    InputSystem::SetAppliedListener([&](const RawInputEvent& event) {
        heard.emplace_back(Engine::Time::FrameCount(), event.kind);
    });
    InputFeed::KeyDown(Key::Return);
    InputFeed::KeyUp(Key::Return);
    InputFeed::PointerDown(4, {10.0f, 10.0f});
    app.Frame();
    app.Frame();
    const uint64_t first = Engine::Time::FrameCount() - 1;
    using Kind = RawInputEvent::Kind;
    const std::vector<std::pair<uint64_t, Kind>> expected = {
        {first, Kind::KeyDown}, {first + 1, Kind::KeyUp}, {first + 1, Kind::PointerDown}};
    EXPECT_EQ(heard, expected);
}

TEST_F(InputRecordingTest, WhileBlockedOnlyReplayedEventsReachTheGame) {
    InputFeed::BlockPlatform(true);
    InputFeed::KeyDown(Key::Escape);
    InputFeed::PushReplayed({RawInputEvent::Kind::KeyDown, 0, glm::vec2(0.0f), 0, Key::Return});
    app.Frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKeyDown(Key::Return));

    InputFeed::BlockPlatform(false);
    InputFeed::KeyDown(Key::Escape);
    app.Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
}

}  // namespace
