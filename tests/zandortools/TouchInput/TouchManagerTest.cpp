/*
 * Feeds pointer events to a TouchManager frame by frame and compares the exact order of what it
 * raises. One finger runs through down, held, a release that is split by drag distance, a tap if
 * it was brief, and up, with a swipe last if the path was long enough. Times are counted in frames
 * of 1/60 s and distances in pixels of a 946 by 2048 screen. PinchTest starts with two fingers
 * down, where pinch and turn values take the place of finger events.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/platform/InputFeed.h"
#include "engine/platform/Screen.h"
#include "tests/support/allocation/AllocationCounter.h"
#include "tests/zandortools/TouchInput/TouchInputFixture.h"
#include "zandortools/TouchInput/PinchDetector.h"
#include "zandortools/TouchInput/TouchManager.h"

namespace {

using TouchInputTesting::TouchManagerTest;
using ZandorTools::TouchInput::FingerTouch;
using ZandorTools::TouchInput::PinchDetector;
using ZandorTools::TouchInput::SwipeInfo;
using ZandorTools::TouchInput::TouchManager;
using ZandorTools::TouchInput::TouchManagerSettings;
using Words = std::vector<std::string>;

TEST_F(TouchManagerTest, ShortStillTouchIsATapWithoutSwipe) {
    Build();
    Down({400.0f, 800.0f});
    Step(3);  // 0.05 s held
    Up({400.0f, 800.0f});
    EXPECT_EQ(recorder.events, (Words{"down", "held", "upNoDrag", "tap", "up"}));
    // Three steps of 1/60 s make 0.05 s; the frames of the down and of the release add nothing.
    EXPECT_NEAR(recorder.fingers.back().holdDuration, 0.05f, 1e-4f);
    EXPECT_EQ(recorder.fingers.front().id, 0);
    EXPECT_EQ(recorder.fingers.front().start, glm::vec2(400.0f, 800.0f));
    EXPECT_FALSE(manager->currentFinger[0].has_value());
    EXPECT_EQ(manager->CurrentTouchState, TouchManager::TouchState::NONE);
}

TEST_F(TouchManagerTest, FlicksMakeSwipesByLengthAndDirection) {
    struct Case {
        const char* name;
        glm::vec2 way;
        int frames;
        bool tap;
        std::optional<SwipeInfo::Direction> swipe;
        float angle;
    };
    // Tap and swipe do not exclude each other: 600 px in 5 moves is held for 0.083 s and gives
    // both, while 10 moves, 0.167 s, are too long for a tap. The length limit lies between 400 and
    // 500 px, since the short case makes no swipe and the last one does.
    const Case cases[] = {
        {"quick right", {600.0f, 0.0f}, 5, true, SwipeInfo::Direction::RIGHT, 90.0f},
        {"slow right", {600.0f, 0.0f}, 30, false, SwipeInfo::Direction::RIGHT, 90.0f},
        {"left", {-600.0f, 0.0f}, 10, false, SwipeInfo::Direction::LEFT, 270.0f},
        {"up", {0.0f, 700.0f}, 10, false, SwipeInfo::Direction::UP, 0.0f},
        {"down", {0.0f, -700.0f}, 10, false, SwipeInfo::Direction::DOWN, 180.0f},
        {"short", {400.0f, 0.0f}, 5, true, std::nullopt, 0.0f},
        {"just long enough", {500.0f, 0.0f}, 10, false, SwipeInfo::Direction::RIGHT, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        // Centres the path on the screen, so that a move in either direction stays inside it: 600
        // px to the right runs from x 173 to 773.
        const glm::vec2 from = glm::vec2(473.0f, 1024.0f) - c.way * 0.5f;
        Flick(from, from + c.way, c.frames);
        const bool tapped = std::find(recorder.events.begin(), recorder.events.end(), "tap") !=
                            recorder.events.end();
        EXPECT_EQ(tapped, c.tap);
        if (c.swipe) {
            ASSERT_EQ(recorder.swipes.size(), 1U);
            EXPECT_EQ(recorder.swipes[0].direction, *c.swipe);
            EXPECT_NEAR(recorder.swipes[0].angle, c.angle, 0.01f);
            EXPECT_NEAR(recorder.swipes[0].length, glm::length(c.way), 0.01f);
            // The swipe comes after the up.
            EXPECT_EQ(recorder.events.back(), std::string("swipe ") + SwipeInfo::Name(*c.swipe));
        } else {
            EXPECT_TRUE(recorder.swipes.empty());
            EXPECT_EQ(recorder.events.back(), "up");
        }
    }
}

TEST_F(TouchManagerTest, SwipeTimesOutAfterItsMaximumDuration) {
    Build();
    Down({100.0f, 100.0f});
    Step(71);  // about 1.2 s held still
    EXPECT_TRUE(manager->swipe.cancelled);
    EXPECT_FALSE(manager->swipe.started);
    for (int i = 1; i <= 5; ++i) {
        // These moves cover 750 px, plenty for a swipe, so it is the earlier timeout that stops
        // it.
        MoveTo({100.0f + 150.0f * static_cast<float>(i), 100.0f});
    }
    Up({850.0f, 100.0f});
    EXPECT_TRUE(recorder.swipes.empty());
    EXPECT_EQ(recorder.events, (Words{"down", "held", "upNoDrag", "up"}));
}

TEST_F(TouchManagerTest, SwipeSurvivesJustUnderItsMaximumDuration) {
    Build();
    Down({100.0f, 100.0f});
    // 50 held frames and 5 moves make about 0.92 s. With the 71 frames of the test before, this
    // puts the limit between 0.92 s and 1.18 s.
    Step(50);
    for (int i = 1; i <= 5; ++i) {
        MoveTo({100.0f + 150.0f * static_cast<float>(i), 100.0f});
    }
    Up({850.0f, 100.0f});
    ASSERT_EQ(recorder.swipes.size(), 1U);
}

TEST_F(TouchManagerTest, ZoneDecidesWhichTouchesCount) {
    struct Case {
        const char* name;
        bool inverse;
        glm::vec2 position;
        bool counted;
    };
    // The zone is the top half of the screen (y up).
    const Case cases[] = {
        {"inside", false, {400.0f, 1800.0f}, true},
        {"outside", false, {400.0f, 300.0f}, false},
        {"inverse, top half", true, {400.0f, 1800.0f}, false},
        {"inverse, bottom half", true, {400.0f, 300.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchManagerSettings settings;
        settings.touchZoneInverse = c.inverse;
        // The area is given in fractions of the screen: y 0.5 and height 0.5 of 2048 px become
        // 1024 and 1024 in InputRect.
        settings.touchRectArea = Engine::Rect(0.0f, 0.5f, 1.0f, 0.5f);
        Build(settings);
        EXPECT_EQ(manager->InputRect, Engine::Rect(0.0f, 1024.0f, 946.0f, 1024.0f));
        Down(c.position);
        Step(2);
        Up(c.position);
        EXPECT_EQ(recorder.events.empty(), !c.counted);
    }
}

TEST_F(TouchManagerTest, WithoutRectZoneEveryTouchCounts) {
    TouchManagerSettings settings;
    settings.useRectZone = false;
    // This zone covers only 94.6 by 204.8 px, so the point (900, 2000) lies far outside and counts
    // just because the zone is switched off.
    settings.touchRectArea = Engine::Rect(0.0f, 0.0f, 0.1f, 0.1f);
    Build(settings);
    EXPECT_TRUE(manager->IsTouchInRectZone({900.0f, 2000.0f}));
}

TEST_F(TouchManagerTest, DragRestrictionSplitsTheRelease) {
    struct Case {
        glm::vec2 way;
        const char* release;
    };
    // Thresholds: 0.1 × 946 = 94.6 px across, 0.1 × 2048 = 204.8 px up.
    const Case cases[] = {{{90.0f, 0.0f}, "upNoDrag"},
                          {{-100.0f, 0.0f}, "upAfterDrag"},
                          {{0.0f, 200.0f}, "upNoDrag"},
                          {{0.0f, -210.0f}, "upAfterDrag"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release);
        TouchManagerSettings settings;
        settings.useDragRestriction = true;
        Build(settings);
        // Twenty moves last 0.33 s, too long for a tap, which keeps that word out of the list.
        // Going past the threshold on one axis is enough, in either sign: -100 px across beats
        // 94.6, while 200 px up does not reach 204.8.
        Flick({400.0f, 1000.0f}, glm::vec2(400.0f, 1000.0f) + c.way, 20);
        EXPECT_EQ(recorder.events, (Words{"down", "held", c.release, "up"}));
    }
}

TEST_F(TouchManagerTest, LongHoldIsNoTapAndCountsItsDuration) {
    Build();
    Down({300.0f, 300.0f});
    Step(30);
    ASSERT_TRUE(manager->currentFinger[0].has_value());
    EXPECT_NEAR(manager->currentFinger[0]->holdDuration, 0.5f, 1e-4f);
    Up({300.0f, 300.0f});
    EXPECT_EQ(recorder.events, (Words{"down", "held", "upNoDrag", "up"}));
}

TEST_F(TouchManagerTest, HeldFingerTracksCurrentPreviousAndStart) {
    Build();
    Down({100.0f, 100.0f});
    MoveTo({130.0f, 140.0f});
    MoveTo({150.0f, 150.0f});
    ASSERT_TRUE(manager->currentFinger[0].has_value());
    const FingerTouch& finger = *manager->currentFinger[0];
    EXPECT_EQ(finger.current, glm::vec2(150.0f, 150.0f));
    EXPECT_EQ(finger.previous, glm::vec2(130.0f, 140.0f));
    EXPECT_EQ(finger.delta(), glm::vec2(20.0f, 10.0f));
    EXPECT_EQ(finger.diff(), glm::vec2(50.0f, 50.0f));
}

TEST_F(TouchManagerTest, NextEventsAreOneShot) {
    Build();
    int nextDown = 0;
    int nextTap = 0;
    int nextSwipe = 0;
    manager->OnNextDown.AddListener([&](const FingerTouch&) { ++nextDown; });
    manager->OnNextTap.AddListener([&](const FingerTouch&) { ++nextTap; });
    manager->onNextSwipe.AddListener([&](const SwipeInfo&) { ++nextSwipe; });
    // A long press: no tap, but the "next tap" goes on every release.
    Down({100.0f, 100.0f});
    Step(20);
    Up({100.0f, 100.0f});
    EXPECT_EQ(nextDown, 1);
    EXPECT_EQ(nextTap, 1);
    // No swipe came, so its one-shot listener is not used up and still waits for the flicks below.
    EXPECT_EQ(nextSwipe, 0);

    Flick({100.0f, 100.0f}, {800.0f, 100.0f}, 5);
    Flick({100.0f, 100.0f}, {800.0f, 100.0f}, 5);
    EXPECT_EQ(nextDown, 1);
    EXPECT_EQ(nextTap, 1);
    EXPECT_EQ(nextSwipe, 1);
    EXPECT_EQ(recorder.swipes.size(), 2U);
}

TEST_F(TouchManagerTest, NextListenerAddedWhileRaisedWaitsForTheNextOne) {
    Build();
    int second = 0;
    manager->OnNextTap.AddListener([&](const FingerTouch&) {
        // Adds a listener to the event that is being raised. It must neither run in this same
        // raise nor be lost when the used listeners are dropped: second stays 0 after this release
        // and becomes 1 after the next.
        manager->OnNextTap.AddListener([&](const FingerTouch&) { ++second; });
    });
    Down({10.0f, 10.0f});
    Up({10.0f, 10.0f});
    EXPECT_EQ(second, 0);
    Down({10.0f, 10.0f});
    Up({10.0f, 10.0f});
    EXPECT_EQ(second, 1);
}

TEST_F(TouchManagerTest, FullSensitivityGivesADirectionOnTheFirstMovementOfEachTouch) {
    Build();
    // Sensitivity 1 brings the thresholds down to 0, so a move of a single pixel already has a
    // direction.
    manager->SetSensitivity(1.0f);
    EXPECT_EQ(manager->MoveTypeTresholds, glm::vec2(0.0f));
    manager->settings.useMoveType = true;
    Down({500.0f, 500.0f});
    MoveTo({500.0f, 501.0f});
    // 100 px to the left would be a clear Left, but this touch has already reported Up, so nothing
    // more is raised until a new down.
    MoveTo({400.0f, 501.0f});
    Up({400.0f, 501.0f});
    Down({500.0f, 500.0f});
    MoveTo({499.0f, 500.0f});
    Up({499.0f, 500.0f});
    EXPECT_EQ(recorder.moves,
              (std::vector<TouchManager::TouchMoveType>{TouchManager::TouchMoveType::Up,
                                                        TouchManager::TouchMoveType::Left}));
    EXPECT_EQ(manager->LastMoveType, TouchManager::TouchMoveType::Left);
}

TEST_F(TouchManagerTest, MoveTypesCompareSpeedWithTheThresholds) {
    Build();
    manager->settings.moveTypeSensitivity = 0.5f;
    // Recomputes the thresholds from the sensitivity written just above: 0.5 gives half the
    // screen, 473 by 1024, as a speed in px per second.
    manager->ActivateMoveTypes();
    EXPECT_TRUE(manager->settings.useMoveType);
    EXPECT_EQ(manager->MoveTypeTresholds, glm::vec2(473.0f, 1024.0f));
    app.Frame();  // a 1/60 s frame: thresholds are 7.88 px and 17.07 px per frame
    struct Case {
        glm::vec2 delta;
        TouchManager::TouchMoveType expected;
    };
    // Across wins over up and down, so (9, 40) is Right although its upward part is larger. (7,
    // 18) falls short of 7.88 across but passes 17.07 up, and (7, 17) passes neither.
    const Case cases[] = {
        {{8.0f, 0.0f}, TouchManager::TouchMoveType::Right},
        {{-8.0f, 0.0f}, TouchManager::TouchMoveType::Left},
        {{7.0f, 18.0f}, TouchManager::TouchMoveType::Up},
        {{0.0f, -18.0f}, TouchManager::TouchMoveType::Down},
        {{9.0f, 40.0f}, TouchManager::TouchMoveType::Right},
        {{7.0f, 17.0f}, TouchManager::TouchMoveType::None},
    };
    for (const Case& c : cases) {
        // Starts as Up so that the None case proves the result is written even when the call
        // returns false.
        TouchManager::TouchMoveType found = TouchManager::TouchMoveType::Up;
        EXPECT_EQ(manager->DetectMoveTypes(c.delta, found),
                  c.expected != TouchManager::TouchMoveType::None);
        EXPECT_EQ(found, c.expected);
    }
    manager->DeactivateMoveTypes();
    EXPECT_FALSE(manager->settings.useMoveType);
}

TEST_F(TouchManagerTest, FingersBeyondTheTableAreIgnored) {
    Build();  // one entry
    Engine::InputFeed::PointerDown(0, {100.0f, 100.0f});
    Engine::InputFeed::PointerDown(1, {200.0f, 200.0f});
    Step();
    // Both are listed, only the first is processed.
    EXPECT_EQ(Engine::Input::TouchCount(), 2);
    EXPECT_EQ(recorder.events, (Words{"down"}));
    Up({100.0f, 100.0f}, 0);
    // The remaining finger has id 1: no entry, nothing raised, no crash.
    MoveTo({300.0f, 300.0f}, 1);
    Up({300.0f, 300.0f}, 1);
    EXPECT_EQ(recorder.events, (Words{"down", "upNoDrag", "tap", "up"}));
    EXPECT_EQ(recorder.fingers.back().id, 0);
}

TEST_F(TouchManagerTest, EmptyTablesRaiseNothing) {
    TouchManagerSettings settings;
    // A negative count must give an empty table, not a huge vector size through conversion to
    // unsigned.
    settings.MaxSimultaneousTouch = -3;
    Build(settings);
    EXPECT_TRUE(manager->currentFinger.empty());
    Down({100.0f, 100.0f});
    Up({100.0f, 100.0f});
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(TouchManagerTest, TwoFingersEachGetAFingerWhenTheTableHoldsThem) {
    TouchManagerSettings settings;
    settings.MaxSimultaneousTouch = 2;
    Build(settings);
    // Pointer numbers 10 and 11 become finger ids 0 and 1. The table is indexed by finger id, so
    // the numbers used in the feed do not matter.
    Engine::InputFeed::PointerDown(10, {100.0f, 100.0f});
    Engine::InputFeed::PointerDown(11, {500.0f, 500.0f});
    Step();
    ASSERT_EQ(recorder.fingers.size(), 2U);
    EXPECT_EQ(recorder.fingers[0].id, 0);
    EXPECT_EQ(recorder.fingers[1].id, 1);
    EXPECT_EQ(manager->CurrentTouchState, TouchManager::TouchState::DOUBLE);
    // The shared swipe follows the latest down.
    EXPECT_EQ(manager->swipe.id, 1);
    EXPECT_EQ(manager->swipe.start, glm::vec2(500.0f, 500.0f));
}

TEST_F(TouchManagerTest, CanceledTouchKeepsItsFinger) {
    Build();
    Down({100.0f, 100.0f});
    // A cancelled pointer raises no release, and its table entry stays filled with no finger on
    // the screen.
    Engine::InputFeed::PointerCancel(0);
    Step(2);
    EXPECT_EQ(recorder.events, (Words{"down"}));
    EXPECT_TRUE(manager->currentFinger[0].has_value());
}

TEST_F(TouchManagerTest, MouseIsFingerZero) {
    Build();
    Engine::InputFeed::MouseButtonDown(0, {200.0f, 300.0f});
    Step();
    Engine::InputFeed::MouseButtonUp(0, {200.0f, 300.0f});
    Step();
    EXPECT_EQ(recorder.events, (Words{"down", "upNoDrag", "tap", "up"}));
    EXPECT_EQ(recorder.fingers[0].id, 0);
    EXPECT_EQ(recorder.fingers[0].start, glm::vec2(200.0f, 300.0f));
}

TEST_F(TouchManagerTest, OverUIComesFromTheInstalledQuery) {
    Build();
    Engine::Input::SetPointerOverUIQuery([](int) { return true; });
    Down({10.0f, 10.0f});
    EXPECT_TRUE(recorder.fingers[0].isOverUI);
}

TEST_F(TouchManagerTest, SteadyTouchFramesDoNotAllocate) {
    // Build is not used here because its recorder stores events in vectors, which allocate as they
    // grow.
    TouchManagerSettings settings;
    settings.useMoveType = true;
    // Listeners that count without storing anything.
    manager = std::make_unique<TouchManager>(settings);
    int raised = 0;
    manager->OnTouchHeld.AddListener([&](const FingerTouch&) { ++raised; });
    manager->OnNextTap.AddListener([&](const FingerTouch&) { ++raised; });
    manager->onSwipe.AddListener([&](const SwipeInfo&) { ++raised; });
    // A warm-up: one swipe and a further down run before counting starts, so first-time work and
    // the one-shot listener are out of the way.
    Flick({100.0f, 100.0f}, {800.0f, 100.0f}, 3);
    Down({100.0f, 100.0f});
    const size_t before = Testing::AllocationCount();
    for (int i = 0; i < 20; ++i) {
        MoveTo({100.0f + static_cast<float>(i), 100.0f});
    }
    Up({120.0f, 100.0f});
    Down({100.0f, 100.0f});
    Up({100.0f, 100.0f});
    EXPECT_EQ(Testing::AllocationCount(), before);
    // Shows that events did flow: 3 held frames, one tap and one swipe from the flick and 20 held
    // frames from the loop already make 25.
    EXPECT_GT(raised, 20);
}

class PinchTest : public TouchManagerTest {
protected:
    void SetUp() override {
        TouchManagerSettings settings;
        settings.overrideDoubleTouchMode = false;
        settings.useTwoFingerTouch = true;
        settings.MaxSimultaneousTouch = 2;
        Build(settings);
        // Both fingers go down in one frame, 300 px apart on a level line, so the angle starts at
        // 0 and neither finger gets a record of its own.
        Engine::InputFeed::PointerDown(0, {400.0f, 1000.0f});
        Engine::InputFeed::PointerDown(1, {700.0f, 1000.0f});
        Step();
    }
};

TEST_F(PinchTest, SpreadingFingersRaisesPinchOnly) {
    EXPECT_EQ(manager->CurrentTouchState, TouchManager::TouchState::DOUBLE);
    // Two-finger frames raise no finger events.
    EXPECT_TRUE(recorder.events.empty());
    // The distance grows from 300 to 400 px, and the pinch value is the change, 100. The line
    // stays level, so there is no turn.
    MoveTo({800.0f, 1000.0f}, 1);
    ASSERT_EQ(recorder.pinches.size(), 1U);
    EXPECT_FLOAT_EQ(recorder.pinches[0], 100.0f);
    EXPECT_FLOAT_EQ(PinchDetector::pinchDistance, 400.0f);
    EXPECT_TRUE(recorder.turns.empty());
    // Holding still: no event.
    Step(2);
    EXPECT_EQ(recorder.pinches.size(), 1U);
}

TEST_F(PinchTest, TurningFingersRaisesTurnScaledByHalfPi) {
    const float radians = glm::radians(10.0f);
    // Moves the second finger on a circle of 300 px around the first. The distance does not
    // change, so no pinch may be raised; the turn is 10 x 1.5708, about 15.71.
    MoveTo(glm::vec2(400.0f, 1000.0f) + 300.0f * glm::vec2(std::cos(radians), std::sin(radians)),
           1);
    ASSERT_EQ(recorder.turns.size(), 1U);
    EXPECT_NEAR(recorder.turns[0], 10.0f * 1.5707963705062866f, 1e-3f);
    EXPECT_NEAR(PinchDetector::turnAngle, 10.0f, 1e-3f);
    EXPECT_TRUE(recorder.pinches.empty());
    // Back across the x axis: the shortest way, negative.
    MoveTo(glm::vec2(400.0f, 1000.0f) + 300.0f * glm::vec2(std::cos(-radians), std::sin(-radians)),
           1);
    ASSERT_EQ(recorder.turns.size(), 2U);
    // From 10 to 350 degrees the plain difference is 340; the way round through 0 is -20, and -20
    // x 1.5708 is about -31.42.
    EXPECT_NEAR(recorder.turns[1], -20.0f * 1.5707963705062866f, 1e-2f);
    EXPECT_NEAR(PinchDetector::turnAngle, 350.0f, 1e-3f);
}

TEST_F(PinchTest, LiftingAFingerEndsTwoFingerMode) {
    Up({700.0f, 1000.0f}, 1);
    // Leaving two-finger mode passes through a frame in state NONE though one finger is still
    // down; SINGLE comes with the next frame.
    Step();
    EXPECT_EQ(manager->CurrentTouchState, TouchManager::TouchState::NONE);
    // The remaining finger went down in a two-finger frame: it has no finger record, so its
    // single-finger frames raise nothing until its next down.
    MoveTo({450.0f, 1000.0f}, 0);
    EXPECT_EQ(manager->CurrentTouchState, TouchManager::TouchState::SINGLE);
    Up({450.0f, 1000.0f}, 0);
    EXPECT_TRUE(recorder.events.empty());
    Down({450.0f, 1000.0f}, 0);
    Up({450.0f, 1000.0f}, 0);
    EXPECT_EQ(recorder.events, (Words{"down", "upNoDrag", "tap", "up"}));
}

TEST_F(PinchTest, FingerDownAloneFirstIsHeldAgainAfterTheSecondLifts) {
    // Clears the two fingers of SetUp first, so that finger 0 can go down alone and get its record
    // before finger 1 joins.
    Up({700.0f, 1000.0f}, 1);
    Up({400.0f, 1000.0f}, 0);
    Step(2);
    Down({400.0f, 1000.0f}, 0);
    Down({700.0f, 1000.0f}, 1);
    EXPECT_EQ(manager->CurrentTouchState, TouchManager::TouchState::DOUBLE);
    Up({700.0f, 1000.0f}, 1);
    Step();
    MoveTo({450.0f, 1000.0f}, 0);
    Up({450.0f, 1000.0f}, 0);
    // Two-finger frames add no hold time: one held frame, still a tap.
    EXPECT_EQ(recorder.events, (Words{"down", "held", "upNoDrag", "tap", "up"}));
}

TEST(PinchDetectorAngle, RunsCounterClockwiseFromTheXAxis) {
    struct Case {
        glm::vec2 to;
        float degrees;
    };
    // Runs the other way than a swipe's angle, which is clockwise from up. Straight down is 270,
    // not -90, so a negative angle is wrapped by a full turn.
    const Case cases[] = {{{1.0f, 0.0f}, 0.0f},    {{1.0f, 1.0f}, 45.0f},
                          {{0.0f, 1.0f}, 90.0f},   {{-1.0f, 0.0f}, 180.0f},
                          {{0.0f, -1.0f}, 270.0f}, {{1.0f, -1.0f}, 315.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(PinchDetector::Angle({5.0f, 5.0f}, glm::vec2(5.0f) + c.to), c.degrees, 1e-3f);
    }
}

}  // namespace
