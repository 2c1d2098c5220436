#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/Game/FightingStyle.h"
#include "game/Game/GameManager.h"
#include "game/Game/LevelConfig.h"
#include "game/Menus/LevelBar.h"
#include "game/Menus/LevelDisplay.h"
#include "tests/game/Game/ScratchDataDirectory.h"
#include "tests/game/Menus/MenusTestSupport.h"
#include "zandortools/LevelManager/LevelManager.h"
#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequenceByWorld.h"
#include "zandortools/LevelManager/Levels/LevelSequences/World.h"
#include "zandortools/LevelManager/PrefabLevelData.h"

namespace MenusTesting {

// `prefix` followed by the decimal `number` (appended: `"L" + std::to_string(n)` trips a false
// -Wrestrict of this compiler).
inline std::string Numbered(std::string prefix, int number) {
    prefix.append(std::to_string(number));
    return prefix;
}

// A marker template: a LevelDisplay on the root with a "Mark" image and a "NewStyleIcon" image.
inline void BuildTestMarker(Engine::SceneObject& root) {
    root.AddComponent<Engine::RectTransform>();
    Menus::LevelDisplay& display = root.AddComponent<Menus::LevelDisplay>();
    display.levelMark = Engine::UiFactory::CreateImage("Mark", root.GetTransform());
    display.newStyleIcon = Engine::UiFactory::CreateImage("NewStyleIcon", root.GetTransform());
}

inline const Engine::Template& TestMarkerTemplate() {
    static const Engine::Template marker("LevelDisplay", &BuildTestMarker);
    return marker;
}

// The level sequence of the world screens and a game manager holding the saved progress:
//  - three worlds "Dojo", "Harbor", "Temple" of WorldSize levels each, reset index ResetIndex;
//    the last level of each world is a boss level, NewStyleLevel brings a new style;
//  - a stand-alone game manager (no level is loaded) beside the level manager, its save file in
//    a scratch folder; styles: Karate and Boxing by default, Wrestling more, one power-up.
// The managers' start hooks run with the first frame; SetLevel sets the saved level index.
class WorldScreensTest : protected FightTesting::ScratchDataDirectory, public MenusTest {
protected:
    using LevelSequenceByWorld =
        ZandorTools::LevelManager::Levels::LevelSequences::LevelSequenceByWorld;
    using World = ZandorTools::LevelManager::Levels::LevelSequences::World;

    static constexpr int WorldCount = 3;
    static constexpr int WorldSize = 10;
    static constexpr int LevelCount = WorldCount * WorldSize;
    static constexpr int ResetIndex = 10;
    static constexpr int NewStyleLevel = 3;

    WorldScreensTest()
        : managers(Engine::SceneObject::Create("Managers")),
          levels(managers.AddComponent<ZandorTools::LevelManager::LevelManager>()),
          sequence(app.Assets().Emplace<LevelSequenceByWorld>()) {
        const char* names[WorldCount] = {"Dojo", "Harbor", "Temple"};
        for (int w = 0; w < WorldCount; ++w) {
            World& world = sequence.m_worlds.emplace_back();
            world.worldName = names[w];
            for (int i = 0; i < WorldSize; ++i) {
                const int index = w * WorldSize + i;
                auto& config = app.Assets().Emplace<Game::LevelConfig>(Numbered("Config", index));
                config.boss = i == WorldSize - 1;
                config.newStyle = index == NewStyleLevel;
                configs.push_back(&config);
                world.m_levels.push_back(
                    &app.Assets().Emplace<ZandorTools::LevelManager::PrefabLevelData>(
                        Numbered("L", index), nullptr, &config));
            }
        }
        sequence.m_resetIndex = ResetIndex;
        levels.LevelSequence(&sequence);

        karate = &app.Assets().Emplace<Game::FightingStyle>("Karate");
        boxing = &app.Assets().Emplace<Game::FightingStyle>("Boxing");
        wrestling = &app.Assets().Emplace<Game::FightingStyle>("Wrestling");
        fury = &app.Assets().Emplace<Game::FightingStyle>("Fury");
        Game::GameManager& flow = managers.AddComponent<Game::GameManager>();
        flow.standalone = true;
        flow.allFightingStyles = {karate, boxing, wrestling};
        flow.defaultFightingStyles = {boxing, karate};
        flow.allPowerups = {fury};
        game = flow;
    }

    Game::GameManager& Flow() { return *game.Get(); }
    void SetLevel(int index) { Flow().save.level = index; }

    // A bar under the canvas with the test marker template.
    Menus::LevelBar& MakeBar(bool winScreen) {
        Engine::RectTransform& rect = Engine::UiFactory::CreateRect("Bar", Root());
        Menus::LevelBar& bar = rect.Owner().AddComponent<Menus::LevelBar>();
        bar.LevelDisplayPrefab = &TestMarkerTemplate();
        bar.winScreen = winScreen;
        bar.bossIcon = Engine::UiFactory::CreateImage("BossIcon", Root());
        return bar;
    }

    static std::vector<Menus::LevelDisplay::Completion> Completions(const Menus::LevelBar& bar) {
        std::vector<Menus::LevelDisplay::Completion> states;
        for (const Engine::Ref<Menus::LevelDisplay>& marker : bar.levelDisplays) {
            const Engine::Color color = marker->levelMark->Color();
            if (color == marker->activeLevelColor) {
                states.push_back(Menus::LevelDisplay::Completion::ACTIVE);
            } else if (color == marker->competedLevelColor) {
                states.push_back(Menus::LevelDisplay::Completion::COMPLETED);
            } else {
                states.push_back(Menus::LevelDisplay::Completion::UNCOMPLETED);
            }
        }
        return states;
    }

    // `completed` COMPLETED, then `active` ACTIVE markers, the rest of a world UNCOMPLETED.
    static std::vector<Menus::LevelDisplay::Completion> Expected(int completed, int active) {
        std::vector<Menus::LevelDisplay::Completion> states(
            WorldSize, Menus::LevelDisplay::Completion::UNCOMPLETED);
        for (int i = 0; i < WorldSize; ++i) {
            if (i < completed) {
                states[static_cast<size_t>(i)] = Menus::LevelDisplay::Completion::COMPLETED;
            } else if (i < completed + active) {
                states[static_cast<size_t>(i)] = Menus::LevelDisplay::Completion::ACTIVE;
            }
        }
        return states;
    }

    Engine::SceneObject& managers;
    ZandorTools::LevelManager::LevelManager& levels;
    LevelSequenceByWorld& sequence;
    std::vector<Game::LevelConfig*> configs;
    Game::FightingStyle* karate = nullptr;
    Game::FightingStyle* boxing = nullptr;
    Game::FightingStyle* wrestling = nullptr;
    Game::FightingStyle* fury = nullptr;
    Engine::Ref<Game::GameManager> game;
};

}  // namespace MenusTesting
