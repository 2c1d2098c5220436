/*
 * Drives TouchInputHandler through whole engine frames, from pointer events in the feed to the
 * listeners of its manager. The tests cover switching input on and off, at once or after a delay,
 * replacing one handler by another, the cursor lock, and two components that react to touches, a
 * BaseTouchInput subclass and InputExample. The handler and its manager are reached through static
 * accessors, so a listener needs no pointer to the handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputFeed.h"
#include "tests/support/EngineTest.h"
#include "zandortools/TouchInput/BaseTouchInput.h"
#include "zandortools/TouchInput/InputExample.h"
#include "zandortools/TouchInput/TouchInputHandler.h"

namespace {

using ZandorTools::TouchInput::BaseTouchInput;
using ZandorTools::TouchInput::FingerTouch;
using ZandorTools::TouchInput::InputExample;
using ZandorTools::TouchInput::SwipeInfo;
using ZandorTools::TouchInput::TouchInputHandler;
using ZandorTools::TouchInput::TouchManagerSettings;

class Receiver : public BaseTouchInput {
public:
    // Must be set before the first event arrives, as the callbacks use it without a null check.
    std::vector<std::string>* log = nullptr;
    void OnDown(const FingerTouch&) override { log->push_back("down"); }
    void OnUp(const FingerTouch&) override { log->push_back("up"); }
    void OnTap(const FingerTouch&) override { log->push_back("tap"); }
    void OnSwipe(const SwipeInfo& swipe) override {
        log->push_back(std::string("swipe ") + SwipeInfo::Name(swipe.direction));
    }
};

class TouchInputHandlerTest : public Testing::EngineTest {
protected:
    TouchInputHandler& MakeHandler(bool autoEnabled = true) {
        auto& handler = Engine::SceneObject::Create("Input").AddComponent<TouchInputHandler>();
        // Written after AddComponent has returned but before the first frame, so the handler must
        // not rely on it while it is being added.
        handler.autoEnabledOnStart = autoEnabled;
        return handler;
    }
    void Tap(glm::vec2 p) {
        Engine::InputFeed::PointerDown(0, p);
        // Down and up get a frame each, so the press and the release are seen as separate steps.
        app.Frame();
        Engine::InputFeed::PointerUp(0, p);
        app.Frame();
    }
};

TEST_F(TouchInputHandlerTest, DrivesTheManagerWhileActive) {
    MakeHandler();
    int taps = 0;
    TouchInputHandler::TOUCH_MANAGER().OnTap.AddListener([&](const FingerTouch&) { ++taps; });
    app.Frame();
    Tap({100.0f, 100.0f});
    EXPECT_EQ(taps, 1);

    TouchInputHandler::INSTANCE()->SetActive(false);
    Tap({100.0f, 100.0f});
    EXPECT_EQ(taps, 1);
}

TEST_F(TouchInputHandlerTest, WithoutAutoEnableInputWaitsForInitialise) {
    TouchInputHandler& handler = MakeHandler(false);
    app.Frame();
    EXPECT_FALSE(handler.IsInputActive());
    handler.Initialise();
    EXPECT_TRUE(handler.IsInputActive());
}

TEST_F(TouchInputHandlerTest, NewHandlerReplacesTheRegisteredOne) {
    TouchInputHandler& first = MakeHandler();
    // The second handler causes the first one's object to be destroyed, so the test asks a Ref and
    // does not touch `first` again.
    Engine::Ref<Engine::SceneObject> firstObject(first.Owner());
    TouchInputHandler& second = MakeHandler();
    EXPECT_EQ(TouchInputHandler::INSTANCE(), &second);
    app.Frame();
    EXPECT_FALSE(firstObject.IsAlive());
    EXPECT_EQ(TouchInputHandler::INSTANCE(), &second);
}

TEST_F(TouchInputHandlerTest, ManagerIsBuiltFromTheHandlerSettings) {
    TouchManagerSettings settings;
    settings.MaxSimultaneousTouch = 3;
    settings.swipeMinLength = 42.0f;
    TouchInputHandler& handler = MakeHandler();
    handler.Settings = &settings;
    EXPECT_EQ(TouchInputHandler::TOUCH_MANAGER().currentFinger.size(), 3U);
    EXPECT_FLOAT_EQ(TouchInputHandler::TOUCH_MANAGER().settings.swipeMinLength, 42.0f);
}

TEST_F(TouchInputHandlerTest, DelayedActivationWaitsGameTimeAndCanBeCancelled) {
    TouchInputHandler& handler = MakeHandler(false);
    app.Frame();
    handler.SetActiveWithDelay(true, 0.5f);
    // Frames last 1/60 s: 20 of them make 0.33 s, short of the 0.5 s delay, and 12 more make 0.53
    // s.
    app.RunFrames(20);
    EXPECT_FALSE(handler.IsInputActive());
    app.RunFrames(12);
    EXPECT_TRUE(handler.IsInputActive());

    handler.SetActiveWithDelay(false, 0.2f);
    // A direct SetActive drops the pending switch-off; without that, input would go off 0.2 s into
    // the 0.5 s run below.
    handler.SetActive(true);
    app.RunFrames(30);
    EXPECT_TRUE(handler.IsInputActive());

    // Paused game time holds a delayed activation back.
    handler.SetActiveWithDelay(false, 0.1f);
    Engine::Time::TimeScale(0.0f);
    app.RunFrames(30);
    EXPECT_TRUE(handler.IsInputActive());
    Engine::Time::TimeScale(1.0f);
    // Ten frames make about 0.17 s, enough for the 0.1 s delay that could not advance while
    // paused.
    app.RunFrames(10);
    EXPECT_FALSE(handler.IsInputActive());
}

TEST_F(TouchInputHandlerTest, CursorModeLocksThePointerOnlyWhenUsed) {
    TouchInputHandler& handler = MakeHandler();
    handler.SetCursorMode(TouchInputHandler::CursorMode::NAV3D);
    EXPECT_FALSE(Engine::Input::CursorLocked());
    TouchInputHandler::USE_CURSOR_MODE = true;
    // Same call as before, now with the flag on, so the flag alone explains the different result.
    handler.SetCursorMode(TouchInputHandler::CursorMode::NAV3D);
    EXPECT_TRUE(Engine::Input::CursorLocked());
    handler.SetCursorMode(TouchInputHandler::CursorMode::MENU);
    EXPECT_FALSE(Engine::Input::CursorLocked());
}

TEST_F(TouchInputHandlerTest, ReceiverListensOnlyWhileEnabled) {
    MakeHandler();
    std::vector<std::string> log;
    auto& receiver = Engine::SceneObject::Create("Receiver").AddComponent<Receiver>();
    receiver.log = &log;
    app.Frame();
    Tap({100.0f, 100.0f});
    // The tap is raised before the up.
    EXPECT_EQ(log, (std::vector<std::string>{"down", "tap", "up"}));

    receiver.Enabled(false);
    Tap({100.0f, 100.0f});
    // A tap adds three words, so the log stays at 3 while the receiver is off and reaches 6
    // afterwards.
    EXPECT_EQ(log.size(), 3U);
    receiver.Enabled(true);
    Tap({100.0f, 100.0f});
    EXPECT_EQ(log.size(), 6U);
}

TEST_F(TouchInputHandlerTest, ExampleLogsSwipesAndKeepsFingerPanels) {
    MakeHandler();
    auto& example = Engine::SceneObject::Create("Example").AddComponent<InputExample>();
    app.Frame();
    Engine::LogCapture log;
    Engine::InputFeed::PointerDown(0, {100.0f, 500.0f});
    app.Frame();
    ASSERT_EQ(example.Panels().size(), 1U);
    EXPECT_EQ(example.Panels()[0].text, "Id : 0\nOver UI : False\nDiff : 0.00\nHold : 0.00");
    for (int i = 1; i <= 4; ++i) {
        Engine::InputFeed::PointerMove(0, {100.0f + 150.0f * static_cast<float>(i), 500.0f});
        app.Frame();
    }
    // Four moves of 150 px give 600, and four frames of 1/60 s give 0.067, printed as 0.07.
    EXPECT_EQ(example.Panels()[0].text, "Id : 0\nOver UI : False\nDiff : 600.00\nHold : 0.07");
    Engine::InputFeed::PointerUp(0, {700.0f, 500.0f});
    app.Frame();
    EXPECT_TRUE(example.Panels().empty());
    // The touch was short enough in time for a tap and long enough in distance for a swipe, so
    // both show up.
    EXPECT_TRUE(example.TapMarkerVisible());
    EXPECT_EQ(
        log.Messages(Engine::LogLevel::Info),
        std::vector<std::string>{"Swipe Detected! Direction : RIGHT, Angle : 90, Length : 600"});
    app.RunFrames(7);
    EXPECT_FALSE(example.TapMarkerVisible());
}

}  // namespace
