/*
 * Checks the arithmetic behind the reward screens without building any screen. Each table row
 * carries an input and the results expected for it, and the parameterised tests pass the input
 * straight to static functions of the menus and the game manager. No scene, clock or saved state
 * is involved, so the cases run in any order. The rows are picked at the edges of each rule:
 * truncation, ties in rounding, the cap, and empty, negative or non-numeric input.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/Game/GameManager.h"
#include "game/Menus/BossReward.h"
#include "game/Menus/OfflineEarningsMenu.h"

namespace {

// --- Boss reward: prices and free coins are shares of the balance, the video pays 1.5 × the
// balance rounded to the hundred (a half to the even hundred).

struct BossCase {
    const char* name;
    int balance;
    int first;
    int others;
    int video;
};

class BossRewardPricesTest : public ::testing::TestWithParam<BossCase> {};

TEST_P(BossRewardPricesTest, SharesAndTheVideoPayoutFollowTheBalance) {
    const BossCase& c = GetParam();
    EXPECT_EQ(Menus::BossReward::SlotShare(0, c.balance), c.first);
    // Slots 1 and 2 share one expected value: 80% of the balance, against 50% for slot 0. For 999
    // that is 799.2, cut to 799.
    EXPECT_EQ(Menus::BossReward::SlotShare(1, c.balance), c.others);
    EXPECT_EQ(Menus::BossReward::SlotShare(2, c.balance), c.others);
    EXPECT_EQ(Menus::BossReward::VideoPayout(c.balance), c.video);
}

// Two ties pin the rounding: 1100 × 1.5 = 1650 goes down to 1600, and 1500 × 1.5 = 2250 goes down
// to 2200, since 16 and 22 are the even hundreds. The largest int has no room for half as much
// again, so the payout stops at that same value.
INSTANTIATE_TEST_SUITE_P(
    Cases, BossRewardPricesTest,
    ::testing::Values(BossCase{"Thousand", 1000, 500, 800, 1500},
                      BossCase{"HalfGoesToTheEvenHundredBelow", 1100, 550, 880, 1600},
                      BossCase{"HalfGoesToTheEvenHundredAbove", 1500, 750, 1200, 2200},
                      BossCase{"BelowAHalfRoundsDown", 1030, 515, 824, 1500},
                      BossCase{"AboveAHalfRoundsUp", 1040, 520, 832, 1600},
                      BossCase{"SharesTruncate", 999, 499, 799, 1500},
                      BossCase{"Empty", 0, 0, 0, 0},
                      BossCase{"NegativeCountsAsEmpty", -50, 0, 0, 0},
                      BossCase{"LargestBalanceDoesNotWrap", 2147483647, 1073741823, 1717986917,
                               2147483647}),
    [](const auto& test) { return std::string(test.param.name); });

// --- Offline earnings: at most 3 hours count, each worth level × 150 + 180 coins.

struct OfflineCase {
    const char* name;
    float hours;
    int level;
    int amount;
    int minutes;
};

class OfflineEarningsAmountTest : public ::testing::TestWithParam<OfflineCase> {};

TEST_P(OfflineEarningsAmountTest, TheAmountAndTheCountedMinutes) {
    const OfflineCase& c = GetParam();
    EXPECT_EQ(Menus::OfflineEarningsMenu::Amount(c.hours, c.level), c.amount);
    EXPECT_EQ(Menus::OfflineEarningsMenu::CountedMinutes(c.hours), c.minutes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineEarningsAmountTest,
    ::testing::Values(OfflineCase{"TenHoursCountAsThree", 10.0f, 2, 1440, 180},
                      OfflineCase{"HalfAnHour", 0.5f, 2, 240, 30},
                      OfflineCase{"TwoAndAHalfHoursAtLevelThirtyEight", 2.5f, 38, 14700, 150},
                      OfflineCase{"AQuarterOfAnHourAtTheFirstLevel", 0.25f, 0, 45, 15},
                      OfflineCase{"JustUnderAMinute", 0.0166f, 1, 5, 0},
                      OfflineCase{"NoTimeAway", 0.0f, 5, 0, 0},
                      OfflineCase{"AClockSetBack", -4.0f, 5, 0, 0},
                      OfflineCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 5, 0, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// --- A gift is due after the victory that brings the saved level to 1, or to one ending in 5.

TEST(GiftDueTest, TheFirstVictoryAndTheMiddleOfEachWorldBringAGift) {
    for (int level : {1, 5, 15, 25, 45, 105}) {
        EXPECT_TRUE(Game::GameManager::GiftDueAt(level)) << level;
    }
    // 10 and 50 are multiples of five that don't end in 5, and -5 shows that a negative level
    // brings no gift.
    for (int level : {0, 2, 4, 6, 10, 14, 50, -5}) {
        EXPECT_FALSE(Game::GameManager::GiftDueAt(level)) << level;
    }
}

}  // namespace
