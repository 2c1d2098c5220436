/*
 * Runs the fighter program as a child process to check that a recorded headless run can be
 * replayed from its file, and that a damaged or missing file is refused. Recording comes first: it
 * plays seeded fights from a prepared save and leaves a replay file and a JSON report in the
 * test's temporary directory. The round-trip test then replays that file against another data
 * folder and compares fight lines and reports. The parameterized test instead rewrites the
 * recording's text through a damage function and expects exit code 3 with a specific message on
 * standard error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/headless/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

using HeadlessTesting::Program;
using HeadlessTesting::ProgramRun;

// The report without the figures of the machine it ran on.
nlohmann::json WithoutTimings(const std::filesystem::path& report) {
    nlohmann::json json = nlohmann::json::parse(TestSupport::TempDir::ReadFile(report));
    // Both values depend on wall-clock time, so they differ between two runs of the same fights;
    // everything left in the report has to match exactly.
    json["totals"].erase("realSeconds");
    json["totals"].erase("speedTimesRealTime");
    return json;
}

class ReplayFileTest : public ::testing::Test {
protected:
    // Wraps the path for the shell that Program's command passes through, so spaces survive. The
    // path itself must not contain a single quote, which would end the quoting early.
    static std::string Quoted(const std::filesystem::path& path) {
        std::string quoted = path.string();
        quoted.insert(quoted.begin(), '\'');
        quoted.push_back('\'');
        return quoted;
    }
    // Records a headless run of `levels` fights from a save at `level` (0-based) into
    // `replay`, with its report in `report`.
    ProgramRun Record(int level, int levels, const std::filesystem::path& report) {
        // Program adds no data folder of its own, so the folder must exist before the save is
        // written into it.
        std::filesystem::create_directories(data);
        TestSupport::TempDir::WriteFile(data / "GameSave.save",
                                        "{\"level\": " + std::to_string(level) + "}");
        return Program(directory, "record",
                       "--headless --seed 5 --levels " + std::to_string(levels) + " --data-dir " +
                           Quoted(data) + " --record " + Quoted(replay) + " --report " +
                           Quoted(report));
    }

    // Must stay declared before the two paths below: members are initialized in declaration order,
    // and both are built from it.
    TestSupport::TempDir directory{"replay-file"};
    std::filesystem::path data = directory / "data";
    std::filesystem::path replay = directory / "run.replay";
};

// The replay starts from the recorded progress, not from the player's, and leaves the
// player's alone.
TEST_F(ReplayFileTest, AHeadlessRunRecordedAndReplayedGivesTheSameReport) {
    const ProgramRun recorded = Record(3, 2, directory / "recorded.json");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output << recorded.error;
    // The save counts levels from 0 and the output from 1, so a save at level 3 starts with fight
    // level 4.
    ASSERT_EQ(recorded.Lines("fight level 4 ").size(), 1u) << recorded.output;

    const std::filesystem::path other = directory / "other-data";
    std::filesystem::create_directories(other);
    // Level 20 is far from the recorded 3, so a replay that used this save would show different
    // fight lines below.
    TestSupport::TempDir::WriteFile(other / "GameSave.save", "{\"level\": 20}");
    const ProgramRun replayed =
        Program(directory, "replay",
                "--replay " + Quoted(replay) + " --data-dir " + Quoted(other) + " --report " +
                    Quoted(directory / "replayed.json"));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output << replayed.error;
    EXPECT_EQ(replayed.Lines("fight level "), recorded.Lines("fight level "));
    EXPECT_EQ(replayed.Lines("replay: the 2 recorded fights played the same over ").size(), 1u)
        << replayed.output;
    EXPECT_EQ(WithoutTimings(directory / "replayed.json"),
              WithoutTimings(directory / "recorded.json"));
    EXPECT_EQ(TestSupport::TempDir::ReadFile(other / "GameSave.save"), "{\"level\": 20}");
}

struct BadReplay {
    const char* name;
    // Makes the bad file from a good one's text.
    std::string (*damage)(const std::string& good);
    // Searched for directly after the path in standard error, so it may be just the beginning of
    // the full message.
    const char* message;
};

class ReplayFileDamage : public ReplayFileTest, public ::testing::WithParamInterface<BadReplay> {};

TEST_P(ReplayFileDamage, ABadReplayFileIsRefusedWithAClearError) {
    ASSERT_EQ(Record(0, 1, directory / "recorded.json").exitCode, 0);
    const std::string good = TestSupport::TempDir::ReadFile(replay);
    const std::filesystem::path bad = directory / "bad.replay";
    TestSupport::TempDir::WriteFile(bad, GetParam().damage(good));
    const ProgramRun run = Program(directory, "bad", "--replay " + Quoted(bad));
    EXPECT_EQ(run.exitCode, 3) << run.output << run.error;
    EXPECT_NE(run.error.find("fighter: cannot replay " + bad.string() + ": " + GetParam().message),
              std::string::npos)
        << run.error;
    // No fight line means the file was rejected before any fight was reported.
    EXPECT_TRUE(run.Lines("fight level ").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReplayFileDamage,
    ::testing::Values(
        BadReplay{"CutOffMidway",
                  [](const std::string& good) { return good.substr(0, good.size() / 2); },
                  "the replay file is truncated (its closing line is missing)"},
        BadReplay{"LinesLost",
                  [](const std::string& good) {
                      // The third line (the first record after the header) goes missing.
                      const size_t second = good.find('\n', good.find('\n') + 1);
                      const size_t third = good.find('\n', second + 1);
                      std::string bad = good;
                      // The count includes the line's own newline: in "a\nb\nc\nd\n" second is 3
                      // and third is 5, so erasing 2 characters from index 4 leaves "a\nb\nd\n".
                      bad.erase(second + 1, third - second);
                      return bad;
                  },
                  "the replay file is truncated or corrupted: it has "},
        BadReplay{"OneByteChanged",
                  [](const std::string& good) {
                      std::string bad = good;
                      // The pattern is 5 characters long, so this is the first character after it.
                      // Flipping its lowest bit turns '4' into '5', for example, keeping the
                      // file's size.
                      bad[good.find("\nc 1 ") + 5] ^= 1;
                      return bad;
                  },
                  "the replay file is corrupted: its contents do not match the digest"},
        BadReplay{"NotAReplay", [](const std::string&) { return std::string("{\"level\": 3}\n"); },
                  "not a replay file"},
        BadReplay{"Empty", [](const std::string&) { return std::string(); }, "not a replay file"}),
    [](const ::testing::TestParamInfo<BadReplay>& param) { return param.param.name; });

TEST_F(ReplayFileTest, AMissingReplayFileIsRefused) {
    const ProgramRun run = Program(directory, "missing", "--replay " + Quoted(directory / "no"));
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.error.find("no such file"), std::string::npos) << run.error;
}

}  // namespace
