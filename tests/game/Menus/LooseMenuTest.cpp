/*
 * Checks a fight-lost screen that offers a retry and a revive paid for with a rewarded video.
 * Build assembles the screen and keeps it in `loose`, and Fight adds an input whose enemy has
 * known hit points. Tests that need a video call SetUpAds first, show the screen, act on it and
 * end the video with CloseAd. Results are read from the screen's state, the game manager's
 * `restarted` flag and save, and the SDK's counters.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Game/FightInput.h"
#include "game/Game/Fighter.h"
#include "game/Menus/LooseMenu.h"
#include "tests/game/Menus/EndOfFightTestSupport.h"
#include "zandortools/PivraManager/Ads.h"

namespace {

using Engine::Pivra::AdKind;
using Menus::LooseMenu;
using ZandorTools::Menus::Menu;

class LooseMenuTest : public MenusTesting::EndOfFightTest {
protected:
    // The mark is a child of the revive button. With `animated` false no transition is assigned;
    // with true the same fade serves both directions.
    LooseMenu& Build(bool animated = false) {
        LooseMenu& screen =
            BuildScreen<LooseMenu>("LooseMenu", [](LooseMenu& menu, Engine::Transform& body) {
                Engine::Button& revive = Engine::UiFactory::CreateButton("ReviveButton", body);
                menu.reviveBtn = revive;
                menu.unavailableImg =
                    Engine::UiFactory::CreateImage("UnavailableImg", revive.GetTransform()).Owner();
                menu.retryBtn = Engine::UiFactory::CreateButton("RetryButton", body);
            });
        if (animated) {
            screen.transitionIn = &Fade();
            screen.transitionOut = &Fade();
        }
        loose = screen;
        return screen;
    }

    // Reads `loose` unchecked, so Build has to run first.
    bool RetryShown() { return loose->retryBtn->Owner().ActiveSelf(); }
    bool MarkShown() { return loose->unavailableImg->ActiveSelf(); }

    // A fight input whose opponent is down to `opponentHp`.
    Game::FightInput& Fight(float opponentHp) {
        Engine::SceneObject& object = Engine::SceneObject::Create("FightInput");
        Game::FightInput& input = object.AddComponent<Game::FightInput>();
        Engine::SceneObject& enemy = Engine::SceneObject::Create("Enemy");
        Game::Fighter& fighter = enemy.AddComponent<Game::Fighter>();
        // The fighter is only a holder of hit points here, so it is disabled.
        fighter.Enabled(false);
        fighter.hp = opponentHp;
        input.enemyFighter = fighter;
        return input;
    }

    Engine::Ref<LooseMenu> loose;
};

TEST_F(LooseMenuTest, ARetryButtonHiddenOnEveryShowingAppearsTwoSecondsLater) {
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "animated" : "immediate");
        Build(animated);
        // The second showing proves that the wait starts afresh each time.
        for (int showing = 0; showing < 2; ++showing) {
            loose->Show();
            Frames(1);
            EXPECT_FALSE(RetryShown());
            // 1.9 s after the show.
            Frames(113);
            // 1 + 113 = 114 frames of 1/60 s make 1.9 s.
            EXPECT_FALSE(RetryShown());
            // 122 frames in all, about 2.03 s, just past the delay.
            Frames(8);
            EXPECT_TRUE(RetryShown());
            loose->HideImmediately();
        }
    }
}

TEST_F(LooseMenuTest, TheRetryButtonReplaysTheLevelAndHidesTheScreen) {
    Build();
    // A level other than the starting one would expose a reset or an advance.
    Game().save.level = 6;
    loose->Show();
    loose->Reload();
    EXPECT_TRUE(Game().restarted);
    EXPECT_TRUE(loose->IsHiddenOrAlmost());
    EXPECT_EQ(Game().save.level, 6);
}

TEST_F(LooseMenuTest, AReviveNotWatchedToTheEndLeavesTheScreenAsItWas) {
    SetUpAds();
    Game::FightInput& input = Fight(37.0f);
    Build();
    loose->Show();
    loose->OnBtnRevive();
    // The video may take some frames to open. An assertion stops the test here, since the checks
    // below need a showing ad.
    ASSERT_TRUE(RunUntil([] { return Sdk().IsAdShowing(); }, 1.0));
    EXPECT_EQ(Sdk().ShowingAdKind(), AdKind::RewardedVideo);
    EXPECT_EQ(Sdk().ShowingPlacement(), "Revive");
    CloseAd(false);
    EXPECT_EQ(Sdk().Counters().rewardedCancelled, 1);
    EXPECT_EQ(loose->State(), Menu::States::Shown);
    EXPECT_FALSE(Game().restarted);
    EXPECT_FALSE(input.revived);
}

TEST_F(LooseMenuTest, AWatchedReviveRestartsTheLevelWithTheOpponentsHitPointsKept) {
    SetUpAds();
    Game::FightInput& input = Fight(37.0f);
    Build();
    loose->Show();
    // Pressed through the button, so its wiring to the revive is covered too.
    loose->reviveBtn->Press();
    CloseAd(true);
    EXPECT_TRUE(input.revived);
    EXPECT_FLOAT_EQ(input.savedEnemyHp, 37.0f);
    EXPECT_TRUE(Game().restarted);
    EXPECT_TRUE(loose->IsHiddenOrAlmost());
}

TEST_F(LooseMenuTest, TwoQuickReviveTapsAskForOneVideoAndRestartOnce) {
    SetUpAds();
    Fight(20.0f);
    Build();
    loose->Show();
    // Capturing starts after the show, so that only errors caused by the revive are counted.
    Engine::LogCapture log;
    loose->reviveBtn->Press();
    // No frame runs between the two presses, so the second arrives while the first request is
    // still open.
    loose->reviveBtn->Press();
    CloseAd(true);
    EXPECT_EQ(Sdk().Counters().rewardedShown, 1);
    // One level load (the bare game manager logs that it has no level to load).
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(loose->IsHiddenOrAlmost());
}

TEST_F(LooseMenuTest, AfterAReviveNotWatchedTheButtonAsksAgain) {
    SetUpAds();
    Build();
    loose->Show();
    loose->OnBtnRevive();
    CloseAd(false);
    // Showing the first video used it up; another must load before the button can ask again.
    ASSERT_TRUE(
        RunUntil([] { return ZandorTools::PivraManager::Ads::RewardedVideoAvailable(); }, 2.0));
    loose->OnBtnRevive();
    CloseAd(true);
    EXPECT_EQ(Sdk().Counters().rewardedShown, 2);
    EXPECT_TRUE(Game().restarted);
}

TEST_F(LooseMenuTest, WithoutAnyVideoTheReviveDoesNothing) {
    Build();
    loose->Show();
    loose->OnBtnRevive();
    Frames(2);
    EXPECT_EQ(loose->State(), Menu::States::Shown);
    EXPECT_FALSE(Game().restarted);
}

TEST_F(LooseMenuTest, TheUnavailableMarkFollowsTheVideoWhileTheScreenIsActive) {
    // With a fill of 0 no rewarded video loads, so the screen opens with the mark on.
    SetUpAds(0.0f);
    Build();
    // Counted from here, so only what showing the screen adds is compared.
    const int proposed = Sdk().Counters().rewardedOpportunities;
    loose->Show();
    EXPECT_TRUE(MarkShown());
    EXPECT_EQ(Sdk().Counters().rewardedOpportunities, proposed + 1);

    Engine::Pivra::PublisherSdkSettings settings = Sdk().Settings();
    settings.rewardedFill = 1.0f;
    Sdk().Configure(settings);
    ASSERT_TRUE(RunUntil([&] { return !MarkShown(); }, 3.0));

    // The shown video is used up: the mark comes back at once.
    loose->OnBtnRevive();
    ASSERT_TRUE(RunUntil([&] { return MarkShown(); }, 1.0));
    CloseAd(false);
    ASSERT_TRUE(RunUntil([&] { return !MarkShown(); }, 3.0));

    // A hidden screen no longer follows; showing it again reads the state afresh.
    loose->HideImmediately();
    // Set wrong by hand: a video is ready, so only a fresh read in Show can turn the mark off.
    loose->unavailableImg->SetActive(true);
    loose->Show();
    EXPECT_FALSE(MarkShown());
    // One opportunity per showing; the mark's changes in between added none.
    EXPECT_EQ(Sdk().Counters().rewardedOpportunities, proposed + 2);
}

}  // namespace
