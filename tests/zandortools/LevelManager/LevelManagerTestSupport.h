#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "tests/support/EngineTest.h"
#include "zandortools/LevelManager/LevelConfigBase.h"
#include "zandortools/LevelManager/LevelManager.h"
#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequenceByLoop.h"
#include "zandortools/LevelManager/Levels/PrefabLevel.h"
#include "zandortools/LevelManager/PrefabLevelData.h"

namespace LevelManagerTesting {

using ZandorTools::LevelManager::LevelConfigBase;
using ZandorTools::LevelManager::LevelData;
using ZandorTools::LevelManager::LevelManager;
using ZandorTools::LevelManager::PrefabLevelData;
using ZandorTools::LevelManager::Levels::PrefabLevel;
using ZandorTools::LevelManager::Levels::LevelSequences::LevelSequenceByLoop;

// `prefix` followed by the decimal `number`. (Appending, not `"L" + std::to_string(n)`, which
// trips a false -Wrestrict of this compiler.)
inline std::string Numbered(std::string prefix, long long number) {
    prefix.append(std::to_string(number));
    return prefix;
}

// Stands in for the game's level configuration.
class TestLevelConfig : public LevelConfigBase {
public:
    using LevelConfigBase::LevelConfigBase;
    int opponentHealth = 0;
};
class OtherConfig : public LevelConfigBase {};

// A level template: a root with a PrefabLevel and one child, "Fighter". Templates outlive every
// object built from them, so they are statics.
inline const Engine::Template& LevelTemplate(const std::string& name) {
    static std::deque<Engine::Template> templates;
    for (const Engine::Template& existing : templates) {
        if (existing.Name() == name) {
            return existing;
        }
    }
    return templates.emplace_back(name, [](Engine::SceneObject& root) {
        root.AddComponent<PrefabLevel>();
        Engine::SceneObject::Create("Fighter", &root.GetTransform());
    });
}

// A template whose root lacks the PrefabLevel.
inline const Engine::Template& TemplateWithoutPrefabLevel() {
    static const Engine::Template broken("Broken", [](Engine::SceneObject& root) {
        Engine::SceneObject::Create("Fighter", &root.GetTransform());
    });
    return broken;
}

// A level manager in the scene with a looping sequence of `LevelCount` template-object levels
// "L0" … "L4" (asset registry), each with its own configuration.
class LevelManagerTest : public Testing::EngineTest {
protected:
    static constexpr int LevelCount = 5;

    LevelManagerTest()
        : managerObject(Engine::SceneObject::Create("GameManager")),
          manager(managerObject.AddComponent<LevelManager>()),
          sequence(app.Assets().Emplace<LevelSequenceByLoop>()) {
        for (int i = 0; i < LevelCount; ++i) {
            const std::string id = Numbered("L", i);
            auto& config = app.Assets().Emplace<TestLevelConfig>("Config" + id);
            config.opponentHealth = 100 + i;
            auto& level = app.Assets().Emplace<PrefabLevelData>(id, &LevelTemplate(id), &config);
            level.Name(id);
            levels.push_back(&level);
            sequence.m_levelsData.push_back(&level);
        }
        manager.LevelSequence(&sequence);
    }

    // The active PrefabLevels of the loaded scenes, in hierarchy order.
    static std::vector<PrefabLevel*> ActiveLevels() {
        return Engine::FindObjectsOfType<PrefabLevel>();
    }

    Engine::SceneObject& managerObject;
    LevelManager& manager;
    LevelSequenceByLoop& sequence;
    std::vector<PrefabLevelData*> levels;
};

}  // namespace LevelManagerTesting
