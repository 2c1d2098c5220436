#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/Menus/BossReward.h"
#include "game/Menus/GiftMenu.h"
#include "tests/app/game/GameAppTest.h"
#include "zandortools/Chestroom/ChestroomManager.h"
#include "zandortools/PivraManager/Ads.h"
#include "zandortools/RewardMultiplier/RewardMultiplier.h"
#include "zandortools/RewardMultiplier/RewardedMoneyMultiplierUI.h"

namespace {

using AppTesting::GameAppTest;
using ZandorTools::Menus::Menu;

class BalanceDisplayTest : public GameAppTest {
protected:
    static Menus::Currency& Balance() { return *Screens().Currency(); }
    static bool Rolling() {
        const Menus::StartMenu* start = Screens().StartMenu();
        return start != nullptr && start->styleCasinoUI && start->styleCasinoUI->ActiveSelf();
    }
    // One frame, closing any advertisement as soon as it lets itself be closed.
    void StepClosingAds() {
        Step();
        if (Engine::Button* close = App::GameButtons::OverlayButton(); close != nullptr) {
            App::GameButtons::Tap(close, App::GameBot::PointerId);
        }
    }
    template <class F>
    bool StepClosingAdsUntil(F done, double seconds) {
        const double end = Engine::Time::UnscaledTime() + seconds;
        while (Engine::Time::UnscaledTime() < end && !done()) {
            StepClosingAds();
        }
        return done();
    }
    static std::string Shown() { return Balance().currencyText->GetText(); }
    static int PlayerCurrency() { return Game::GameManager::Instance()->PlayerCurrency(); }
    int SavedCurrency() const {
        return nlohmann::json::parse(TestSupport::TempDir::ReadFile(data / "GameSave.save"))
            .value("currency", -1);
    }
};

struct VisibilityCase {
    const char* name;
    int level;
    // What the three fights from `level` pass through.
    bool roll;
    bool home;
};

class BalanceVisibilityTest : public BalanceDisplayTest,
                              public ::testing::WithParamInterface<VisibilityCase> {};

// Frame by frame while the bot plays: the balance is up on the home screen, the start screen
// and the victory screen, and down during every fight and every bonus-card roll.
TEST_P(BalanceVisibilityTest, TheBalanceShowsAroundTheFightsAndNeverDuringThemOrTheRoll) {
    const VisibilityCase& c = GetParam();
    Begin(c.level);
    bot = std::make_unique<App::GameBot>(7);
    int fightFrames = 0, rollFrames = 0, startFrames = 0, homeFrames = 0, winFrames = 0;
    const double end = Engine::Time::UnscaledTime() + 400.0;
    while (report->Fights().size() < 3 && Engine::Time::UnscaledTime() < end) {
        Step();
        const bool shown = Balance().IsShownOrAlmost();
        if (FightRunning()) {
            ++fightFrames;
            ASSERT_FALSE(shown) << "during a fight";
        } else if (Rolling()) {
            ++rollFrames;
            ASSERT_FALSE(shown) << "during the roll";
        } else if (IsShown(Screens().WinMenu())) {
            ++winFrames;
            ASSERT_TRUE(shown) << "on the victory screen";
        } else if (IsShown(Screens().HomeScreenMenu())) {
            ++homeFrames;
            ASSERT_TRUE(shown) << "on the home screen";
        } else if (IsShown(Screens().StartMenu())) {
            ++startFrames;
            ASSERT_TRUE(shown) << "on the start screen";
        }
    }
    ASSERT_EQ(report->Fights().size(), 3u);
    EXPECT_GT(fightFrames, 0);
    EXPECT_GT(winFrames, 0);
    EXPECT_GT(startFrames, 0);
    EXPECT_EQ(rollFrames > 0, c.roll);
    EXPECT_EQ(homeFrames > 0, c.home);
}

INSTANTIATE_TEST_SUITE_P(Runs, BalanceVisibilityTest,
                         ::testing::Values(VisibilityCase{"IntoABonusRoll", 2, true, false},
                                           VisibilityCase{"IntoANewWorld", 8, false, true}),
                         [](const auto& run) { return std::string(run.param.name); });

// The game's screens, for the table below.
Menus::MenuList& List() {
    return *ZandorTools::Menus::MenuManager::Instance()->MenuList<Menus::MenuList>();
}

struct HostCase {
    const char* name;
    ZandorTools::Menus::Menu* (*screen)();
};

class BalanceHostTest : public BalanceDisplayTest,
                        public ::testing::WithParamInterface<HostCase> {};

// The shop and the reward screens bring the balance up over a running fight and take it down
// again when they go.
TEST_P(BalanceHostTest, TheScreenShowsTheBalanceWhileItIsUp) {
    Begin(1);
    ASSERT_TRUE(CloseStartPromotion());
    ASSERT_TRUE(StepUntil([] { return IsShown(Screens().StartMenu()); }, 20.0));
    Screens().StartMenu()->StartWithDefaultStyle();
    ASSERT_TRUE(StepUntil([] { return FightRunning() && Balance().IsHiddenOrAlmost(); }, 5.0));
    ZandorTools::Menus::Menu& host = *GetParam().screen();
    host.Show();
    EXPECT_TRUE(Balance().IsShownOrAlmost());
    ASSERT_TRUE(StepUntil([&] { return IsShown(&host); }, 5.0));
    host.Hide();
    EXPECT_TRUE(Balance().IsHiddenOrAlmost());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BalanceHostTest,
    ::testing::Values(
        HostCase{"Shop", []() -> ZandorTools::Menus::Menu* { return List().ShopMenu(); }},
        HostCase{"ChestRoom", []() -> ZandorTools::Menus::Menu* { return List().ChestRoomMenu(); }},
        HostCase{"Gift", []() -> ZandorTools::Menus::Menu* { return List().GiftMenu(); }},
        HostCase{"BossReward", []() -> ZandorTools::Menus::Menu* { return List().BossReward(); }},
        HostCase{"OfflineEarnings",
                 []() -> ZandorTools::Menus::Menu* { return List().OfflineEarningsMenu(); }}),
    [](const auto& host) { return std::string(host.param.name); });

// The fault this guards against: the multiplied amount was kept for the next showing, so ten
// x5 videos in a row showed "+976562500" and then an amount past the int range. Now every
// showing starts from the level's 500, each video makes it 2500, and each is paid into the
// saved balance at the end of the coin flight, where the balance display counts to it.
TEST_F(BalanceDisplayTest, TenVideosInARowEachPayFiveTimesTheLevelsReward) {
    Begin(1);
    ASSERT_TRUE(CloseStartPromotion());
    Game::GameManager& game = *Game::GameManager::Instance();
    Menus::WinMenu& win = *Screens().WinMenu();
    auto& panel = *win.moneyMultiplierUI;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        // Into the fight from whichever screen prepares it, and won at once.
        ASSERT_TRUE(StepClosingAdsUntil(
            [&] {
                if (IsShown(Screens().BossReward())) {
                    Screens().BossReward()->Close();
                } else if (IsShown(Screens().HomeScreenMenu())) {
                    Screens().HomeScreenMenu()->Close();
                } else if (IsShown(Screens().StartMenu()) && !FightRunning()) {
                    Screens().StartMenu()->StartWithDefaultStyle();
                }
                return FightRunning();
            },
            60.0));
        // No chest room and no roll on the way: this test is about the reward.
        ZandorTools::Chestroom::ChestroomManager::NbKeys(0);
        game.EndGame(true, true);
        game.save.casino = false;
        ASSERT_TRUE(StepClosingAdsUntil(
            [&] {
                if (IsShown(Screens().GiftMenu())) {
                    Screens().GiftMenu()->OnBtnContinue();
                }
                return IsShown(&win);
            },
            20.0));
        EXPECT_EQ(panel.reward_txt->GetText(), "+500");
        EXPECT_EQ(panel.baseMoneyReward, 500);

        // The needle anywhere pays x5.
        panel.rvMultliplier->ranges = {{5.0f, {0.0f, 1.0f}}};
        ASSERT_TRUE(StepClosingAdsUntil(
            [] { return ZandorTools::PivraManager::Ads::RewardedVideoAvailable(); }, 30.0));
        panel.ClickRvButton();
        ASSERT_TRUE(StepClosingAdsUntil([&] { return panel.continue_bt->ActiveSelf(); }, 30.0));
        EXPECT_EQ(panel.reward_txt->GetText(), "+2500");

        const int before = PlayerCurrency();
        panel.ClickToContinue();
        Step();
        EXPECT_EQ(PlayerCurrency(), before) << "paid when the coins land, not before";
        ASSERT_TRUE(StepClosingAdsUntil([&] { return PlayerCurrency() != before; }, 5.0));
        EXPECT_EQ(PlayerCurrency(), before + 2500);
        EXPECT_EQ(SavedCurrency(), before + 2500) << "saved at once";
        ASSERT_TRUE(
            StepClosingAdsUntil([&] { return Shown() == std::to_string(before + 2500); }, 2.0))
            << Shown();
        ASSERT_TRUE(StepClosingAdsUntil([&] { return win.IsHiddenOrAlmost(); }, 30.0));
    }
    EXPECT_EQ(PlayerCurrency(), 25000);
}

}  // namespace
