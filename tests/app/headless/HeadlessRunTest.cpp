#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/headless/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

using HeadlessTesting::Headless;
using HeadlessTesting::ProgramRun;

class HeadlessRunTest : public ::testing::Test {
protected:
    TestSupport::TempDir directory{"headless"};
};

TEST_F(HeadlessRunTest, TheBotPlaysTheAskedFightsAndTheReportMatchesTheLines) {
    const auto report = directory / "report.json";
    const ProgramRun run =
        Headless(directory, "run", "--levels 2 --seed 3 --report '" + report.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> fights = run.Lines("fight level ");
    ASSERT_EQ(fights.size(), 2u) << run.output;
    EXPECT_EQ(fights[0].rfind("fight level 1 (Level_01) world ", 0), 0u) << fights[0];
    EXPECT_EQ(fights[1].rfind("fight level 2 (Level_02) world ", 0), 0u) << fights[1];
    const std::vector<std::string> summary = run.Lines("summary: ");
    ASSERT_EQ(summary.size(), 1u) << run.output;
    EXPECT_EQ(summary[0].rfind("summary: 2 fights, ", 0), 0u) << summary[0];
    EXPECT_NE(summary[0].find(" x real time)"), std::string::npos) << summary[0];
    EXPECT_TRUE(run.Lines("stuck").empty());

    const nlohmann::json json = nlohmann::json::parse(TestSupport::TempDir::ReadFile(report));
    ASSERT_EQ(json["fights"].size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const nlohmann::json& fight = json["fights"][i];
        const std::string& line = fights[i];
        // The space after the name makes the whole name count: one that is merely the beginning of
        // the printed name does not match.
        EXPECT_NE(line.find("opponent " + fight["opponent"].get<std::string>() + " "),
                  std::string::npos)
            << line;
        EXPECT_NE(
            line.find(fight["winner"] == "player" ? ": player wins in " : ": opponent wins in "),
            std::string::npos)
            << line;
        // With 7 player hits and 4 opponent hits this looks for "hits 7-4", the player's number
        // first.
        EXPECT_NE(line.find("hits " + std::to_string(fight["playerHits"].get<int>()) + "-" +
                            std::to_string(fight["opponentHits"].get<int>())),
                  std::string::npos)
            << line;
    }
    EXPECT_EQ(json["totals"]["fights"], 2);
    // Above 1.0 means that more game time than real time went by.
    EXPECT_GT(json["totals"]["speedTimesRealTime"].get<double>(), 1.0);
}

// The same seed replays the same run: the same fights, blow for blow.
TEST_F(HeadlessRunTest, TheSameSeedPlaysTheSameFights) {
    // The two runs have different names and therefore separate data folders; in a shared one the
    // second run could start from what the first had saved.
    const ProgramRun first = Headless(directory, "first", "--levels 2 --seed 11");
    const ProgramRun second = Headless(directory, "second", "--levels 2 --seed 11");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    // The count is checked first because two empty lists would also compare equal.
    ASSERT_EQ(first.Lines("fight level ").size(), 2u) << first.output;
    EXPECT_EQ(first.Lines("fight level "), second.Lines("fight level "));
}

// A game that never reaches a fight (here: a content folder whose level list is empty) ends
// after its time allowance with a line saying so and a failing exit code, instead of running
// for ever.
TEST_F(HeadlessRunTest, ARunThatNeverEndsItsFightsStopsAtTheCapAndFails) {
    const auto empty = directory / "no-content";
    std::filesystem::create_directories(empty / "levels");
    TestSupport::TempDir::WriteFile(empty / "levels" / "levels.json", R"({"levels": []})");
    const ProgramRun run =
        Headless(directory, "stuck", "--levels 1 --content-dir '" + empty.string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::vector<std::string> stuck = run.Lines("stuck: ");
    ASSERT_EQ(stuck.size(), 1u) << run.output;
    EXPECT_EQ(stuck[0], "stuck: 0 of 1 fights ended in 300 s of game time; giving up");
    EXPECT_EQ(run.Lines("summary: 0 fights, ").size(), 1u) << run.output;
}

TEST_F(HeadlessRunTest, AReportThatCannotBeWrittenFailsTheRun) {
    // No fights are asked for, which leaves the report as the thing to fail: its folder "no" is
    // never created.
    const ProgramRun run =
        Headless(directory, "unwritable",
                 "--levels 0 --report '" + (directory / "no" / "r.json").string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
}

TEST_F(HeadlessRunTest, ABadCommandLineIsRefusedWithUsage) {
    const ProgramRun run = Headless(directory, "bad", "--levels many");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--levels expects a number, not 'many'"), std::string::npos)
        << run.output;
}

// From the ninth level: the boss closing the first world, the world screen of the second, the
// victory screens with their interstitials and, for this seed, a watched reward video.
TEST_F(HeadlessRunTest, TheBotPlaysTheLoopAcrossABossAndIntoTheNextWorld) {
    const auto data = directory / "loop-data";
    std::filesystem::create_directories(data);
    TestSupport::TempDir::WriteFile(data / "GameSave.save", "{\"level\": 8}");
    const auto report = directory / "loop.json";
    const ProgramRun run =
        Headless(directory, "loop", "--levels 4 --seed 3 --report '" + report.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.Lines("loop: ").size(), 1u) << run.output;
    const nlohmann::json totals =
        nlohmann::json::parse(TestSupport::TempDir::ReadFile(report))["totals"];
    EXPECT_EQ(totals["fights"], 4);
    for (const char* count :
         {"bossFights", "worldChanges", "homeScreens", "interstitials", "rewardedVideos"}) {
        SCOPED_TRACE(count);
        EXPECT_GE(totals[count].get<int>(), 1) << run.output;
    }
    EXPECT_TRUE(totals["bonusRolls"].is_number_integer());

    // One report per fight and the progressions in the analytics file.
    int reports = 0;
    int completes = 0;
    std::istringstream events(TestSupport::TempDir::ReadFile(data / "analytics.jsonl"));
    for (std::string line; std::getline(events, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        reports += event.value("name", "") == "custom_levelReport" ? 1 : 0;
        completes += event.value("status", "") == "complete" ? 1 : 0;
    }
    EXPECT_EQ(reports, 4);
    EXPECT_GE(completes, 3);
}

// Thirty levels from a fresh data directory: every victory pays into the balance before the
// next fight, and the saved balance is what the report counts, coins earned less coins spent.
TEST_F(HeadlessRunTest, TheSavedBalanceIsWhatTheRunEarnedLessWhatItSpent) {
    const auto report = directory / "coins.json";
    const ProgramRun run =
        Headless(directory, "coins", "--levels 30 --seed 1 --report '" + report.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json json = nlohmann::json::parse(TestSupport::TempDir::ReadFile(report));
    const nlohmann::json& totals = json["totals"];
    const long long earned = totals["coinsEarned"].get<long long>();
    const long long spent = totals["coinsSpent"].get<long long>();
    const nlohmann::json save = nlohmann::json::parse(
        TestSupport::TempDir::ReadFile(directory / "coins-data" / "GameSave.save"));
    EXPECT_EQ(save["currency"].get<long long>(), earned - spent);
    EXPECT_EQ(totals["balance"].get<long long>(), earned - spent);
    EXPECT_GT(earned, 0);

    const nlohmann::json& fights = json["fights"];
    ASSERT_EQ(fights.size(), 30u);
    int victories = 0;
    for (const nlohmann::json& fight : fights) {
        victories += fight["winner"] == "player" ? 1 : 0;
    }
    EXPECT_GT(victories, 20);
    // Every victory pays at least the level's reward of 500; the shop and the boss rewards
    // spend some of it.
    EXPECT_GE(earned, 500LL * victories);
    EXPECT_GT(spent, 0);
    EXPECT_GE(totals["itemsBoughtWithCoins"].get<int>(), 1);

    const std::vector<std::string> loop = run.Lines("loop: ");
    ASSERT_EQ(loop.size(), 1u) << run.output;
    EXPECT_NE(
        loop[0].find(", " + std::to_string(earned) + " coins earned, " + std::to_string(spent) +
                     " coins spent, balance " + std::to_string(earned - spent)),
        std::string::npos)
        << loop[0];
}

// The shop across a run: coins seeded in the save (before wins pay coins the bot has nothing
// else to spend), then thirty levels of the bot's own choices.
TEST_F(HeadlessRunTest, TheBotShopsWithCoinsAndVideosAndWhatItBuysIsWorn) {
    const auto data = directory / "shop-data";
    std::filesystem::create_directories(data);
    constexpr int Seeded = 4000;
    TestSupport::TempDir::WriteFile(data / "GameSave.save",
                                    "{\"currency\": " + std::to_string(Seeded) + "}");
    const auto report = directory / "shop.json";
    const ProgramRun run =
        Headless(directory, "shop", "--levels 30 --seed 2 --report '" + report.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json totals =
        nlohmann::json::parse(TestSupport::TempDir::ReadFile(report))["totals"];
    EXPECT_GE(totals["shopVisits"].get<int>(), 1) << run.output;
    EXPECT_GE(totals["itemsBoughtWithCoins"].get<int>(), 1) << run.output;
    EXPECT_GE(totals["itemsBoughtWithVideos"].get<int>(), 1) << run.output;
    ASSERT_EQ(run.Lines("loop: ").size(), 1u);
    EXPECT_NE(run.Lines("loop: ")[0].find(" shop visits, "), std::string::npos);

    // Every coin unlock in a slot cost 500 more than the last, from 75; the rest is kept.
    const nlohmann::json save =
        nlohmann::json::parse(TestSupport::TempDir::ReadFile(data / "GameSave.save"));
    long long spent = 0;
    int coinUnlocks = 0;
    for (const char* slot : {"Hats", "Shirts", "Pants", "Gloves", "Belts", "Shoes"}) {
        const int count = save["shop" + std::string(slot) + "CurrencyPurchaseCount"].get<int>();
        coinUnlocks += count;
        for (int i = 0; i < count; ++i) {
            spent += 75 + 500LL * i;
        }
    }
    EXPECT_EQ(coinUnlocks, totals["itemsBoughtWithCoins"].get<int>());
    // Wins may pay coins too; the shop never takes more than it charged.
    EXPECT_GE(save["currency"].get<long long>(), Seeded - spent);

    // What was bought is kept bought, and at most one item of a slot is worn.
    const nlohmann::json prefs =
        nlohmann::json::parse(TestSupport::TempDir::ReadFile(data / "prefs.json"));
    int bought = 0;
    std::map<std::string, int> wornBySlot;
    for (const auto& [key, value] : prefs.items()) {
        const std::string suffixCost = "_remainingCost";
        const std::string suffixWorn = "_equipped";
        if (key.size() > suffixCost.size() &&
            key.compare(key.size() - suffixCost.size(), suffixCost.size(), suffixCost) == 0 &&
            value.is_number_integer() && value.get<int>() <= 0) {
            ++bought;
        }
        if (key.size() > suffixWorn.size() &&
            key.compare(key.size() - suffixWorn.size(), suffixWorn.size(), suffixWorn) == 0 &&
            value.is_number_integer() && value.get<int>() == 1) {
            ++wornBySlot[key.substr(0, key.find('_'))];
        }
    }
    // The shop's items, and the skins that the chest room's top prizes and the gifts gave.
    EXPECT_GE(bought, totals["itemsBought"].get<int>());
    EXPECT_LE(bought, totals["itemsBought"].get<int>() + totals["topPrizes"].get<int>() +
                          totals["giftsTaken"].get<int>());
    EXPECT_FALSE(wornBySlot.empty());
    for (const auto& [slot, worn] : wornBySlot) {
        EXPECT_EQ(worn, 1) << slot;
    }
}

// The analytics event names of a data folder, in the order they were sent ("" for progressions,
// which carry their status instead).
std::vector<nlohmann::json> Events(const std::filesystem::path& data) {
    std::vector<nlohmann::json> events;
    std::istringstream lines(TestSupport::TempDir::ReadFile(data / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        events.push_back(nlohmann::json::parse(line));
    }
    return events;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// From a fresh data folder the bot meets a gift, the chest room and a boss reward; the balance
// the report follows is the saved one, and what the screens paid and the boss styles cost add
// up to it. A second launch with offline hours opens the offline earnings before any fight and
// credits them.
TEST_F(HeadlessRunTest, TheRewardScreensPayIntoTheSavedBalanceAndOfflineEarningsComeFirst) {
    const auto data = directory / "rewards-data";
    std::filesystem::create_directories(data);
    const auto report = directory / "rewards.json";
    const ProgramRun run =
        Headless(directory, "rewards", "--levels 12 --seed 1 --report '" + report.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json totals =
        nlohmann::json::parse(TestSupport::TempDir::ReadFile(report))["totals"];
    EXPECT_GE(totals["giftsOffered"].get<int>(), 1) << run.output;
    EXPECT_GE(totals["chestroomVisits"].get<int>(), 1) << run.output;
    EXPECT_GE(totals["chestsOpened"].get<int>(), 3) << run.output;
    EXPECT_GE(totals["bossRewards"].get<int>(), 1) << run.output;
    const nlohmann::json& balance = totals["balanceBySource"];
    EXPECT_EQ(balance["start"], 0);
    EXPECT_EQ(balance["start"].get<long long>() + balance["earned"].get<long long>() -
                  balance["spent"].get<long long>(),
              balance["end"].get<long long>());
    // Every coin earned here came from a reward screen this report names.
    EXPECT_GE(balance["earned"].get<long long>(),
              balance["earnedByChests"].get<long long>() +
                  balance["earnedByFreeCoins"].get<long long>() +
                  balance["earnedByBossVideos"].get<long long>());
    EXPECT_GT(balance["earnedByChests"].get<int>(), 0);
    EXPECT_GE(balance["spent"].get<long long>(), balance["spentOnBossStyles"].get<long long>());
    const nlohmann::json save =
        nlohmann::json::parse(TestSupport::TempDir::ReadFile(data / "GameSave.save"));
    EXPECT_EQ(save["currency"], balance["end"]);
    EXPECT_EQ(save["level"], 12);
    const nlohmann::json prefs =
        nlohmann::json::parse(TestSupport::TempDir::ReadFile(data / "prefs.json"));
    EXPECT_EQ(prefs["OpeningCount"], totals["chestroomVisits"]);
    const std::vector<std::string> loop = run.Lines("loop: ");
    ASSERT_EQ(loop.size(), 1u);
    EXPECT_NE(
        loop[0].find(std::to_string(totals["chestroomVisits"].get<int>()) + " chest-room visits"),
        std::string::npos)
        << loop[0];
    std::vector<std::string> names;
    for (const nlohmann::json& event : Events(data)) {
        names.push_back(event.value("name", ""));
    }
    for (const char* prefix : {"Level_0001:Gift_Open:", "Level_0010:BossReward_Open",
                               "Level_0008:Chestroom_Open_TopPrize:"}) {
        EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& name) {
            return StartsWith(name, prefix);
        })) << prefix;
    }

    const auto secondReport = directory / "offline.json";
    const ProgramRun again = Headless(
        directory, "rewards",
        "--levels 1 --seed 1 --offline-hours 2.5 --report '" + secondReport.string() + "'");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const nlohmann::json offline =
        nlohmann::json::parse(TestSupport::TempDir::ReadFile(secondReport))["totals"];
    EXPECT_EQ(offline["offlineEarnings"], 1);
    // Level 12 pays 12 × 150 + 180 = 1,980 an hour: 4,950 for 2.5 hours, ×2 to ×5 with a video.
    const int credited = offline["balanceBySource"]["earnedOffline"].get<int>();
    EXPECT_TRUE(credited == 4950 || credited == 9900 || credited == 14850 || credited == 24750)
        << credited;
    EXPECT_EQ(offline["balanceBySource"]["start"], balance["end"]);
    const nlohmann::json saveAfter =
        nlohmann::json::parse(TestSupport::TempDir::ReadFile(data / "GameSave.save"));
    EXPECT_EQ(saveAfter["currency"], offline["balanceBySource"]["end"]);
    // The offline screen opened before the launch's first fight started.
    const std::vector<nlohmann::json> events = Events(data);
    const auto opened = std::find_if(events.begin(), events.end(), [](const nlohmann::json& e) {
        return e.value("name", "") == "Level_0013:OfflineEarnings_Open:150";
    });
    ASSERT_NE(opened, events.end());
    const auto fight = std::find_if(opened, events.end(), [](const nlohmann::json& e) {
        return e.value("status", "") == "start";
    });
    ASSERT_NE(fight, events.end());
    EXPECT_LT((*opened)["frame"].get<int>(), (*fight)["frame"].get<int>());
}

// Runs that must not start, or must not end as a success, each with the one line that says why.
struct RefusedRun {
    const char* name;
    // Makes what the case needs inside the test directory and returns the extra arguments.
    std::function<std::string(const TestSupport::TempDir&)> prepare;
    int exitCode;
    std::string line;  // the start of the line that names the problem
    friend void PrintTo(const RefusedRun& c, std::ostream* out) { *out << c.name; }
};

class RefusedRunTest : public HeadlessRunTest, public ::testing::WithParamInterface<RefusedRun> {};

TEST_P(RefusedRunTest, EndsWithOneClearLineAndItsExitCode) {
    const RefusedRun& c = GetParam();
    const std::string arguments = c.prepare(directory);
    const ProgramRun run = Headless(directory, "run", "--levels 1 --seed 3 " + arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_EQ(run.Lines(c.line).size(), 1U) << run.output;
    EXPECT_TRUE(run.Lines("stuck").empty()) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    , RefusedRunTest,
    ::testing::Values(
        RefusedRun{"MissingContentFolder",
                   [](const TestSupport::TempDir& dir) {
                       return "--content-dir '" + (dir / "no-content").string() + "'";
                   },
                   2, "fighter: no game content in "},
        RefusedRun{"DataDirectoryNameTooLong",
                   [](const TestSupport::TempDir& dir) {
                       return "--data-dir '" + (dir / std::string(300, 'd')).string() + "'";
                   },
                   2,
                   "fighter: the data directory cannot be used: one folder name in it is 300 "
                   "characters long, more than 255"},
        RefusedRun{"DataDirectoryInUse",
                   [](const TestSupport::TempDir& dir) {
                       // Another instance: a lock held by this test process for its lifetime.
                       const auto data = dir / "shared-data";
                       std::filesystem::create_directories(data);
                       const int fd = ::open((data / ".lock").c_str(), O_RDWR | O_CREAT, 0644);
                       EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
                       return "--data-dir '" + data.string() + "'";
                   },
                   5, "fighter: the data directory "},
        RefusedRun{"ProgressCannotBeSaved",
                   [](const TestSupport::TempDir& dir) {
                       // A regular file where a folder should be: no save can be written, even
                       // by root.
                       TestSupport::TempDir::WriteFile(dir / "a-file", "x");
                       return "--data-dir '" + (dir / "a-file" / "data").string() + "'";
                   },
                   6, "progress could not be saved: "}),
    [](const ::testing::TestParamInfo<RefusedRun>& param) {
        return std::string(param.param.name);
    });

TEST_F(HeadlessRunTest, StaleTemporariesOfAKilledRunAreRemovedAtStartUp) {
    const auto data = directory / "run-data";
    std::filesystem::create_directories(data);
    // Pid 2^22 + 1 is beyond the kernel's pid limit: no process has it.
    const auto stale = data / "GameSave.save.tmp.4194305";
    TestSupport::TempDir::WriteFile(stale, "{\"level\":3");
    const ProgramRun run = Headless(directory, "run", "--levels 1 --seed 3");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(std::filesystem::exists(stale));
}

}  // namespace
