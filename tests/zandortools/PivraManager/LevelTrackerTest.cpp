/*
 * Checks the per-level trackers that AnalyticsManager::GetLevel hands out: which calls share a
 * tracker, how long it lives, and what its events are called when they reach a client. Most tests
 * run on a recording client, and Sent() empties it, so each comparison covers just the events
 * since the one before. Two tests leave that pattern: one swaps in the desktop client and reads
 * the file it writes, the other creates its own applications so that a tracker can outlive one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DesktopAnalyticsClient.h"
#include "engine/storage/DataDirectory.h"
#include "tests/support/TempDir.h"
#include "tests/zandortools/PivraManager/PivraManagerTestSupport.h"
#include "zandortools/PivraManager/AnalyticsManager.h"
#include "zandortools/PivraManager/ILevel.h"

namespace {

using ZandorTools::PivraManager::AnalyticsManager;
using ZandorTools::PivraManager::ILevel;
using Strings = std::vector<std::string>;

class LevelTrackerTest : public PivraManagerTest::AnalyticsTest {};

TEST_F(LevelTrackerTest, OneTrackerPerLevelNumber) {
    std::shared_ptr<ILevel> five = AnalyticsManager::GetLevel(5);
    EXPECT_EQ(AnalyticsManager::GetLevel(5), five);
    EXPECT_NE(AnalyticsManager::GetLevel(6), five);
    EXPECT_EQ(&five->ProgressionStart(), five.get()) << "calls chain on the same tracker";
    EXPECT_EQ(&five->CustomEvent("a").CustomEvent("b", 1.0f), five.get());
}

// Level numbers only grow over a long run: a tracker nobody holds is not kept for ever.
TEST_F(LevelTrackerTest, ATrackerNobodyHoldsIsForgottenOnceAnotherLevelIsAsked) {
    const std::shared_ptr<ILevel> held = AnalyticsManager::GetLevel(5);
    // The returned shared_ptr is gone at the end of this statement, so the weak one can still be
    // alive only if the analytics side keeps its own reference.
    const std::weak_ptr<ILevel> dropped = AnalyticsManager::GetLevel(6);
    ASSERT_FALSE(dropped.expired());
    EXPECT_EQ(AnalyticsManager::GetLevel(6), dropped.lock()) << "asked again at once: the same";
    // Asking for a third level is what releases 6. Level 5 survives the same call because `held`
    // owns it.
    AnalyticsManager::GetLevel(7);
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(AnalyticsManager::GetLevel(5), held) << "one still held is the same tracker";
}

TEST_F(LevelTrackerTest, ProgressionIsScopedToTheLevelNumber) {
    StartPlaytimeClock();
    // Half a second per frame keeps the playtimes exact: 6 frames make the 3 of level 5, and 2
    // frames the 1 of level 6.
    Clock().FrameStep(0.5);
    std::shared_ptr<ILevel> level = AnalyticsManager::GetLevel(5);
    level->ProgressionStart();
    Frames(6);
    level->ProgressionComplete();
    // Nobody holds this tracker between the two calls. It is still the last level asked for, so
    // the second call finds the one that was started.
    AnalyticsManager::GetLevel(6)->ProgressionStart();
    Frames(2);
    AnalyticsManager::GetLevel(6)->ProgressionFailed();
    EXPECT_EQ(Sent(), (Strings{"Start:Level_0005", "Complete:Level_0005", "Time:Level_0005 = 3",
                               "Start:Level_0006", "Fail:Level_0006", "Time:Level_0006 = 1"}));
}

TEST_F(LevelTrackerTest, CatalogueEventsArriveUnderTheLevelWithTheirExactNames) {
    struct Case {
        const char* name;
        bool hasValue;
        float value;
        const char* sent;
    };
    // The names must pass through unaltered, with their spaces, inner colons and even a trailing
    // colon. The prefix pads 12 to four digits, and 3.0f is described as "= 3".
    const Case cases[] = {
        {"Shop_Open", false, 0.0f, "Level_0012:Shop_Open"},
        {"Shop_EquippedHat:Cap", false, 0.0f, "Level_0012:Shop_EquippedHat:Cap"},
        {"Shop_EquippedShoes:null", false, 0.0f, "Level_0012:Shop_EquippedShoes:null"},
        {"Shop_UnlockRandomCurrency", false, 0.0f, "Level_0012:Shop_UnlockRandomCurrency"},
        {"Shop_Unlocked:Ninja Mask", false, 0.0f, "Level_0012:Shop_Unlocked:Ninja Mask"},
        {"BossReward_Open", false, 0.0f, "Level_0012:BossReward_Open"},
        {"BossReward_UnlockStyle:Boxing", false, 0.0f, "Level_0012:BossReward_UnlockStyle:Boxing"},
        {"Gift_Open:", false, 0.0f, "Level_0012:Gift_Open:"},
        {"OfflineEarnings_Open:180", false, 0.0f, "Level_0012:OfflineEarnings_Open:180"},
        {"Chestroom_Open_TopPrize:Gold Suit", false, 0.0f,
         "Level_0012:Chestroom_Open_TopPrize:Gold Suit"},
        {"Chestroom_TopPrizeGot:Gold Suit", false, 0.0f,
         "Level_0012:Chestroom_TopPrizeGot:Gold Suit"},
        {"MultiplicationEvent", true, 3.0f, "Level_0012:MultiplicationEvent = 3"},
        {"OffScreenDeathEvent", true, 1.0f, "Level_0012:OffScreenDeathEvent = 1"},
    };
    std::shared_ptr<ILevel> level = AnalyticsManager::GetLevel(12);
    for (const Case& c : cases) {
        // A value is a matter of which overload is called, so the table carries a flag instead of
        // treating 0 as "no value".
        if (c.hasValue) {
            level->CustomEvent(c.name, c.value);
        } else {
            level->CustomEvent(c.name);
        }
        EXPECT_EQ(Sent(), (Strings{c.sent})) << c.name;
    }
}

TEST_F(LevelTrackerTest, TrackersGoToWhicheverClientIsInstalledAtCallTime) {
    TestSupport::TempDir dir("tracker");
    // Set before the client is installed and used, so that analytics.jsonl is written into the
    // temporary folder.
    Engine::DataDirectory::Set(dir.Path());
    std::shared_ptr<ILevel> level = AnalyticsManager::GetLevel(1);
    // The tracker was obtained under the fixture's recording client. Its events reach the file
    // only if it looks the client up when it sends.
    Engine::Platform::Install<Engine::DesktopAnalyticsClient>();
    level->ProgressionStart().CustomEvent("Shop_Open");
    const std::string text = TestSupport::TempDir::ReadFile(dir / "analytics.jsonl");
    EXPECT_NE(text.find(R"("status":"start","progression":["Level_0001"])"), std::string::npos);
    EXPECT_NE(text.find(R"("name":"Level_0001:Shop_Open")"), std::string::npos);
    // The directory is global state. The checks above are EXPECTs, so a failed one still gets here
    // and later tests do not inherit the temporary path.
    Engine::DataDirectory::Reset();
}

TEST(LevelTrackerLifetime, TheSdkForgetsTrackersWithTheApplicationButKeptOnesStillWork) {
    std::shared_ptr<ILevel> kept;
    {
        Engine::Application app;
        kept = AnalyticsManager::GetLevel(2);
    }
    Engine::Application next;
    auto& analytics = Engine::Platform::Install<Engine::RecordingAnalyticsClient>();
    // `kept` is still alive, so a new tracker cannot reuse its address and the comparison is
    // meaningful.
    EXPECT_NE(AnalyticsManager::GetLevel(2), kept);
    // No ProgressionStart came before: the failure is still sent, with a time of 0.
    kept->ProgressionFailed();
    EXPECT_EQ(analytics.Descriptions(), (Strings{"Fail:Level_0002", "Time:Level_0002 = 0"}));
}

}  // namespace
