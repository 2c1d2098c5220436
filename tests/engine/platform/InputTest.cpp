/*
 * Plays the part of the platform: raw pointer, mouse and key events are pushed into InputFeed, a
 * frame applies them, and the results are read from Input. Pushing alone changes nothing that
 * Input reports, so each check comes after the frame that should have taken the events in. When a
 * press and its release are queued together they are spread over successive frames, so the game
 * sees both. The fixture tests run on EngineTest's application, with a 946 by 2048 screen and
 * frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputFeed.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Screen.h"
#include "tests/support/EngineTest.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using Engine::Input;
using Engine::InputFeed;
using Engine::Key;
using Engine::Touch;
using Engine::TouchPhase;

// Phases returns the whole list, so one comparison checks both how many touches there are and what
// state each is in: a stray extra touch fails it as well.
class InputTest : public Testing::EngineTest {
protected:
    // The phase of each listed touch this frame, by finger id order.
    static std::vector<TouchPhase> Phases() {
        std::vector<TouchPhase> out;
        for (const Touch& touch : Input::Touches()) {
            out.push_back(touch.phase);
        }
        return out;
    }
};

TEST_F(InputTest, FingerGoesThroughBeganMovedStationaryEndedThenGone) {
    // 77 is the platform's id for the pointer. The game sees finger id 0, the lowest free one, and
    // never the platform's number.
    InputFeed::PointerDown(77, {100.0f, 200.0f});
    app.Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100.0f, 200.0f));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0.0f));

    InputFeed::PointerMove(77, {110.0f, 190.0f});
    app.Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The difference from the last frame's position: 110 - 100 = 10 and 190 - 200 = -10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10.0f, -10.0f));
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 1.0f / 60.0f);

    // No event is pushed for this frame. A held finger stays listed, and its delta goes back to
    // zero instead of repeating the last movement.
    app.Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0.0f));

    InputFeed::PointerUp(77, {120.0f, 190.0f});
    app.Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The release came with a new position, 120 instead of 110, and the Ended touch must report
    // it.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(120.0f, 190.0f));

    // An ended touch is listed for exactly one frame, so code that polls once per frame sees the
    // end once.
    app.Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, DownAndUpBeforeOneFrameShowBothPhasesOnSuccessiveFrames) {
    // Three events for one pointer wait in the queue together. If they were all applied in one
    // frame, the first press and its release would be lost, so they take three frames.
    InputFeed::PointerDown(1, {50.0f, 50.0f});
    InputFeed::PointerUp(1, {50.0f, 50.0f});
    InputFeed::PointerDown(1, {60.0f, 60.0f});
    app.Frame();
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Began});
    app.Frame();
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Ended});
    app.Frame();
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Began});
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(60.0f, 60.0f));
    // Quick and close: the second press continues the first one's tap count.
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    // The third frame used up the last event; nothing may be left over to turn up later.
    EXPECT_EQ(InputFeed::PendingCount(), 0U);
}

TEST_F(InputTest, FingersGetTheLowestFreeIdAndAreListedByIt) {
    // Finger ids follow the order of arrival, not the size of the platform's ids, which may be
    // large or negative: 900 becomes finger 0 and -5 becomes finger 1.
    InputFeed::PointerDown(900, {10.0f, 10.0f});
    InputFeed::PointerDown(-5, {20.0f, 20.0f});
    app.Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    InputFeed::PointerUp(900, {10.0f, 10.0f});
    app.Frame();
    // Finger 0 keeps its id during the frame that shows it as Ended; it becomes free in the frame
    // after.
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Ended, TouchPhase::Stationary}));
    app.Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    // GetTouch takes a position in the list, not a finger id: with finger 0 gone, index 0 holds
    // finger 1, whose id must not change while it is held.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);

    // Finger 0 is free again and goes to the next pointer.
    InputFeed::PointerDown(3, {30.0f, 30.0f});
    app.Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(30.0f, 30.0f));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
}

TEST_F(InputTest, CancelledPointerEndsAsCanceled) {
    InputFeed::PointerDown(4, {10.0f, 10.0f});
    app.Frame();
    // A cancel carries no position. It must show as Canceled and not Ended, so that the game can
    // tell an interrupted touch from a real release.
    InputFeed::PointerCancel(4);
    app.Frame();
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Canceled});
    app.Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, MouseIsFingerZeroWhenNoTouchExists) {
    InputFeed::MouseMove({300.0f, 400.0f});
    app.Frame();
    // Moving the mouse with no button held updates MousePosition but makes no touch.
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::MousePosition(), glm::vec2(300.0f, 400.0f));

    InputFeed::MouseButtonDown(0, {300.0f, 400.0f});
    app.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    InputFeed::MouseMove({350.0f, 400.0f});
    app.Frame();
    // GetMouseButtonDown is true for the frame of the press alone, while GetMouseButton stays true
    // as long as the button is held.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(50.0f, 0.0f));

    app.Frame();
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Stationary});

    InputFeed::MouseButtonUp(0, {350.0f, 400.0f});
    app.Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // In the release frame the button already counts as up, although its touch is still listed, as
    // Ended, until the next frame.
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Ended});
    app.Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, MouseIsHiddenWhileRealTouchesExistAndWithoutEmulation) {
    // Both go down before the same frame, and the touch list must show the real finger alone.
    InputFeed::MouseButtonDown(0, {10.0f, 10.0f});
    InputFeed::PointerDown(8, {500.0f, 500.0f});
    app.Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(500.0f, 500.0f));

    InputFeed::PointerUp(8, {500.0f, 500.0f});
    // The first of these two frames shows the real finger as Ended; by the second it is gone and
    // the mouse can be listed again.
    app.Frame();
    app.Frame();
    // Back to the held mouse, in the middle of its press.
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Stationary});

    // Turns off the mouse's appearance as a touch and nothing more: the button itself still reads
    // as held below.
    Input::MouseAsTouch(false);
    app.Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, OtherMouseButtonsAreNotFingers) {
    // Button 0 is the one that stands in for a finger; buttons 1 and 2 are reported through the
    // mouse calls alone.
    InputFeed::MouseButtonDown(1, {10.0f, 10.0f});
    InputFeed::MouseButtonDown(2, {10.0f, 10.0f});
    app.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(2));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, KeysReportDownHeldUp) {
    // Queued together like a quick tap on a key; the release waits one frame so that GetKeyDown
    // and GetKeyUp each get a frame of their own.
    InputFeed::KeyDown(Key::Escape);
    InputFeed::KeyUp(Key::Escape);
    app.Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    app.Frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    app.Frame();
    EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
}

TEST_F(InputTest, PointerDownOffTheScreenIsDroppedWithItsLaterEvents) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        glm::vec2 position;
    };
    // Left of the screen, one above the height of 2048, one beyond the width of 946, and NaN.
    // Comparisons with NaN are false, so a range test that looks for "too small" or "too large"
    // would let the last one through.
    const Case cases[] = {{{-1.0f, 10.0f}}, {{10.0f, 2049.0f}}, {{947.0f, 0.0f}}, {{nan, 5.0f}}};
    for (const Case& c : cases) {
        // A new capture for each case, so the expected count of one warning starts from zero every
        // time.
        Engine::LogCapture log;
        InputFeed::PointerDown(5, c.position);
        app.Frame();
        EXPECT_EQ(Input::TouchCount(), 0);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1U);
        // These positions are on the screen, but the pointer's press was refused, so its later
        // events must not bring a touch into being.
        InputFeed::PointerMove(5, {10.0f, 10.0f});
        InputFeed::PointerUp(5, {10.0f, 10.0f});
        app.Frame();
        EXPECT_EQ(Input::TouchCount(), 0);
    }
}

TEST_F(InputTest, HeldPointerAndMouseAreClampedToTheScreen) {
    InputFeed::PointerDown(5, {900.0f, 2000.0f});
    app.Frame();
    // Once a finger is held, leaving the screen must not lose it: (1200, -40) is pulled to the
    // nearest edge, (946, 0), and the release at (-3, 3000) to (0, 2048).
    InputFeed::PointerMove(5, {1200.0f, -40.0f});
    app.Frame();
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(946.0f, 0.0f));
    InputFeed::PointerUp(5, {-3.0f, 3000.0f});
    app.Frame();
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(0.0f, 2048.0f));

    InputFeed::MouseMove({-10.0f, 5000.0f});
    app.Frame();
    EXPECT_EQ(Input::MousePosition(), glm::vec2(0.0f, 2048.0f));
}

TEST_F(InputTest, EleventhFingerIsDroppedWithAWarning) {
    // Fills all the finger slots, at x from 0 to 90 and so on the screen. No frame runs yet; the
    // presses are applied in order in the same frame as the extra one.
    for (int i = 0; i < Input::MaxTouches; ++i) {
        InputFeed::PointerDown(100 + i, {10.0f * static_cast<float>(i), 10.0f});
    }
    Engine::LogCapture log;
    InputFeed::PointerDown(555, {5.0f, 5.0f});
    app.Frame();
    EXPECT_EQ(Input::TouchCount(), Input::MaxTouches);
    // The complete list of warnings is compared, so the ten accepted fingers must not have logged
    // one either.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              std::vector<std::string>{
                  "Input: pointer 555 went down while 10 fingers are held; dropped"});
    // Its release is ignored; the others go on.
    InputFeed::PointerUp(555, {5.0f, 5.0f});
    app.Frame();
    EXPECT_EQ(Input::TouchCount(), Input::MaxTouches);
}

TEST_F(InputTest, UnknownPointersButtonsAndKeysAreIgnored) {
    Engine::LogCapture log;
    InputFeed::PointerMove(42, {10.0f, 10.0f});
    InputFeed::PointerUp(42, {10.0f, 10.0f});
    InputFeed::PointerCancel(43);
    InputFeed::MouseButtonDown(7, {10.0f, 10.0f});
    InputFeed::MouseButtonUp(-1, {10.0f, 10.0f});
    InputFeed::KeyDown(Key::Count);
    app.Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    // The getters must also bear numbers outside their range, and answer false instead of reading
    // past their tables.
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
    EXPECT_FALSE(Input::GetKey(Key::Count));
    // Six events go in and three warnings come out, so part of what is ignored is dropped
    // silently.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 3U);
    // Ignored events must still be taken off the queue, or they would pile up frame after frame.
    EXPECT_EQ(InputFeed::PendingCount(), 0U);
}

TEST_F(InputTest, GetTouchOutOfRangeLogsAndReturnsANoneTouch) {
    Engine::LogCapture log;
    // A bad index gives a reference to a placeholder rather than a crash. Its finger id of -1
    // cannot match a real finger, as those start at 0.
    const Touch& none = Input::GetTouch(3);
    EXPECT_EQ(none.fingerId, -1);
    EXPECT_EQ(none.phase, TouchPhase::Canceled);
    // With no touches the last valid index is 0 - 1, which is why the message reads 0..-1.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              std::vector<std::string>{"Input.GetTouch: index 3 is outside 0..-1"});
}

TEST_F(InputTest, PointerOverUIAsksTheInstalledQuery) {
    // Before a query is installed the answer is false; after that the installed function decides
    // for each finger id.
    EXPECT_FALSE(Input::IsPointerOverUI(0));
    Input::SetPointerOverUIQuery([](int finger) { return finger == 1; });
    EXPECT_FALSE(Input::IsPointerOverUI(0));
    EXPECT_TRUE(Input::IsPointerOverUI(1));
}

TEST_F(InputTest, SteadyFramesDoNotAllocate) {
    InputFeed::PointerDown(1, {10.0f, 10.0f});
    InputFeed::PointerDown(2, {20.0f, 10.0f});
    // Lets the touch list and the queue settle before the count is taken, so that one-time
    // allocations of the first frames are not held against the steady state.
    app.RunFrames(3);
    const size_t before = Testing::AllocationCount();
    for (int i = 0; i < 30; ++i) {
        InputFeed::PointerMove(1, {10.0f + static_cast<float>(i), 10.0f});
        InputFeed::MouseMove({static_cast<float>(i), 4.0f});
        // The key goes down and up in separate frames, so no event has to wait and the queue does
        // not grow during the loop.
        InputFeed::KeyDown(Key::A);
        app.Frame();
        InputFeed::KeyUp(Key::A);
        app.Frame();
    }
    EXPECT_EQ(Testing::AllocationCount(), before);
}

// Uses plain TEST because it builds two applications in turn, where the fixture would keep one of
// its own alive. The inner scope destroys the first before the second starts.
TEST(InputLifetime, StateIsFreshInANewApplication) {
    {
        Engine::Application first(Testing::EngineTest::MakeSettings());
        // Left held on purpose: the next Application must not see it.
        InputFeed::PointerDown(1, {10.0f, 10.0f});
        Engine::Screen::SetResolution(100, 100);
        first.Frame();
        EXPECT_EQ(Input::TouchCount(), 1);
    }
    Engine::Application next(Testing::EngineTest::MakeSettings());
    next.Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    // The resolution of 100 by 100 set in the first application must be gone as well, not just the
    // held finger.
    EXPECT_EQ(Engine::Screen::Width(), 946);
}

}  // namespace
