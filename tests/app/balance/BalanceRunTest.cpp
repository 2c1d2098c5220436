/*
 * Runs the fighter executable as a child process in balance mode and checks the tables it writes
 * against each other, against a replayed fight and against a second run. The fixture's Balance()
 * plays a small range into a named folder of the temporary directory, and the tests read the files
 * back from there. Each test has its own fixture object, so it has to play its tables before it
 * can read them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

using Row = std::map<std::string, std::string>;

// The rows of a CSV table (no quoting: the balance tables hold none), by column name.
std::vector<Row> ReadCsv(const std::filesystem::path& path) {
    std::istringstream text(TestSupport::TempDir::ReadFile(path));
    std::vector<std::string> header;
    std::vector<Row> rows;
    for (std::string line; std::getline(text, line);) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        // A trailing comma yields no last empty cell: "a,b," splits into two cells, not three.
        for (std::string cell; std::getline(fields, cell, ',');) {
            cells.push_back(cell);
        }
        if (header.empty()) {
            header = cells;
            continue;
        }
        Row row;
        // A short line leaves its last columns out of the row, so a later at() on them throws;
        // cells beyond the header are dropped.
        for (size_t i = 0; i < header.size() && i < cells.size(); ++i) {
            row[header[i]] = cells[i];
        }
        rows.push_back(row);
    }
    return rows;
}

struct ProgramRun {
    // Stays -1 when the command did not exit normally, which no real exit code can equal.
    int exitCode = -1;
    std::string output;
};

// The name also names the log file, so a second run under the same name in one directory
// overwrites the first log. Paths inside the arguments must come already quoted, since the shell
// splits the string.
ProgramRun Fighter(const TestSupport::TempDir& directory, const std::string& name,
                   const std::string& arguments) {
    const std::filesystem::path log = directory / (name + ".log");
    const std::string command =
        std::string("'") + FIGHTER_EXECUTABLE + "' " + arguments + " > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // std::system waits for the command, so the log is complete when it is read. It returns a wait
    // status rather than the exit code, hence the unpacking.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TestSupport::TempDir::ReadFile(log)};
}

// Levels 2 and 3 with two seeds per loadout, two fights at a time.
class BalanceRunTest : public ::testing::Test {
protected:
    // Must equal the number after --seeds in Balance(), which is written out there as text.
    static constexpr int Seeds = 2;
    TestSupport::TempDir directory{"balance"};

    ProgramRun Balance(const std::string& name) {
        return Fighter(directory, name,
                       "--balance --from 2 --to 3 --seeds 2 --jobs 2 --out '" +
                           (directory / name).string() + "'");
    }
};

TEST_F(BalanceRunTest, TheLevelTableSumsUpTheFightsItPlayed) {
    const ProgramRun run = Balance("out");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<Row> fights = ReadCsv(directory / "out" / "fights.csv");
    const std::vector<Row> levels = ReadCsv(directory / "out" / "levels.csv");
    ASSERT_FALSE(levels.empty()) << run.output;
    // Every level and loadout was played with every seed, and every fight ended.
    EXPECT_EQ(fights.size(), levels.size() * Seeds);
    std::map<std::string, std::vector<Row>> byRow;
    for (const Row& fight : fights) {
        EXPECT_EQ(fight.at("played"), "1");
        byRow[fight.at("level") + "/" + fight.at("loadout")].push_back(fight);
    }
    for (const Row& level : levels) {
        const std::string key = level.at("level") + "/" + level.at("loadout");
        // A level row without fights gets an empty list here, so the size check below fails with
        // the key in its message instead of at() throwing.
        const std::vector<Row>& played = byRow[key];
        ASSERT_EQ(played.size(), static_cast<size_t>(Seeds)) << key;
        int wins = 0;
        double seconds = 0.0;
        double playerHits = 0.0;
        for (const Row& fight : played) {
            wins += fight.at("winner") == "player" ? 1 : 0;
            seconds += std::stod(fight.at("seconds"));
            playerHits += std::stod(fight.at("player_hits"));
        }
        EXPECT_EQ(std::stoi(level.at("attempts")), Seeds) << key;
        EXPECT_EQ(std::stoi(level.at("wins")), wins) << key;
        EXPECT_NEAR(std::stod(level.at("win_rate")), 100.0 * wins / Seeds, 0.05) << key;
        // With two fights the median is their mean.
        EXPECT_NEAR(std::stod(level.at("median_s")), seconds / Seeds, 0.051) << key;
        // A mean per fight, not a sum: 7 and 8 hits give 7.5. The tolerance admits a figure
        // rounded to one decimal place.
        EXPECT_NEAR(std::stod(level.at("player_hits")), playerHits / Seeds, 0.051) << key;
    }
    for (const char* file : {"balance.md", "balance.svg", "groups.csv"}) {
        EXPECT_FALSE(TestSupport::TempDir::ReadFile(directory / "out" / file).empty()) << file;
    }
    EXPECT_NE(TestSupport::TempDir::ReadFile(directory / "out" / "balance.md")
                  .find("| 2 | Level_02 | Dojo |"),
              std::string::npos);
}

// A fight of the table is the fight a player gets from the same save and seed.
TEST_F(BalanceRunTest, AFightOfTheTableReplaysFromItsSaveAndSeed) {
    ASSERT_EQ(Balance("out").exitCode, 0);
    const std::vector<Row> fights = ReadCsv(directory / "out" / "fights.csv");
    ASSERT_FALSE(fights.empty());
    // The starter style alone at level 3 (the first of the style list).
    const Row* chosen = nullptr;
    // Without a break the last matching row wins, so of the two seeds the one further down the
    // table is replayed.
    for (const Row& fight : fights) {
        if (fight.at("level") == "3" && fight.at("loadout") == "Boxer") {
            chosen = &fight;
        }
    }
    ASSERT_NE(chosen, nullptr);
    const auto data = directory / "replay-data";
    std::filesystem::create_directories(data);
    // The save counts levels from 0, so level 2 here is level 3 of the table.
    TestSupport::TempDir::WriteFile(data / "GameSave.save",
                                    "{\"level\": 2, \"fightingStyles\": [0], \"powerUps\": []}");
    const ProgramRun replay = Fighter(directory, "replay",
                                      "--headless --levels 1 --seed " + chosen->at("seed") +
                                          " --data-dir '" + data.string() + "'");
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    // The closing comma ends the number: "hits 12-9" alone would also be found in "hits 12-95".
    const std::string hits =
        "hits " + chosen->at("player_hits") + "-" + chosen->at("opponent_hits") + ",";
    EXPECT_NE(replay.output.find(hits), std::string::npos) << hits << "\n" << replay.output;
    EXPECT_NE(replay.output.find(chosen->at("winner") == "player" ? ": player wins in "
                                                                  : ": opponent wins in "),
              std::string::npos)
        << replay.output;
}

// The files are compared as whole text, so row order must not depend on which of the two parallel
// jobs finishes first.
TEST_F(BalanceRunTest, TheSameSeedAndRangeGiveTheSameTables) {
    ASSERT_EQ(Balance("first").exitCode, 0);
    ASSERT_EQ(Balance("second").exitCode, 0);
    for (const char* file : {"fights.csv", "levels.csv", "groups.csv", "balance.md"}) {
        EXPECT_EQ(TestSupport::TempDir::ReadFile(directory / "first" / file),
                  TestSupport::TempDir::ReadFile(directory / "second" / file))
            << file;
    }
}

TEST_F(BalanceRunTest, ARangeBeyondTheLastLevelIsRefused) {
    const ProgramRun run =
        Fighter(directory, "beyond",
                "--balance --from 400 --to 401 --out '" + (directory / "beyond").string() + "'");
    // Exactly 1 tells an orderly refusal from a run that ended abnormally, which gives -1.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("hold no level"), std::string::npos) << run.output;
}

}  // namespace
