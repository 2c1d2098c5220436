/*
 * Exercises loading and unloading of levels through the manager. A request, by index in the
 * sequence or by level data, is recorded, may unload the active level, and builds a copy of the
 * level data with its content under the manager's scene object; the finish callback runs only
 * after success. Unloaded content is switched off at once and destroyed at the end of the frame,
 * so many tests step a frame before counting objects. Log lines serve as the record of the order
 * of steps.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "tests/zandortools/LevelManager/LevelManagerTestSupport.h"
#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequenceByWorld.h"

namespace {

using namespace LevelManagerTesting;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Ref;
using Engine::SceneObject;
using ZandorTools::LevelManager::Levels::Level;
using ZandorTools::LevelManager::Levels::LevelSequences::LevelSequenceByWorld;
using Strings = std::vector<std::string>;

TEST_F(LevelManagerTest, NothingIsActiveBeforeTheFirstLoad) {
    EXPECT_EQ(manager.ActiveLevelData(), nullptr);
    EXPECT_EQ(manager.ActiveLevel(), nullptr);
    EXPECT_TRUE(manager.GetAllLoadedLevelData().empty());
    EXPECT_EQ(manager.LoadedLevelDataCount(), 0);
    EXPECT_EQ(manager.GetLevelSequence(), &sequence);
    EXPECT_EQ(LevelManager::Instance(), &manager);
}

TEST_F(LevelManagerTest, ALoadBuildsACopyOfTheLevelUnderTheManagerAndFinishesAtOnce) {
    LogCapture log;
    Strings calls;
    // The last argument asks for the active level to be unloaded first. Nothing is active yet, so
    // only the load is logged. The load completes inside this call, without a progress report.
    manager.LoadLevel(
        2, [&] { calls.push_back("start"); }, [&](float) { calls.push_back("progress"); },
        [&] { calls.push_back("finish"); }, true);

    EXPECT_EQ(calls, (Strings{"start", "finish"}));
    EXPECT_EQ(log.Messages(), (Strings{"Load PrefabLevel of L2"}));
    EXPECT_EQ(log.Entries().front().level, LogLevel::Info);

    ASSERT_EQ(manager.GetAllLoadedLevelData().size(), 1U);
    LevelData* copy = manager.GetLoadedLevelDataAt(0);
    ASSERT_NE(copy, nullptr);
    // The manager works on its own copy, so the level asset can be loaded again without carrying
    // anything over.
    EXPECT_NE(copy, levels[2]);
    EXPECT_EQ(copy->Id(), "L2");
    EXPECT_EQ(copy->Name(), "L2");
    EXPECT_EQ(manager.ActiveLevelData(), copy);

    Level* level = manager.ActiveLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level, copy->Level());
    EXPECT_EQ(level->LevelData(), copy);
    EXPECT_EQ(level->Owner().Name(), "L2");
    EXPECT_EQ(level->GetTransform().Parent(), &managerObject.GetTransform());
    EXPECT_TRUE(level->Owner().ActiveInHierarchy());
    // Per-load state stays on the copy.
    EXPECT_EQ(levels[2]->Level(), nullptr);

    const auto* config = copy->ConfigAs<TestLevelConfig>();
    ASSERT_NE(config, nullptr);
    // The config is shared with the asset and not copied, so both point to the same object.
    EXPECT_EQ(config, levels[2]->Config);
    EXPECT_EQ(config->opponentHealth, 102);
    // Asking for a type the config does not have gives null, not a wrongly typed pointer.
    EXPECT_EQ(copy->ConfigAs<OtherConfig>(), nullptr);

    ASSERT_EQ(manager.LoadingLevelsInfo().size(), 1U);
    const LevelManager::sLoadingLevelInfos& info = manager.LoadingLevelsInfo().front();
    EXPECT_EQ(info.index, 2);
    // The record keeps the callbacks themselves; an empty function would convert to false here.
    EXPECT_TRUE(info.onStartLoad && info.onProgressLoad && info.onFinishLoad);
}

TEST_F(LevelManagerTest, LoadingOverAnActiveLevelUnloadsItFirstAndFinishesOnceAfterBoth) {
    manager.LoadLevel(2, {}, {}, {}, true);
    // A Ref reads as null once its object is destroyed, which makes it possible to ask about the
    // old level after the frame.
    Ref<Level> previous = manager.ActiveLevel();

    LogCapture log;
    int finishes = 0;
    Strings logAtFinish;
    std::vector<PrefabLevel*> activeAtFinish;
    manager.LoadLevel(
        3, {}, {},
        [&] {
            ++finishes;
            // Taken inside the callback, so the snapshot shows that the unload and the load were
            // both done before finish was reported.
            logAtFinish = log.Messages();
            activeAtFinish = ActiveLevels();
        },
        true);

    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(logAtFinish, (Strings{"Destroy PrefabLevel of L2", "Load PrefabLevel of L3"}));
    EXPECT_EQ(log.Messages(), logAtFinish);
    ASSERT_EQ(activeAtFinish.size(), 1U);
    EXPECT_EQ(activeAtFinish.front(), manager.ActiveLevel());
    EXPECT_EQ(activeAtFinish.front()->Owner().Name(), "L3");
    // Position 0 still holds the copy of L2, now without content; the new L3 copy was appended at
    // position 1.
    EXPECT_EQ(manager.ActiveLevelData(), manager.GetLoadedLevelDataAt(1));

    // The old content is switched off now and gone at the end of the frame.
    ASSERT_NE(previous.Get(), nullptr);
    EXPECT_FALSE(previous->Owner().ActiveSelf());
    EXPECT_TRUE(previous->Owner().IsPendingDestroy());
    app.Frame();
    EXPECT_EQ(previous.Get(), nullptr);
    EXPECT_EQ(manager.GetLoadedLevelDataAt(0)->Level(), nullptr);
    EXPECT_EQ(finishes, 1);
}

TEST_F(LevelManagerTest, WithoutAutomaticUnloadingThePreviousContentStays) {
    manager.LoadLevel(2, {}, {}, {}, true);
    Ref<Level> previous = manager.ActiveLevel();
    LogCapture log;
    // With false the old content is left alone: two levels are active afterwards, and the manager
    // points to the one loaded last.
    manager.LoadLevel(3, {}, {}, {}, false);
    app.Frame();

    EXPECT_EQ(log.Messages(), (Strings{"Load PrefabLevel of L3"}));
    ASSERT_NE(previous.Get(), nullptr);
    EXPECT_TRUE(previous->Owner().ActiveInHierarchy());
    EXPECT_EQ(ActiveLevels().size(), 2U);
    EXPECT_EQ(manager.ActiveLevelData(), manager.GetLoadedLevelDataAt(1));
    EXPECT_EQ(manager.ActiveLevel()->Owner().Name(), "L3");
}

TEST_F(LevelManagerTest, TheSameIndexTwiceGivesTwoCopiesAndUnloadTakesTheFirst) {
    manager.LoadLevel(1, {}, {}, {}, false);
    manager.LoadLevel(1, {}, {}, {}, false);
    ASSERT_EQ(manager.GetAllLoadedLevelData().size(), 2U);
    LevelData* first = manager.GetLoadedLevelDataAt(0);
    LevelData* second = manager.GetLoadedLevelDataAt(1);
    EXPECT_NE(first, second);
    EXPECT_NE(first->Level(), second->Level());
    // Held as Refs because the raw pointer to the first content would dangle after the frame
    // below.
    Ref<Level> firstContent = first->Level();
    Ref<Level> secondContent = second->Level();

    LogCapture log;
    int unloaded = 0;
    // The argument is the index in the sequence, not a position in the loaded list. Two copies
    // match index 1, and the earlier one loses its content.
    manager.Unload(1, [&] { ++unloaded; });
    EXPECT_EQ(unloaded, 1);
    EXPECT_EQ(log.Messages(), (Strings{"Destroy PrefabLevel of L1"}));
    app.Frame();
    EXPECT_EQ(firstContent.Get(), nullptr);
    ASSERT_NE(secondContent.Get(), nullptr);
    EXPECT_TRUE(secondContent->Owner().ActiveInHierarchy());
    // Unloading neither removes the copy nor changes the active level data.
    EXPECT_EQ(manager.GetAllLoadedLevelData().size(), 2U);
    EXPECT_EQ(manager.ActiveLevelData(), second);
}

TEST_F(LevelManagerTest, UnloadOfALevelThatWasNeverLoadedDoesNothing) {
    manager.LoadLevel(1, {}, {}, {}, false);
    LogCapture log;
    int unloaded = 0;
    manager.Unload(3, [&] { ++unloaded; });
    manager.Unload(-1, [&] { ++unloaded; });
    // Set last, because without a sequence an index cannot be resolved to a level: even index 1,
    // which is loaded, is then left alone and its callback does not run.
    manager.LevelSequence(nullptr);
    manager.Unload(1, [&] { ++unloaded; });
    EXPECT_EQ(unloaded, 0);
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(ActiveLevels().size(), 1U);
}

// Requests that cannot load anything: the start callback runs, one error is logged, nothing is
// loaded, the finish callback never runs, and an active level stays as it was (no unload).
struct FailedRequest {
    // The name serves both as the suffix of the test's name and as the text printed when a case
    // fails.
    const char* name;
    int index;
    bool withSequence;
    std::string error;
    // GoogleTest finds this function by its argument type and prints the name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const FailedRequest& c, std::ostream* out) { *out << c.name; }
};

class LevelManagerFailedRequestTest : public LevelManagerTest,
                                      public ::testing::WithParamInterface<FailedRequest> {};

TEST_P(LevelManagerFailedRequestTest, StartsButNeverFinishes) {
    const FailedRequest& request = GetParam();
    if (!request.withSequence) {
        manager.LevelSequence(nullptr);
    }
    LogCapture log;
    int starts = 0;
    int finishes = 0;
    manager.LoadLevel(
        request.index, [&] { ++starts; }, {}, [&] { ++finishes; }, true);
    // Gives a finish callback that was merely delayed the chance to run and fail the check.
    app.RunFrames(3);

    EXPECT_EQ(starts, 1);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(log.Messages(), (Strings{request.error}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1U);
    EXPECT_TRUE(manager.GetAllLoadedLevelData().empty());
    // The count rises with the failed request although no copy is kept, so it can differ from the
    // size of the loaded list.
    EXPECT_EQ(manager.LoadedLevelDataCount(), 1);
    EXPECT_EQ(manager.ActiveLevelData(), nullptr);
    EXPECT_TRUE(ActiveLevels().empty());
}

// INT_MIN is the edge case for index arithmetic, as its negation does not fit in an int. The
// lambda supplies the test name suffixes, which GoogleTest needs to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    BadInput, LevelManagerFailedRequestTest,
    ::testing::Values(
        FailedRequest{"NoSequence", 0, false, std::string(LevelManager::NoSequenceError)},
        FailedRequest{"NegativeIndex", -1, true, "LevelManager has no level data at index -1"},
        FailedRequest{"MostNegativeIndex", INT_MIN, true,
                      Numbered("LevelManager has no level data at index ", INT_MIN)}),
    [](const ::testing::TestParamInfo<FailedRequest>& param) { return param.param.name; });

TEST_F(LevelManagerTest, AnEmptySequenceLoadsNothing) {
    // With no levels there is nothing to fold an index into, so even INT_MAX must end in an error
    // and not in a division by zero.
    sequence.m_levelsData.clear();
    LogCapture log;
    int finishes = 0;
    manager.LoadLevel(
        0, {}, {}, [&] { ++finishes; }, true);
    manager.LoadLevel(
        INT_MAX, {}, {}, [&] { ++finishes; }, true);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 2U);
    EXPECT_TRUE(manager.GetAllLoadedLevelData().empty());
}

TEST_F(LevelManagerTest, AnEnormousIndexFoldsIntoTheLoop) {
    // Indexes past the end loop over levels 1 to 4, leaving level 0 out of the repeat.
    sequence.m_resetIndex = 1;
    LogCapture log;
    // In numbers, 2147483647 - 5 is 2147483642, which leaves 2 when divided by 4, so L3 is loaded.
    // Subtracting before adding keeps the sum within int.
    manager.LoadLevel(INT_MAX, {}, {}, {}, true);
    // 1 + (INT_MAX − 5) mod 4
    const int expected = 1 + (INT_MAX - LevelCount) % (LevelCount - 1);
    EXPECT_EQ(log.Messages(), (Strings{Numbered("Load PrefabLevel of L", expected)}));
}

TEST_F(LevelManagerTest, AWorldSequenceWithoutWorldsOrDefaultLoadsNothing) {
    auto& worlds = app.Assets().Emplace<LevelSequenceByWorld>();
    manager.LevelSequence(&worlds);
    LogCapture log;
    int finishes = 0;
    // Covers the first index, one further on, a negative one and the largest; each gives one error
    // and no finish.
    for (int index : {0, 7, -3, INT_MAX}) {
        manager.LoadLevel(
            index, {}, {}, [&] { ++finishes; }, true);
    }
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 4U);

    // With a default level set, index 7 finds a level although there are still no worlds.
    worlds.m_defaultlevel = levels[4];
    log.Clear();
    manager.LoadLevel(
        7, {}, {}, [&] { ++finishes; }, true);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(log.Messages(), (Strings{"Load PrefabLevel of L4"}));
}

TEST_F(LevelManagerTest, AMissingTemplateLogsAndLeavesNothingBehind) {
    auto& noTemplate = app.Assets().Emplace<PrefabLevelData>("NoTemplate");
    const Engine::Template empty;
    auto& emptyTemplate = app.Assets().Emplace<PrefabLevelData>("EmptyTemplate", &empty);
    // Three ways to fail: no template at all, a template with no content, and one whose root
    // carries no PrefabLevel component.
    auto& noPrefabLevel =
        app.Assets().Emplace<PrefabLevelData>("NoPrefabLevel", &TemplateWithoutPrefabLevel());
    // Compared after each failed load, so a half-built object left under the manager would be
    // noticed.
    const size_t objectsBefore = managerObject.GetTransform().ChildCount();

    for (PrefabLevelData* level : {&noTemplate, &emptyTemplate, &noPrefabLevel}) {
        LogCapture log;
        int finishes = 0;
        manager.LoadLevel(
            level, {}, {}, [&] { ++finishes; }, true);
        // Objects marked for destruction go at the end of the frame, so the children are counted
        // only after it.
        app.Frame();
        EXPECT_EQ(finishes, 0) << level->Id();
        EXPECT_EQ(log.Count(LogLevel::Error), 1U) << level->Id();
        EXPECT_EQ(log.Count(LogLevel::Info), 0U) << level->Id();
        EXPECT_EQ(manager.ActiveLevelData(), nullptr);
        EXPECT_EQ(managerObject.GetTransform().ChildCount(), objectsBefore) << level->Id();
    }
    EXPECT_TRUE(ActiveLevels().empty());
}

TEST_F(LevelManagerTest, AFailedLoadOverAnActiveLevelStillUnloadsIt) {
    manager.LoadLevel(0, {}, {}, {}, true);
    auto& noTemplate = app.Assets().Emplace<PrefabLevelData>("NoTemplate");
    LogCapture log;
    // The active level is unloaded before the new one turns out to have no template, so no level
    // is active afterwards.
    manager.LoadLevel(&noTemplate, {}, {}, {}, true);
    EXPECT_EQ(log.Messages(LogLevel::Info), (Strings{"Destroy PrefabLevel of L0"}));
    EXPECT_TRUE(ActiveLevels().empty());
    // The unloaded copy stays the active level data until a load succeeds.
    EXPECT_EQ(manager.ActiveLevelData(), manager.GetLoadedLevelDataAt(0));
}

TEST_F(LevelManagerTest, AGivenLevelDataLoadsWithoutASequence) {
    manager.LevelSequence(nullptr);
    LogCapture log;
    int finishes = 0;
    manager.LoadLevel(
        levels[4], {}, {}, [&] { ++finishes; }, true);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(log.Messages(), (Strings{"Load PrefabLevel of L4"}));
    // A level given directly has no place in a sequence, so its request is recorded with index -1.
    EXPECT_EQ(manager.LoadingLevelsInfo().back().index, -1);

    log.Clear();
    // Null level data still unloads L4 first and then logs the error; the finish count stays at 1.
    manager.LoadLevel(
        static_cast<const LevelData*>(nullptr), {}, {}, [&] { ++finishes; }, true);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(log.Messages(),
              (Strings{"Destroy PrefabLevel of L4", std::string(LevelManager::NoLevelDataError)}));
}

TEST_F(LevelManagerTest, AFinishCallbackMayLoadTheNextLevel) {
    manager.LoadLevel(0, {}, {}, {}, true);
    LogCapture log;
    Strings finishes;
    // Starts a load from within the finish callback of another, twice over. The manager must
    // therefore have completed its own bookkeeping before it calls back, as the log shows: each
    // unload comes directly before the load that replaces it.
    manager.LoadLevel(
        1, {}, {},
        [&] {
            finishes.push_back("L1");
            manager.LoadLevel(
                2, {}, {},
                [&] {
                    finishes.push_back("L2");
                    manager.LoadLevel(
                        3, {}, {}, [&] { finishes.push_back("L3"); }, true);
                },
                true);
        },
        true);

    EXPECT_EQ(finishes, (Strings{"L1", "L2", "L3"}));
    EXPECT_EQ(log.Messages(), (Strings{"Destroy PrefabLevel of L0", "Load PrefabLevel of L1",
                                       "Destroy PrefabLevel of L1", "Load PrefabLevel of L2",
                                       "Destroy PrefabLevel of L2", "Load PrefabLevel of L3"}));
    const auto& loaded = manager.GetAllLoadedLevelData();
    ASSERT_EQ(loaded.size(), 4U);
    for (size_t i = 0; i < loaded.size(); ++i) {
        // Four loads in the order 0 to 3, so the position in the list and the level number agree.
        EXPECT_EQ(loaded[i]->Id(), Numbered("L", static_cast<long long>(i)));
    }
    EXPECT_EQ(manager.ActiveLevelData(), loaded.back().get());
    // The contents of L0 to L2 are switched off but still exist until this frame ends; after it
    // the manager has one child.
    app.Frame();
    ASSERT_EQ(ActiveLevels().size(), 1U);
    EXPECT_EQ(ActiveLevels().front(), manager.ActiveLevel());
    EXPECT_EQ(managerObject.GetTransform().ChildCount(), 1U);
}

TEST_F(LevelManagerTest, AnOutOfRangeLoadedCopyIsNoneWithAnError) {
    manager.LoadLevel(0, {}, {}, {}, true);
    LogCapture log;
    EXPECT_EQ(manager.GetLoadedLevelDataAt(1), nullptr);
    // A negative position is refused like one past the end: null and one error, without touching
    // the list.
    EXPECT_EQ(manager.GetLoadedLevelDataAt(-1), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2U);
}

TEST_F(LevelManagerTest, ASecondManagerDestroysItsOwnSceneObject) {
    SceneObject& other = SceneObject::Create("OtherManager");
    // Needed because the object destroys itself; the plain reference must not be used after the
    // frame.
    Ref<SceneObject> otherRef = other;
    other.AddComponent<LevelManager>();
    app.Frame();
    EXPECT_EQ(otherRef.Get(), nullptr);
    // The manager that was there first stays the instance.
    EXPECT_EQ(LevelManager::Instance(), &manager);
}

TEST_F(LevelManagerTest, WithoutAManagerInTheScenesNoneIsCreated) {
    Engine::Destroy(managerObject);
    app.Frame();
    // Asking for the instance must not create one as a side effect, which the search below
    // confirms.
    EXPECT_EQ(LevelManager::Instance(), nullptr);
    EXPECT_EQ(Engine::FindFirstObjectOfType<LevelManager>(true), nullptr);
}

TEST_F(LevelManagerTest, LevelSetActiveSwitchesItsRootObjects) {
    manager.LoadLevel(0, {}, {}, {}, true);
    Level* level = manager.ActiveLevel();
    ASSERT_NE(level, nullptr);
    // Loading does not set this flag, even though the content is active; here it changes through
    // SetActive.
    EXPECT_FALSE(level->IsActivated());
    SceneObject& a = SceneObject::Create("A");
    SceneObject& b = SceneObject::Create("B");
    Ref<SceneObject> gone = SceneObject::Create("Gone");
    // "Gone" joins the list while it still exists and is destroyed right after, so SetActive has
    // to pass over an entry whose object is no longer there.
    level->RootObjects({a, b, gone});
    Engine::Destroy(gone);
    app.Frame();

    // Off comes before on because new objects start active; setting them active first would show
    // no change.
    level->SetActive(false);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());
    EXPECT_FALSE(level->IsActivated());
    level->SetActive(true);
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_TRUE(b.ActiveSelf());
    EXPECT_TRUE(level->IsActivated());
}

// A game that plays level after level for hours: what the manager keeps stays bounded, and the
// level in play is still the one loaded last.
TEST_F(LevelManagerTest, ALongRunKeepsOnlyTheLatestLoads) {
    LogCapture quiet;
    // Five times the number of loads kept, so old entries have to be dropped many times over.
    constexpr int kLoads = 5 * static_cast<int>(LevelManager::KeptLoads);
    int finished = 0;
    for (int load = 0; load < kLoads; ++load) {
        manager.LoadLevel(
            load % LevelCount, {}, {}, [&] { ++finished; }, true);
        // Ends the frame after each load, so the replaced content is gone and the single child
        // counted below is the level in play.
        app.Frame();
    }
    EXPECT_EQ(finished, kLoads);
    EXPECT_LE(manager.GetAllLoadedLevelData().size(), LevelManager::KeptLoads);
    EXPECT_LE(manager.LoadingLevelsInfo().size(), LevelManager::KeptLoads);
    // The number of loads is a multiple of 5 and there are 5 levels, so the last index is 4 and
    // the level in play is L4.
    EXPECT_EQ(manager.LoadingLevelsInfo().back().index, (kLoads - 1) % LevelCount);
    EXPECT_EQ(manager.ActiveLevelData(), manager.GetAllLoadedLevelData().back().get());
    ASSERT_EQ(ActiveLevels().size(), 1U);
    EXPECT_EQ(ActiveLevels().front()->Owner().Name(), Numbered("L", (kLoads - 1) % LevelCount));
    EXPECT_EQ(managerObject.GetTransform().ChildCount(), 1U);
}

}  // namespace
