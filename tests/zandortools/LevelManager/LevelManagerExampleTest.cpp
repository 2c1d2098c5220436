/*
 * Plays the example game manager over template levels and checks that it moves on by one level per
 * finish. Finish events travel over the EventBus, so the levels and the manager need not know each
 * other. The fixture clears the bus and gives the inherited levels the example templates before a
 * test adds the manager component, whose first frame loads level 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/zandortools/LevelManager/LevelManagerTestSupport.h"
#include "zandortools/Core/DesignPatterns/EventBus.h"
#include "zandortools/LevelManager/Examples/GameManagerExample.h"
#include "zandortools/LevelManager/Examples/PrefabLevelExample.h"
#include "zandortools/LevelManager/Examples/SceneLevelExample.h"

namespace {

using LevelManagerTesting::LevelManagerTest;
using ZandorTools::Core::DesignPatterns::EventBus;
using ZandorTools::LevelManager::Examples::GameManagerExample;
using ZandorTools::LevelManager::Examples::PrefabLevelExample;
using ZandorTools::LevelManager::Examples::SceneLevelExample;

// Example levels "E0" … "E4": template-object levels whose root is a PrefabLevelExample.
const Engine::Template& ExampleTemplate(int index) {
    // Level data keeps pointers to these templates, so they must not move. A deque leaves its
    // elements in place when it grows at the end, where a vector would relocate them; static keeps
    // them for later tests.
    static std::deque<Engine::Template> templates;
    // Fills up to the index asked for: index 2 on an empty deque appends E0, E1 and E2.
    while (templates.size() <= static_cast<size_t>(index)) {
        templates.emplace_back(
            LevelManagerTesting::Numbered("E", static_cast<long long>(templates.size())),
            [](Engine::SceneObject& root) { root.AddComponent<PrefabLevelExample>(); });
    }
    return templates[static_cast<size_t>(index)];
}

class LevelManagerExampleTest : public LevelManagerTest {
protected:
    LevelManagerExampleTest() {
        // The bus is reached through static calls and is not tied to a fixture, so listeners of an
        // earlier test could otherwise still answer.
        EventBus::Clear();
        for (int i = 0; i < LevelCount; ++i) {
            levels[static_cast<size_t>(i)]->m_levelRef = &ExampleTemplate(i);
        }
    }
    static std::string ActiveName() {
        const auto* level = Engine::FindFirstObjectOfType<PrefabLevelExample>();
        return level != nullptr ? level->Owner().Name() : "none";
    }
};

TEST_F(LevelManagerExampleTest, TheExampleLoadsLevelZeroAndTheNextLevelOnEachFinish) {
    auto& example = managerObject.AddComponent<GameManagerExample>();
    Frames(1);
    EXPECT_EQ(example.CurrentLevel(), 0);
    EXPECT_EQ(ActiveName(), "E0");
    // Both kinds' events reach the handler.
    EXPECT_EQ(EventBus::Get<PrefabLevelExample::OnFinish>()->ListenerCount(), 1U);
    EXPECT_EQ(EventBus::Get<SceneLevelExample::OnFinish>()->ListenerCount(), 1U);

    example.PlayerFinishedLevel();
    // Lets the replaced level go at the end of the frame, so that one active level is left to
    // count.
    Frames(1);
    EXPECT_EQ(example.CurrentLevel(), 1);
    EXPECT_EQ(ActiveName(), "E1");
    EXPECT_EQ(ActiveLevels().size(), 1U);

    // The levels raise their kind's event without knowing the game manager.
    EventBus::Get<SceneLevelExample::OnFinish>()->Invoke();
    Frames(1);
    EXPECT_EQ(example.CurrentLevel(), 2);
    EXPECT_EQ(ActiveName(), "E2");
}

TEST_F(LevelManagerExampleTest, AGoneGameManagerNoLongerHearsTheLevels) {
    auto& example = managerObject.AddComponent<GameManagerExample>();
    Frames(1);
    // Destroys only the component and leaves its scene object, so level E0 stays. A listener left
    // behind would answer the Invoke below by loading E1.
    Engine::Destroy(example);
    Frames(1);
    EventBus::Get<PrefabLevelExample::OnFinish>()->Invoke();
    Frames(1);
    EXPECT_EQ(ActiveName(), "E0");
    EXPECT_EQ(EventBus::Get<PrefabLevelExample::OnFinish>()->ListenerCount(), 0U);
}

}  // namespace
