/*
 * Tests what happens between a victory and the next level: the label, the interstitial, the
 * multiply video, the store review prompt and the cross-promotion square. A test builds the
 * screen, stores the level just won in the save data and shows the screen, because its decisions
 * depend on that saved level. Next() then either hides the screen at once or waits for an
 * interstitial to close. Hiding is the visible sign that the game moved on, so most checks look at
 * the screen's state and the ad counters. The screen also registers a static hook for the reward
 * panel, whose ownership passes between screens.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedStoreReview.h"
#include "engine/platform/pivra/CrossPromotion.h"
#include "engine/ui/Text.h"
#include "game/Menus/KeysPanelController.h"
#include "game/Menus/WinMenu.h"
#include "tests/game/Menus/EndOfFightTestSupport.h"
#include "zandortools/EasyReviews/EasyReview.h"
#include "zandortools/RewardMultiplier/RewardMultiplier.h"

namespace {

using Engine::Pivra::AdKind;
using Engine::Pivra::CrossPromotion;
using Menus::WinMenu;
using ZandorTools::Menus::Menu;
using ZandorTools::RewardMultiplier::RewardMultiplier;

class WinMenuTest : public MenusTesting::EndOfFightTest {
protected:
    // Can be called more than once in a test: win then refers to the newest screen, and a test
    // that still needs the earlier one must keep its own reference.
    WinMenu& Build() {
        WinMenu& screen =
            BuildScreen<WinMenu>("WinMenu", [](WinMenu& menu, Engine::Transform& body) {
                menu.currentLevelText = Engine::UiFactory::CreateText("LevelText", body, "");
                Engine::RectTransform& square = Engine::UiFactory::CreateRect("CrossPromo", body);
                Engine::UiFactory::Place(square, {300.0f, 100.0f, 300.0f, 300.0f});
                menu.crossPromoSquare = square;
            });
        win = screen;
        return screen;
    }

    // The victory screen as the game flow shows it after winning level `level`.
    void ShowAfterWinning(int level) {
        // Set before Show, since the screen reads the saved level when it appears.
        Game().save.level = level;
        win->Show();
        Frames(1);
    }

    Engine::Ref<WinMenu> win;
};

TEST_F(WinMenuTest, TheLabelNamesTheLevelWon) {
    Build().SetCurrentLevelText(1);
    EXPECT_EQ(win->currentLevelText->GetText(), " 关卡 1 完成");
    win->SetCurrentLevelText(12);
    EXPECT_EQ(win->currentLevelText->GetText(), " 关卡 12 完成");
}

TEST_F(WinMenuTest, AfterLevelThreeTheNextLevelFollowsWithoutAnInterstitial) {
    SetUpAds();
    // The threshold is a static that can be changed, and levels 3 and 4 in these tests are chosen
    // to lie on either side of 4. The assertion stops the test if that no longer holds.
    ASSERT_EQ(WinMenu::firstLevelBeforeInter, 4);
    Build();
    ShowAfterWinning(3);
    win->Next();
    EXPECT_FALSE(Sdk().IsAdShowing());
    EXPECT_TRUE(win->IsHiddenOrAlmost());
    EXPECT_EQ(Sdk().Counters().interstitialsShown, 0);
}

TEST_F(WinMenuTest, AfterLevelFourAnInterstitialComesFirstAndTheScreenHidesWhenItCloses) {
    SetUpAds();
    Build();
    ShowAfterWinning(4);
    win->Next();
    // The ad opens some time after the request, so the test runs frames until it is up. Meanwhile
    // the victory screen must stay in place behind it.
    ASSERT_TRUE(RunUntil([] { return Sdk().IsAdShowing(); }, 1.0));
    EXPECT_EQ(Sdk().ShowingAdKind(), AdKind::Interstitial);
    EXPECT_EQ(Sdk().ShowingPlacement(), "Undefined");
    EXPECT_EQ(win->State(), Menu::States::Shown);
    CloseAd(true);
    EXPECT_TRUE(win->IsHiddenOrAlmost());
}

TEST_F(WinMenuTest, ASecondNextWhileTheInterstitialPlaysAsksForNothingMore) {
    SetUpAds();
    Build();
    ShowAfterWinning(6);
    // The log serves as a counter of level loads, so capturing has to start before the first
    // Next().
    Engine::LogCapture log;
    win->Next();
    // This repeat comes while the ad is requested but not yet open; the third call, below, comes
    // while it plays. Both moments need to be covered.
    win->Next();
    ASSERT_TRUE(RunUntil([] { return Sdk().IsAdShowing(); }, 1.0));
    win->Next();
    CloseAd(true);
    // Leaves time for a second interstitial or a second level load to appear, if one had been
    // queued.
    Frames(30);
    EXPECT_EQ(Sdk().Counters().interstitialsShown, 1);
    EXPECT_FALSE(Sdk().IsAdShowing());
    // One level load (the bare game manager logs that it has no level to load).
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(win->IsHiddenOrAlmost());

    // The next showing leads on again.
    win->HideImmediately();
    // Level 1 is below the threshold, so Next() should hide the screen without an ad. If the
    // earlier showing still counted as leaving, the call would be swallowed.
    ShowAfterWinning(1);
    win->Next();
    EXPECT_TRUE(win->IsHiddenOrAlmost());
}

TEST_F(WinMenuTest, WithoutAnInterstitialReadyTheNextLevelFollowsAtOnce) {
    // With these arguments no interstitial becomes ready. Level 8 is past the threshold, so what
    // lets the player through here is the lack of an ad, not the level.
    SetUpAds(1.0f, 0.0f);
    Build();
    ShowAfterWinning(8);
    win->Next();
    EXPECT_TRUE(win->IsHiddenOrAlmost());
}

TEST_F(WinMenuTest, TheThresholdIsAClassWideSetting) {
    SetUpAds();
    // Changed on the class before any screen exists. Level 3, which leads on without an ad at the
    // default of 4, now gets one.
    WinMenu::firstLevelBeforeInter = 2;
    Build();
    ShowAfterWinning(3);
    win->Next();
    EXPECT_TRUE(RunUntil([] { return Sdk().IsAdShowing(); }, 1.0));
    EXPECT_EQ(win->State(), Menu::States::Shown);
}

TEST_F(WinMenuTest, TheRewardPanelHandsOverToTheScreenThatOwnsTheHook) {
    Build();
    ASSERT_TRUE(RewardMultiplier::winMenuNext);
    ShowAfterWinning(1);
    RewardMultiplier::winMenuNext();
    EXPECT_TRUE(win->IsHiddenOrAlmost());

    // A screen built later takes the hook over; the first one's end leaves it alone.
    Engine::Ref<WinMenu> first = win;
    Build();
    Engine::Destroy(first->Owner());
    // Destroy takes effect with the next frame, so the hook is examined after one has passed.
    Frames(1);
    ASSERT_TRUE(RewardMultiplier::winMenuNext);
    ShowAfterWinning(1);
    RewardMultiplier::winMenuNext();
    EXPECT_TRUE(win->IsHiddenOrAlmost());
    Engine::Destroy(win->Owner());
    Frames(1);
    // This time the screen that went was the hook's owner, so the hook must be empty; left in
    // place, it would call into a destroyed screen.
    EXPECT_FALSE(RewardMultiplier::winMenuNext);
}

TEST_F(WinMenuTest, EveryActivationProposesTheMultiplyVideo) {
    SetUpAds();
    Build();
    // Taken after building, so the difference counts activations alone: one for each of the two
    // showings.
    const int before = Sdk().Counters().rewardedOpportunities;
    ShowAfterWinning(1);
    EXPECT_EQ(Sdk().Counters().rewardedOpportunities, before + 1);
    win->HideImmediately();
    win->Show();
    EXPECT_EQ(Sdk().Counters().rewardedOpportunities, before + 2);
}

TEST_F(WinMenuTest, ShowingTheScreenHidesTheKeysPanel) {
    Engine::SceneObject& keys = Engine::SceneObject::Create("Keys", &Root());
    Engine::SceneObject& content = Engine::SceneObject::Create("Content", &keys.GetTransform());
    Menus::KeysPanelController& controller = keys.AddComponent<Menus::KeysPanelController>();
    controller.panel = content;
    // Made visible first, so that finding it inactive later can be put down to the victory screen.
    content.SetActive(true);
    Build();
    ShowAfterWinning(1);
    EXPECT_FALSE(content.ActiveSelf());
}

// After which levels the screen asks for a store review and shows the cross-promotion square.
struct PromptCase {
    int level;
    bool review;
    bool square;
    friend void PrintTo(const PromptCase& c, std::ostream* out) {
        *out << "level=" << c.level << " "
             << "review=" << (c.review ? "true" : "false") << " "
             << "square=" << (c.square ? "true" : "false");
    }
};

class WinMenuPromptTest : public WinMenuTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(WinMenuPromptTest, ReviewEveryTenLevelsFromTheFourthAndTheSquareEveryFifthLevel) {
    // The scripted store takes the platform's place before the review component is created, and
    // counts launches without opening anything.
    auto& store = Engine::Platform::Install<Engine::ScriptedStoreReview>();
    Engine::SceneObject::Create("Review").AddComponent<ZandorTools::EasyReviews::EasyReview>();
    CrossPromotion::Instance().RequestSquare();
    // Gives the requested square and the review component time to become ready before the screen
    // is shown.
    Frames(10);
    // Without this, a launch count of 0 could mean that no review was available, and the negative
    // cases would prove nothing.
    ASSERT_TRUE(ZandorTools::EasyReviews::EasyReview::Instance()->isLaunchReviewAvailable);
    Build();
    ShowAfterWinning(GetParam().level);
    Frames(2);
    EXPECT_EQ(store.LaunchCount(), GetParam().review ? 1 : 0);
    EXPECT_EQ(CrossPromotion::Instance().IsSquareShowing(), GetParam().square);
    // The square must go with the screen; in the cases where it never appeared, this check holds
    // trivially.
    win->Hide();
    EXPECT_FALSE(CrossPromotion::Instance().IsSquareShowing());
}

// Reviews fall on 4, 14 and 24, squares on 5, 10 and 15, so the two prompts never meet on one
// level. Level 3 brings neither.
INSTANTIATE_TEST_SUITE_P(Levels, WinMenuPromptTest,
                         ::testing::Values(PromptCase{3, false, false}, PromptCase{4, true, false},
                                           PromptCase{5, false, true}, PromptCase{10, false, true},
                                           PromptCase{14, true, false}, PromptCase{15, false, true},
                                           PromptCase{24, true, false}));

}  // namespace
