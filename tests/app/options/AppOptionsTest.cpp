/*
 * These tests pin down the contract of ParseOptions: which command lines it accepts, what lands in
 * AppOptions, and which lines come back as an empty optional. Accepted lines are checked through
 * plain tests that read the parsed fields and the values BotPlays and LastFrame derive from them.
 * Refused lines form a table that drives one parameterized test. The help text is compared with
 * the same options and defaults, so a changed default has to be updated in both places.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace {

using App::AppOptions;
using App::ParseOptions;

// Taking the vector by value lets a test pass a braced list directly, with {} as the empty command
// line. Use -> straight on the result only for lines the parser accepts, because a refused line
// leaves no value to read.
std::optional<AppOptions> Parse(std::vector<std::string> arguments) {
    return ParseOptions(arguments);
}

TEST(AppOptionsTest, DefaultsWithoutArguments) {
    const auto options = Parse({});
    // ASSERT leaves the test on failure, so the reads below never touch an empty optional.
    ASSERT_TRUE(options.has_value());
    EXPECT_FALSE(options->headless);
    EXPECT_EQ(options->levels, 3);
    EXPECT_EQ(options->seed, 1u);
    EXPECT_TRUE(options->dataDir.empty());
    EXPECT_TRUE(options->contentDir.empty());
    EXPECT_TRUE(options->report.empty());
    EXPECT_FALSE(options->bot);
    EXPECT_FALSE(options->BotPlays());
    EXPECT_TRUE(options->screenshot.empty());
    EXPECT_TRUE(options->screenshotInfo.empty());
    // Zero stands for "no frame given", which is why an explicit --frame 0 is refused in the table
    // below.
    EXPECT_EQ(options->frame, 0u);
    EXPECT_FALSE(options->help);
    // Without a screenshot a window runs until it is closed.
    EXPECT_EQ(options->LastFrame(), 0u);
}

TEST(AppOptionsTest, EveryOptionIsRead) {
    const auto options =
        Parse({"--headless", "--levels", "7", "--seed", "42", "--data-dir", "/tmp/d",
               "--content-dir", "/tmp/c", "--report", "run.json", "--bot", "--screenshot",
               "shot.png", "--frame", "90", "--screenshot-info", "shot.json"});
    ASSERT_TRUE(options.has_value());
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->levels, 7);
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_EQ(options->contentDir, "/tmp/c");
    EXPECT_EQ(options->report, "run.json");
    EXPECT_TRUE(options->bot);
    EXPECT_EQ(options->screenshot, "shot.png");
    EXPECT_EQ(options->screenshotInfo, "shot.json");
    EXPECT_EQ(options->frame, 90u);
    // An explicit frame wins over the default screenshot frame: this line asks for a screenshot,
    // yet the last frame is 90.
    EXPECT_EQ(options->LastFrame(), 90u);
    // The replay options need a command line of their own: --window is refused without a replay,
    // and --record is refused next to --replay.
    const auto replay = Parse({"--replay", "run.replay", "--window", "--verbose"});
    ASSERT_TRUE(replay.has_value());
    EXPECT_EQ(replay->replay, "run.replay");
    EXPECT_TRUE(replay->window);
    EXPECT_TRUE(replay->verbose);
    EXPECT_EQ(Parse({"--record", "run.replay"})->record, "run.replay");
    // A file whose name starts with dashes is still reachable through its folder.
    EXPECT_EQ(Parse({"--data-dir", "./--headless"})->dataDir, "./--headless");
    EXPECT_TRUE(Parse({"-h"})->help);
    EXPECT_TRUE(Parse({"--help"})->help);
}

// A screenshot must show the same picture every run: the bot plays it whether or not --bot was
// given; a played window has the bot only when asked.
TEST(AppOptionsTest, AScreenshotRunAlwaysHasTheBotPlay) {
    EXPECT_TRUE(Parse({"--screenshot", "a.png"})->BotPlays());
    // The info file alone already counts as a screenshot run, without --screenshot.
    EXPECT_TRUE(Parse({"--screenshot-info", "a.json"})->BotPlays());
    EXPECT_TRUE(Parse({"--bot"})->BotPlays());
    EXPECT_FALSE(Parse({"--frame", "5"})->BotPlays());
    EXPECT_FALSE(Parse({"--report", "r.json"})->BotPlays());
}

TEST(AppOptionsTest, AScreenshotWithoutAFrameIsTakenAtTheDefaultFrame) {
    EXPECT_EQ(Parse({"--screenshot", "a.png"})->LastFrame(), AppOptions::DefaultScreenshotFrame);
    EXPECT_EQ(Parse({"--screenshot-info", "a.json"})->LastFrame(),
              AppOptions::DefaultScreenshotFrame);
    // A frame alone bounds a window run.
    EXPECT_EQ(Parse({"--frame", "5"})->LastFrame(), 5u);
}

struct BadCommandLine {
    std::vector<std::string> arguments;
    const char* why;
    // GoogleTest finds this through argument-dependent lookup and prints the reason as the
    // parameter's value instead of a dump of the struct.
    friend void PrintTo(const BadCommandLine& c, std::ostream* out) { *out << c.why; }
};

class AppOptionsRefusal : public ::testing::TestWithParam<BadCommandLine> {};

// Only the refusal is checked; the reason is a label for the failure message and is not compared
// with anything. Give each new case a single mistake, or it may pass because of a different one.
TEST_P(AppOptionsRefusal, ABadCommandLineIsRefused) {
    EXPECT_FALSE(ParseOptions(GetParam().arguments).has_value()) << GetParam().why;
}

// Where an option stands in a value's place, the line is refused rather than swallowing it: in
// --report --levels 3, "--levels" does not become the file name. The last case, 1e9 hours, lies
// far beyond a century, which is about 876,600 hours.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppOptionsRefusal,
    ::testing::Values(
        BadCommandLine{{"--frame"}, "a missing value"},
        BadCommandLine{{"--frame", "0"}, "frame 0 never happens"},
        BadCommandLine{{"--frame", "-3"}, "a negative frame"},
        BadCommandLine{{"--frame", "12x"}, "trailing junk"},
        BadCommandLine{{"--frame", ""}, "an empty number"},
        BadCommandLine{{"--levels", "-1"}, "negative levels"},
        BadCommandLine{{"--seed", "abc"}, "a seed that is not a number"},
        BadCommandLine{{"--screenshot-info"}, "a missing file name"},
        BadCommandLine{{"--report"}, "a report without a file name"},
        BadCommandLine{{"--report", ""}, "an empty report file name"},
        BadCommandLine{{"--data-dir", ""}, "an empty data folder"},
        BadCommandLine{{"--fullscreen"}, "an unknown option"},
        BadCommandLine{{"--data-dir", "--headless"}, "a forgotten folder"},
        BadCommandLine{{"--report", "--levels", "3"}, "a forgotten report file"},
        BadCommandLine{{"--levels", "--seed", "4"}, "a forgotten number"},
        BadCommandLine{{"--record", "-h"}, "a forgotten replay file"},
        BadCommandLine{{"--window"}, "a window with nothing to replay"},
        BadCommandLine{{"--record", "a", "--replay", "b"}, "recording a replay while replaying"},
        BadCommandLine{{"--offline-hours"}, "offline hours without a value"},
        BadCommandLine{{"--offline-hours", "-1"}, "negative offline hours"},
        BadCommandLine{{"--offline-hours", "nan"}, "offline hours that are no number"},
        BadCommandLine{{"--offline-hours", "2h"}, "offline hours with junk"},
        BadCommandLine{{"--offline-hours", "1e9"}, "offline hours past a century"}));

// Every option the parser reads is in the help text, with its default where it has one.
TEST(AppOptionsTest, TheHelpListsEveryOptionWithItsDefault) {
    const std::string usage = App::UsageText();
    // This list is kept by hand, so a new option is checked only once it is added here.
    for (const char* option :
         {"--headless", "--levels N", "--seed S", "--data-dir D", "--content-dir C",
          "--report FILE", "--verbose", "--record FILE", "--replay FILE", "--window", "--bot",
          "--screenshot FILE", "--frame N", "--screenshot-info FILE", "--inspector TAB",
          "--offline-hours H", "--help"}) {
        // The two leading blanks tie the match to an indented entry, so a mention elsewhere after
        // a single blank does not count.
        EXPECT_NE(usage.find(std::string("  ") + option), std::string::npos) << option;
    }
    // The match is exact, column padding included, so realigning the help text means changing this
    // string too.
    EXPECT_NE(usage.find("--levels N           fights the headless bot plays (default 3)"),
              std::string::npos);
    EXPECT_NE(usage.find("(default 1)"), std::string::npos);
    EXPECT_NE(usage.find("default 120"), std::string::npos);
}

TEST(AppOptionsTest, OfflineHoursTakeFractionsAndDefaultToTheSavedQuitTime) {
    // A negative value marks the option as not given. That keeps 0 usable as a real number of
    // hours, and it fits the table's refusal of -1.
    EXPECT_LT(Parse({})->offlineHours, 0.0);
    EXPECT_DOUBLE_EQ(Parse({"--offline-hours", "2.5"})->offlineHours, 2.5);
    EXPECT_DOUBLE_EQ(Parse({"--offline-hours", "0"})->offlineHours, 0.0);
}

}  // namespace
