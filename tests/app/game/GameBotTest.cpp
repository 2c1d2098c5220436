#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/game/GameAppTest.h"

namespace {

using AppTesting::GameAppTest;

// The bot gets from the splash screen into the tutorial fight and through the next one using
// only taps on the screens' own buttons; the report sees both fights from the game's events.
TEST_F(GameAppTest, TheBotPlaysThroughTheRealScreensAndTheReportRecordsEachFight) {
    Begin();
    bot = std::make_unique<App::GameBot>(5);
    ASSERT_TRUE(StepUntil([&] { return report->Fights().size() == 2; }, 300.0))
        << report->Fights().size() << " fights after 300 s, " << bot->Taps() << " taps";

    const auto& fights = report->Fights();
    for (size_t i = 0; i < fights.size(); ++i) {
        const App::FightReport::Fight& fight = fights[i];
        SCOPED_TRACE(App::FightReport::Line(fight));
        EXPECT_EQ(fight.level, static_cast<int>(i));
        EXPECT_EQ(fight.levelId, i == 0 ? "Level_01" : "Level_02");
        EXPECT_FALSE(fight.world.empty());
        EXPECT_FALSE(fight.opponent.empty());
        EXPECT_FALSE(fight.style.empty());
        EXPECT_GT(fight.gameSeconds, 0.5);
        EXPECT_GT(fight.playerHits, 0);
    }
    // The tutorial's dummy goes down to the bot's taps.
    EXPECT_TRUE(fights[0].victory);
    EXPECT_GE(bot->Taps(), 6);  // the start prompt, continue, and attacks in both fights

    // The JSON carries the same fights, and its totals add them up.
    const nlohmann::json json = nlohmann::json::parse(report->Json(2.0));
    ASSERT_EQ(json["fights"].size(), 2u);
    EXPECT_EQ(json["fights"][0]["levelId"], "Level_01");
    EXPECT_EQ(json["fights"][1]["opponent"], fights[1].opponent);
    EXPECT_EQ(json["totals"]["fights"], 2);
    EXPECT_EQ(json["totals"]["victories"], report->Victories());
    EXPECT_EQ(json["totals"]["playerHits"], fights[0].playerHits + fights[1].playerHits);
    EXPECT_DOUBLE_EQ(json["totals"]["realSeconds"].get<double>(), 2.0);
    EXPECT_NEAR(json["totals"]["speedTimesRealTime"].get<double>(), Engine::Time::GameTime() / 2.0,
                1e-9);
}

// Nobody taps: past the tutorial the opponent wins, and the report says so.
TEST_F(GameAppTest, AFightThePlayerLosesIsReportedAsTheOpponentsWin) {
    Begin(1);
    // Into the fight through the start prompt, then hands off.
    ASSERT_TRUE(StepUntil([&] { return IsShown(Screens().StartMenu()); }, 20.0));
    Screens().StartMenu()->StartWithDefaultStyle();
    ASSERT_TRUE(StepUntil([&] { return report->Fights().size() == 1; }, 400.0));
    const App::FightReport::Fight& fight = report->Fights().front();
    EXPECT_FALSE(fight.victory) << App::FightReport::Line(fight);
    EXPECT_EQ(fight.level, 1);
    EXPECT_EQ(fight.playerHits, 0);
    EXPECT_GT(fight.opponentHits, 0);
    EXPECT_NE(App::FightReport::Line(fight).find(": opponent wins in "), std::string::npos);
    EXPECT_EQ(report->Victories(), 0);
}

// With two styles owned the start screen offers both before every fight: the bot keeps the one
// it has been winning with instead of drawing again.
TEST_F(GameAppTest, TheBotKeepsTheStyleItWinsWith) {
    TestSupport::TempDir::WriteFile(data / "GameSave.save",
                                    "{\"level\": 1, \"fightingStyles\": [0, 1]}");
    Begin();
    bot = std::make_unique<App::GameBot>(3);
    ASSERT_TRUE(StepUntil([&] { return report->Fights().size() == 3; }, 600.0))
        << report->Fights().size() << " fights";
    const auto& fights = report->Fights();
    for (const App::FightReport::Fight& fight : fights) {
        SCOPED_TRACE(App::FightReport::Line(fight));
        EXPECT_TRUE(fight.victory);  // the second and third levels are easy
        EXPECT_EQ(fight.style, fights.front().style);
    }
    EXPECT_EQ(bot->Styles().Wins(bot->Styles().Current()), 3);
}

TEST_F(GameAppTest, TheReportFileIsWrittenWhereAskedAndOnlyThere) {
    Begin();
    Step();
    EXPECT_TRUE(report->WriteJson("", 1.0));
    const auto path = data / "report.json";
    ASSERT_TRUE(report->WriteJson(path.string(), 1.0));
    const nlohmann::json json = nlohmann::json::parse(TestSupport::TempDir::ReadFile(path));
    EXPECT_EQ(json["totals"]["fights"], 0);
    // A folder that is not there: refused, not thrown.
    EXPECT_FALSE(report->WriteJson((data / "missing" / "report.json").string(), 1.0));
}

}  // namespace
