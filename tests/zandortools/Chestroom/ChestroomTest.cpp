/*
 * Plays visits to a room where keys open chests, with a fixture that records offers, payments, top
 * prizes and closings. Build stores a number of keys and sets up the chests, Open starts a visit
 * if a full set of three is held, and OpenOne spends a key on a chest. When the keys run out with
 * chests left, a video is offered: watching it grants three more keys, cancelling it ends the
 * visit. The key count is shared by the manager and the persistent store, and several tests check
 * that the two agree. The last part checks how coin amounts are drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "tests/zandortools/Chestroom/ChestroomTestSupport.h"

namespace {

using ChestroomTesting::RoomTest;
using ZandorTools::Chestroom::Difficulty;

// --- Keys

struct StoredKeysCase {
    const char* name;
    // The value put in the store before the manager starts, followed by what the manager should
    // make of it within 0 to 3. A value outside that range is corrected with a warning: -4 becomes
    // 0 and 7 becomes 3.
    int stored;
    int read;
    bool warned;
};

class StoredKeysTest : public RoomTest, public ::testing::WithParamInterface<StoredKeysCase> {};

TEST_P(StoredKeysTest, StoredKeysAreReadWithinZeroAndTheCap) {
    Engine::LogCapture log;
    Build(GetParam().stored);
    EXPECT_EQ(Manager::NbKeys(), GetParam().read);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning) > 0, GetParam().warned);
    // One more key never goes past the cap.
    manager->PlayerObtainedKey();
    // A stored 2 becomes 3, a full set stays at 3, and the corrected -4 counts on from 0 to 1.
    EXPECT_EQ(Manager::NbKeys(), std::min(GetParam().read + 1, 3));
    // The store has to follow the count in memory, or a restart would bring back the old number of
    // keys.
    EXPECT_EQ(Engine::KeyValueStore::GetInt(Manager::NbKeysKey), Manager::NbKeys());
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, StoredKeysTest,
                         ::testing::Values(StoredKeysCase{"None", 0, 0, false},
                                           StoredKeysCase{"TwoFromALastVisit", 2, 2, false},
                                           StoredKeysCase{"AFullSet", 3, 3, false},
                                           StoredKeysCase{"Negative", -4, 0, true},
                                           StoredKeysCase{"AboveTheCap", 7, 3, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// A refused opening must not count as a visit: the counter stays at 0 with two keys and moves to
// 1, in memory and in the store, once the third key lets the room open.
TEST_F(RoomTest, TheRoomOpensOnlyOnAFullSetOfKeysAndCountsItsVisits) {
    Build(2);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Manager::OpeningCount(), 0);
    manager->PlayerObtainedKey();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(manager->chestroom->ActiveSelf());
    EXPECT_EQ(panel->Chests().size(), 9u);
    EXPECT_EQ(panel->KeyToggles().size(), 3u);
    EXPECT_EQ(Manager::OpeningCount(), 1);
    EXPECT_EQ(Engine::KeyValueStore::GetInt(Manager::OpeningCountKey), 1);
    // A second open during the visit changes nothing.
    EXPECT_FALSE(Open());
    EXPECT_EQ(Manager::OpeningCount(), 1);
}

// The keys are sufficient here and the chests are what is missing. Opening has to fail before
// anything is spent or counted, or the player would lose a set of keys to an empty room.
TEST_F(RoomTest, ARoomWithoutChestsStaysShutAndKeepsTheKeys) {
    Engine::LogCapture log;
    Build(3, 0);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Manager::NbKeys(), 3);
    EXPECT_EQ(Manager::OpeningCount(), 0);
    EXPECT_GE(log.Count(Engine::LogLevel::Warning), 1u);
}

// --- Batches

struct BatchCase {
    const char* name;
    Difficulty difficulty;
    int chests;
    // Counted from 0, in batches of three chests.
    int bestBatch;
};

class BatchTest : public RoomTest, public ::testing::WithParamInterface<BatchCase> {};

// The batch for the top prize is settled as the room opens, before a chest is touched, while the
// visit itself starts at batch 0.
TEST_P(BatchTest, TheTopPrizeBatchFollowsTheDifficulty) {
    Build(3, GetParam().chests);
    ASSERT_TRUE(
        manager->OpenChestroomIfAvailable(GetParam().difficulty, &PrizeTemplate(), 0, 0, 1, 1.0f));
    EXPECT_EQ(panel->BestLootSession(), GetParam().bestBatch);
    EXPECT_EQ(panel->SessionCpt(), 0);
}

// Nine chests make three batches and twelve make four. Easy takes the first and Hard the last; the
// Normal rows fit half the number of batches rounded down, 3 / 2 = 1 and 4 / 2 = 2. Two chests
// form one incomplete batch, which leaves index 0 as the only choice.
INSTANTIATE_TEST_SUITE_P(Cases, BatchTest,
                         ::testing::Values(BatchCase{"EasyNine", Difficulty::Easy, 9, 0},
                                           BatchCase{"NormalNine", Difficulty::Normal, 9, 1},
                                           BatchCase{"HardNine", Difficulty::Hard, 9, 2},
                                           BatchCase{"NormalTwelve", Difficulty::Normal, 12, 2},
                                           BatchCase{"HardTwelve", Difficulty::Hard, 12, 3},
                                           BatchCase{"NormalTwo", Difficulty::Normal, 2, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- The top prize, over several seeds

class TopPrizeTest : public RoomTest, public ::testing::WithParamInterface<int> {};

// Which chest of the batch holds the prize is left to chance, so the test counts wins per batch
// instead of naming a chest: none in batch 0, exactly one in batch 1, none in batch 2. Seeding
// comes before Build so that a failing seed can be repeated.
TEST_P(TopPrizeTest, TheTopPrizeComesOnceInItsBatchAtTheLatestWithItsLastKey) {
    Engine::Random::InitState(static_cast<uint64_t>(GetParam()));
    Build(3);
    ASSERT_TRUE(Open());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(OpenOne()->GaveTopPrize()) << "batch 0, chest " << i;
    }
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(panel->getMoreKeysText->GetText(), "GET +3");
    // Opening three chests has used up the keys; the video supplies those for the next batch.
    manager->RewardedVideoHasBeenWatched();
    int won = 0;
    for (int i = 0; i < 3; ++i) {
        won += OpenOne()->GaveTopPrize() ? 1 : 0;
    }
    EXPECT_EQ(won, 1);
    EXPECT_EQ(topPrizes, 1);
    EXPECT_TRUE(panel->TopPrizeDidPop());
    manager->RewardedVideoHasBeenWatched();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(OpenOne()->GaveTopPrize()) << "batch 2, chest " << i;
    }
    // Every other chest paid coins in the game's range.
    ASSERT_EQ(paid.size(), 8u);
    for (int amount : paid) {
        EXPECT_GE(amount, 3);
        EXPECT_LE(amount, 20);
    }
    EXPECT_TRUE(Shown(panel->closeButton));
    panel->CloseButtonPushed();
    // The closing callback reports whether the top prize was won; the visit without one further
    // down reports false.
    EXPECT_EQ(closes, std::vector<bool>{true});
    EXPECT_FALSE(manager->chestroom->ActiveSelf());
    EXPECT_TRUE(panel->Chests().empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, TopPrizeTest, ::testing::Values(1, 2, 3, 4, 5, 6));

TEST_F(RoomTest, WithoutATopPrizeEveryChestPaysCoins) {
    Build(3);
    ASSERT_TRUE(Open(false));
    EXPECT_FALSE(Shown(panel->topPrizePanel));
    for (int batch = 0; batch < 3; ++batch) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(OpenOne()->GaveTopPrize());
        }
        // Two videos cover the second and third batches; after the third no chests are left to
        // need keys.
        if (batch < 2) {
            manager->RewardedVideoHasBeenWatched();
        }
    }
    EXPECT_EQ(paid.size(), 9u);
    EXPECT_EQ(topPrizes, 0);
    panel->CloseButtonPushed();
    EXPECT_EQ(closes, std::vector<bool>{false});
}

// Eight chests split into 3, 3 and 2. The last video grants 3 keys for 2 chests, so one is left
// over, and it must survive closing the room and be in the store for the next visit.
TEST_F(RoomTest, KeysFromAVideoBeyondTheChestsLeftStayHeld) {
    Build(3, 8);
    ASSERT_TRUE(Open(false));
    for (int i = 0; i < 3; ++i) {
        OpenOne();
    }
    manager->RewardedVideoHasBeenWatched();
    for (int i = 0; i < 3; ++i) {
        OpenOne();
    }
    // Two chests left: the offer says so, the video still grants three keys.
    EXPECT_EQ(panel->getMoreKeysText->GetText(), "GET +2");
    manager->RewardedVideoHasBeenWatched();
    EXPECT_EQ(Manager::NbKeys(), 3);
    OpenOne();
    OpenOne();
    EXPECT_TRUE(Shown(panel->closeButton));
    EXPECT_EQ(Manager::NbKeys(), 1);
    panel->CloseButtonPushed();
    EXPECT_EQ(Manager::NbKeys(), 1);
    EXPECT_EQ(Engine::KeyValueStore::GetInt(Manager::NbKeysKey), 1);
}

// The key is taken at the moment of the touch, not when the opening sequence ends. That is what
// refuses the second chest in the same frame, even when it is touched twice, and keeps the count
// from falling below 0.
TEST_F(RoomTest, TwoChestsTouchedInOneFrameWithOneKeyOpenOnlyOne) {
    Build(3);
    ASSERT_TRUE(Open(false));
    OpenOne();
    OpenOne();
    const std::vector<Chest*> closed = ClosedChests();
    closed[0]->PlayerDidTouch();
    closed[1]->PlayerDidTouch();
    closed[1]->PlayerDidTouch();
    EXPECT_TRUE(closed[0]->Open());
    EXPECT_FALSE(closed[1]->Open());
    EXPECT_EQ(Manager::NbKeys(), 0);
    // Long enough for a wrongly started sequence to pay as well; the three payments are the two
    // earlier chests and this one.
    Frames(130);
    EXPECT_EQ(paid.size(), 3u);
}

// The last key is spent while two sequences overlap, so running out of keys alone must not bring
// the offer. The touches are 30 frames apart: after 110 frames the first is done, while the second
// has had only 80 and pays within the next 60.
TEST_F(RoomTest, AChestTouchedDuringAnotherOnesSequencePaysBeforeTheOfferComes) {
    Build(3);
    ASSERT_TRUE(Open(false));
    OpenOne();
    std::vector<Chest*> closed = ClosedChests();
    closed[0]->PlayerDidTouch();
    Frames(30);
    closed[1]->PlayerDidTouch();
    Frames(80);
    // The first has paid; the second still runs: no offer yet.
    EXPECT_EQ(paid.size(), 2u);
    EXPECT_EQ(offers, 0);
    Frames(60);
    EXPECT_EQ(paid.size(), 3u);
    EXPECT_EQ(offers, 1);
}

TEST_F(RoomTest, TheDeclineComesTwoSecondsAfterTheOfferUnlessTheVideoWasWatched) {
    Build(3);
    ASSERT_TRUE(Open(false));
    OpenOne();
    OpenOne();
    ClosedChests().front()->PlayerDidTouch();
    const Engine::Ref<Engine::SceneObject> offer(panel->getMoreKeysButton->Owner());
    // Steps one frame at a time to catch the frame in which the offer appears, because the delay
    // is measured from there. The limit of 200 turns a missing offer into a failed check instead
    // of an endless loop.
    for (int frame = 0; frame < 200 && !Shown(offer); ++frame) {
        Frames(1);
    }
    ASSERT_TRUE(Shown(offer));
    // Two seconds at sixty frames a second are 120 frames: 110 falls short of that and 125 is past
    // it.
    Frames(110);
    EXPECT_FALSE(Shown(panel->noThanksButton));
    Frames(15);
    EXPECT_TRUE(Shown(panel->noThanksButton));

    // Next batch: watched within the delay, the decline never comes.
    manager->RewardedVideoHasBeenWatched();
    for (int i = 0; i < 3; ++i) {
        OpenOne();
    }
    Frames(60);
    manager->RewardedVideoHasBeenWatched();
    // Well beyond the delay, so a countdown left running by the earlier offer would show the
    // button by now.
    Frames(180);
    EXPECT_FALSE(Shown(panel->noThanksButton));
}

// Cancelling closes the room and reports that no top prize was won. An answer from the video that
// arrives afterwards must neither add keys, which would be there at the next visit, nor close the
// room a second time.
TEST_F(RoomTest, ACancelledVideoEndsTheVisitAndALateAnswerGrantsNothing) {
    Build(3);
    ASSERT_TRUE(Open());
    for (int i = 0; i < 3; ++i) {
        OpenOne();
    }
    manager->RewardedVideoHasBeenCanceled();
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_FALSE(manager->chestroom->ActiveSelf());
    Engine::LogCapture log;
    manager->RewardedVideoHasBeenWatched();
    EXPECT_EQ(Manager::NbKeys(), 0);
    EXPECT_EQ(closes.size(), 1u);
}

// --- The currency draw

struct DrawCase {
    const char* name;
    int min;
    int max;
    int step;
    // The exact set of amounts a chest may pay, so a case fails on an amount that should not occur
    // as well as on one that never does.
    std::set<int> possible;
    bool warned;
};

class CurrencyDrawTest : public RoomTest, public ::testing::WithParamInterface<DrawCase> {};

// The limits are handed over when the room opens, and that is also when bad ones are warned about;
// the draws that follow take no arguments and use what was stored.
TEST_P(CurrencyDrawTest, ChestsPayFromTheMinimumInSteps) {
    const DrawCase& c = GetParam();
    Build(3);
    Engine::LogCapture log;
    ASSERT_TRUE(
        manager->OpenChestroomIfAvailable(Difficulty::Normal, nullptr, c.min, c.max, c.step, 1.0f));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning) > 0, c.warned);
    std::set<int> seen;
    // The widest case has 18 amounts. If they are equally likely, the chance that 400 draws miss
    // one of them is far below one in a million.
    for (int i = 0; i < 400; ++i) {
        const int amount = Manager::DrawCurrencyAmount();
        EXPECT_TRUE(c.possible.count(amount) == 1) << amount;
        seen.insert(amount);
    }
    // Over many draws every possible amount comes up.
    EXPECT_EQ(seen, c.possible);
}

// Both ends are included, and the set is empty when the first value is above the last.
std::set<int> Range(int from, int to) {
    std::set<int> values;
    for (int v = from; v <= to; ++v) {
        values.insert(v);
    }
    return values;
}

// The maximum is a limit and not always a possible amount: steps of 5 from 0 to 12 stop at 10,
// since 15 would pass it. A step of zero or less, or a minimum above the maximum, falls back to
// paying the minimum with a warning. Equal limits need no step, so a step of 0 raises no warning
// there.
INSTANTIATE_TEST_SUITE_P(Cases, CurrencyDrawTest,
                         ::testing::Values(DrawCase{"GameRangeAtLevelOne", 3, 20, 1, Range(3, 20),
                                                    false},
                                           DrawCase{"LevelZeroPaysNothing", 0, 0, 1, {0}, false},
                                           DrawCase{"StepsOfFive", 0, 12, 5, {0, 5, 10}, false},
                                           DrawCase{"MinimumEqualsMaximum", 7, 7, 0, {7}, false},
                                           DrawCase{"StepZero", 5, 50, 0, {5}, true},
                                           DrawCase{"NegativeStep", 5, 50, -2, {5}, true},
                                           DrawCase{"MinimumAboveMaximum", 50, 5, 1, {50}, true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
