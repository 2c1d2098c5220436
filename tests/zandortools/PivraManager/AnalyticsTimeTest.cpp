/*
 * Checks the playtime clock that the level timings rest on. It adds up real frame time, ignores
 * the time scale and counts at most one second per frame. The tests set the manual clock's step or
 * advance it by hand, run frames and read the total.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "tests/zandortools/PivraManager/PivraManagerTestSupport.h"
#include "zandortools/Core/Startup/SingletonAutoInitializeRegistry.h"
#include "zandortools/PivraManager/AnalyticsTime.h"
#include "zandortools/PivraManager/PivraManagerStartupTypes.h"

namespace {

using ZandorTools::PivraManager::Analyticss::AnalyticsTime;
namespace Startup = ZandorTools::Core::Startup;

class AnalyticsTimeTest : public PivraManagerTest::AnalyticsTest {};

TEST_F(AnalyticsTimeTest, CountsRealTimeFromItsFirstFrame) {
    AnalyticsTime& clock = StartPlaytimeClock();
    EXPECT_EQ(AnalyticsTime::Instance(), &clock);
    EXPECT_FLOAT_EQ(clock.SessionPlaytime(), 0.0f);
    Clock().FrameStep(0.1);
    Frames(10);
    EXPECT_NEAR(clock.SessionPlaytime(), 1.0f, 1e-5f);
}

TEST_F(AnalyticsTimeTest, ALongFrameCountsOneSecond) {
    AnalyticsTime& clock = StartPlaytimeClock();
    // With a step of zero only the manual advances count: 5 s is cut to 1, then 0.75 is added
    // whole, giving 1.75.
    Clock().FrameStep(0.0);
    Clock().Advance(5.0);
    Frames(1);
    EXPECT_FLOAT_EQ(clock.SessionPlaytime(), 1.0f);
    Clock().Advance(0.75);
    Frames(1);
    EXPECT_FLOAT_EQ(clock.SessionPlaytime(), 1.75f);
}

TEST_F(AnalyticsTimeTest, TheTimeScaleDoesNotSlowIt) {
    AnalyticsTime& clock = StartPlaytimeClock();
    // Game time stands still, yet four frames of 0.5 s still add up to 2.
    Engine::Time::TimeScale(0.0f);
    Clock().FrameStep(0.5);
    Frames(4);
    EXPECT_FLOAT_EQ(clock.SessionPlaytime(), 2.0f);
}

TEST_F(AnalyticsTimeTest, TheStartUpScanCreatesIt) {
    ZandorTools::PivraManager::RegisterStartupTypes();
    // Registering twice must leave a single entry.
    ZandorTools::PivraManager::RegisterStartupTypes();
    const auto& entries = Startup::SingletonAutoInitializeRegistry::Entries();
    const auto count = std::count_if(entries.begin(), entries.end(), [](const auto& entry) {
        return entry.name == "ZandorTools.PivraManager.Analyticss.AnalyticsTime";
    });
    EXPECT_EQ(count, 1);
    Startup::SingletonAutoInitializeRegistry::CreateAll();
    ASSERT_NE(AnalyticsTime::Instance(), nullptr);
    Clock().FrameStep(0.5);
    Frames(2);
    EXPECT_FLOAT_EQ(AnalyticsTime::Instance()->SessionPlaytime(), 1.0f);
    // Removes the entry again so that it does not stay registered for later tests.
    Startup::SingletonAutoInitializeRegistry::Unregister<AnalyticsTime>();
}

}  // namespace
