/*
 * Drives scene-based levels through the level manager one frame at a time, checking when scenes
 * appear, which callbacks fire and what is logged. The fixture registers three small scenes and
 * appends four levels to the manager's sequence. A typical test asks for a load or unload, steps
 * the app by hand and then compares the manager's view with the engine's scene list. The manager
 * works on copies of the sequence's entries, so the tests look at loaded copies and not at the
 * authored data. Registered scenes and the recorded levels are static state shared between tests,
 * which is why the fixture resets them. The last tests use scene references directly, without the
 * manager.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "tests/zandortools/LevelManager/LevelManagerTestSupport.h"
#include "zandortools/LevelManager/Levels/SceneLevel.h"
#include "zandortools/LevelManager/SceneLevelData.h"
#include "zandortools/LevelManager/SceneLevelDataCoroutine.h"
#include "zandortools/LevelManager/SceneReference.h"

namespace {

using namespace LevelManagerTesting;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Ref;
using Engine::Scene;
using Engine::SceneManager;
using Engine::SceneObject;
using ZandorTools::LevelManager::SceneLevelData;
using ZandorTools::LevelManager::SceneReference;
using LevelComponent = ZandorTools::LevelManager::Levels::Level;
using ZandorTools::LevelManager::Levels::SceneLevel;
using Strings = std::vector<std::string>;

// Records the level it was told about.
class RecordingSceneLevelData : public SceneLevelData {
public:
    using SceneLevelData::SceneLevelData;
    // Inherited constructors do not include the copy constructor, and Clone depends on this one.
    RecordingSceneLevelData(const RecordingSceneLevelData& other) = default;
    // Keeps the recording type in the copy. The manager loads a clone, so a clone of the base type
    // would lose the OnLevelCreated override and nothing would be recorded.
    std::unique_ptr<LevelData> Clone() const override {
        return std::make_unique<RecordingSceneLevelData>(*this);
    }
    // Static because the object that is told about the level is a clone the test did not create.
    // The pointers do not own the levels and can outlast them, so they are compared and not
    // followed.
    static inline std::vector<LevelComponent*> created;

protected:
    void OnLevelCreated(LevelComponent& level) override { created.push_back(&level); }
};

// The level manager's sequence holds, after the five template-object levels: index 5, the scene
// "Arena" (a SceneLevel on the child of its second root); index 6, the scene "Empty" (no
// SceneLevel); index 7, a scene index that is not registered; index 8, the scene "Dojo".
class SceneLevelDataTest : public LevelManagerTest {
protected:
    // Clearing the registry first makes the build indices predictable: Arena gets 0, Empty 1 and
    // Dojo 2. The registration cases further down rely on these numbers.
    SceneLevelDataTest() {
        SceneManager::ClearRegistered();
        RecordingSceneLevelData::created.clear();
        arenaIndex = SceneManager::Register(
            {"Arena", [](Scene&) {
                 SceneObject::Create("Lights");
                 SceneObject& root = SceneObject::Create("Level");
                 // The SceneLevel sits one level below the second root, so the search for it has
                 // to go past the first root and into children.
                 SceneObject::Create("Content", &root.GetTransform()).AddComponent<SceneLevel>();
             }});
        emptyIndex =
            SceneManager::Register({"Empty", [](Scene&) { SceneObject::Create("Nothing"); }});
        dojoIndex = SceneManager::Register(
            {"Dojo", [](Scene&) { SceneObject::Create("Level").AddComponent<SceneLevel>(); }});
        AddSceneLevel("Arena", arenaIndex);
        AddSceneLevel("Empty", emptyIndex);
        // Only build indices 0 to 2 are registered, so 99 names no scene.
        AddSceneLevel("Missing", 99);
        AddSceneLevel("Dojo", dojoIndex);
        // Remembered before any load, so that tests can check that an additive load leaves the
        // active scene alone.
        gameScene = app.Scenes().ActiveScene();
    }
    // The registry outlives the fixture, so the scenes are removed here to keep them out of later
    // tests.
    ~SceneLevelDataTest() override { SceneManager::ClearRegistered(); }

    void AddSceneLevel(const std::string& id, int buildIndex) {
        // The assets own the level data and the sequence stores a plain pointer to it. The config
        // is borrowed from the first template level, which gives the loaded copy a TestLevelConfig
        // to find.
        auto& level = app.Assets().Emplace<RecordingSceneLevelData>(
            id, SceneReference(buildIndex, id), levels[0]->Config);
        sequence.m_levelsData.push_back(&level);
    }

    // Positions in the sequence, which must follow the order of the AddSceneLevel calls in the
    // constructor. They are not build indices: Arena is at position 5 but has build index 0.
    static constexpr int Arena = LevelCount;
    static constexpr int Empty = LevelCount + 1;
    static constexpr int Missing = LevelCount + 2;
    static constexpr int Dojo = LevelCount + 3;

    // Build indices as returned by Register; -1 means not registered yet.
    int arenaIndex = -1;
    int emptyIndex = -1;
    int dojoIndex = -1;
    Scene* gameScene = nullptr;
};

TEST_F(SceneLevelDataTest, ASceneLevelLoadsOverTwoFramesWithProgress) {
    LogCapture log;
    Strings calls;
    std::vector<float> progress;
    manager.LoadLevel(
        Arena, [&] { calls.push_back("start"); }, [&](float value) { progress.push_back(value); },
        [&] { calls.push_back("finish"); }, true);

    // Before any frame has run, the start callback, a progress of 0 and the log line have already
    // come, while the scene itself is still absent.
    EXPECT_EQ(calls, (Strings{"start"}));
    EXPECT_EQ(progress, (std::vector<float>{0.0f}));
    EXPECT_EQ(log.Messages(), (Strings{"Load SceneLevel of Arena"}));
    EXPECT_EQ(app.Scenes().GetSceneByBuildIndex(arenaIndex), nullptr);

    app.Frame();  // the engine loads the scene
    ASSERT_NE(app.Scenes().GetSceneByBuildIndex(arenaIndex), nullptr);
    EXPECT_EQ(calls, (Strings{"start"}));
    app.Frame();  // one zero-length delay later the level is in place
    EXPECT_EQ(calls, (Strings{"start", "finish"}));
    EXPECT_EQ(log.Messages(), (Strings{"Load SceneLevel of Arena", "CheckLoadProgression Ended "}));
    // The number of progress reports is left open; what is fixed is that each stays within 0 to 1.
    for (float value : progress) {
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
    }

    Scene* arena = app.Scenes().GetSceneByBuildIndex(arenaIndex);
    // Takes a position in the list of loaded levels, not in the sequence: the first level loaded
    // is at 0 although Arena is at 5.
    LevelData* copy = manager.GetLoadedLevelDataAt(0);
    EXPECT_EQ(manager.ActiveLevelData(), copy);
    LevelComponent* level = manager.ActiveLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_NE(dynamic_cast<SceneLevel*>(level), nullptr);
    EXPECT_EQ(level->Owner().Name(), "Content");
    EXPECT_EQ(level->Owner().GetScene(), arena);
    EXPECT_EQ(level->LevelData(), copy);
    // Both roots of the scene belong to the level, even though the SceneLevel component is on a
    // child of the second.
    ASSERT_EQ(level->RootObjects().size(), 2U);
    EXPECT_EQ(level->RootObjects()[0]->Name(), "Lights");
    EXPECT_EQ(level->RootObjects()[1]->Name(), "Level");
    EXPECT_EQ(RecordingSceneLevelData::created, (std::vector<LevelComponent*>{level}));
    // New objects keep landing in the game's scene.
    EXPECT_EQ(app.Scenes().ActiveScene(), gameScene);
    EXPECT_NE(copy->ConfigAs<TestLevelConfig>(), nullptr);
    // Further frames must not report the finish a second time.
    app.RunFrames(3);
    EXPECT_EQ(calls, (Strings{"start", "finish"}));
}

TEST_F(SceneLevelDataTest, TheRoutinesRunOnAnAutoCreatedHostThatDoesNotSurviveSceneLoads) {
    manager.LoadLevel(Arena, {}, {}, {}, true);
    auto* host = SceneLevelData::Coroutine::Instance();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Owner().Name(), "ZandorTools.LevelManager.SceneLevelData.Coroutine");
    // The host lives in an ordinary scene, so it goes away with that scene instead of persisting.
    EXPECT_NE(host->Owner().GetScene(), &app.Scenes().DontDestroyOnLoadScene());
}

TEST_F(SceneLevelDataTest, ASceneWithoutSceneLevelNeverFinishes) {
    LogCapture log;
    int finishes = 0;
    manager.LoadLevel(
        Empty, {}, {}, [&] { ++finishes; }, true);
    // Ten frames is well beyond the two a good load takes, so a finish that was merely late would
    // still show up.
    app.RunFrames(10);
    EXPECT_EQ(finishes, 0);
    // The line that ends a successful load is absent: the scene was requested, but the wait for
    // its level did not complete.
    EXPECT_EQ(log.Messages(LogLevel::Info), (Strings{"Load SceneLevel of Empty"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1U);
    EXPECT_EQ(manager.ActiveLevelData(), nullptr);
    EXPECT_EQ(app.Scenes().ActiveScene(), gameScene);
    EXPECT_TRUE(RecordingSceneLevelData::created.empty());
}

TEST_F(SceneLevelDataTest, AnUnknownSceneNeverFinishes) {
    LogCapture log;
    int finishes = 0;
    manager.LoadLevel(
        Missing, {}, {}, [&] { ++finishes; }, true);
    app.RunFrames(5);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(log.Count(LogLevel::Info), 0U);
    EXPECT_EQ(log.Count(LogLevel::Error), 2U);  // the engine's, then the level's
}

TEST_F(SceneLevelDataTest, LoadingOverASceneLevelUnloadsItsSceneFirst) {
    manager.LoadLevel(Arena, {}, {}, {}, true);
    app.RunFrames(2);
    ASSERT_NE(manager.ActiveLevel(), nullptr);

    // Opened after Arena is in place, so the capture holds just the lines of the second load.
    LogCapture log;
    int finishes = 0;
    Strings logAtFinish;
    manager.LoadLevel(
        Dojo, {}, {},
        [&] {
            ++finishes;
            // Copies the log at the moment of the callback, which proves that the unload and the
            // load were both logged before the finish.
            logAtFinish = log.Messages();
        },
        true);
    // Dojo's load line is still missing here, because its load waits until Arena's scene has been
    // unloaded.
    EXPECT_EQ(log.Messages(), (Strings{"Destroy SceneLevel of Arena"}));
    app.RunFrames(10);

    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(logAtFinish, (Strings{"Destroy SceneLevel of Arena", "Load SceneLevel of Dojo",
                                    "CheckLoadProgression Ended "}));
    EXPECT_EQ(app.Scenes().GetSceneByBuildIndex(arenaIndex), nullptr);
    ASSERT_NE(app.Scenes().GetSceneByBuildIndex(dojoIndex), nullptr);
    // The new level is found at position 1 of the loaded list, not at 0, where Arena was put.
    EXPECT_EQ(manager.ActiveLevelData(), manager.GetLoadedLevelDataAt(1));
    EXPECT_EQ(manager.ActiveLevel()->Owner().GetScene(),
              app.Scenes().GetSceneByBuildIndex(dojoIndex));
}

TEST_F(SceneLevelDataTest, ATemplateLevelLoadsOverASceneLevel) {
    manager.LoadLevel(Arena, {}, {}, {}, true);
    app.RunFrames(2);
    int finishes = 0;
    manager.LoadLevel(
        1, {}, {}, [&] { ++finishes; }, true);
    EXPECT_EQ(finishes, 0);  // waits for the scene to go
    app.RunFrames(3);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(app.Scenes().GetSceneByBuildIndex(arenaIndex), nullptr);
    EXPECT_EQ(manager.ActiveLevel()->Owner().Name(), "L1");
}

TEST_F(SceneLevelDataTest, UnloadingWhileTheSceneLoadsAbandonsTheLoad) {
    int finishes = 0;
    int unloads = 0;
    manager.LoadLevel(
        Arena, {}, {}, [&] { ++finishes; }, false);
    // No frame has run since the load was requested, so the unload meets a scene that is still on
    // its way. The unload callback must come once and the finish callback not at all.
    manager.Unload(Arena, [&] { ++unloads; });
    app.RunFrames(10);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(app.Scenes().GetSceneByBuildIndex(arenaIndex), nullptr);
    EXPECT_EQ(manager.ActiveLevelData(), nullptr);
}

TEST_F(SceneLevelDataTest, TheSameSceneLoadedTwiceIsUnloadedCopyByCopy) {
    // Passing false as the last argument leaves earlier levels loaded, whereas the tests that pass
    // true see the previous level unloaded.
    manager.LoadLevel(Arena, {}, {}, {}, false);
    app.RunFrames(2);
    manager.LoadLevel(Arena, {}, {}, {}, false);
    app.RunFrames(2);
    // The game's scene plus two copies of Arena.
    ASSERT_EQ(app.Scenes().SceneCount(), 3);
    const LevelComponent* second = manager.GetLoadedLevelDataAt(1)->Level();
    ASSERT_NE(second, nullptr);
    // Both copies share one build index, so a lookup by index cannot tell them apart. A reference
    // into the second copy's content shows which one survived.
    Ref<SceneObject> secondContent = second->Owner();

    int unloads = 0;
    manager.Unload(Arena, [&] { ++unloads; });  // the first copy
    app.RunFrames(3);
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(app.Scenes().SceneCount(), 2);
    EXPECT_NE(secondContent.Get(), nullptr);
}

TEST_F(SceneLevelDataTest, AManagerDestroyedDuringALoadLeavesNothingDangling) {
    int finishes = 0;
    manager.LoadLevel(
        Arena, {}, {}, [&] { ++finishes; }, true);
    // Destroys the manager between the request and the scene's arrival. The frames that follow
    // would run any routine still holding on to it.
    Engine::Destroy(managerObject);
    app.RunFrames(5);
    EXPECT_EQ(finishes, 0);

    // And once the level is in place: its content no longer points at the dead copy.
    SceneObject& again = SceneObject::Create("GameManager");
    LevelManager& fresh = again.AddComponent<LevelManager>();
    // A manager added by hand has no sequence from the fixture, so it must be given one before
    // LoadLevel.
    fresh.LevelSequence(&sequence);
    fresh.LoadLevel(Dojo, {}, {}, {}, true);
    app.RunFrames(2);
    Ref<LevelComponent> level = fresh.ActiveLevel();
    ASSERT_NE(level.Get(), nullptr);
    // Destroying the manager does not unload Dojo's scene. The level component lives on, and its
    // link to the manager's copy has to be null by then.
    Engine::Destroy(again);
    app.Frame();
    ASSERT_NE(level.Get(), nullptr);
    EXPECT_EQ(level->LevelData(), nullptr);
}

TEST_F(SceneLevelDataTest, ScenesAreListedByTheSequence) {
    // Of the nine entries in the sequence the four scene levels are returned, in sequence order,
    // including the one whose scene is not registered.
    const auto scenes = sequence.GetSceneLevelsData();
    ASSERT_EQ(scenes.size(), 4U);
    EXPECT_EQ(scenes[0]->Id(), "Arena");
    EXPECT_EQ(scenes[3]->Id(), "Dojo");
}

TEST_F(SceneLevelDataTest, ACopyTakesTheAuthoredFieldsOnly) {
    manager.LoadLevel(Arena, {}, {}, {}, true);
    app.RunFrames(2);
    const auto* loaded = dynamic_cast<const SceneLevelData*>(manager.ActiveLevelData());
    ASSERT_NE(loaded, nullptr);
    // The source must hold a live operation, otherwise finding none in the copy below would prove
    // nothing.
    EXPECT_NE(loaded->m_asyncOperation, nullptr);
    const auto copy = loaded->Clone();
    const auto* sceneCopy = dynamic_cast<const SceneLevelData*>(copy.get());
    ASSERT_NE(sceneCopy, nullptr);
    EXPECT_EQ(dynamic_cast<const RecordingSceneLevelData*>(copy.get()) != nullptr, true);
    EXPECT_EQ(sceneCopy->Id(), "Arena");
    EXPECT_EQ(sceneCopy->SceneReference().SceneBuildIndex(), arenaIndex);
    EXPECT_EQ(sceneCopy->Config, loaded->Config);
    EXPECT_EQ(sceneCopy->m_asyncOperation, nullptr);
    EXPECT_EQ(sceneCopy->Level(), nullptr);
}

struct RegistrationCase {
    int buildIndex;
    bool registered;
    // GoogleTest finds this by argument-dependent lookup and uses it to print the case when a test
    // fails.
    friend void PrintTo(const RegistrationCase& c, std::ostream* out) {
        *out << "buildIndex=" << c.buildIndex << " "
             << "registered=" << (c.registered ? "true" : "false");
    }
};

// Derives from the scene fixture so that three scenes are registered while the cases run.
class SceneReferenceRegistrationTest : public SceneLevelDataTest,
                                       public ::testing::WithParamInterface<RegistrationCase> {};

TEST_P(SceneReferenceRegistrationTest, IsRegisteredWhenTheIndexNamesARegisteredScene) {
    SceneReference reference;
    reference.SceneBuildIndex(GetParam().buildIndex);
    EXPECT_EQ(reference.IsRegisteredInBuildSettings(), GetParam().registered);
}

// Covers the unset value -1, the first and last registered indices 0 and 2, and 3, which is one
// past the end.
INSTANTIATE_TEST_SUITE_P(BuildIndices, SceneReferenceRegistrationTest,
                         ::testing::Values(RegistrationCase{-1, false}, RegistrationCase{0, true},
                                           RegistrationCase{2, true}, RegistrationCase{3, false}));

TEST_F(SceneLevelDataTest, ASceneReferenceFindsItsSceneByPathAndByBuildIndex) {
    SceneReference reference;
    EXPECT_EQ(reference.SceneBuildIndex(), -1);
    EXPECT_TRUE(reference.ScenePath().empty());
    // Path and build index are set separately, and each lookup below uses one or the other, so
    // both must name Dojo.
    reference.ScenePath("Dojo");
    reference.SceneBuildIndex(dojoIndex);
    EXPECT_EQ(reference.SceneName(), "Dojo");
    EXPECT_EQ(reference.ToString(), "Dojo");
    EXPECT_EQ(static_cast<std::string>(reference), "Dojo");
    EXPECT_EQ(reference.Scene(), nullptr);

    // This load is synchronous: the scene can be found on the next line without running a frame.
    reference.LoadSceneByPath(Engine::LoadSceneMode::Additive);
    Scene* dojo = app.Scenes().GetSceneByName("Dojo");
    ASSERT_NE(dojo, nullptr);
    EXPECT_EQ(reference.Scene(), dojo);
    EXPECT_EQ(reference.GetSceneByName(), dojo);
    EXPECT_EQ(reference.GetSceneByBuildInex(), dojo);

    auto unload = reference.UnloadSceneAsyncByBuildIndex();
    ASSERT_NE(unload, nullptr);
    app.Frame();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(reference.Scene(), nullptr);

    LogCapture log;
    // With the scene already gone there is nothing to unload, so the result is null and one error
    // is logged.
    EXPECT_EQ(reference.UnloadSceneAsyncByPath(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1U);
    auto load = reference.LoadSceneAsyncByBuildIndex();
    ASSERT_NE(load, nullptr);
    app.Frame();
    EXPECT_TRUE(load->IsDone());
    // Loaded by build index but looked up by path, which shows that both lead to the same scene.
    EXPECT_NE(reference.GetSceneByPath(), nullptr);
}

}  // namespace
