#include <gtest/gtest.h>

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

}  // namespace
