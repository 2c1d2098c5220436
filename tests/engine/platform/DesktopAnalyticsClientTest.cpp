/*
 * Feeds events to DesktopAnalyticsClient and judges it by what it leaves in analytics.jsonl, read
 * back as one JSON object per line. The base fixture points the data directory at a scratch folder
 * before a test body runs, so each test installs its client afterwards and finds its output under
 * dir. Time members are checked apart from the rest and then stripped, which lets the remaining
 * members be compared as exact text. Where errors and warnings matter, a LogCapture is opened just
 * ahead of the calls whose messages are counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DesktopAnalyticsClient.h"
#include "engine/platform/Platform.h"
#include "engine/storage/DataDirectory.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/FixedCalendar.h"

namespace {

using Engine::CustomFields;
using Engine::DesktopAnalyticsClient;
using Engine::LogLevel;
using Engine::ProgressionStatus;
using nlohmann::ordered_json;
using PlatformTest::ReadJsonLines;

class DesktopAnalyticsClientTest : public PlatformTest::ScratchPlatformTest {
protected:
    // Held for the whole life of a test: the exact utc text that ExpectTimes compares with depends
    // on this calendar.
    TestSupport::FixedCalendar calendar;

    std::filesystem::path EventsFile() const { return dir / "analytics.jsonl"; }

    // The members every line carries beyond the event itself.
    static void ExpectTimes(const ordered_json& line) {
        // The frame number and session time depend on how many frames a test has run, so here only
        // their JSON types are checked. A member that is absent makes at() throw, which also fails
        // the test.
        EXPECT_TRUE(line.at("frame").is_number_unsigned());
        EXPECT_TRUE(line.at("session_time").is_number());
        EXPECT_EQ(line.at("utc"), "2025-01-01T00:00:00.000Z");
    }
    // Takes the line by value, so the caller's parsed line keeps its time members. Erasing from an
    // ordered_json leaves the order of the other members alone, which the text comparisons rely
    // on.
    static ordered_json WithoutTimes(ordered_json line) {
        line.erase("frame");
        line.erase("session_time");
        line.erase("utc");
        return line;
    }
};

TEST_F(DesktopAnalyticsClientTest, EachEventIsOneLineWithNameValueAndFieldsInOrder) {
    auto& analytics = Engine::Platform::Install<DesktopAnalyticsClient>();
    CustomFields fields;
    fields.Add("level_index", 4)
        .Add("level_id", "boss")
        .Add("style_name", "Kung Fu \"Tiger\"")
        .Add("attack_1_name", "Punch")
        .Add("attack_1_attempts", 12);
    // The explicit 0.0f must still be written as "value":0.0. The next call passes no value, and
    // its line must have no value member at all, so zero cannot stand for "no value".
    analytics.DesignEvent("custom_levelReport", 0.0f, fields);
    analytics.DesignEvent("Shop_Open");
    analytics.DesignEvent("Time:Level_0001", 0.1f);
    analytics.ProgressionEvent(ProgressionStatus::Start, "Level_0001");
    analytics.ProgressionEvent(ProgressionStatus::Fail, "Level_0001", "Part_0002");

    const std::vector<ordered_json> lines = ReadJsonLines(EventsFile());
    // Fatal on a mismatch, because the checks below index lines[0] to lines[4].
    ASSERT_EQ(lines.size(), 5U);
    for (const ordered_json& line : lines) {
        ExpectTimes(line);
    }
    // Compared as dumped text rather than as JSON objects, so member order, the escaped quotes and
    // the 0.0 are all part of the check.
    EXPECT_EQ(
        WithoutTimes(lines[0]).dump(),
        R"({"type":"design","name":"custom_levelReport","value":0.0,"fields":{"level_index":4,)"
        R"("level_id":"boss","style_name":"Kung Fu \"Tiger\"","attack_1_name":"Punch",)"
        R"("attack_1_attempts":12}})");
    // Member order as written, not sorted.
    std::vector<std::string> keys;
    for (const auto& [key, value] : lines[0].at("fields").items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"level_index", "level_id", "style_name",
                                              "attack_1_name", "attack_1_attempts"}));
    EXPECT_EQ(WithoutTimes(lines[1]).dump(), R"({"type":"design","name":"Shop_Open"})");
    // 0.1f is not exactly 0.1, so the value is read back as a float and compared without
    // tolerance: the digits written must lead back to the same float.
    EXPECT_EQ(lines[2].at("value").get<float>(), 0.1f);
    EXPECT_EQ(WithoutTimes(lines[3]).dump(),
              R"({"type":"progression","status":"start","progression":["Level_0001"]})");
    EXPECT_EQ(WithoutTimes(lines[4]).dump(),
              R"({"type":"progression","status":"fail","progression":["Level_0001","Part_0002"]})");
}

TEST_F(DesktopAnalyticsClientTest, TheLineIsInTheFileWhenTheCallReturns) {
    auto& analytics = Engine::Platform::Install<DesktopAnalyticsClient>();
    Frames(3);
    analytics.DesignEvent("Shop_Open");
    // Read while the client is still installed and with no frame run since the event, so the line
    // cannot be waiting in a buffer for a later flush.
    const std::vector<ordered_json> lines = ReadJsonLines(EventsFile());
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].at("frame"), 3);
    // Three frames of 1/60 s on the manual clock: 3 / 60 = 0.05.
    EXPECT_DOUBLE_EQ(lines[0].at("session_time").get<double>(), 0.05);
}

TEST_F(DesktopAnalyticsClientTest, EventsOfEarlierRunsAreKept) {
    Engine::Platform::Install<DesktopAnalyticsClient>().DesignEvent("first");
    // A new client, as in the next run of the game: it appends.
    Engine::Platform::Install<DesktopAnalyticsClient>().DesignEvent("second");
    // Goes through the global accessor instead of the reference from Install, and must reach the
    // same file as the client installed last.
    Engine::Platform::Analytics().DesignEvent("third");
    const std::vector<ordered_json> lines = ReadJsonLines(EventsFile());
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0].at("name"), "first");
    EXPECT_EQ(lines[1].at("name"), "second");
    EXPECT_EQ(lines[2].at("name"), "third");
}

TEST_F(DesktopAnalyticsClientTest, ATornLastLineIsClosedBeforeTheNextEvent) {
    // The second line stops in the middle of an object and has no newline. An event appended
    // directly would join that fragment, and the new event would be unreadable too.
    TestSupport::TempDir::WriteFile(EventsFile(),
                                    "{\"type\":\"design\",\"name\":\"ok\"}\n{\"type\":\"des");
    Engine::Platform::Install<DesktopAnalyticsClient>().DesignEvent("after_crash");
    const std::string text = TestSupport::TempDir::ReadFile(EventsFile());
    // Parsed here instead of with ReadJsonLines, which fails the test on a line that is not JSON.
    // With exceptions turned off, parse returns a discarded value for the torn line, so it can be
    // checked like the others.
    const std::vector<ordered_json> lines = [&] {
        std::vector<ordered_json> parsed;
        std::istringstream stream(text);
        std::string line;
        while (std::getline(stream, line)) {
            parsed.push_back(ordered_json::parse(line, nullptr, false));
        }
        return parsed;
    }();
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_FALSE(lines[0].is_discarded());
    EXPECT_TRUE(lines[1].is_discarded()) << "the torn line stays as it was";
    ASSERT_FALSE(lines[2].is_discarded());
    EXPECT_EQ(lines[2].at("name"), "after_crash");
}

TEST_F(DesktopAnalyticsClientTest, AnUnwritableDataDirectoryLogsOnceAndTheGameGoesOn) {
    // A regular file where the data directory's parent should be: nothing can be created there,
    // whatever the user's rights.
    TestSupport::TempDir::WriteFile(dir / "blocker", "x");
    // Replaces the directory chosen in SetUp; TearDown resets it again whichever one is set by
    // then.
    Engine::DataDirectory::Set(dir / "blocker" / "data");
    auto& analytics = Engine::Platform::Install<DesktopAnalyticsClient>();
    // Installing and running one frame come before the capture, so whatever they log stays out of
    // the counts below.
    Frames(1);
    Engine::LogCapture log;
    analytics.DesignEvent("one");
    analytics.DesignEvent("two", 2.0f);
    analytics.ProgressionEvent(ProgressionStatus::Complete, "Level_0001");
    Frames(2);
    // Three events fail and two frames pass, yet one error is logged: a failure is reported when
    // it begins, not once per lost line.
    EXPECT_EQ(log.Count(LogLevel::Error), 1U);
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1U);
    EXPECT_NE(log.Messages(LogLevel::Error)[0].find("analytics.jsonl"), std::string::npos);

    // Once the directory can be written again, events flow and one line says so.
    Engine::DataDirectory::Set(dir.Path());
    // The same client is used without a new Install, so it has to pick up the changed data
    // directory by itself.
    analytics.DesignEvent("three");
    EXPECT_EQ(log.Count(LogLevel::Error), 1U);
    EXPECT_EQ(log.Count(LogLevel::Info), 1U);
    const std::vector<ordered_json> lines = ReadJsonLines(EventsFile());
    // The three events sent during the failure are gone: they are dropped, not queued and written
    // later.
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].at("name"), "three");
}

TEST_F(DesktopAnalyticsClientTest, BadEventsAreCheckedBeforeTheyAreWritten) {
    auto& analytics = Engine::Platform::Install<DesktopAnalyticsClient>();
    Engine::LogCapture log;
    analytics.DesignEvent("");
    analytics.ProgressionEvent(ProgressionStatus::Start, "");
    analytics.DesignEvent("nan", std::numeric_limits<float>::quiet_NaN());
    analytics.DesignEvent("Gift_Open:");
    CustomFields fields;
    // An empty field name and a repeated one, both to be dealt with without losing the event that
    // carries them.
    fields.Add("a", 1).Add("", 2).Add("a", "again");
    analytics.DesignEvent("dup", fields);
    // Five events go in and three lines come out: the two with an empty name are dropped. The
    // totals fit one error for each of those, and one warning each for the NaN value, the empty
    // field name and the repeated field name.
    EXPECT_EQ(log.Count(LogLevel::Error), 2U);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3U);

    const std::vector<ordered_json> lines = ReadJsonLines(EventsFile());
    ASSERT_EQ(lines.size(), 3U);
    // JSON has no way to write NaN, so the value is left out and the event itself is kept.
    EXPECT_EQ(WithoutTimes(lines[0]).dump(), R"({"type":"design","name":"nan"})");
    EXPECT_EQ(lines[1].at("name"), "Gift_Open:") << "an empty last segment is a valid name";
    // For a repeated field name the later value wins, even though its type differs from the first:
    // 1 is replaced by "again".
    EXPECT_EQ(lines[2].at("fields").dump(), R"({"a":"again"})");
}

}  // namespace
