/*
 * Runs the desktop route from end to end: a JSON file in a temporary data directory is read
 * through the desktop analytics client, handed to EasyRemoteConfig and written into two registered
 * globals. Each test writes the file first, then starts the component and lets two frames pass
 * before it reads the globals.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopAnalyticsClient.h"
#include "engine/platform/Platform.h"
#include "engine/storage/DataDirectory.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"
#include "zandortools/EasyRemoteConfigs/EasyRemoteConfig.h"
#include "zandortools/EasyRemoteConfigs/RemoteConfigRegistry.h"

namespace {

using ZandorTools::EasyRemoteConfigs::EasyRemoteConfig;
using ZandorTools::EasyRemoteConfigs::RemoteConfigRegistry;

// Registration takes the addresses of these two, so they live outside the fixture, and SetUp
// restores their starting values for each test.
int interEvery = -1;
float ratio = 1.0f;

// The desktop client reads the remote configuration file of the data directory, and the values
// reach the registered fields through EasyRemoteConfig.
class DesktopRemoteConfigTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        Engine::DataDirectory::Set(dir.Path());
        interEvery = -1;
        ratio = 1.0f;
        RemoteConfigRegistry::RegisterField("InterEvery", "Minimal time before interstitial",
                                            &interEvery);
        RemoteConfigRegistry::RegisterField("Ratio", "", &ratio);
    }
    // Without the reset, later tests would keep the path of this test's temporary directory.
    void TearDown() override { Engine::DataDirectory::Reset(); }

    EasyRemoteConfig& StartRemoteConfig() {
        Engine::Platform::Install<Engine::DesktopAnalyticsClient>();
        auto& remote =
            Engine::SceneObject::Create("EasyRemoteConfig").AddComponent<EasyRemoteConfig>();
        // No test here calls Initialize; this flag makes the component do it during the frames
        // that follow.
        remote.initializeAtStart = true;
        return remote;
    }

    TestSupport::TempDir dir{"remote-config"};
};

TEST_F(DesktopRemoteConfigTest, TheFileInTheDataDirectorySetsTheFieldsAtStart) {
    // Both values are texts. The comma in the second is a thousands separator, so "1,250.5"
    // becomes 1250.5.
    TestSupport::TempDir::WriteFile(dir / "remote_config.json",
                                    R"({"values": {"InterEvery": "45", "Ratio": "1,250.5"}})");
    EasyRemoteConfig& remote = StartRemoteConfig();
    Frames(2);
    EXPECT_TRUE(remote.isRemoteConfigFetched);
    EXPECT_EQ(interEvery, 45);
    EXPECT_FLOAT_EQ(ratio, 1250.5f);
}

TEST_F(DesktopRemoteConfigTest, AMalformedFileLeavesTheBuildValues) {
    // The JSON breaks off after the colon, so even the key it names delivers nothing and
    // InterEvery stays at -1.
    TestSupport::TempDir::WriteFile(dir / "remote_config.json", R"({"values": {"InterEvery": )");
    EasyRemoteConfig& remote = StartRemoteConfig();
    Frames(2);
    EXPECT_TRUE(remote.isRemoteConfigFetched) << "an empty delivery still counts as fetched";
    EXPECT_EQ(interEvery, -1);
    EXPECT_FLOAT_EQ(ratio, 1.0f);
}

}  // namespace
