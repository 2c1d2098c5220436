/*
 * Checks which implementation Platform hands out for each service: by default, after an install,
 * after a service is set to nothing, and after the application is destroyed. The fixture tests run
 * against a scratch data directory, so files written by a service can be inspected. The lifetime
 * test builds its own applications, because the reset it looks for happens between two of them.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/platform/DesktopAnalyticsClient.h"
#include "engine/platform/DesktopDeviceInfo.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/DesktopStoreReview.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingAnalyticsClient.h"
#include "engine/platform/ScriptedStoreReview.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace {

using Engine::Platform;

// Casting the address gives null on a mismatch, where casting the reference would throw. A class
// derived from T also passes.
template <class T, class I>
bool Is(I& service) {
    return dynamic_cast<T*>(&service) != nullptr;
}

class PlatformServicesTest : public PlatformTest::ScratchPlatformTest {};

TEST_F(PlatformServicesTest, DefaultsHaveNoEffectOutsideTheProcess) {
    EXPECT_TRUE(Is<Engine::DesktopDeviceInfo>(Platform::Device()));
    EXPECT_TRUE(Is<Engine::DesktopHaptics>(Platform::Haptics()));
    EXPECT_TRUE(Is<Engine::RecordingAnalyticsClient>(Platform::Analytics()));
    EXPECT_TRUE(Is<Engine::ScriptedStoreReview>(Platform::StoreReview()));
    Platform::Analytics().DesignEvent("kept_in_memory");
    // The fixture points the data directory here, so an event written to disk would leave a file
    // behind.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(PlatformServicesTest, InstallDesktopPutsEveryDesktopServiceInPlace) {
    Engine::DesktopPlatformSettings settings;
    // The scripted value shows that the settings reach the device service, not just that a service
    // was installed.
    settings.device.tablet = true;
    settings.analytics.eventsFileName = "events.jsonl";
    Platform::InstallDesktop(settings);
    EXPECT_TRUE(Platform::Device().IsTablet());
    EXPECT_TRUE(Is<Engine::DesktopHaptics>(Platform::Haptics()));
    EXPECT_TRUE(Is<Engine::DesktopAnalyticsClient>(Platform::Analytics()));
    EXPECT_TRUE(Is<Engine::DesktopStoreReview>(Platform::StoreReview()));
    Platform::Analytics().DesignEvent("to_file");
    EXPECT_EQ(PlatformTest::ReadJsonLines(dir / "events.jsonl").size(), 1U);
}

TEST_F(PlatformServicesTest, SettingNothingPutsTheDefaultBack) {
    Platform::Install<Engine::DesktopAnalyticsClient>();
    // The null pointer carries the interface type, which tells Set which service is meant.
    Platform::Set(std::unique_ptr<Engine::IAnalyticsClient>());
    EXPECT_TRUE(Is<Engine::RecordingAnalyticsClient>(Platform::Analytics()));
}

TEST(PlatformLifetime, ServicesResetWhenTheApplicationIsDestroyed) {
    {
        Engine::Application app;
        Platform::Install<Engine::DesktopStoreReview>();
        auto& analytics = Platform::Install<Engine::RecordingAnalyticsClient>();
        analytics.DesignEvent("first run");
        ASSERT_EQ(analytics.Events().size(), 1U);
    }
    Engine::Application next;
    EXPECT_TRUE(Is<Engine::ScriptedStoreReview>(Platform::StoreReview()));
    // Looked up afresh, since the earlier reference belonged to the first application. The pointer
    // form lets the assertion stop the test before Events is reached through null.
    auto* analytics = dynamic_cast<Engine::RecordingAnalyticsClient*>(&Platform::Analytics());
    ASSERT_NE(analytics, nullptr);
    EXPECT_TRUE(analytics->Events().empty());
}

}  // namespace
