/*
 * Checks how remote configuration travels from a delivered text or a file to the typed getters,
 * and how A/B variants are chosen. RecordingAnalyticsClient is fed JSON directly through
 * DeliverRemoteConfigs, while DesktopAnalyticsClient reads remote_config.json from the scratch
 * directory. In both cases the values take effect on a following frame, so the tests deliver or
 * install first, then call Frames, then read. Log captures count the warnings and errors expected
 * along the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DesktopAnalyticsClient.h"
#include "engine/platform/InstallId.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingAnalyticsClient.h"
#include "engine/platform/RemoteConfigValues.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace {

using Engine::DesktopAnalyticsClient;
using Engine::LogLevel;
using Engine::RecordingAnalyticsClient;
using Engine::RemoteConfigValues;

class RemoteConfigTest : public PlatformTest::ScratchPlatformTest {
protected:
    // Call this before installing the desktop client or before ReloadRemoteConfigs, because those
    // are the points where the file is picked up.
    void WriteConfig(const std::string& text) {
        TestSupport::TempDir::WriteFile(dir / "remote_config.json", text);
    }
};

// Holds one value for each kind of JSON the getters must tell apart. "huge" is a valid JSON
// integer but exceeds 2147483647, the largest 32-bit int, and "numeric_text" shows whether strings
// are converted to numbers.
constexpr const char* kTypedValues = R"({"values": {
    "int": 45, "negative": -3, "huge": 10000000000, "decimal": 2.5, "text": "abc",
    "numeric_text": "45", "flag": true, "nothing": null, "list": [1, 2]}})";

TEST_F(RemoteConfigTest, TypedGettersServeTheirTypeAndFallBackToTheDefault) {
    auto& analytics = Engine::Platform::Install<RecordingAnalyticsClient>();
    ASSERT_TRUE(analytics.DeliverRemoteConfigs(kTypedValues));
    // Accepting the text only queues it; the values become ready when this frame delivers them.
    Frames(1);
    const RemoteConfigValues& values = analytics.RemoteConfigs();
    ASSERT_TRUE(values.IsReady());

    Engine::LogCapture log;
    struct IntCase {
        const char* key;
        int expected;
        bool warns;
    };
    // A missing key and an explicit null fall back silently, while a value of the wrong type or
    // out of range falls back with a warning. The default 7 matches no value in the table, so a
    // fallback cannot be mistaken for a hit.
    const IntCase ints[] = {
        {"int", 45, false},    {"negative", -3, false},   {"missing", 7, false},
        {"nothing", 7, false}, {"huge", 7, true},         {"decimal", 7, true},
        {"text", 7, true},     {"numeric_text", 7, true}, {"flag", 7, true},
    };
    for (const IntCase& c : ints) {
        // One capture spans the whole loop, so each case is judged by the difference. Every key is
        // read once here, which keeps the once-per-key limit on warnings from hiding one.
        const size_t warningsBefore = log.Count(LogLevel::Warning);
        EXPECT_EQ(values.GetInt(c.key, 7), c.expected) << c.key;
        EXPECT_EQ(log.Count(LogLevel::Warning) - warningsBefore, c.warns ? 1U : 0U) << c.key;
    }
    EXPECT_FLOAT_EQ(values.GetFloat("decimal", 1.0f), 2.5f);
    EXPECT_FLOAT_EQ(values.GetFloat("int", 1.0f), 45.0f) << "an integer is a fine float";
    EXPECT_FLOAT_EQ(values.GetFloat("text", 1.0f), 1.0f);
    EXPECT_TRUE(values.GetBool("flag", false));
    // A nonzero number does not count as true; the default is served.
    EXPECT_FALSE(values.GetBool("int", false));
    EXPECT_EQ(values.GetString("text", "d"), "abc");
    // GetString does not turn a number into text, whereas GetValueText does.
    EXPECT_EQ(values.GetString("int", "d"), "d");
    EXPECT_EQ(values.GetString("missing", "d"), "d");
}

TEST_F(RemoteConfigTest, AWrongTypeWarnsOncePerKeyAndDelivery) {
    auto& analytics = Engine::Platform::Install<RecordingAnalyticsClient>();
    analytics.DeliverRemoteConfigs(kTypedValues);
    Frames(1);
    Engine::LogCapture log;
    // Five reads of the same bad key must leave one message, so code that reads a value every
    // frame does not flood the log.
    for (int frame = 0; frame < 5; ++frame) {
        analytics.RemoteConfigs().GetInt("text", 4);
    }
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{
                  "[RemoteConfig] \"text\" is a string, not an int; the default 4 is used"}));
    // A new delivery forgets which keys have warned, even when the text is identical, so "text"
    // warns again and the count goes from 1 to 2.
    analytics.DeliverRemoteConfigs(kTypedValues);
    Frames(1);
    analytics.RemoteConfigs().GetInt("text", 4);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2U);
    analytics.RemoteConfigs().GetInt("huge", 4);
    EXPECT_EQ(log.Messages(LogLevel::Warning).back(),
              "[RemoteConfig] \"huge\" is out of the int range; the default 4 is used");
}

TEST_F(RemoteConfigTest, ValuesAsTextKeepWhatTheServiceSent) {
    auto& analytics = Engine::Platform::Install<RecordingAnalyticsClient>();
    analytics.DeliverRemoteConfigs(kTypedValues);
    Frames(1);
    const RemoteConfigValues& values = analytics.RemoteConfigs();
    EXPECT_EQ(values.GetValueText("int", "4"), "45");
    EXPECT_EQ(values.GetValueText("text", "4"), "abc");
    EXPECT_EQ(values.GetValueText("decimal", "4"), "2.5");
    EXPECT_EQ(values.GetValueText("flag", "4"), "true");
    // The list comes back as compact JSON: the space after the comma in the delivered text is
    // gone.
    EXPECT_EQ(values.GetValueText("list", "4"), "[1,2]");
    EXPECT_EQ(values.GetValueText("missing", "4"), "4");
}

TEST_F(RemoteConfigTest, TheReadyNewsArrivesOnALaterFrameNeverInsideTheRequest) {
    WriteConfig(R"({"values": {"InterEvery": 45}})");
    int updates = 0;
    int valueSeen = 0;
    auto& analytics = Engine::Platform::Install<DesktopAnalyticsClient>();
    // Adding the listener after the install is early enough, because the first announcement waits
    // for a frame.
    analytics.RemoteConfigs().OnUpdated().AddListener([&] {
        ++updates;
        // Reading inside the listener checks that the new values are in place before the news goes
        // out; 45 rather than -1 proves it.
        valueSeen = analytics.RemoteConfigs().GetInt("InterEvery", -1);
    });
    EXPECT_FALSE(analytics.RemoteConfigs().IsReady());
    EXPECT_EQ(analytics.RemoteConfigs().GetInt("InterEvery", -1), -1);
    EXPECT_EQ(updates, 0);
    Frames(1);
    EXPECT_TRUE(analytics.RemoteConfigs().IsReady());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(valueSeen, 45);

    // A later update replaces every value and is announced again, again on the next frame.
    WriteConfig(R"({"values": {"InterStartAt": 6}})");
    analytics.ReloadRemoteConfigs();
    // The reload has only queued its update, so the listener has still been called once.
    EXPECT_EQ(updates, 1);
    Frames(1);
    EXPECT_EQ(updates, 2);
    // The second file has no InterEvery, so the default -1 shows that the old set was replaced and
    // not merged.
    EXPECT_EQ(analytics.RemoteConfigs().GetInt("InterEvery", -1), -1);
    EXPECT_EQ(analytics.RemoteConfigs().GetInt("InterStartAt", 4), 6);
}

TEST_F(RemoteConfigTest, AMissingOrBrokenFileLeavesTheBuildValues) {
    struct FileCase {
        const char* name;
        const char* text;  // nullptr: no file
        LogLevel level;
    };
    // A missing file is an ordinary situation and is logged as information. Text that does not
    // parse, or parses to something other than an object, is an error.
    const FileCase cases[] = {
        {"missing", nullptr, LogLevel::Info},
        {"not json", "{\"values\": {", LogLevel::Error},
        {"not an object", "[1, 2]", LogLevel::Error},
    };
    for (const FileCase& c : cases) {
        // Clears the file left by the previous case; removing a path that does not exist is not an
        // error.
        std::filesystem::remove(dir / "remote_config.json");
        if (c.text != nullptr) {
            WriteConfig(c.text);
        }
        // Opened before the install because the message about the file is expected during it,
        // ahead of any frame.
        Engine::LogCapture log;
        auto& analytics = Engine::Platform::Install<DesktopAnalyticsClient>();
        EXPECT_EQ(log.Count(c.level), 1U) << c.name;
        Frames(1);
        // Readiness is still reported when nothing usable was read, so code waiting for it does
        // not wait forever and simply gets its own defaults.
        EXPECT_TRUE(analytics.RemoteConfigs().IsReady()) << c.name;
        EXPECT_EQ(analytics.RemoteConfigs().GetInt("InterStartAt", 4), 4) << c.name;
        EXPECT_EQ(analytics.RemoteConfigs().ABTestingId(), "") << c.name;
    }
}

TEST_F(RemoteConfigTest, AReplacedClientNeverReceivesItsDelivery) {
    WriteConfig(R"({"values": {"InterEvery": 45}})");
    int updates = 0;
    auto& first = Engine::Platform::Install<DesktopAnalyticsClient>();
    first.RemoteConfigs().OnUpdated().AddListener([&] { ++updates; });
    // Destroys the first client while its delivery is still queued.
    Engine::Platform::Install<RecordingAnalyticsClient>();
    // A live client would have announced its values in the first of these frames, so a count of 0
    // shows that the queued delivery died with its client.
    Frames(2);
    EXPECT_EQ(updates, 0);
}

TEST_F(RemoteConfigTest, ANamedVariantIsServedAsItStands) {
    auto& analytics = Engine::Platform::Install<RecordingAnalyticsClient>();
    analytics.DeliverRemoteConfigs(R"({"abTesting": {"id": "pacing", "variant": "fast"}})");
    // The A/B fields wait for the next frame just as the values do.
    EXPECT_EQ(analytics.RemoteConfigs().ABTestingId(), "");
    Frames(1);
    EXPECT_EQ(analytics.RemoteConfigs().ABTestingId(), "pacing");
    EXPECT_EQ(analytics.RemoteConfigs().ABTestingVariantId(), "fast");
}

TEST_F(RemoteConfigTest, ListedVariantsAreAssignedStablyPerInstallation) {
    WriteConfig(R"({"abTesting": {"id": "pacing", "variants": ["a", "b", "c", "d"]}})");
    auto& analytics = Engine::Platform::Install<DesktopAnalyticsClient>();
    Frames(1);
    const std::string id = Engine::InstallId::Get();
    EXPECT_TRUE(Engine::InstallId::IsValid(id));
    EXPECT_EQ(TestSupport::TempDir::ReadFile(dir / "install_id"), id + "\n");
    const std::string variant = analytics.RemoteConfigs().ABTestingVariantId();
    // Recomputes the choice from the install id, the test id and the variant list, which shows
    // that nothing else influences it.
    EXPECT_EQ(variant, RemoteConfigValues::AssignVariant(id, "pacing", {"a", "b", "c", "d"}));

    // The next run reads the same id and gets the same variant.
    Engine::DataDirectory::Set(dir.Path());
    // This install replaces the client behind the earlier reference, which is why the variant was
    // copied into a string first.
    auto& again = Engine::Platform::Install<DesktopAnalyticsClient>();
    Frames(1);
    EXPECT_EQ(Engine::InstallId::Get(), id);
    EXPECT_EQ(again.RemoteConfigs().ABTestingVariantId(), variant);
}

TEST_F(RemoteConfigTest, VariantAssignmentIsFixedAndSpreadsOverInstallations) {
    const std::vector<std::string> variants{"a", "b"};
    // Fixed arithmetic: these never change between builds or platforms.
    EXPECT_EQ(
        RemoteConfigValues::AssignVariant(RecordingAnalyticsClient::kInstallId, "pacing", variants),
        RemoteConfigValues::AssignVariant(RecordingAnalyticsClient::kInstallId, "pacing",
                                          variants));
    // The ids are the texts "0" to "999", fixed rather than random. An even split over two
    // variants would give 500 for "a"; the bounds accept 401 to 599.
    int firsts = 0;
    for (int install = 0; install < 1000; ++install) {
        firsts +=
            RemoteConfigValues::AssignVariant(std::to_string(install), "pacing", variants) == "a"
                ? 1
                : 0;
    }
    EXPECT_GT(firsts, 400);
    EXPECT_LT(firsts, 600);
}

TEST_F(RemoteConfigTest, AnInstallIdFileThatIsNotAnIdIsReplaced) {
    // The bad content has to be on disk before the first Get, which must then warn, create a valid
    // id and overwrite the file with it.
    TestSupport::TempDir::WriteFile(dir / "install_id", "not an id");
    Engine::DataDirectory::Set(dir.Path());
    Engine::LogCapture log;
    const std::string id = Engine::InstallId::Get();
    EXPECT_TRUE(Engine::InstallId::IsValid(id));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1U);
    EXPECT_EQ(TestSupport::TempDir::ReadFile(dir / "install_id"), id + "\n");
}

TEST_F(RemoteConfigTest, MalformedABTestingIsIgnoredWithAWarning) {
    // In order: no id, neither a variant nor a list, an empty list, a list with a non-string
    // entry, and a value that is not an object.
    const char* cases[] = {
        R"({"abTesting": {"variant": "fast"}})",
        R"({"abTesting": {"id": "pacing"}})",
        R"({"abTesting": {"id": "pacing", "variants": []}})",
        R"({"abTesting": {"id": "pacing", "variants": ["a", 2]}})",
        R"({"abTesting": "pacing"})",
    };
    for (const char* text : cases) {
        auto& analytics = Engine::Platform::Install<RecordingAnalyticsClient>();
        Engine::LogCapture log;
        // The delivery itself succeeds because the text is a valid JSON object; only its A/B part
        // is dropped.
        ASSERT_TRUE(analytics.DeliverRemoteConfigs(text));
        Frames(1);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1U) << text;
        EXPECT_EQ(analytics.RemoteConfigs().ABTestingId(), "") << text;
        EXPECT_EQ(analytics.RemoteConfigs().ABTestingVariantId(), "") << text;
    }
}

TEST_F(RemoteConfigTest, TheRecordingClientIsNeverReadyUntilScripted) {
    auto& analytics = Engine::Platform::Install<RecordingAnalyticsClient>();
    Frames(5);
    EXPECT_FALSE(analytics.RemoteConfigs().IsReady());
    Engine::LogCapture log;
    // Text that is not JSON is refused at once, with false and an error, and queues nothing. The
    // client is therefore still not ready a frame later.
    EXPECT_FALSE(analytics.DeliverRemoteConfigs("nope"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1U);
    Frames(1);
    EXPECT_FALSE(analytics.RemoteConfigs().IsReady());
}

}  // namespace
