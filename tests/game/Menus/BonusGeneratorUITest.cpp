/*
 * Drives a roll of three bonus cards through stepped frames and taps: building the pool, spinning
 * the reels, locking the cards until the roll ends, picking one and leaving. Some tests call
 * ChooseBonusForEachSlots and inspect the drawn cards without animation. Others call
 * SetBonusForEachSlot and step time until Rerolling turns false, because a tap before that is
 * refused. Its second argument selects the staged fakeRollItems when true and the real pool when
 * false. Draws depend on the global random state, so tests that compare or repeat rolls seed it
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "game/Menus/BonusGeneratorUI.h"
#include "game/Menus/BonusSlot.h"
#include "game/Menus/CasinoRoll.h"
#include "tests/game/Menus/RollTestSupport.h"

namespace {

using Menus::BonusGeneratorUI;
using Menus::BonusSlot;
using StyleList = std::vector<const Game::FightingStyle*>;

// Frames of 1/16 s: every time below is an exact binary fraction.
constexpr double Step = 0.0625;

class BonusGeneratorUITest : public MenusTesting::RollTest {
protected:
    // The base fixture is fully built before this initializer runs, so Root() can already be used.
    BonusGeneratorUITest() : generator(BuildGenerator(Root())) {}

    BonusSlot& Slot(size_t i) { return *generator.bonusSlots[i].Get(); }
    float ScaleOf(size_t i) { return Slot(i).GetTransform().LocalScale().x; }
    // The cast truncates, so adding 0.5 rounds to the nearest frame: 0.1875 s gives 3 frames.
    // Times that are not multiples of Step are rounded too, so 0.2 s would also run 3.
    void RunSeconds(double seconds) { StepFrames(static_cast<int>(seconds / Step + 0.5), Step); }
    static bool Contains(const StyleList& list, const Game::FightingStyle* style) {
        return std::find(list.begin(), list.end(), style) != list.end();
    }
    static int PowerUpCount(const std::array<Menus::BonusSlotData, 3>& roll) {
        int count = 0;
        for (const Menus::BonusSlotData& slot : roll) {
            // A power-up is recognised by its empty attack list. The null test comes first because
            // a blank card has no bonus to look into, and it counts as zero.
            count += slot.chosenBonus != nullptr && slot.chosenBonus->Attacks.empty() ? 1 : 0;
        }
        return count;
    }
    // A roll whose three cards are all `style` (a staged pool of one), ready to be picked.
    void PickableRollOf(const Game::FightingStyle* style) {
        generator.fakeRollItems = {style};
        // Without a delay between slots the cards unlock after 0 × 3 + 2 = 2 s; the 2.125 s below
        // are 34 frames, two past that point.
        generator.SetBonusForEachSlot(0.0f, true);
        RunSeconds(2.125);
        // A fatal assertion needs a function returning void, and it leaves just this helper, not
        // the calling test.
        ASSERT_FALSE(generator.Rerolling());
    }

    BonusGeneratorUI& generator;
};

TEST_F(BonusGeneratorUITest, SlotsPopInADelayApartAndCardsArePickableAfterTwoPointSixSeconds) {
    // With a delay of 0.2 s the slots start at 0, 0.2 and 0.4 s. The checks below bracket those
    // moments with frame times: at 0.1875 s the second slot is still at zero scale, at 0.3125 s it
    // has grown while the third has not.
    generator.SetBonusForEachSlot(0.2f, false);
    EXPECT_TRUE(generator.Rerolling());
    EXPECT_FLOAT_EQ(ScaleOf(0), 0.0f);
    RunSeconds(0.1875);
    EXPECT_GT(ScaleOf(0), 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf(1), 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf(2), 0.0f);
    RunSeconds(0.125);  // 0.3125 s
    EXPECT_GT(ScaleOf(1), 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf(2), 0.0f);
    RunSeconds(0.1875);  // 0.5 s
    EXPECT_GT(ScaleOf(2), 0.0f);

    // Each reel stops one defaultDuration after its own start.
    RunSeconds(0.4375);  // 0.9375 s
    EXPECT_EQ(Slot(0).RollEndCount(), 0);
    RunSeconds(0.125);  // 1.0625 s
    EXPECT_EQ(Slot(0).RollEndCount(), 1);
    EXPECT_EQ(Slot(2).RollEndCount(), 0);
    // The third reel starts at 0.4 s and spins for about one second, so its end near 1.4 s falls
    // between the frames at 1.375 and 1.4375 s.
    RunSeconds(0.3125);  // 1.375 s
    EXPECT_EQ(Slot(2).RollEndCount(), 0);
    RunSeconds(0.0625);  // 1.4375 s
    EXPECT_EQ(Slot(2).RollEndCount(), 1);

    // A tap on a stopped card is still refused until 0.2 × 3 + 2 s.
    RunSeconds(1.0625);  // 2.5 s
    Events().Tap(SlotCentre(0));
    EXPECT_EQ(generator.SelectionCount(), 0);
    EXPECT_TRUE(generator.Rerolling());
    RunSeconds(0.1875);  // 2.6875 s
    EXPECT_FALSE(generator.Rerolling());
    Events().Tap(SlotCentre(0));
    EXPECT_EQ(generator.SelectionCount(), 1);
}

TEST_F(BonusGeneratorUITest, OwnedStylesNeverComeUpInARealRoll) {
    Own({styles[0], styles[1], styles[2]});
    // One roll could leave out an owned style by chance, so 30 seeds are tried. The filler cards
    // of each reel are checked as well as the chosen one, since they are shown during the spin.
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        Engine::Random::InitState(seed);
        for (const Menus::BonusSlotData& slot : generator.ChooseBonusForEachSlots(false)) {
            for (size_t owned = 0; owned < 3; ++owned) {
                EXPECT_NE(slot.chosenBonus, styles[owned]) << "seed " << seed;
                EXPECT_FALSE(Contains(slot.others, styles[owned])) << "seed " << seed;
            }
        }
    }
}

TEST_F(BonusGeneratorUITest, BoughtStylesJoinThePoolAndOwnedPowerUpsLeaveItOnlyAboveThree) {
    Own({styles[0], styles[1], styles[2], styles[3]});
    OwnPowerUp(powerUps[0]);
    OwnPowerUp(powerUps[1]);
    // The generator's own list holds just the four owned styles, so styles[4] can enter the pool
    // through the purchase alone. The comparison below also fixes the order of the pool.
    generator.fightingStyles = {styles[0], styles[1], styles[2], styles[3]};
    Buy(styles[4]);
    generator.ChooseBonusForEachSlots(false);
    // Power-ups, styles, bought, less owned styles: P1 P2 P3 S5 (four); P1 goes (four > 3),
    // P2 stays (three left).
    EXPECT_EQ(generator.fakeRollArray, (StyleList{powerUps[1], powerUps[2], styles[4]}));
}

TEST_F(BonusGeneratorUITest, ARollHoldsAtMostOnePowerUpWhenStylesAreEnough) {
    int rollsWithAPowerUp = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        Engine::Random::InitState(seed);
        const auto roll = generator.ChooseBonusForEachSlots(false);
        EXPECT_LE(PowerUpCount(roll), 1) << "seed " << seed;
        // Since a roll holds at most one power-up, adding up the counts gives the number of rolls
        // that contain one.
        rollsWithAPowerUp += PowerUpCount(roll);
        // Three different cards.
        EXPECT_NE(roll[0].chosenBonus, roll[1].chosenBonus);
        EXPECT_NE(roll[1].chosenBonus, roll[2].chosenBonus);
        EXPECT_NE(roll[0].chosenBonus, roll[2].chosenBonus);
    }
    // The power-ups do come up (seven entries, three of them power-ups).
    EXPECT_GT(rollsWithAPowerUp, 10);
}

TEST_F(BonusGeneratorUITest, APoolOfOneFillsEverySlotAndAReelOfTwentyOne) {
    // With all styles owned and one power-up left, the three slots must share the same entry:
    // drawing it for one slot cannot use it up for the next.
    Own(styles);
    generator.powerUps = {powerUps[0]};
    generator.SetBonusForEachSlot(0.0f, false);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Slot(i).CurrentBonus(), powerUps[0]);
        EXPECT_EQ(Slot(i).casinoRoll->CardCount(), 21u);
    }
}

TEST_F(BonusGeneratorUITest, APoolOfFiveCyclesFourTimesLessTheChosenCard) {
    Own({styles[0], styles[1], styles[2]});
    const auto roll = generator.ChooseBonusForEachSlots(false);
    EXPECT_EQ(generator.fakeRollArray.size(), 5u);
    const Menus::BonusSlotData& first = roll[0];
    // Five entries repeated four times make 20 cards. One copy of the chosen entry is set aside as
    // the card to win, which leaves 19: three of the chosen entry and four of each of the other
    // four, 3 + 4 × 4.
    ASSERT_EQ(first.others.size(), 19u);
    EXPECT_EQ(std::count(first.others.begin(), first.others.end(), first.chosenBonus), 3);
    for (const Game::FightingStyle* entry : generator.fakeRollArray) {
        if (entry != first.chosenBonus) {
            EXPECT_EQ(std::count(first.others.begin(), first.others.end(), entry), 4);
        }
    }
    // The reel holds the 19 others plus the chosen card.
    generator.SetupBonusSlots(roll, 0.0f);
    EXPECT_EQ(Slot(0).casinoRoll->CardCount(), 20u);
}

TEST_F(BonusGeneratorUITest, ASeedReplaysTheSameRoll) {
    const auto drawWith = [this](uint64_t seed) {
        Engine::Random::InitState(seed);
        const auto roll = generator.ChooseBonusForEachSlots(false);
        // Flattens each slot into its chosen card followed by its fillers, so the comparison
        // covers the order on the reels and not just the three results.
        std::vector<const Game::FightingStyle*> seen;
        for (const Menus::BonusSlotData& slot : roll) {
            seen.push_back(slot.chosenBonus);
            seen.insert(seen.end(), slot.others.begin(), slot.others.end());
        }
        return seen;
    };
    EXPECT_EQ(drawWith(9), drawWith(9));
    // Without this check, a roll that ignored the seed altogether would pass.
    EXPECT_NE(drawWith(9), drawWith(10));
}

TEST_F(BonusGeneratorUITest, PickingAPowerUpOwnsItAndLeavesNoStyleToPresent) {
    Flow().SetCasino(true);
    // Both values are set to the opposite of what is expected, so a null style and a cleared
    // casino flag can only come from the pick.
    Start().lastPickedStyle = styles[2];
    PickableRollOf(powerUps[1]);
    Events().Tap(SlotCentre(1));
    EXPECT_EQ(Start().lastPickedStyle, nullptr);
    EXPECT_EQ(Flow().AvailablePowerUps(), (StyleList{powerUps[1]}));
    EXPECT_FALSE(Flow().Casino());
}

TEST_F(BonusGeneratorUITest, PickingAStyleOwnsItAndNamesItForThePopup) {
    PickableRollOf(styles[3]);
    // All three cards show styles[3], so the result does not depend on which slot is tapped.
    Events().Tap(SlotCentre(2));
    EXPECT_EQ(Start().lastPickedStyle, styles[3]);
    EXPECT_TRUE(Contains(Flow().AvailableStyles(), styles[3]));
}

TEST_F(BonusGeneratorUITest, OnlyTheFirstTapOfARollCountsAndTheEventNamesEveryCard) {
    Own({styles[0], styles[1], styles[2]});
    // An unstaged roll lets the three cards differ, so the event has to match each name to its
    // slot.
    generator.SetBonusForEachSlot(0.0f, false);
    RunSeconds(2.125);
    Events().Tap(SlotCentre(1));
    Events().Tap(SlotCentre(0));
    // Calls the generator directly, so the refusal of a second pick is tested without going
    // through a tap.
    generator.SelectBonus(Slot(2));
    EXPECT_EQ(generator.SelectionCount(), 1);
    const auto sent = DesignEvents("custom_casinoSelection");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value, 0.0f);
    EXPECT_EQ(Field(sent[0], "selected_bonus_name"), Slot(1).CurrentBonus()->StyleName);
    // The event numbers its cards from 1 while the slots count from 0.
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(Field(sent[0], "available_bonus_" + std::to_string(k + 1) + "_name"),
                  Slot(k).CurrentBonus()->StyleName);
    }
    // One selected name plus three available names, and nothing else.
    EXPECT_EQ(sent[0].fields.Size(), 4u);
}

TEST_F(BonusGeneratorUITest, TheWonCardFliesToTheTargetAndTheRollIsLeftOnce) {
    int left = 0;
    generator.onCollectAnimationEnd.AddListener([&left] { ++left; });
    PickableRollOf(styles[4]);
    Events().Tap(SlotCentre(0));
    // The flying copy is looked up after one frame, as a child of the root named after the first
    // slot.
    Frames(1);
    Engine::SceneObject* copy = nullptr;
    for (Engine::Transform* child : Root().Children()) {
        if (child->Owner().Name() == "Slot1Flight") {
            copy = &child->Owner();
        }
    }
    ASSERT_NE(copy, nullptr);
    // The reference turns false once the object is destroyed, which the end of this test depends
    // on. The raw pointer could not be tested that way.
    Engine::Ref<Engine::SceneObject> flying = *copy;
    // The copy shows the won card; the slot itself is hidden.
    EXPECT_EQ(flying->GetComponent<BonusSlot>()->innerCard->title->GetText(), styles[4]->StyleName);
    EXPECT_FLOAT_EQ(Slot(0).Owner().GetComponent<Engine::AlphaGroup>()->Alpha(), 0.0f);
    MenusTesting::ExpectVec3Near(flying->GetTransform().Position(),
                                 Slot(0).GetTransform().Position(), 1.0f);
    // Squeeze (2 × 0.125 s), then 0.5 s of flight.
    RunSeconds(0.5);
    ASSERT_TRUE(flying);
    EXPECT_EQ(left, 0);
    const glm::vec3 target = generator.endTargetForPickAnimation->GetTransform().Position();
    // Measured in mid-flight, so that one further frame shows movement towards the target.
    const float before = glm::distance(flying->GetTransform().Position(), target);
    RunSeconds(0.0625);
    ASSERT_TRUE(flying);
    EXPECT_LT(glm::distance(flying->GetTransform().Position(), target), before);
    EXPECT_LT(flying->GetTransform().LocalScale().x, 1.0f);
    RunSeconds(0.25);
    EXPECT_FALSE(flying);
    EXPECT_EQ(left, 1);
    // Cleared: leaving again raises nothing.
    generator.QuitCasino();
    EXPECT_EQ(left, 1);
}

TEST_F(BonusGeneratorUITest, SkippingLeavesWithoutAPickAndIsRefusedAfterOne) {
    Flow().SetCasino(true);
    int left = 0;
    generator.onCollectAnimationEnd.AddListener([&left] { ++left; });
    generator.SetBonusForEachSlot(0.2f, false);
    // Called while the reels still spin: leaving does not have to wait for the cards to unlock.
    generator.OnBtnContinue();
    EXPECT_EQ(left, 1);
    // Skipping keeps the casino flag, whereas picking a card clears it.
    EXPECT_TRUE(Flow().Casino());

    // Leaving cleared the listeners, so one has to be added again. Otherwise the count would stay
    // at 1 even if the refused call below raised the event.
    generator.onCollectAnimationEnd.AddListener([&left] { ++left; });
    PickableRollOf(styles[4]);
    Events().Tap(SlotCentre(0));
    // No frame has run since the tap, so the flight cannot have ended yet, and a raised count
    // could come only from this call.
    generator.OnBtnContinue();
    EXPECT_EQ(left, 1);
}

TEST_F(BonusGeneratorUITest, AnUnfinishedRerollVideoGivesTheCardsBack) {
    PickableRollOf(styles[4]);
    // No video can be ready here: the reroll and the slots carry their "unavailable" marks.
    EXPECT_TRUE(generator.unavailableImg->ActiveSelf());
    EXPECT_TRUE(Slot(0).unavailableImg->ActiveSelf());
    const Game::FightingStyle* before = Slot(0).CurrentBonus();
    // No advertisement here: the video answers "not watched" at once.
    generator.RewardedReroll();
    EXPECT_FALSE(generator.Rerolling());
    EXPECT_EQ(Slot(0).CurrentBonus(), before);
    // Tapping shows that the cards really accept a pick again, beyond the flag being down.
    Events().Tap(SlotCentre(0));
    EXPECT_EQ(generator.SelectionCount(), 1);
}

TEST_F(BonusGeneratorUITest, AnUnfinishedRerollVideoDuringTheSpinKeepsTheCardsLocked) {
    generator.SetBonusForEachSlot(0.2f, false);
    RunSeconds(1.0);
    // Reports an unfinished video 1 s into a roll that stays locked for 0.2 × 3 + 2 = 2.6 s. The
    // answer must not release that lock early: it ends with the spin, seen at 1.0 + 1.6875 =
    // 2.6875 s.
    generator.Reroll(false);
    EXPECT_TRUE(generator.Rerolling());
    RunSeconds(1.6875);
    EXPECT_FALSE(generator.Rerolling());
}

TEST_F(BonusGeneratorUITest, AWatchedRerollDrawsAFreshRoll) {
    PickableRollOf(styles[4]);
    generator.Reroll(true);
    EXPECT_TRUE(generator.Rerolling());
    EXPECT_EQ(generator.SelectionCount(), 0);
    // A real roll now: the staged style is one of eight entries, no longer on every card.
    EXPECT_EQ(generator.fakeRollArray.size(), 7u);
    // 42 frames, just past the 2.6 s lock of a roll with a 0.2 s delay.
    RunSeconds(2.625);
    EXPECT_FALSE(generator.Rerolling());
}

TEST_F(BonusGeneratorUITest, ACardBehindARewardedVideoIsNotWonWithoutOne) {
    PickableRollOf(styles[4]);
    // Only the first card is put behind a video. The successful tap on the second one then shows
    // that the refused tap did not use up the roll's single pick.
    Slot(0).ShowRvPurchasePanel(true);
    Events().Tap(SlotCentre(0));
    EXPECT_EQ(generator.SelectionCount(), 0);
    Events().Tap(SlotCentre(1));
    EXPECT_EQ(generator.SelectionCount(), 1);
}

TEST_F(BonusGeneratorUITest, ARollAskedOfAHiddenGeneratorStartsWhenItIsShown) {
    generator.Owner().SetActive(false);
    // The request is remembered while the object is inactive, and the roll counts as running from
    // this call on, so the cards are locked before they are shown.
    generator.SetBonusForEachSlot(0.2f, false);
    EXPECT_TRUE(generator.Rerolling());
    generator.Owner().SetActive(true);
    EXPECT_NE(Slot(0).CurrentBonus(), nullptr);
    // The 2.6 s lock counts from the moment of showing: still closed at 2.5 s, open at 2.6875 s.
    // The end count of 1 below shows that the reel ran once, not once per request and once per
    // showing.
    RunSeconds(2.5);
    EXPECT_TRUE(generator.Rerolling());
    RunSeconds(0.1875);
    EXPECT_FALSE(generator.Rerolling());
    EXPECT_EQ(Slot(2).RollEndCount(), 1);
}

TEST_F(BonusGeneratorUITest, AnEmptyPoolLeavesBlankCardsWithoutCrashing) {
    // Owning all styles and clearing the power-ups leaves nothing to draw.
    Own(styles);
    generator.powerUps.clear();
    generator.SetBonusForEachSlot(0.0f, false);
    RunSeconds(2.125);
    Events().Tap(SlotCentre(0));
    // Gives anything the tap might have started a second to play out on a card without a bonus.
    RunSeconds(1.0);
    EXPECT_EQ(Slot(0).CurrentBonus(), nullptr);
}

}  // namespace
