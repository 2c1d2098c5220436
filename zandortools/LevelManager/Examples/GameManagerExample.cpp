/*
 * Drives a run of levels from bus events: a finish event raises the level index, and the manager
 * loads that level. Start wires one handler to both finish events before the first load, and
 * OnDestroy undoes it.
 */
#include "zandortools/LevelManager/Examples/GameManagerExample.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "zandortools/Core/DesignPatterns/EventBus.h"
#include "zandortools/LevelManager/Examples/PrefabLevelExample.h"
#include "zandortools/LevelManager/Examples/SceneLevelExample.h"
#include "zandortools/LevelManager/LevelManager.h"

namespace ZandorTools::LevelManager::Examples {

using Core::DesignPatterns::EventBus;

void GameManagerExample::Start() {
    LevelManager* manager = Owner().GetComponent<LevelManager>();
    if (manager == nullptr) {
        manager = LevelManager::Instance();
    }
    levelManager_ = manager;
    // Registered before the manager check below, so the removals in OnDestroy have matching
    // registrations even when no manager was found.
    EventBus::Get<PrefabLevelExample::OnFinish>()->AddListener(
        this, &GameManagerExample::OnLevelFinished);
    EventBus::Get<SceneLevelExample::OnFinish>()->AddListener(this,
                                                              &GameManagerExample::OnLevelFinished);
    if (manager == nullptr) {
        Engine::Log::Error("GameManagerExample has no LevelManager");
        return;
    }
    currentLevel_ = 0;
    manager->LoadLevel(currentLevel_);
}

void GameManagerExample::OnDestroy() {
    EventBus::Get<PrefabLevelExample::OnFinish>()->RemoveListener(
        this, &GameManagerExample::OnLevelFinished);
    EventBus::Get<SceneLevelExample::OnFinish>()->RemoveListener(
        this, &GameManagerExample::OnLevelFinished);
}

// With no active level, level is null; a dynamic_cast of null gives null, so both tests fail and
// no event is raised.
void GameManagerExample::PlayerFinishedLevel() {
    const LevelManager* manager = levelManager_.Get();
    const Levels::Level* level = manager != nullptr ? manager->ActiveLevel() : nullptr;
    if (dynamic_cast<const PrefabLevelExample*>(level) != nullptr) {
        EventBus::Get<PrefabLevelExample::OnFinish>()->Invoke();
    } else if (dynamic_cast<const SceneLevelExample*>(level) != nullptr) {
        EventBus::Get<SceneLevelExample::OnFinish>()->Invoke();
    }
}

// Serves both finish events. The index rises by one per event, 0 to 1 on the first, without an
// upper bound here; mapping large indices is left to the level sequence.
void GameManagerExample::OnLevelFinished() {
    LevelManager* manager = levelManager_.Get();
    if (manager == nullptr) {
        return;
    }
    ++currentLevel_;
    manager->LoadLevel(currentLevel_);
}

}  // namespace ZandorTools::LevelManager::Examples
