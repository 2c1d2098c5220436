/*
 * Checks the exact names and values that level, step and plain custom events send. A level event
 * is fetched by its index, may be given an id and a world, and hands out step events that build on
 * its name. The tests call the operations and compare everything sent, in order. Times are
 * differences in playtime, so tests without a playtime clock see 0. Level events are kept in a
 * static map that is emptied when the application ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/zandortools/PivraManager/PivraManagerTestSupport.h"
#include "zandortools/PivraManager/Analytics.h"

namespace {

using ZandorTools::PivraManager::Analytics;
using Strings = std::vector<std::string>;

class LevelEventTest : public PivraManagerTest::AnalyticsTest {};

struct GrammarCase {
    const char* operation;
    std::function<void(Analytics::LevelEvent&)> call;
    // Everything the call sends, in order. An entry with a value reads as the name, an equals sign
    // and the number.
    Strings sent;
};

TEST_F(LevelEventTest, EveryLevelOperationSendsTheNamesOfTheGrammar) {
    Analytics::LevelEvent& level = Analytics::GetLevel(7, "boss").SetWorld(2);
    // Only start, complete and fail also send the id, and complete and fail add the time. Reset,
    // skip, time and custom events name the level alone, while the remaining operations append the
    // world.
    const GrammarCase cases[] = {
        {"ProgressionStart",
         [](auto& l) { l.ProgressionStart(); },
         {"Start:Level_0007", "Start:LvlId_boss"}},
        {"ProgressionComplete",
         [](auto& l) { l.ProgressionComplete(); },
         {"Complete:Level_0007", "Complete:LvlId_boss", "Time:Level_0007 = 0"}},
        {"ProgressionFailed",
         [](auto& l) { l.ProgressionFailed(); },
         {"Fail:Level_0007", "Fail:LvlId_boss", "Time:Level_0007 = 0"}},
        {"ProgressionTime", [](auto& l) { l.ProgressionTime(); }, {"Time:Level_0007 = 0"}},
        {"Reset", [](auto& l) { l.Reset(); }, {"Reset:Level_0007"}},
        {"Skip", [](auto& l) { l.Skip(); }, {"Skip:Level_0007"}},
        {"CustomEvent", [](auto& l) { l.CustomEvent("Door"); }, {"Level_0007:Door"}},
        {"CustomEvent value",
         [](auto& l) { l.CustomEvent("Door", 2.5f); },
         {"Level_0007:Door = 2.5"}},
        {"Money",
         [](auto& l) { l.Money(30, 1200); },
         {"ClaimableMoney:Level_0007:World_0002 = 30", "TotalMoney:Level_0007:World_0002 = 1200"}},
        {"Score", [](auto& l) { l.Score(88); }, {"Score:Level_0007:World_0002 = 88"}},
        {"Progression",
         [](auto& l) { l.Progression(3); },
         {"Progression:Level_0007:World_0002 = 3"}},
        {"PlayerPerformance int",
         [](auto& l) { l.PlayerPerformance("combo", 12); },
         {"PlayerPerformance:Level_0007:World_0002:combo:12"}},
        {"PlayerPerformance float",
         [](auto& l) { l.PlayerPerformance("accuracy", 0.1f); },
         {"PlayerPerformance:Level_0007:World_0002:accuracy:0.1"}},
        {"PlayerPerformance whole float",
         [](auto& l) { l.PlayerPerformance("ratio", 2.0f); },
         {"PlayerPerformance:Level_0007:World_0002:ratio:2"}},
        {"PlayerPerformance string",
         [](auto& l) { l.PlayerPerformance("style", "Boxing"); },
         {"PlayerPerformance:Level_0007:World_0002:style:Boxing"}},
        {"IncrementalUpgrade",
         [](auto& l) { l.IncrementalUpgrade("Power", 4); },
         {"PowerLvl:Level_0007:World_0002:4"}},
        {"IncrementalOfflineReward",
         [](auto& l) { l.IncrementalOfflineReward(250); },
         {"OfflineReward:Level_0007:World_0002 = 250"}},
    };
    for (const GrammarCase& c : cases) {
        // All cases share one level event, so reading what was sent must also empty the record, or
        // later cases would see earlier entries.
        c.call(level);
        EXPECT_EQ(Sent(), c.sent) << c.operation;
    }
}

TEST_F(LevelEventTest, BeforeSetWorldTheLevelAndWorldNameIsTheLevelAlone) {
    Analytics::LevelEvent& level = Analytics::GetLevel(12345);
    EXPECT_EQ(level.index, "Level_12345");
    EXPECT_EQ(level.indexAndWorld, "Level_12345");
    EXPECT_FALSE(level.hasWorld);
    level.Score(5);
    level.IncrementalUpgrade("Speed", 1);
    EXPECT_EQ(Sent(), (Strings{"Score:Level_12345 = 5", "SpeedLvl:Level_12345:1"}));
    // World 0 is a real world and not a sign for none: it sets the flag and extends the combined
    // name.
    level.SetWorld(0);
    EXPECT_EQ(level.world, "World_0000");
    EXPECT_EQ(level.indexAndWorld, "Level_12345:World_0000");
    EXPECT_TRUE(level.hasWorld);
}

TEST_F(LevelEventTest, AnEmptyIdSendsNoIdProgression) {
    // An empty id counts as no id, so neither start nor fail sends a second progression. Index 0
    // is still a valid level.
    Analytics::LevelEvent& level = Analytics::GetLevel(0, "");
    EXPECT_FALSE(level.hasId);
    EXPECT_EQ(level.id, "");
    level.ProgressionStart();
    level.ProgressionFailed();
    EXPECT_EQ(Sent(), (Strings{"Start:Level_0000", "Fail:Level_0000", "Time:Level_0000 = 0"}));
}

TEST_F(LevelEventTest, TheFirstRequestForAnIndexFixesItsId) {
    Analytics::LevelEvent& first = Analytics::GetLevel(3, "a");
    // The index alone is the key, so this returns the existing event and the id given here is
    // ignored.
    Analytics::LevelEvent& second = Analytics::GetLevel(3, "b");
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.id, "LvlId_a");
    EXPECT_TRUE(second.hasId);
    ASSERT_EQ(Analytics::levelEvents.size(), 1U);
    EXPECT_EQ(Analytics::levelEvents.at(3).get(), &first);
}

TEST_F(LevelEventTest, StepsAreMadeOnceAndSpeakInLevelAndStepNames) {
    Analytics::LevelEvent& level = Analytics::GetLevel(7, "boss").SetWorld(2);
    Analytics::StepEvent& step = level.GetStep(3);
    // Steps are kept by number as well. Asking again returns the same object, so its start time
    // survives between calls.
    EXPECT_EQ(&level.GetStep(3), &step);
    EXPECT_EQ(step.levelEvent, &level);
    EXPECT_EQ(step.index, "Part_0003");

    step.ProgressionStart();
    step.ProgressionComplete();
    step.ProgressionFailed();
    step.Reset();
    step.Skip();
    step.CustomEvent("Jump");
    step.CustomEvent("Jump", 4.0f);
    // Steps name the level without its world and never its id.
    EXPECT_EQ(Sent(), (Strings{"Start:Level_0007:Part_0003", "Complete:Level_0007:Part_0003",
                               "Time:Level_0007:Part_0003 = 0", "Fail:Level_0007:Part_0003",
                               "Time:Level_0007:Part_0003 = 0", "Reset:Level_0007:Part_0003",
                               "Skip:Level_0007:Part_0003", "Level_0007:Part_0003:Jump",
                               "Level_0007:Part_0003:Jump = 4"}));
}

TEST_F(LevelEventTest, TimeCountsPlaytimeFromTheLastStart) {
    StartPlaytimeClock();
    Clock().FrameStep(0.5);
    Analytics::LevelEvent& level = Analytics::GetLevel(1);
    Frames(2);  // playtime 1
    level.ProgressionStart();
    Frames(4);  // playtime 3
    level.ProgressionComplete();
    Frames(2);  // playtime 4: completed again without a new start counts from the first
    // Completing does not reset the start, so this time is 4 - 1 = 3. The new start at 4 then
    // makes the failure at 4.5 report 0.5.
    level.ProgressionComplete();
    level.ProgressionStart();
    Frames(1);  // playtime 4.5
    level.ProgressionFailed();
    EXPECT_EQ(Sent(), (Strings{"Start:Level_0001", "Complete:Level_0001", "Time:Level_0001 = 2",
                               "Complete:Level_0001", "Time:Level_0001 = 3", "Start:Level_0001",
                               "Fail:Level_0001", "Time:Level_0001 = 0.5"}));
}

TEST_F(LevelEventTest, StepTimeIsItsOwn) {
    StartPlaytimeClock();
    Clock().FrameStep(0.25);
    Analytics::LevelEvent& level = Analytics::GetLevel(2);
    level.ProgressionStart();
    Frames(2);
    // The step starts at playtime 0.5 and completes at 1, giving 0.5. The level started at 0 and
    // reports 1, so starting a step leaves the level's own start untouched.
    level.GetStep(1).ProgressionStart();
    Frames(2);
    level.GetStep(1).ProgressionComplete();
    level.ProgressionComplete();
    EXPECT_EQ(Sent(), (Strings{"Start:Level_0002", "Start:Level_0002:Part_0001",
                               "Complete:Level_0002:Part_0001", "Time:Level_0002:Part_0001 = 0.5",
                               "Complete:Level_0002", "Time:Level_0002 = 1"}));
}

TEST_F(LevelEventTest, PlainCustomEventsKeepTheirName) {
    Analytics::CustomEvent("Menu:Open");
    Analytics::CustomEvent("Menu:Close", 1.5f);
    EXPECT_EQ(Sent(), (Strings{"Menu:Open", "Menu:Close = 1.5"}));
}

TEST(LevelEventLifetime, LevelEventsAreForgottenWithTheApplication) {
    {
        // Ends the application inside the block, since the map is emptied with it.
        Engine::Application app;
        Analytics::GetLevel(3, "a");
        ASSERT_EQ(Analytics::levelEvents.size(), 1U);
    }
    EXPECT_TRUE(Analytics::levelEvents.empty());
    Engine::Application next;
    // Index 3 takes the new id, which shows that the earlier event did not survive into the second
    // application.
    EXPECT_EQ(Analytics::GetLevel(3, "b").id, "LvlId_b");
}

}  // namespace
