/*
 * Checks scene loading, unloading and the objects that outlive a scene change. The fixture
 * registers three small scenes, each building one root object with a Marker, and a static counter
 * of destroyed Markers tells the tests how many of those objects were torn down. Immediate loads
 * take effect inside the call, while asynchronous ones wait for the next app.Frame(). The
 * registered scenes and the counter are shared by the whole process, so they are reset around each
 * test. The final test creates its own Application in order to watch it being destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::LoadSceneMode;
using Engine::SceneObject;

class Marker : public Engine::Component {
public:
    static inline int destroyed = 0;

protected:
    void OnDestroy() override { ++destroyed; }
};

class SceneTest : public Testing::EngineTest {
protected:
    SceneTest() {
        // Registration order fixes the build index, so Menu, Level1 and Level2 get 0, 1 and 2 only
        // if the list starts out empty.
        Engine::SceneManager::ClearRegistered();
        for (const char* name : {"Menu", "Level1", "Level2"}) {
            Engine::SceneManager::Register(
                {name, [name](Engine::Scene&) {
                     SceneObject::Create(std::string(name) + "Root").AddComponent<Marker>();
                 }});
        }
        Marker::destroyed = 0;
    }
    ~SceneTest() override { Engine::SceneManager::ClearRegistered(); }

    // Lists scenes in load order. The scene that holds surviving objects is not among them.
    std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (const auto& scene : app.Scenes().LoadedScenes()) {
            names.push_back(scene->Name());
        }
        return names;
    }
};

TEST_F(SceneTest, SingleLoadReplacesEverythingButTheSurvivingScene) {
    auto& scenes = app.Scenes();
    scenes.LoadScene("Menu");
    SceneObject& keeper = SceneObject::Create("Keeper");
    // Moves Keeper out of Menu, where it was created, so the single load below does not take it
    // along.
    Engine::DontDestroyOnLoad(keeper);
    scenes.LoadScene("Level1", LoadSceneMode::Additive);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Menu", "Level1"}));
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Menu");

    scenes.LoadScene("Level2");
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Level2"}));
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Level2");
    // One Marker each from MenuRoot and Level1Root. Keeper carries none, so it could not affect
    // this count.
    EXPECT_EQ(Marker::destroyed, 2);
    ASSERT_EQ(scenes.DontDestroyOnLoadScene().RootCount(), 1U);
    EXPECT_EQ(scenes.DontDestroyOnLoadScene().RootObjects()[0], &keeper);
    EXPECT_EQ(keeper.GetScene(), &scenes.DontDestroyOnLoadScene());
}

TEST_F(SceneTest, AdditiveBuildPutsObjectsInTheNewSceneNotTheActiveOne) {
    auto& scenes = app.Scenes();
    scenes.LoadScene("Menu");
    scenes.LoadScene("Level1", LoadSceneMode::Additive);
    Engine::Scene* level = scenes.GetSceneByName("Level1");
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->RootCount(), 1U);
    // The build function names no scene and Menu is still the active one, so the loader itself
    // must direct new objects to the scene being built.
    EXPECT_EQ(level->RootObjects()[0]->Name(), "Level1Root");
    EXPECT_EQ(level->BuildIndex(), 1);
}

TEST_F(SceneTest, LoadsRequestedInsideAFrameHappenAtTheStartOfTheNext) {
    auto& scenes = app.Scenes();
    scenes.LoadScene("Menu");
    bool completed = false;
    auto operation = scenes.LoadSceneAsync("Level1", LoadSceneMode::Additive);
    ASSERT_NE(operation, nullptr);
    // The listener holds a reference to completed, which therefore has to outlive the operation's
    // completion.
    operation->Completed().AddListener([&] { completed = true; });
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Menu"}));
    app.Frame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Menu", "Level1"}));

    auto unload = scenes.UnloadSceneAsync(*scenes.GetSceneByName("Level1"));
    app.Frame();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Menu"}));
    // Only Level1Root has gone, as Menu stayed loaded throughout.
    EXPECT_EQ(Marker::destroyed, 1);
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndChangesNothing) {
    Engine::LogCapture log;
    app.Scenes().LoadScene("Nowhere");
    // Valid indices are 0 to 2 here. A failed request returns null rather than an operation that
    // never finishes, and logs one error just as the call above does.
    EXPECT_EQ(app.Scenes().LoadSceneAsync(7), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2U);
    EXPECT_TRUE(app.Scenes().LoadedScenes().empty());
}

// Uses no fixture, because the test needs to end the Application's life itself.
TEST(ApplicationTeardown, DestroysEveryObjectItHoldsWithTheirHooks) {
    Engine::SceneManager::ClearRegistered();
    Engine::SceneManager::Register(
        {"Menu", [](Engine::Scene&) { SceneObject::Create("Root").AddComponent<Marker>(); }});
    Marker::destroyed = 0;
    // Taken before the Application exists, so anything it creates and fails to release shows up as
    // a difference.
    const size_t before = Engine::ObjectRegistry::Instance().LiveCount();
    {
        Engine::Application app;
        app.Scenes().LoadScene("Menu");
        Engine::DontDestroyOnLoad(SceneObject::Create("Persistent"));
        SceneObject& kept = SceneObject::Create("Kept");
        kept.AddComponent<Marker>();
        Engine::DontDestroyOnLoad(kept);
        EXPECT_GT(Engine::ObjectRegistry::Instance().LiveCount(), before);
    }
    EXPECT_EQ(Engine::ObjectRegistry::Instance().LiveCount(), before);
    // Root and Kept carry Markers, Persistent does not. This covers both an ordinary scene and the
    // surviving one.
    EXPECT_EQ(Marker::destroyed, 2);
    Engine::SceneManager::ClearRegistered();
}

}  // namespace
