#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output;

    // The output lines that start with `prefix`.
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> lines;
        std::istringstream stream(output);
        for (std::string line; std::getline(stream, line);) {
            if (line.rfind(prefix, 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }
};

// Runs `fighter --headless` with `arguments` in its own data folder inside `directory`.
ProgramRun Headless(const TestSupport::TempDir& directory, const std::string& name,
                    const std::string& arguments) {
    const std::filesystem::path data = directory / (name + "-data");
    std::filesystem::create_directories(data);
    const std::filesystem::path log = directory / (name + ".log");
    const std::string command = std::string("'") + FIGHTER_EXECUTABLE +
                                "' --headless --data-dir '" + data.string() + "' " + arguments +
                                " > '" + log.string() + "' 2>&1";
    ProgramRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = TestSupport::TempDir::ReadFile(log);
    return run;
}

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
        EXPECT_NE(line.find("opponent " + fight["opponent"].get<std::string>() + " "),
                  std::string::npos)
            << line;
        EXPECT_NE(
            line.find(fight["winner"] == "player" ? ": player wins in " : ": opponent wins in "),
            std::string::npos)
            << line;
        EXPECT_NE(line.find("hits " + std::to_string(fight["playerHits"].get<int>()) + "-" +
                            std::to_string(fight["opponentHits"].get<int>())),
                  std::string::npos)
            << line;
    }
    EXPECT_EQ(json["totals"]["fights"], 2);
    EXPECT_GT(json["totals"]["speedTimesRealTime"].get<double>(), 1.0);
}

// The same seed replays the same run: the same fights, blow for blow.
TEST_F(HeadlessRunTest, TheSameSeedPlaysTheSameFights) {
    const ProgramRun first = Headless(directory, "first", "--levels 2 --seed 11");
    const ProgramRun second = Headless(directory, "second", "--levels 2 --seed 11");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    ASSERT_EQ(first.Lines("fight level ").size(), 2u) << first.output;
    EXPECT_EQ(first.Lines("fight level "), second.Lines("fight level "));
}

// A game that never reaches a fight (here: no content at all) ends after its time allowance
// with a line saying so and a failing exit code, instead of running for ever.
TEST_F(HeadlessRunTest, ARunThatNeverEndsItsFightsStopsAtTheCapAndFails) {
    const auto empty = directory / "no-content";
    std::filesystem::create_directories(empty);
    const ProgramRun run =
        Headless(directory, "stuck", "--levels 1 --content-dir '" + empty.string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::vector<std::string> stuck = run.Lines("stuck: ");
    ASSERT_EQ(stuck.size(), 1u) << run.output;
    EXPECT_EQ(stuck[0], "stuck: 0 of 1 fights ended in 300 s of game time; giving up");
    EXPECT_EQ(run.Lines("summary: 0 fights, ").size(), 1u) << run.output;
}

TEST_F(HeadlessRunTest, AReportThatCannotBeWrittenFailsTheRun) {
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
        Headless(directory, "loop", "--levels 4 --seed 2 --report '" + report.string() + "'");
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
    const nlohmann::json& balance = totals["balance"];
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
    const int credited = offline["balance"]["earnedOffline"].get<int>();
    EXPECT_TRUE(credited == 4950 || credited == 9900 || credited == 14850 || credited == 24750)
        << credited;
    EXPECT_EQ(offline["balance"]["start"], balance["end"]);
    const nlohmann::json saveAfter =
        nlohmann::json::parse(TestSupport::TempDir::ReadFile(data / "GameSave.save"));
    EXPECT_EQ(saveAfter["currency"], offline["balance"]["end"]);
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

}  // namespace
