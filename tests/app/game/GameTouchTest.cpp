/*
 * Feeds finger input into the running game and checks what the touch layer passes on. SetUp takes
 * a saved game to the start menu, puts a recording receiver in place of the scene's own, and winds
 * the advertisement's idle timer back to a time long past. The tests then feed pointer events or
 * let the bot tap, step the frames that deliver them, and compare the recorder's counts and the
 * timer with what was fed in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/GameBot.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/platform/InputFeed.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiEventSystem.h"
#include "game/Game/InputManager.h"
#include "tests/app/game/GameAppTest.h"
#include "zandortools/PivraManager/Advertisement.h"
#include "zandortools/TouchInput/TouchInputHandler.h"

namespace {

using AppTesting::GameAppTest;
using ZandorTools::TouchInput::FingerTouch;
using ZandorTools::TouchInput::SwipeInfo;

// Stands in for the fight's touch receiver on its object and notes what reaches it.
class RecordingReceiver : public Game::InputManager {
public:
    int downs = 0;
    int ups = 0;
    int taps = 0;
    std::vector<SwipeInfo> swipes;

    // The overrides do not call the base class, so a touch is noted here without the base
    // receiver's own response.
    void OnDown(const FingerTouch&) override { ++downs; }
    void OnUp(const FingerTouch&) override { ++ups; }
    void OnTap(const FingerTouch&) override { ++taps; }
    void OnSwipe(const SwipeInfo& swipe) override { swipes.push_back(swipe); }
};

// A finger on the arena, away from every button, in the scene the game plays (the mouse and the
// window's touches arrive through the same feed).
class GameTouchTest : public GameAppTest {
protected:
    void SetUp() override {
        Begin(1);
        ASSERT_TRUE(CloseStartPromotion());
        ASSERT_TRUE(StepUntil([] { return IsShown(Screens().StartMenu()); }, 10.0));
        Game::InputManager* scene = Engine::FindFirstObjectOfType<Game::InputManager>();
        ASSERT_NE(scene, nullptr);
        // Added before the old receiver is destroyed, because the object it goes on is reached
        // through that receiver.
        receiver = &scene->Owner().AddComponent<RecordingReceiver>();
        Engine::Destroy(*scene);
        Step();
        ads = ZandorTools::PivraManager::Advertisement::Instance();
        ASSERT_NE(ads, nullptr);
        // Idle since long ago.
        ads->autoAdsLastInteraction = -1000.0f;
    }

    // Turns fractions of the screen into pixels: on a screen of 1000 by 800, (0.5, 0.55) is (500,
    // 440).
    glm::vec2 Arena(float x, float y) const {
        return {x * static_cast<float>(Engine::Screen::Width()),
                y * static_cast<float>(Engine::Screen::Height())};
    }

    RecordingReceiver* receiver = nullptr;
    ZandorTools::PivraManager::Advertisement* ads = nullptr;
};

TEST_F(GameTouchTest, ATapReachesTheFightsReceiverAndResetsTheIdleTimer) {
    const auto* handler = ZandorTools::TouchInput::TouchInputHandler::INSTANCE();
    ASSERT_NE(handler, nullptr);
    ASSERT_TRUE(handler->IsInputActive());
    const glm::vec2 at = Arena(0.5f, 0.55f);
    Engine::InputFeed::PointerDown(1, at);
    Step();
    EXPECT_EQ(receiver->downs, 1);
    // SetUp left the timer at -1000, so a value near the present shows that this touch moved it.
    EXPECT_NEAR(ads->autoAdsLastInteraction, Engine::Time::GameTime(), 0.05);
    Engine::InputFeed::PointerUp(1, at);
    Step();
    Step();
    EXPECT_EQ(receiver->ups, 1);
    EXPECT_EQ(receiver->taps, 1);
    EXPECT_TRUE(receiver->swipes.empty());
}

TEST_F(GameTouchTest, ASwipeReachesTheFightsReceiverWithItsDirection) {
    const glm::vec2 from = Arena(0.15f, 0.55f);
    const glm::vec2 to = from + glm::vec2(600.0f, 0.0f);
    Engine::InputFeed::PointerDown(1, from);
    Step();
    const float downAt = ads->autoAdsLastInteraction;
    EXPECT_GT(downAt, 0.0f);
    // Ten moves of 60 pixels, one a frame; y stays the same, so the swipe points right, at 90
    // degrees.
    for (int step = 1; step <= 10; ++step) {
        Engine::InputFeed::PointerMove(1, from + (to - from) * (static_cast<float>(step) / 10.0f));
        Step();
    }
    Engine::InputFeed::PointerUp(1, to);
    Step();
    Step();
    ASSERT_EQ(receiver->swipes.size(), 1U);
    EXPECT_EQ(receiver->swipes[0].direction, SwipeInfo::Direction::RIGHT);
    EXPECT_NEAR(receiver->swipes[0].angle, 90.0f, 1.0f);
    EXPECT_EQ(receiver->taps, 0);
    EXPECT_EQ(receiver->downs, 1);
}

// Headless, the bot's taps are the fingers: the touch layer hears each of them once.
TEST_F(GameTouchTest, TheHeadlessBotsTapsReachTheTouchLayer) {
    Engine::UiEventSystem::Get().ReadsPlatformInput(false);
    bot = std::make_unique<App::GameBot>(5);
    bot->FeedTouches(true);
    ASSERT_TRUE(StepUntil([&] { return bot->Taps() >= 4; }, 30.0));
    Step();
    Step();
    // Compared with the bot's present count, not with 4: the bot also ticks in the two steps above
    // and may tap again.
    EXPECT_EQ(receiver->downs, bot->Taps());
    EXPECT_EQ(receiver->ups, bot->Taps());
    EXPECT_GT(ads->autoAdsLastInteraction, 0.0f);
}

}  // namespace
