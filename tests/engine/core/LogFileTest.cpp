/*
 * Checks a size-capped log file by writing entries into a temporary folder and reading the bytes
 * back from disk. Each test calls Open with a path, a byte limit and a string for the failure
 * reason, and then Write.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/LogFile.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::LogEntry;
using Engine::LogFile;
using Engine::LogLevel;

class LogFileTest : public ::testing::Test {
protected:
    TestSupport::TempDir directory{"log-file"};
    // Built from directory, so it has to stay declared after it: members initialise in declaration
    // order.
    std::filesystem::path path = directory / "fighter.log";
};

TEST_F(LogFileTest, EachRunStartsAFreshFileAndKeepsThePreviousRunsBesideIt) {
    // Seeds an older file, so the first Open has something to replace.
    TestSupport::TempDir::WriteFile(LogFile::PreviousPath(path), "two runs ago\n");
    std::string why;
    {
        LogFile first;
        ASSERT_TRUE(first.Open(path, LogFile::DefaultMaxBytes, why)) << why;
        first.Write(LogEntry{LogLevel::Info, "first run"});
        // Flushed as written: readable while the run goes on.
        EXPECT_EQ(TestSupport::TempDir::ReadFile(path), "[info] first run\n");
    }
    LogFile second;
    ASSERT_TRUE(second.Open(path, LogFile::DefaultMaxBytes, why)) << why;
    second.Write(LogEntry{LogLevel::Warning, "second run"});
    EXPECT_EQ(TestSupport::TempDir::ReadFile(path), "[warning] second run\n");
    // Exact equality also shows that the seeded "two runs ago" text was replaced, not appended to.
    EXPECT_EQ(TestSupport::TempDir::ReadFile(LogFile::PreviousPath(path)), "[info] first run\n");
}

TEST_F(LogFileTest, AFullFileSaysSoOnceAndTakesNoMoreLines) {
    std::string why;
    LogFile file;
    ASSERT_TRUE(file.Open(path, 64, why)) << why;
    for (int i = 0; i < 20; ++i) {
        file.Write(LogEntry{LogLevel::Error, "line " + std::to_string(i)});
    }
    const std::string text = TestSupport::TempDir::ReadFile(path);
    // "[error] line N\n" is 15 bytes: four fit in 64.
    EXPECT_EQ(
        text.rfind("[error] line 0\n[error] line 1\n[error] line 2\n[error] line 3\n[warning] "
                   "log file full",
                   0),
        0u)
        << text;
    EXPECT_EQ(text.find("line 4"), std::string::npos) << text;
    // The notice may pass the 64-byte limit, but only once: one for each of the 16 refused lines
    // would add over 350 bytes.
    EXPECT_LT(text.size(), 64u + 80u);
}

TEST_F(LogFileTest, AFolderThatCannotBeWrittenIsReportedNotFatal) {
    std::string why;
    LogFile file;
    EXPECT_FALSE(file.Open(directory / "missing" / "fighter.log", 1024, why));
    EXPECT_FALSE(why.empty());
    // Writing after a failed Open must be harmless and must not open the file.
    file.Write(LogEntry{LogLevel::Info, "nowhere"});
    EXPECT_FALSE(file.IsOpen());
}

}  // namespace
