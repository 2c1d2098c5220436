/*
 * Follows the start screen from the moment it is shown to a running fight. What it shows depends
 * on state set beforehand: a due roll opens the casino, otherwise one owned style gives the tap
 * prompt and two give the style selection. Tests therefore set the level, the roll items and the
 * casino flag before Show(). Animations are stepped in frames of 0.0625 s, and the frame counts
 * are chosen to land just before or just after a deadline.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/Menus/BonusGeneratorUI.h"
#include "game/Menus/StartMenu.h"
#include "game/Menus/StyleSelector.h"
#include "tests/game/Menus/RollTestSupport.h"

namespace {

using StyleList = std::vector<const Game::FightingStyle*>;

class StartMenuTest : public MenusTesting::RollTest {
protected:
    void Show() { Start().ShowImmediately(); }
    // An unset reference counts as not shown, so callers need no null check of their own.
    bool Shown(const Engine::Ref<Engine::SceneObject>& object) {
        return object && object->ActiveInHierarchy();
    }
    bool PromptShown() { return Start().tapToStart->Owner().ActiveInHierarchy(); }
    // Runs a due roll to its end by picking the first card.
    void PickFirstCardOfTheRoll() {
        // 44 frames are 2.75 s, just over the 2.6 s the cards need. A failed ASSERT below leaves
        // only this helper, and the calling test goes on.
        StepFrames(44, 0.0625);  // past 0.2 × 3 + 2 s
        ASSERT_FALSE(StartGenerator().Rerolling());
        Events().Tap(SlotCentre(0));
        // Squeeze and flight.
        StepFrames(14, 0.0625);
    }
};

TEST_F(StartMenuTest, OneOwnedStyleShowsThePromptAndNoButtons) {
    Show();
    EXPECT_TRUE(PromptShown());
    EXPECT_FALSE(Shown(Start().styleSelection));
    EXPECT_TRUE(Start().styleSelector->styleButtons.empty());
}

TEST_F(StartMenuTest, TwoOwnedStylesShowTheSelectionAndNoPrompt) {
    Own({styles[0], styles[1]});
    Show();
    EXPECT_FALSE(PromptShown());
    EXPECT_TRUE(Shown(Start().styleSelection));
    EXPECT_EQ(Start().styleSelector->styleButtons.size(), 2u);
}

// Only styles[0] is owned here, so the prompt can pass it to the fight without a choice.
TEST_F(StartMenuTest, ThePromptStartsTheFightWithTheFirstOwnedStyle) {
    Show();
    Events().Tap({473.0f, 375.0f});
    EXPECT_EQ(fightInput->currentStyle, styles[0]);
    EXPECT_TRUE(Flow().Running());
}

TEST_F(StartMenuTest, ADueRollOnTheFourthLevelIsStaged) {
    // Levels count from zero, so 3 is the fourth.
    Flow().save.level = 3;
    Flow().SetCasino(true);
    Show();
    EXPECT_TRUE(Shown(Start().styleCasinoUI));
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(StartGenerator().fakeRollArray, StartGenerator().fakeRollItems);
}

TEST_F(StartMenuTest, ADueRollOnAnyOtherLevelIsReal) {
    // The neighbours on both sides of level 3, so a "from the fourth on" or "up to the fourth"
    // condition would fail. Hiding at the end lets the next round show the screen afresh.
    for (int level : {2, 4}) {
        Flow().save.level = level;
        Flow().SetCasino(true);
        Show();
        EXPECT_EQ(StartGenerator().fakeRollArray.size(), 7u) << "level " << level;
        Start().HideImmediately();
    }
}

TEST_F(StartMenuTest, AWonStyleIsPresentedAndItsClaimButtonComesAfterPointEightSeconds) {
    Flow().save.level = 3;
    // A single staged item makes the prize known in advance.
    StartGenerator().fakeRollItems = {styles[2]};
    Flow().SetCasino(true);
    Show();
    StepFrames(44, 0.0625);
    Events().Tap(SlotCentre(0));
    // The pop-up comes when the won card has flown (within a second).
    int frames = 0;
    // Stepping one frame at a time stops within 0.0625 s of the pop-up's appearance, which the 0.8
    // s measurement below needs as its starting point. The limit of 16 frames is 1 s and keeps a
    // missing pop-up from looping forever.
    while (!Shown(Start().popupStyle) && frames < 16) {
        StepFrames(1, 0.0625);
        ++frames;
    }
    EXPECT_FALSE(Shown(Start().styleCasinoUI));
    ASSERT_TRUE(Shown(Start().popupStyle));
    EXPECT_EQ(Start().StyleName->GetText(), styles[2]->StyleName);
    EXPECT_EQ(Start().lastPickedStyle, nullptr);
    EXPECT_FALSE(Start().claimButton->Owner().ActiveSelf());
    StepFrames(12, 0.0625);  // 0.75 s
    EXPECT_FALSE(Start().claimButton->Owner().ActiveSelf());
    // 12 + 2 frames make 0.875 s, so the button has to appear between 0.75 s and 0.875 s.
    StepFrames(2, 0.0625);  // 0.875 s
    EXPECT_TRUE(Start().claimButton->Owner().ActiveSelf());
    // Claiming leads to the style choice, now with two styles.
    Events().Tap({473.0f, 275.0f});
    EXPECT_FALSE(Shown(Start().popupStyle));
    EXPECT_TRUE(Shown(Start().styleSelection));
    EXPECT_EQ(Start().styleSelector->styleButtons.size(), 2u);
}

TEST_F(StartMenuTest, AWonPowerUpLeadsStraightToTheStyleChoice) {
    Flow().save.level = 3;
    StartGenerator().fakeRollItems = {powerUps[0]};
    Flow().SetCasino(true);
    Show();
    PickFirstCardOfTheRoll();
    EXPECT_FALSE(Shown(Start().styleCasinoUI));
    EXPECT_FALSE(Shown(Start().popupStyle));
    // A power-up adds no style: one is still owned, so the choice comes down to the prompt.
    EXPECT_TRUE(PromptShown());
    EXPECT_FALSE(Flow().Casino());
}

TEST_F(StartMenuTest, ARollShownTwiceLeavesOnce) {
    Flow().SetCasino(true);
    Show();
    Start().ShowStyleCasino();
    int selections = 0;
    // Added after both showings, this listener counts how often the event fires, while the checks
    // below look at the screen's own reaction.
    StartGenerator().onCollectAnimationEnd.AddListener([&selections] { ++selections; });
    StartGenerator().OnBtnContinue();
    EXPECT_EQ(selections, 1);
    // The screen's handler ran once: the prompt is back, and no roll is left to leave.
    EXPECT_TRUE(PromptShown());
    EXPECT_FALSE(StartGenerator().onCollectAnimationEnd.HasListeners());
}

TEST_F(StartMenuTest, TheShopBadgeLoopsEveryOnePointTwoSeconds) {
    Engine::Transform& badge = Start().shopButtonNotif->GetTransform();
    StepFrames(3, 0.0625);  // 0.1875 s: growing
    EXPECT_GT(badge.LocalScale().x, 1.2f);
    StepFrames(5, 0.0625);  // 0.5 s: resting
    EXPECT_NEAR(badge.LocalScale().x, 1.0f, 1e-4f);
    StepFrames(8, 0.0625);  // 1.0 s: still resting
    EXPECT_NEAR(badge.LocalScale().x, 1.0f, 1e-4f);
    // 22 frames in total: 1.375 − 1.2 = 0.175 s into the second cycle, about where the first check
    // stood in the first cycle.
    StepFrames(6, 0.0625);  // 1.375 s: the next cycle grows
    EXPECT_GT(badge.LocalScale().x, 1.2f);
}

}  // namespace
