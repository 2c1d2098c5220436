// The platform's own files in the data directory as a hostile tester leaves them: named pipes,
// oversized remote configurations, an events log that would grow for ever.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AppendOnlyFile.h"
#include "engine/platform/DesktopAnalyticsClient.h"
#include "engine/platform/InstallId.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RemoteConfigValues.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::DesktopAnalyticsClient;
using Engine::LogLevel;
using Engine::RemoteConfigValues;

class HostilePlatformFilesTest : public PlatformTest::ScratchPlatformTest {
protected:
    // Every test here would block for ever on a pipe before the fix; SIGALRM ends it instead.
    void SetUp() override {
        // The base SetUp still has to run, as it points the data directory at the scratch folder
        // in which the pipes are made.
        ScratchPlatformTest::SetUp();
        ::alarm(20);
    }
    void TearDown() override {
        ::alarm(0);
        // The alarm is cancelled before this, since a SIGALRM still pending would end the whole
        // process during some later test.
        ScratchPlatformTest::TearDown();
    }
    // mkfifo fails if the path already exists, so a pipe has to be made before the client gets a
    // chance to create a regular file of that name.
    void MakePipe(const char* name) { ASSERT_EQ(::mkfifo((dir / name).c_str(), 0644), 0); }
};

TEST_F(HostilePlatformFilesTest, APipeAsTheEventsLogIsRefusedNotFilled) {
    // Nothing ever opens the reading end of this pipe, so a plain blocking open for writing would
    // already hang.
    MakePipe("analytics.jsonl");
    auto& analytics = Engine::Platform::Install<DesktopAnalyticsClient>();
    Engine::LogCapture log;
    // Far more than a pipe's buffer: a write into it would block once it is full.
    const std::string field(1000, 'x');
    // 200 events with names of over 1000 characters make more than 200,000 bytes, while a pipe on
    // Linux holds 65,536 by default.
    for (int event = 0; event < 200; ++event) {
        analytics.DesignEvent("Event:" + field);
    }
    // One error for 200 lost lines; the log must not grow with the number of dropped events.
    EXPECT_EQ(log.Count(LogLevel::Error), 1U);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "[Analytics] Could not write to " + (dir / "analytics.jsonl").string() +
                             ": it is a named pipe, not a regular file; lines are dropped "
                             "until writing works again"));
}

TEST_F(HostilePlatformFilesTest, APipeAsRemoteConfigurationOrInstallIdIsTreatedAsMissing) {
    MakePipe("remote_config.json");
    MakePipe("install_id");
    // Opened before Install, so the message is caught whether the configuration is read during
    // Install or in the first frame.
    Engine::LogCapture log;
    auto& analytics = Engine::Platform::Install<DesktopAnalyticsClient>();
    Frames(1);
    // Ready means that loading has finished, not that values were found: after a failed read the
    // configuration must still become ready, or callers waiting for it would wait for ever.
    EXPECT_TRUE(analytics.RemoteConfigs().IsReady());
    EXPECT_FALSE(analytics.RemoteConfigs().HasKey("InterStartAt"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[RemoteConfig] Could not read " +
                                                  (dir / "remote_config.json").string() +
                                                  ": it is a named pipe, not a regular file; "
                                                  "the build values are used"));
    EXPECT_TRUE(Engine::InstallId::IsValid(Engine::InstallId::Get()));
    // The pipe is left where it was. Get must hand out a valid id without replacing or deleting
    // something it did not create.
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "install_id"));
}

TEST_F(HostilePlatformFilesTest, TheEventsLogIsRotatedAtItsLimit) {
    Engine::DesktopAnalyticsSettings settings;
    // A small limit, so that 500 events come to far more than two full files and the log has to
    // turn over more than once.
    settings.maxEventsFileBytes = 4096;
    auto& analytics = Engine::Platform::Install<DesktopAnalyticsClient>(settings);
    for (int event = 0; event < 500; ++event) {
        analytics.DesignEvent("Fight:" + std::to_string(event));
    }
    const auto events = dir / "analytics.jsonl";
    const auto older = dir / "analytics.jsonl.1";
    // Neither file may pass the limit even by part of a line, so the size has to be considered
    // before a line is appended, not after.
    EXPECT_LE(std::filesystem::file_size(events), 4096U);
    EXPECT_LE(std::filesystem::file_size(older), 4096U);
    // The lower bound shows that the older file was nearly full when it was set aside; rotating
    // much too early would also satisfy the upper limit.
    EXPECT_GT(std::filesystem::file_size(older), 3000U);
    // The newest event is in the current file, whole lines only.
    const std::string text = TestSupport::TempDir::ReadFile(events);
    EXPECT_NE(text.find("\"Fight:499\""), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(TestSupport::TempDir::ReadFile(older).back(), '\n');
}

// One row of the table below. PrintTo shows a case by its short name, where GoogleTest would
// otherwise print the raw bytes of the struct.
struct OversizedConfig {
    const char* name;
    std::string text;
    std::size_t values;  // served afterwards
    std::string warning;
    friend void PrintTo(const OversizedConfig& c, std::ostream* out) { *out << c.name; }
};

// Needs no engine and no data directory, because Parse is handed the text directly.
class OversizedRemoteConfigTest : public ::testing::TestWithParam<OversizedConfig> {};

// Builds a configuration with count numbered entries: ManyValues(2) gives {"values": {"k0":
// 0,"k1": 1}}. The comma is put in front of each key except the first, so no trailing comma is
// left.
std::string ManyValues(int count) {
    std::string text = R"({"values": {)";
    for (int i = 0; i < count; ++i) {
        text += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\": " + std::to_string(i);
    }
    return text + "}}";
}

TEST_P(OversizedRemoteConfigTest, KeepsWhatFitsAndSaysWhatItCut) {
    const OversizedConfig& c = GetParam();
    Engine::LogCapture log;
    std::string error;
    const std::optional<Engine::RemoteConfigData> data = RemoteConfigValues::Parse(
        c.text, [] { return std::string(); }, &error);
    // Too much content is not a parse failure: Parse still returns data and reports what it cut as
    // a warning. The assertion also guards the dereference that follows.
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->values.size(), c.values);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning))
        << ::testing::PrintToString(log.Messages());
}

// In the first case 60000 - 256 = 59744 entries are cut. In the second the 500000-character string
// is dropped whole, not shortened to 1024, so InterStartAt alone remains and the count is 1.
INSTANTIATE_TEST_SUITE_P(
    , OversizedRemoteConfigTest,
    ::testing::Values(
        OversizedConfig{"ThousandsOfKeys", ManyValues(60000), RemoteConfigValues::kMaxValues,
                        "[RemoteConfig] More than 256 values; the last 59744 are ignored"},
        OversizedConfig{
            "HalfAMegabyteString",
            R"({"values": {"InterStartAt": 4, "Banner": ")" + std::string(500000, 'b') + "\"}}", 1,
            "[RemoteConfig] The value of \"Banner\" is 500000 characters long, more "
            "than 1024; ignored"}),
    [](const ::testing::TestParamInfo<OversizedConfig>& param) {
        // Becomes part of the test's name, so each case name must be unique and made of letters,
        // digits and underscores.
        return std::string(param.param.name);
    });

TEST_F(HostilePlatformFilesTest, ARemoteConfigurationFileBeyondItsLimitIsNotRead) {
    // The same text that Parse cuts down to 256 values in the test above, here about 0.94 MB on
    // disk and so past the limit for the file itself.
    TestSupport::TempDir::WriteFile(dir / "remote_config.json", ManyValues(60000));
    Engine::LogCapture log;
    auto& analytics = Engine::Platform::Install<DesktopAnalyticsClient>();
    Frames(1);
    // k0 is the first entry and would survive if the text were merely trimmed, so its absence
    // shows that the file was refused as a whole.
    EXPECT_FALSE(analytics.RemoteConfigs().HasKey("k0"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1U);
}

}  // namespace
