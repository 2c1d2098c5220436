/*
 * Runs the built program as a user would from a command line and checks its exit code, its two
 * output streams and the files it leaves. Each test has a temporary directory of its own; Program
 * runs there under a short name and returns what the run printed. The runs that should succeed get
 * a data directory inside it through DataOption, so no test touches a real player's progress. Most
 * runs ask for zero levels, since the options and files can be checked without a fight.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/app/headless/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

using HeadlessTesting::Program;
using HeadlessTesting::ProgramRun;

class CommandLineTest : public ::testing::Test {
protected:
    // The quotes keep a path with spaces together as one argument.
    std::string DataOption() const { return "--data-dir '" + data.string() + "'"; }

    TestSupport::TempDir directory{"command-line"};
    // Built from `directory`, so it must stay declared after it. Nothing creates the folder here:
    // a run makes it, or a test does when it needs files there beforehand.
    std::filesystem::path data = directory / "data";
};

// What a user reads is what they asked for: the fights, the summary and the loop line; the
// engine's information lines are in the data directory's log, each run's beside the last's.
TEST_F(CommandLineTest, AHeadlessRunPrintsOnlyItsResultsAndLogsTheRestToTheDataDirectory) {
    const ProgramRun first = Program(directory, "first", "--headless --levels 2 " + DataOption());
    ASSERT_EQ(first.exitCode, 0) << first.output << first.error;
    std::istringstream lines(first.output);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_TRUE(line.rfind("fight level ", 0) == 0 || line.rfind("summary: ", 0) == 0 ||
                    line.rfind("loop: ", 0) == 0)
            << line;
    }
    // Two fight lines, one summary and one loop line.
    EXPECT_EQ(count, 4) << first.output;
    // Off a terminal the progress line is never drawn.
    EXPECT_EQ(first.output.find('\r'), std::string::npos);
    EXPECT_EQ(first.error.find("[info]"), std::string::npos) << first.error;

    const std::string log = TestSupport::TempDir::ReadFile(data / "fighter.log");
    EXPECT_NE(log.find("[info] Headless on the manual clock: the bot plays 2 fights (seed 1)"),
              std::string::npos)
        << log;

    // Zero levels is enough to start a new log, and the other seed tells the second log from the
    // first.
    const ProgramRun second =
        Program(directory, "second", "--headless --levels 0 --seed 9 " + DataOption());
    ASSERT_EQ(second.exitCode, 0) << second.output << second.error;
    // The first run's log moves to fighter.log.1 with its text unchanged, while fighter.log starts
    // afresh.
    EXPECT_EQ(TestSupport::TempDir::ReadFile(data / "fighter.log.1"), log);
    EXPECT_NE(TestSupport::TempDir::ReadFile(data / "fighter.log").find("(seed 9)"),
              std::string::npos);
}

TEST_F(CommandLineTest, VerboseShowsTheInformationLinesOnTheTerminalToo) {
    const ProgramRun run =
        Program(directory, "verbose", "--headless --levels 0 --verbose " + DataOption());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.error;
    // The information lines go to the error stream even when asked for, so the standard output
    // still holds results alone.
    EXPECT_NE(run.error.find("[info] Headless on the manual clock"), std::string::npos)
        << run.error;
    EXPECT_EQ(run.output.find("[info]"), std::string::npos) << run.output;
}

TEST_F(CommandLineTest, TheHelpIsPrintedAndTheRunEndsWell) {
    const ProgramRun run = Program(directory, "help", "--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("--replay FILE"), std::string::npos) << run.output;
}

// "--data-dir --headless" forgot the folder: nothing is made under the option's name.
TEST_F(CommandLineTest, AnOptionGivenAsAnotherOptionsValueIsRefused) {
    // The option's value is missing, so the next word, --verbose, stands where the folder should
    // be.
    const ProgramRun run =
        Program(directory, "forgotten", "--headless --levels 0 --data-dir --verbose");
    // Exit code 2 marks a command line that was refused, as opposed to a run that failed.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.error.find("--data-dir needs a value, not the option '--verbose'"),
              std::string::npos)
        << run.error;
    // A relative path, so this looks in the directory the test itself runs in.
    EXPECT_FALSE(std::filesystem::exists("--verbose"));
}

// Adds a parameter to the fixture, so that the plain CommandLineTest cases can stay TEST_F.
class ReportOverDataFile : public CommandLineTest,
                           public ::testing::WithParamInterface<const char*> {};

// The report would overwrite the progress (or the run would overwrite the report it said it
// wrote): refused before anything is played, the file left as it was.
TEST_P(ReportOverDataFile, AReportOnOneOfTheDataDirectorysOwnFilesIsRefused) {
    // No run has been made yet, so the folder must be created before a file can be put in it.
    std::filesystem::create_directories(data);
    const std::filesystem::path file = data / GetParam();
    TestSupport::TempDir::WriteFile(file, "{\"level\": 5}");
    // Reached through a detour, as a user may write it.
    const std::string spelled = (data / "." / GetParam()).string();
    const ProgramRun run =
        Program(directory, "clash",
                "--headless --levels 1 " + DataOption() + " --report '" + spelled + "'");
    EXPECT_EQ(run.exitCode, 2) << run.output << run.error;
    EXPECT_NE(run.error.find("is one of the data directory's own files"), std::string::npos)
        << run.error;
    // No fight line in the output shows that the refusal came before play and not when the report
    // was due.
    EXPECT_TRUE(run.Lines("fight level ").empty());
    EXPECT_EQ(TestSupport::TempDir::ReadFile(file), "{\"level\": 5}");
}

INSTANTIATE_TEST_SUITE_P(Files, ReportOverDataFile,
                         ::testing::Values("GameSave.save", "prefs.json", "analytics.jsonl",
                                           "fighter.log"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             for (char& c : name) {
                                 // GoogleTest allows only letters, digits and underscores in a
                                 // case name, so "prefs.json" becomes "prefs_json". The cast
                                 // matters because isalnum is undefined for a negative char.
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// The refusal goes by the file and not the folder: a name the program does not use itself is
// accepted in the data directory. The report is written even when no fight was played.
TEST_F(CommandLineTest, AReportBesideTheDataFilesIsWritten) {
    const ProgramRun run = Program(directory, "beside",
                                   "--headless --levels 0 " + DataOption() + " --report '" +
                                       (data / "report.json").string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.error;
    EXPECT_TRUE(std::filesystem::exists(data / "report.json"));
}

}  // namespace
