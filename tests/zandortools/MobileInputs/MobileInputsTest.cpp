/*
 * Drives the static MobileInputs state with synthetic pointer and mouse input and checks both what
 * it announces and what it lets callers poll. Input is fed first, then one application frame and
 * one Tick run, and the assertions read the result of that step. The fixture's listeners write
 * taps, swipes and releases into one shared list, so the tests can check their order as well as
 * their number. The last two tests work without that path: one calls the swipe record directly,
 * the other checks that the static state is reset when the application goes away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/InputFeed.h"
#include "tests/support/EngineTest.h"
#include "tests/support/allocation/AllocationCounter.h"
#include "zandortools/MobileInputs/MobileInputs.h"

namespace {

using ZandorTools::MobileInputs::MobileInputs;
using Swipe = MobileInputs::SwipeInfo;
using Words = std::vector<std::string>;

// Fixture that turns input into a readable log: events holds the names in the order they fired,
// while swipes keeps the full record of each swipe for checks on angle, length and end points.
class MobileInputsTest : public Testing::EngineTest {
protected:
    MobileInputsTest() {
        MobileInputs::onSwipe.AddListener([this](const Swipe& swipe) {
            events.push_back(std::string("swipe ") + Swipe::Name(swipe.direction));
            swipes.push_back(swipe);
        });
        MobileInputs::onTap.AddListener([this](glm::vec2) { events.emplace_back("tap"); });
        MobileInputs::onUp.AddListener([this](glm::vec2) { events.emplace_back("up"); });
    }

    // The frame comes before the Tick, and input must be fed before calling this. A frame lasts
    // 1/60 s, so 30 steps are 0.5 s and 72 are 1.2 s.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            app.Frame();
            MobileInputs::Tick();
        }
    }
    void Press(glm::vec2 p) {
        Engine::InputFeed::PointerDown(0, p);
        Step();
    }
    void DragTo(glm::vec2 p) {
        Engine::InputFeed::PointerMove(0, p);
        Step();
    }
    void Release(glm::vec2 p) {
        Engine::InputFeed::PointerUp(0, p);
        Step();
    }
    // Press at `from`, `frames` even moves to `to`, release there.
    void Drag(glm::vec2 from, glm::vec2 to, int frames) {
        // The press takes a step of its own, so a drag of 30 moves runs 32 steps in all. With 600
        // px over 30 moves the pointer advances 20 px a step. The last move has the fraction 1 and
        // already reaches the end point, so the release adds no distance. With zero frames the
        // loop is skipped and nothing is divided by zero.
        Press(from);
        for (int i = 1; i <= frames; ++i) {
            DragTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
        }
        Release(to);
    }

    Words events;
    std::vector<Swipe> swipes;
};

// A drag counts as a swipe when it is long enough, 500 px by default, and quick enough. The tap
// fires on the press whatever follows, and the swipe is announced before the release. Y grows
// upwards here, so going from 500 to 1100 is UP.
TEST_F(MobileInputsTest, DragsBecomeSwipesByLengthAndTime) {
    struct Case {
        const char* name;
        glm::vec2 from;
        glm::vec2 to;
        int frames;
        Words expected;
        float angle;
    };
    // The last case moves by (300, -519.615), which is 600 px long and lies 150 degrees clockwise
    // from up, nearer to DOWN at 180 than to RIGHT at 90. The 400 px case fires no swipe, so its
    // angle is never compared.
    const Case cases[] = {
        {"600 px left in 0.5 s",
         {800.0f, 1000.0f},
         {200.0f, 1000.0f},
         30,
         {"tap", "swipe LEFT", "up"},
         270.0f},
        {"400 px left", {800.0f, 1000.0f}, {400.0f, 1000.0f}, 30, {"tap", "up"}, 0.0f},
        {"600 px up", {400.0f, 500.0f}, {400.0f, 1100.0f}, 20, {"tap", "swipe UP", "up"}, 0.0f},
        {"600 px down, a little right",
         {100.0f, 1500.0f},
         {400.0f, 980.385f},
         20,
         {"tap", "swipe DOWN", "up"},
         150.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        swipes.clear();
        Drag(c.from, c.to, c.frames);
        EXPECT_EQ(events, c.expected);
        if (!swipes.empty()) {
            EXPECT_NEAR(swipes[0].angle, c.angle, 0.05f);
            EXPECT_NEAR(swipes[0].length, glm::distance(c.from, c.to), 0.01f);
            EXPECT_EQ(swipes[0].start, c.from);
            EXPECT_EQ(swipes[0].end, c.to);
        }
        // Lets the frame in which the release is reported pass before the next case presses again.
        Step();
    }
}

// The swipe is cancelled by time while the finger is still resting, before it has moved. The 600
// px drag that follows is long enough for a swipe but cannot revive it, and the cancellation is
// logged once, however long the press goes on.
TEST_F(MobileInputsTest, PressHeldOverOneSecondFiresNoSwipe) {
    MobileInputs::log = true;
    Engine::LogCapture log;
    Press({800.0f, 1000.0f});
    Step(72);  // 1.2 s
    EXPECT_TRUE(MobileInputs::swipe.cancelled);
    for (int i = 1; i <= 5; ++i) {
        DragTo({800.0f - 120.0f * static_cast<float>(i), 1000.0f});
    }
    Release({200.0f, 1000.0f});
    EXPECT_EQ(events, (Words{"tap", "up"}));
    EXPECT_EQ(log.Messages(), (Words{"Tap detected! Position (800.00, 1000.00)",
                                     "Swipe took too long, cancelled."}));
}

TEST_F(MobileInputsTest, LogLinesOnlyWithLog) {
    Drag({800.0f, 1000.0f}, {200.0f, 1000.0f}, 10);
    {
        Engine::LogCapture quiet;
        Drag({800.0f, 1000.0f}, {200.0f, 1000.0f}, 10);
        EXPECT_TRUE(quiet.Messages().empty());
    }
    MobileInputs::log = true;
    Engine::LogCapture log;
    // Both fractions are exact in binary, so the two printed decimals do not depend on rounding.
    Drag({800.5f, 1000.25f}, {200.0f, 1000.0f}, 10);
    EXPECT_EQ(log.Messages(), (Words{"Tap detected! Position (800.50, 1000.25)",
                                     "Swipe detected! Direction LEFT"}));
}

// A next-callback is used up by the event it waits for, not by the end of a press. The 50 px drag
// fires a tap and a release but is too short for a swipe, so the swipe callback stays registered
// until the first 700 px drag. The second long drag shows that none of the three runs again.
TEST_F(MobileInputsTest, NextCallbacksRunOnTheNextOccurrenceOnly) {
    int nextTap = 0;
    int nextUp = 0;
    int nextSwipe = 0;
    MobileInputs::onNextTap.AddListener([&](glm::vec2) { ++nextTap; });
    MobileInputs::onNextUp.AddListener([&](glm::vec2) { ++nextUp; });
    MobileInputs::onNextSwipe.AddListener([&](const Swipe&) { ++nextSwipe; });
    Drag({100.0f, 100.0f}, {150.0f, 100.0f}, 3);
    EXPECT_EQ(nextTap, 1);
    EXPECT_EQ(nextUp, 1);
    EXPECT_EQ(nextSwipe, 0);
    Drag({100.0f, 100.0f}, {800.0f, 100.0f}, 3);
    Drag({100.0f, 100.0f}, {800.0f, 100.0f}, 3);
    EXPECT_EQ(nextTap, 1);
    EXPECT_EQ(nextUp, 1);
    EXPECT_EQ(nextSwipe, 1);
}

TEST_F(MobileInputsTest, PolledStateFollowsThePress) {
    Press({100.0f, 200.0f});
    EXPECT_TRUE(MobileInputs::down);
    EXPECT_TRUE(MobileInputs::hold);
    EXPECT_FALSE(MobileInputs::up);
    EXPECT_EQ(MobileInputs::position, glm::vec2(100.0f, 200.0f));
    EXPECT_EQ(MobileInputs::downPosition, glm::vec2(100.0f, 200.0f));

    // The move from (100, 200) to (103, 204) is 5 px long, and direction is that movement scaled
    // down to length 1. By the end of the step pFingerPosition has caught up with the finger,
    // which is why GetCurrentMovement is zero.
    DragTo({103.0f, 204.0f});
    EXPECT_FALSE(MobileInputs::down);
    EXPECT_TRUE(MobileInputs::hold);
    EXPECT_EQ(MobileInputs::movement, glm::vec2(3.0f, 4.0f));
    EXPECT_NEAR(glm::length(MobileInputs::direction), 1.0f, 1e-5f);
    EXPECT_EQ(MobileInputs::pFingerPosition, glm::vec2(103.0f, 204.0f));
    EXPECT_EQ(MobileInputs::GetCurrentMovement(), glm::vec2(0.0f));

    DragTo({103.5f, 204.0f});
    // Short movements are not stretched.
    EXPECT_EQ(MobileInputs::direction, glm::vec2(0.5f, 0.0f));

    // The release is visible for one step: up is set and downPosition is already cleared, then the
    // following step drops up and leaves position at zero.
    Release({103.5f, 204.0f});
    EXPECT_TRUE(MobileInputs::up);
    EXPECT_FALSE(MobileInputs::hold);
    EXPECT_EQ(MobileInputs::downPosition, glm::vec2(0.0f));

    Step();
    EXPECT_FALSE(MobileInputs::up);
    EXPECT_EQ(MobileInputs::position, glm::vec2(0.0f));
}

TEST_F(MobileInputsTest, SteadyFramesDoNotAllocate) {
    // A full swipe first, so that anything allocated on first use exists before the count is
    // taken. Reserving room in events keeps the fixture's own list from growing during the
    // measurement. The measured drag stays at 20 px, since a swipe would append to swipes, which
    // has no reserved room.
    Drag({100.0f, 100.0f}, {800.0f, 100.0f}, 3);
    events.reserve(64);
    const size_t before = Testing::AllocationCount();
    Press({100.0f, 100.0f});
    for (int i = 0; i < 20; ++i) {
        DragTo({100.0f + static_cast<float>(i), 100.0f});
    }
    Release({120.0f, 100.0f});
    Step(5);
    EXPECT_EQ(Testing::AllocationCount(), before);
}

TEST_F(MobileInputsTest, MouseIsThePointerOnTheDesktop) {
    Engine::InputFeed::MouseButtonDown(0, {300.0f, 300.0f});
    Step();
    EXPECT_TRUE(MobileInputs::down);
    // One jump of 600 px in a single frame is enough for a swipe: length is judged between the end
    // points, not by the number of moves.
    Engine::InputFeed::MouseMove({300.0f, 900.0f});
    Step();
    Engine::InputFeed::MouseButtonUp(0, {300.0f, 900.0f});
    Step();
    EXPECT_EQ(events, (Words{"tap", "swipe UP", "up"}));
}

// End works out angle and direction even for 5 px, so the minimum length is not applied here. The
// diagonal at 315 degrees lies halfway between LEFT and UP and goes to UP. A swipe without length
// gives angle 0 and UP instead of an undefined angle.
TEST_F(MobileInputsTest, SwipeInfoAnglesRunClockwiseFromUp) {
    struct Case {
        glm::vec2 way;
        float angle;
        Swipe::Direction direction;
    };
    const Case cases[] = {{{0.0f, 5.0f}, 0.0f, Swipe::Direction::UP},
                          {{5.0f, 0.0f}, 90.0f, Swipe::Direction::RIGHT},
                          {{0.0f, -5.0f}, 180.0f, Swipe::Direction::DOWN},
                          {{-5.0f, 0.0f}, 270.0f, Swipe::Direction::LEFT},
                          {{-5.0f, 5.0f}, 315.0f, Swipe::Direction::UP},
                          {{0.0f, 0.0f}, 0.0f, Swipe::Direction::UP}};
    for (const Case& c : cases) {
        Swipe swipe;
        swipe.Start({50.0f, 50.0f});
        swipe.End(glm::vec2(50.0f) + c.way);
        EXPECT_NEAR(swipe.angle, c.angle, 1e-3f);
        EXPECT_EQ(swipe.direction, c.direction);
    }
    Swipe swipe;
    swipe.Start({1.0f, 1.0f});
    swipe.Cancel();
    EXPECT_TRUE(swipe.cancelled);
    EXPECT_EQ(swipe.start, glm::vec2(0.0f));
}

// Uses no fixture because the application must be destroyed inside the test: the inner block ends
// its life, and the static fields are read afterwards. Down is called directly, so a press is
// still in progress when the application ends.
TEST(MobileInputsReset, StateEndsWithTheApplication) {
    {
        Engine::ApplicationSettings settings;
        settings.clock = std::make_unique<Engine::ManualClock>(1.0 / 60.0);
        Engine::Application app(std::move(settings));
        MobileInputs::log = true;
        MobileInputs::swipeMinLength = 10.0f;
        MobileInputs::onNextTap.AddListener([](glm::vec2) {});
        MobileInputs::Down({5.0f, 5.0f});
    }
    EXPECT_FALSE(MobileInputs::log);
    EXPECT_FLOAT_EQ(MobileInputs::swipeMinLength, 500.0f);
    EXPECT_FALSE(MobileInputs::onNextTap.HasListeners());
    EXPECT_FALSE(MobileInputs::down);
    EXPECT_FALSE(MobileInputs::swipe.started);
}

}  // namespace
