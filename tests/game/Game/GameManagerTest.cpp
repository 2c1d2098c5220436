/*
 * Runs the game flow from the splash through fights, wins, defeats and restarts, and checks what
 * it keeps in memory, shows on screen, reports to analytics and writes to the save file. WriteSave
 * has to come before the boot, since the save is read at start, and SavedFile reads the file back
 * from disk. The level number is an index from 0, while texts and analytics show it plus one:
 * index 4 is level 5 and Level_0005. The menus after a fight wait three real seconds while the
 * game clock is slowed. Balance changes are checked in the flow, the label and the file together,
 * as the three must agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/HapticTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Game/GameManager.h"
#include "game/Game/SkinTypes.h"
#include "tests/game/Game/FightSceneTest.h"
#include "tests/support/FixedCalendar.h"
#include "zandortools/Chestroom/ChestroomManager.h"
#include "zandortools/Currency/CurrencyAmount.h"

namespace {

using Engine::HapticTypes;
using Engine::LogLevel;
using FightTesting::FightSceneTest;

// Hours from 0001-01-01 to the fixed test date (2025-01-01 00:00 UTC): how far in the past a
// save that never recorded a quit is.
constexpr float HoursSinceYearOneAtTheTestDate = 17742024.0f;

class GameManagerTest : public FightSceneTest {
protected:
    // Holds today's date still, which lets the hours since the last quit be compared with an exact
    // number.
    TestSupport::FixedCalendar calendar;

    bool RestartShown() { return gameUI->restartButton->Owner().ActiveSelf(); }
    std::string WinText() { return winMenu->currentLevelText->GetText(); }
    // Knocks the computer out with one blow on the body.
    void KnockOutComputer() { Computer()->HurtBody(Computer()->hp, 0.0f, false); }
    // The damage equals the hit points left and the push is zero, so the fight ends inside this
    // call, before a step has run.
    void KnockOutPlayer() { Player()->HurtBody(Player()->hp, 0.0f, false); }
};

// Walks through a start with no save: the splash, the first level load, then the start menu with
// no fight running.
TEST_F(GameManagerTest, FirstStartWithoutASaveDealsTheDefaultStylesAndStartsTheFirstLevel) {
    BuildScene();
    Frames(1);
    EXPECT_TRUE(splash->IsShownOrAlmost());
    // The new player owns Boxing and Karate, in that order, as indices of the master list.
    EXPECT_EQ(Flow().save.fightingStyles, (std::vector<int>{1, 0}));
    // Karate is index 0 and Boxing index 1 in the master list, so the saved order 1, 0 reads as
    // Boxing first.
    EXPECT_EQ(Flow().AvailableStyles(), (std::vector<const Game::FightingStyle*>{boxing, karate}));
    EXPECT_EQ(Flow().PlayerCurrency(), 0);
    EXPECT_EQ(currency->currencyText->GetText(), "0");
    EXPECT_TRUE(Flow().save.haptics);
    EXPECT_FALSE(Flow().save.mute);
    // Nothing is written at start.
    EXPECT_FALSE(std::filesystem::exists(SavePath()));

    // The splash lasts 2 s; the level loads after it.
    RunFor(1.9);
    // Still under the splash. A level loaded this early would start behind it.
    EXPECT_EQ(LoadCount(), 0);
    EXPECT_FALSE(Flow()._canUseHaptics);
    RunFor(0.2);
    ASSERT_EQ(LoadCount(), 1);
    EXPECT_EQ(Levels().LoadingLevelsInfo().front().index, 0);
    EXPECT_FALSE(splash->IsShownOrAlmost());
    // A float of this size can hold only even whole numbers. 17742024 is even, so the exact
    // comparison is valid.
    EXPECT_EQ(Flow().HoursOut(), HoursSinceYearOneAtTheTestDate);
    EXPECT_TRUE(Flow()._canUseHaptics);
    EXPECT_FALSE(Flow().Running());
    ASSERT_NE(Player(), nullptr);
    ASSERT_NE(Computer(), nullptr);
    EXPECT_TRUE(gameUI->IsShownOrAlmost());
    // The level index is 0 and the label counts from one.
    EXPECT_EQ(gameUI->currentLevelText->GetText(), "关卡 1");
    EXPECT_FALSE(RestartShown());
    // Level index 0: the start menu, not the home screen.
    EXPECT_TRUE(startMenu->IsShownOrAlmost());
    EXPECT_FALSE(homeScreen->IsShownOrAlmost());
    // Loading a level is not reported; the first event comes when a fight starts.
    EXPECT_TRUE(analytics.Events().empty());
}

TEST_F(GameManagerTest, ASecondStartGameInAFightDoesNothing) {
    Boot();
    StartFight(karate);
    ASSERT_TRUE(Flow().Running());
    EXPECT_FALSE(startMenu->IsShownOrAlmost());
    EXPECT_FALSE(settingsMenu->IsShownOrAlmost());
    EXPECT_EQ(CountEvents("Start:Level_0001"), 1);

    // Set by hand as a marker: a call that is ignored as a whole must leave it untouched.
    Flow().restarted = true;
    Flow().StartGame();
    EXPECT_TRUE(Flow().Running());
    EXPECT_TRUE(Flow().restarted);
    EXPECT_EQ(CountEvents("Start:Level_0001"), 1);
}

TEST_F(GameManagerTest, EndGameOutsideAFightOnlyHidesTheRestartButton) {
    Boot();
    // Shown first, because hiding the button is the one effect EndGame may have here.
    Flow().ToggleRestart(true);
    ASSERT_TRUE(RestartShown());
    // Leaves the list empty, so an event found below must come from EndGame.
    analytics.Clear();
    const int loads = LoadCount();

    Flow().EndGame(true, false);
    EXPECT_FALSE(RestartShown());
    EXPECT_EQ(Flow().PlayerLevel(), 0);
    EXPECT_TRUE(analytics.Events().empty());
    // Longer than the three seconds a real fight waits, so a menu or reload planned by mistake
    // would have appeared.
    RunFor(4.0);
    EXPECT_FALSE(winMenu->IsShownOrAlmost());
    EXPECT_EQ(LoadCount(), loads);
    EXPECT_EQ(Haptics(HapticTypes::Success), 0u);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(GameManagerTest, VictoryOnLevelFourSavesLevelFiveBeforeTheWinMenuShows) {
    WriteSave(R"({"level":4,"fightingStyles":[0,1]})");
    Boot();
    StartFight(karate);
    ASSERT_TRUE(Flow().Running());
    // -1 stands for never shown or nothing saved. The listener reads the file in the moment the
    // menu starts to appear, so it proves the order and not just that both happened.
    int levelOnDiskWhenShown = -1;
    winMenu->OnShowStartEvent.AddListener(
        [this, &levelOnDiskWhenShown] { levelOnDiskWhenShown = SavedFile().value("level", -1); });

    KnockOutComputer();
    EXPECT_FALSE(Flow().Running());
    // The level moves on as soon as the computer falls, well before the menu. A player who quits
    // during the slow motion keeps the win.
    EXPECT_EQ(Flow().PlayerLevel(), 5);
    EXPECT_EQ(SavedFile().value("level", -1), 5);
    // The level after it brings a new style: the next start menu rolls the bonus cards.
    EXPECT_TRUE(Flow().Casino());
    // The text names the level just won. Index 4 is shown as 5 although the stored level is
    // already 5, and building the text after the advance would give 6.
    EXPECT_EQ(WinText(), " 关卡 5 完成");
    EXPECT_EQ(CountEvents("Start:Level_0005"), 1);
    EXPECT_EQ(CountEvents("Complete:Level_0005"), 1);
    EXPECT_EQ(CountEvents("Fail:Level_0005"), 0);
    EXPECT_NEAR(Engine::Time::TimeScale(), 0.1f, 1e-6f);

    // Three seconds of real time, whatever the slowed clock does meanwhile.
    RunFor(2.9);
    // Just short of three seconds. The haptic waits together with the menu.
    EXPECT_FALSE(winMenu->IsShownOrAlmost());
    EXPECT_EQ(Haptics(HapticTypes::Success), 0u);
    RunFor(0.2);
    EXPECT_TRUE(winMenu->IsShownOrAlmost());
    EXPECT_EQ(levelOnDiskWhenShown, 5);
    // Checked again because showing the menu must not rebuild the text from the advanced level.
    EXPECT_EQ(WinText(), " 关卡 5 完成");
    EXPECT_FALSE(gameUI->IsShownOrAlmost());
    EXPECT_EQ(Haptics(HapticTypes::Success), 1u);
    EXPECT_FALSE(looseMenu->IsShownOrAlmost());
    // The won level is not replayed: the next one waits for the win menu.
    EXPECT_EQ(LoadCount(), 1);
    RunFor(1.5);
    EXPECT_NEAR(Engine::Time::TimeScale(), 1.0f, 1e-6f);
}

TEST_F(GameManagerTest, DefeatReplaysTheSameLevelThreeRealSecondsLaterWithoutTheLoseScreen) {
    WriteSave(R"({"level":2})");
    Boot();
    StartFight(karate);
    // The whole file is kept for comparison: a defeat must not write anything to it, neither now
    // nor after the reload.
    const std::string before = TestSupport::TempDir::ReadFile(SavePath());

    KnockOutPlayer();
    EXPECT_FALSE(Flow().Running());
    EXPECT_NEAR(Engine::Time::TimeScale(), 0.1f, 1e-6f);
    EXPECT_EQ(Flow().PlayerLevel(), 2);
    EXPECT_EQ(CountEvents("Fail:Level_0003"), 1);
    EXPECT_EQ(CountEvents("Complete:Level_0003"), 0);
    EXPECT_EQ(TestSupport::TempDir::ReadFile(SavePath()), before);

    RunFor(2.9);
    EXPECT_EQ(LoadCount(), 1);
    RunFor(0.2);
    ASSERT_EQ(LoadCount(), 2);
    // Index 2 again, so the same level is loaded a second time.
    EXPECT_EQ(Levels().LoadingLevelsInfo().back().index, 2);
    EXPECT_EQ(Flow().PlayerLevel(), 2);
    EXPECT_FALSE(looseMenu->IsShownOrAlmost());
    EXPECT_FALSE(winMenu->IsShownOrAlmost());
    EXPECT_TRUE(startMenu->IsShownOrAlmost());
    // The Success haptic plays on this path as well, once, although the fight was lost.
    EXPECT_EQ(Haptics(HapticTypes::Success), 1u);
    EXPECT_EQ(TestSupport::TempDir::ReadFile(SavePath()), before);
    // The replay is a fresh fight.
    ASSERT_NE(Player(), nullptr);
    EXPECT_FLOAT_EQ(Player()->hp, Game::Fighter::PlayerMaxHp);
}

// Wins the first level and loses the second, to show that each fight reports under its own level.
// Design events are in the same list and are filtered out, leaving the starts and results in
// order.
TEST_F(GameManagerTest, TheLevelTrackerReceivesTheProgressionOfEveryFight) {
    Boot();
    StartFight(karate);
    KnockOutComputer();
    // Lets the three-second wait pass, so that the win menu is up before Next is pressed.
    RunFor(3.1);
    winMenu->Next();
    EXPECT_EQ(Flow().PlayerLevel(), 1);
    StartFight(karate);
    KnockOutPlayer();
    EXPECT_EQ(DesignEvents("custom_levelReport").size(), 2u);
    std::vector<std::string> progression;
    for (const Engine::AnalyticsEvent& event : analytics.Events()) {
        if (event.kind == Engine::AnalyticsEvent::Kind::Progression) {
            progression.push_back(event.ToString());
        }
    }
    EXPECT_EQ(progression, (std::vector<std::string>{"Start:Level_0001", "Complete:Level_0001",
                                                     "Start:Level_0002", "Fail:Level_0002"}));
}

// Saved level 6 gives the prefix Level_0007. The values pass through as they are, including zero
// and a negative one.
TEST_F(GameManagerTest, LevelCustomEventsGoThroughTheCurrentLevelsTracker) {
    WriteSave(R"({"level":6})");
    Boot();
    analytics.Clear();
    Flow().MultiplicationEvent(3);
    Flow().DivisionEvent(2);
    Flow().AdditionEvent(-1);
    Flow().SubstractionEvent(0);
    Flow().OffScreenDeathEvent(12);
    EXPECT_EQ(AnalyticsDescriptions(),
              (std::vector<std::string>{
                  "Level_0007:MultiplicationEvent = 3", "Level_0007:DivisionEvent = 2",
                  "Level_0007:AdditionEvent = -1", "Level_0007:SubstractionEvent = 0",
                  "Level_0007:OffScreenDeathEvent = 12"}));
}

// Marking the computer as a carrier gives nothing yet; the key arrives with the knock-out. The
// count is read through a static call, so it is first checked to be zero.
TEST_F(GameManagerTest, BeatingAKeyCarrierGivesAKey) {
    Boot();
    StartFight(karate);
    Computer()->GetKey();
    ASSERT_EQ(ZandorTools::Chestroom::ChestroomManager::NbKeys(), 0);
    KnockOutComputer();
    EXPECT_EQ(ZandorTools::Chestroom::ChestroomManager::NbKeys(), 1);
}

// A starting balance and one change applied to it.
struct CurrencyCase {
    int start;
    int amount;
    int expected;
    friend void PrintTo(const CurrencyCase& c, std::ostream* out) {
        *out << "start=" << c.start << " "
             << "amount=" << c.amount << " "
             << "expected=" << c.expected;
    }
};

class GameManagerCurrencyTest : public GameManagerTest,
                                public ::testing::WithParamInterface<CurrencyCase> {};

// The balance is built with one call and changed with a second, then compared in the flow, on the
// label and in the file.
TEST_P(GameManagerCurrencyTest, TheBalanceNeverFallsBelowZero) {
    Boot();
    Flow().AddCurrency(GetParam().start);
    Flow().AddCurrency(GetParam().amount);
    EXPECT_EQ(Flow().PlayerCurrency(), GetParam().expected);
    EXPECT_EQ(currency->currencyText->GetText(), std::to_string(GetParam().expected));
    EXPECT_EQ(SavedFile().value("currency", -1), GetParam().expected);
}

// 300 less 1000 would be -700 and stops at 0. The rows with -300 and -299 mark the limit exactly,
// ending at 0 and 1.
INSTANTIATE_TEST_SUITE_P(Amounts, GameManagerCurrencyTest,
                         ::testing::Values(CurrencyCase{300, -1000, 0}, CurrencyCase{300, -300, 0},
                                           CurrencyCase{300, -299, 1}, CurrencyCase{300, 50, 350},
                                           CurrencyCase{0, -1, 0}));

constexpr int CurrencyCap = ZandorTools::Currency::CurrencyAmount::Max;

// Past the cap the balance stays at the cap, with a line that names the sum refused.
TEST_F(GameManagerTest, TheBalanceSaturatesAtTheCapWithAWarning) {
    Boot();
    // Leaves room for 100, so adding 500 asks for 400 more than the cap. That refused sum is what
    // the warning has to name.
    Flow().AddCurrency(CurrencyCap - 100);
    Engine::LogCapture log;
    Flow().AddCurrency(500);
    EXPECT_EQ(Flow().PlayerCurrency(), CurrencyCap);
    EXPECT_EQ(SavedFile().value("currency", -1), CurrencyCap);
    // One warning per refused sum; the first call stays under the cap and must not warn.
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_NE(log.Messages(LogLevel::Warning)[0].find(std::to_string(CurrencyCap + 400LL)),
              std::string::npos)
        << log.Messages(LogLevel::Warning)[0];
    // The largest int on top of a full balance would overflow a plain int addition and could turn
    // negative.
    Flow().AddCurrency(INT_MAX);
    EXPECT_EQ(Flow().PlayerCurrency(), CurrencyCap) << "no wrap, however large the amount";
}

// Every change is announced with the balance and the change that was actually applied.
TEST_F(GameManagerTest, EveryChangeOfTheBalanceIsAnnouncedWithWhatWasApplied) {
    Boot();
    std::vector<std::pair<int, int>> changes;
    Flow().OnCurrencyChanged.AddListener(
        [&](int balance, int change) { changes.emplace_back(balance, change); });
    Flow().AddCurrency(300);
    Flow().AddCurrency(-1000);
    Flow().AddCurrency(CurrencyCap);
    Flow().AddCurrency(10);
    // Taking 1000 from 300 is announced as -300, since no more was there to take. Adding 10 at the
    // cap is still announced, with a change of 0, so listeners can't assume that the change is
    // non-zero.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{
                           {300, 300}, {0, -300}, {CurrencyCap, CurrencyCap}, {CurrencyCap, 0}}));
}

// One purchase attempt against a known balance.
struct SpendCase {
    const char* name;
    int balance;
    int price;
    // Both the expected return value and whether a change is announced.
    bool paid;
    int after;
};

class GameManagerSpendTest : public GameManagerTest,
                             public ::testing::WithParamInterface<SpendCase> {};

// A purchase the balance cannot pay (or a price that is no price) changes nothing at all.
TEST_P(GameManagerSpendTest, ACheckedSpendPaysOnlyWhatTheBalanceHolds) {
    const SpendCase& c = GetParam();
    Boot();
    Flow().AddCurrency(c.balance);
    int announced = 0;
    // Attached after the balance is funded, so the funding itself is not counted.
    Flow().OnCurrencyChanged.AddListener([&](int, int) { ++announced; });
    // The answer must match what happened: on false the balance, the file and the label all keep
    // their old value.
    EXPECT_EQ(Flow().TrySpendCurrency(c.price), c.paid);
    EXPECT_EQ(Flow().PlayerCurrency(), c.after);
    EXPECT_EQ(SavedFile().value("currency", -1), c.after);
    EXPECT_EQ(currency->currencyText->GetText(), std::to_string(c.after));
    EXPECT_EQ(announced, c.paid ? 1 : 0);
}

// 300 buys 300 but not 301. A negative price is refused, as it would otherwise add money. A price
// of 0 counts as paid, even from an empty balance, and is announced.
INSTANTIATE_TEST_SUITE_P(Prices, GameManagerSpendTest,
                         ::testing::Values(SpendCase{"Affordable", 300, 120, true, 180},
                                           SpendCase{"TheWholeBalance", 300, 300, true, 0},
                                           SpendCase{"OneCoinShort", 300, 301, false, 300},
                                           SpendCase{"NegativePrice", 300, -50, false, 300},
                                           SpendCase{"FreeOnAnEmptyPurse", 0, 0, true, 0}),
                         [](const auto& spend) { return std::string(spend.param.name); });

// A balance as found in the save and the value it is brought to.
struct SavedCurrencyCase {
    const char* name;
    long long saved;
    int repaired;
};

class GameManagerSavedCurrencyTest : public GameManagerTest,
                                     public ::testing::WithParamInterface<SavedCurrencyCase> {};

// A save edited by hand: the balance is brought into range with a line naming the value.
TEST_P(GameManagerSavedCurrencyTest, ASavedBalanceOutOfRangeIsRepairedWithAWarning) {
    const SavedCurrencyCase& c = GetParam();
    WriteSave("{\"currency\":" + std::to_string(c.saved) + "}");
    // Opened before the boot, because the repair is logged while the save is loaded.
    Engine::LogCapture log;
    Boot();
    EXPECT_EQ(Flow().PlayerCurrency(), c.repaired);
    EXPECT_TRUE(std::any_of(log.Entries().begin(), log.Entries().end(), [&](const auto& entry) {
        return entry.level == LogLevel::Warning &&
               entry.message.find("saved currency " + std::to_string(c.saved)) != std::string::npos;
    })) << testing::PrintToString(log.Messages(LogLevel::Warning));
    // The repaired value must be one the game can go on with: from 0 the next coin gives 1, and at
    // the cap it stays at the cap.
    Flow().AddCurrency(1);
    EXPECT_EQ(SavedFile().value("currency", -1), std::min(c.repaired + 1, CurrencyCap));
}

INSTANTIATE_TEST_SUITE_P(Saves, GameManagerSavedCurrencyTest,
                         ::testing::Values(SavedCurrencyCase{"Negative", -250, 0},
                                           SavedCurrencyCase{"BeyondTheCap", 2000000000LL,
                                                             CurrencyCap}),
                         [](const auto& saved) { return std::string(saved.param.name); });

// Adding the same power-up twice stores its index twice, while a style is stored the first time
// and ignored the second.
TEST_F(GameManagerTest, PowerUpsMayRepeatButStylesAreOwnedOnce) {
    Boot();
    Flow().AddPowerUp(fury);
    Flow().AddPowerUp(fury);
    EXPECT_EQ(Flow().save.powerUps, (std::vector<int>{0, 0}));
    EXPECT_EQ(Flow().AvailablePowerUps(), (std::vector<const Game::FightingStyle*>{fury, fury}));
    EXPECT_EQ(SavedFile()["powerUps"], nlohmann::json::parse("[0,0]"));

    Flow().AddStyle(wrestling);
    Flow().AddStyle(wrestling);
    // Wrestling is index 2 and is appended after the two default styles, keeping their order.
    EXPECT_EQ(Flow().save.fightingStyles, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(SavedFile()["fightingStyles"], nlohmann::json::parse("[1,0,2]"));
    // Bought styles are kept in a list of their own, with the same rule against repeats.
    Flow().AddPurchasedStyle(wrestling);
    Flow().AddPurchasedStyle(wrestling);
    EXPECT_EQ(Flow().save.purchasedStyle, (std::vector<int>{2}));
}

// Fury is a power-up and not a style, Karate is a style and not a power-up, and the third call
// passes null. Each is refused with one warning, which makes three.
TEST_F(GameManagerTest, StylesOutsideTheMasterListsAreNotAdded) {
    Boot();
    Engine::LogCapture log;
    Flow().AddStyle(fury);
    Flow().AddPowerUp(karate);
    Flow().AddPurchasedStyle(nullptr);
    EXPECT_EQ(Flow().save.fightingStyles, (std::vector<int>{1, 0}));
    EXPECT_TRUE(Flow().save.powerUps.empty());
    EXPECT_TRUE(Flow().save.purchasedStyle.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
}

struct ShopCounterCase {
    Game::SkinTypes type;
    // The counter's key in the save file.
    const char* member;  // "" for a type without a counter
    friend void PrintTo(const ShopCounterCase& c, std::ostream* out) { *out << c.member; }
};

class GameManagerShopCounterTest : public GameManagerTest,
                                   public ::testing::WithParamInterface<ShopCounterCase> {};

// Counts twice, because a counter that was merely set to one would pass with a single call.
TEST_P(GameManagerShopCounterTest, OnlyTheSixShopCategoriesCount) {
    Boot();
    const ShopCounterCase& item = GetParam();
    EXPECT_EQ(Flow().GetShopCurrencyPurchaseCount(item.type), 0);
    Flow().IncrementShopCurrencyPurchaseCount(item.type);
    Flow().IncrementShopCurrencyPurchaseCount(item.type);
    // A type without a counter must have no side effect: no file is written and the six real
    // counters stay at zero.
    if (std::string(item.member).empty()) {
        EXPECT_EQ(Flow().GetShopCurrencyPurchaseCount(item.type), 0);
        EXPECT_FALSE(std::filesystem::exists(SavePath()));
        for (Game::SkinTypes other :
             {Game::SkinTypes::Hat, Game::SkinTypes::Shirt, Game::SkinTypes::Pants,
              Game::SkinTypes::Gloves, Game::SkinTypes::Belt, Game::SkinTypes::Shoes}) {
            EXPECT_EQ(Flow().GetShopCurrencyPurchaseCount(other), 0);
        }
    } else {
        EXPECT_EQ(Flow().GetShopCurrencyPurchaseCount(item.type), 2);
        // Read from disk under its own key, which would reveal two categories sharing a counter or
        // a value not saved.
        EXPECT_EQ(SavedFile().value(item.member, -1), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Categories, GameManagerShopCounterTest,
    ::testing::Values(ShopCounterCase{Game::SkinTypes::Skin, ""},
                      ShopCounterCase{Game::SkinTypes::Hat, "shopHatsCurrencyPurchaseCount"},
                      ShopCounterCase{Game::SkinTypes::Shirt, "shopShirtsCurrencyPurchaseCount"},
                      ShopCounterCase{Game::SkinTypes::Pants, "shopPantsCurrencyPurchaseCount"},
                      ShopCounterCase{Game::SkinTypes::Gloves, "shopGlovesCurrencyPurchaseCount"},
                      ShopCounterCase{Game::SkinTypes::Belt, "shopBeltsCurrencyPurchaseCount"},
                      ShopCounterCase{Game::SkinTypes::Shoes, "shopShoesCurrencyPurchaseCount"}));

// The calls come at 0, 0.1, 0.2 and 0.32 seconds. The first plays, the next two fall into the
// pause and are dropped, not queued, and the last plays again.
TEST_F(GameManagerTest, HapticsPauseForAFractionOfASecondAfterEachOne) {
    Boot();
    // Removes haptics played during the boot, so the calls list starts from zero.
    haptics.Clear();
    Flow().Haptic(HapticTypes::LightImpact);
    RunFor(0.1);
    Flow().Haptic(HapticTypes::LightImpact);
    RunFor(0.1);
    Flow().Haptic(HapticTypes::LightImpact);
    EXPECT_EQ(Haptics(HapticTypes::LightImpact), 1u);
    RunFor(0.12);
    Flow().Haptic(HapticTypes::LightImpact);
    EXPECT_EQ(Haptics(HapticTypes::LightImpact), 2u);

    // Waits until the pause is over, so the silence that follows can come only from the switch.
    RunFor(0.5);
    Flow().ToggleHaptics();
    EXPECT_FALSE(SavedFile().value("haptics", true));
    Flow().Haptic(HapticTypes::LightImpact);
    EXPECT_EQ(Haptics(HapticTypes::LightImpact), 2u);
}

// One frame in, the splash still shows and no level is loaded. Haptics are allowed once the first
// load is done.
TEST_F(GameManagerTest, NoHapticBeforeTheFirstLevelHasLoaded) {
    BuildScene();
    Frames(1);
    Flow().Haptic(HapticTypes::LightImpact);
    EXPECT_EQ(haptics.Calls().size(), 0u);
}

TEST_F(GameManagerTest, QuittingRecordsTheTimeSoTheNextStartKnowsHowLongItWasAway) {
    Boot();
    app.Quit();
    // If the key were missing, the default of 0 would fail the lower bound below.
    const double closed = SavedFile().value("appClosedTime", 0.0);
    // Seconds from year 1: about 63.9 billion in 2025.
    EXPECT_GT(closed, 6.38e10);
    // The two bounds settle unit and origin. Seconds counted from 1970 would be near 1.7 billion,
    // and milliseconds from year 1 near 64 trillion; both fall outside.
    EXPECT_LT(closed, 1.0e11);
}

// --- Damaged or hostile save files: each is logged and repaired, and the game plays on.

struct BadSaveCase {
    const char* name;
    // Written to the save file as it stands, so it may also be text that is not valid JSON.
    const char* json;
    // The level expected after the repair, not the one in the file.
    int level;
    std::vector<int> styles;
    std::vector<int> powerUps;
    // A line the start-up logs (warning or error); "" for none expected.
    const char* logged;
};

std::ostream& operator<<(std::ostream& out, const BadSaveCase& item) {
    return out << item.name;
}

class GameManagerBadSaveTest : public GameManagerTest,
                               public ::testing::WithParamInterface<BadSaveCase> {};

// Loads the damaged save, compares the repaired progress, then wins a fight with it. The last part
// shows that the repaired values can be played and written back, not just read.
TEST_P(GameManagerBadSaveTest, IsRepairedWithALogLineAndTheGamePlays) {
    const BadSaveCase& item = GetParam();
    WriteSave(item.json);
    // Has to be open before the boot, because the repairs are logged during loading.
    Engine::LogCapture log;
    Boot();
    EXPECT_EQ(Flow().PlayerLevel(), item.level);
    EXPECT_EQ(Flow().save.fightingStyles, item.styles);
    EXPECT_EQ(Flow().save.powerUps, item.powerUps);
    // Checked for range and not for exact content: the master list has three styles, so 0 to 2 are
    // valid.
    for (int index : Flow().save.purchasedStyle) {
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 3);
    }
    if (std::string(item.logged).empty() == false) {
        // Warnings and errors are searched together, since a repaired value and a file that fails
        // to load may be logged at different levels.
        std::vector<std::string> lines = log.Messages(LogLevel::Warning);
        for (const std::string& line : log.Messages(LogLevel::Error)) {
            lines.push_back(line);
        }
        bool found = false;
        for (const std::string& line : lines) {
            found = found || line.find(item.logged) != std::string::npos;
        }
        EXPECT_TRUE(found) << "no line containing \"" << item.logged << "\"";
    }
    // A quit time such as 1e300 or a negative one must not reach the rest of the game as infinity,
    // NaN or negative hours.
    EXPECT_TRUE(std::isfinite(Flow().HoursOut()));
    EXPECT_GE(Flow().HoursOut(), 0.0f);
    EXPECT_TRUE(std::isfinite(Flow().save.appClosedTime));
    EXPECT_GE(Flow().save.appClosedTime, 0.0);

    // The repaired progress plays and saves.
    ASSERT_NE(Computer(), nullptr);
    StartFight(Flow().AvailableStyles().empty() ? nullptr : Flow().AvailableStyles().front());
    Computer()->HurtBody(Computer()->hp, 0.0f, false);
    // Progress is capped where the level number would stop being an int.
    EXPECT_EQ(SavedFile().value("level", -1), std::min(item.level + 1, 1000000000));
    const nlohmann::json saved = SavedFile();
    // The JSON library writes NaN and infinity as null, so a number here proves that a finite time
    // was saved.
    ASSERT_TRUE(saved.contains("appClosedTime"));
    EXPECT_TRUE(saved["appClosedTime"].is_number());
}

// Valid JSON is repaired field by field: a bad quit time leaves level 1 intact. NaN and 1e999 make
// the parse itself fail, so the whole save is dropped and the level is 0. Of the styles 0, 7, -1,
// 2 the two valid ones stay. Of the power-ups 1, -4, 2, 0, 1 there remain 1, 0, 1, with order and
// repeat kept, since the list has two entries. If no valid style is left, the defaults 1, 0
// return.
INSTANTIATE_TEST_SUITE_P(
    Saves, GameManagerBadSaveTest,
    ::testing::Values(
        BadSaveCase{"NegativeLevel", R"({"level":-3})", 0, {1, 0}, {}, "saved level -3"},
        BadSaveCase{"EnormousLevel",
                    R"({"level":2147483647})",
                    1000000000,
                    {1, 0},
                    {},
                    "saved level 2147483647"},
        BadSaveCase{"LevelBeyondAnInt", R"({"level":99999999999})", 0, {1, 0}, {}, "level"},
        BadSaveCase{"StylesOutOfRange",
                    R"({"fightingStyles":[0,7,-1,2]})",
                    0,
                    {0, 2},
                    {},
                    "dropped 2 saved fighting styles"},
        BadSaveCase{
            "NoValidStyleLeft", R"({"fightingStyles":[-1,3]})", 0, {1, 0}, {}, "fighting styles"},
        BadSaveCase{"PowerUpsOutOfRange",
                    R"({"powerUps":[1,-4,2,0,1]})",
                    0,
                    {1, 0},
                    {1, 0, 1},
                    "power-ups"},
        BadSaveCase{
            "BoughtStyleOutOfRange", R"({"purchasedStyle":[5,1]})", 0, {1, 0}, {}, "bought styles"},
        BadSaveCase{
            "NegativeQuitTime", R"({"level":1,"appClosedTime":-5.0})", 1, {1, 0}, {}, "quit time"},
        BadSaveCase{
            "NullQuitTime", R"({"level":1,"appClosedTime":null})", 1, {1, 0}, {}, "appClosedTime"},
        BadSaveCase{
            "NaNQuitTime", R"({"level":1,"appClosedTime":NaN})", 0, {1, 0}, {}, "fail to load"},
        BadSaveCase{"InfiniteQuitTime",
                    R"({"level":1,"appClosedTime":1e999})",
                    0,
                    {1, 0},
                    {},
                    "fail to load"},
        BadSaveCase{
            "QuitTimeInTheFarFuture", R"({"level":1,"appClosedTime":1e300})", 1, {1, 0}, {}, ""}),
    [](const ::testing::TestParamInfo<BadSaveCase>& param) {
        return std::string(param.param.name);
    });

// The difference would be hugely negative and is held at exactly zero. The clock of a device can
// be set back, so this is not treated as damage.
TEST_F(GameManagerTest, AQuitTimeInTheFutureMeansNoTimeAway) {
    WriteSave(R"({"appClosedTime":1e300})");
    Boot();
    EXPECT_EQ(Flow().HoursOut(), 0.0f);
}

// Gives the same hours as a start without a save, because the negative time is treated as no
// recorded quit and not as a moment before year 1.
TEST_F(GameManagerTest, ANegativeQuitTimeCountsAsNeverQuit) {
    WriteSave(R"({"appClosedTime":-5.0})");
    Boot();
    EXPECT_EQ(Flow().HoursOut(), HoursSinceYearOneAtTheTestDate);
}

}  // namespace
