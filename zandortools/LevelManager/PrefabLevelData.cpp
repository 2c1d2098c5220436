#include "zandortools/LevelManager/PrefabLevelData.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "zandortools/Core/Extensions/ObjectX.h"
#include "zandortools/LevelManager/LevelManager.h"
#include "zandortools/LevelManager/Levels/PrefabLevel.h"

namespace ZandorTools::LevelManager {

using Core::Extensions::ObjectX;

std::unique_ptr<LevelData> PrefabLevelData::Clone() const {
    return std::make_unique<PrefabLevelData>(*this);
}

void PrefabLevelData::Load(ProgressAction onProgress, Action onFinish) {
    (void)onProgress;
    LevelManager* manager = LevelManager::Instance();
    if (manager == nullptr) {
        Engine::Log::Error("Cannot load PrefabLevel of " + m_id + ": no LevelManager");
        return;
    }
    if (m_levelRef == nullptr || m_levelRef->IsEmpty()) {
        Engine::Log::Error("Cannot load PrefabLevel of " + m_id + ": it has no level template");
        return;
    }
    Engine::SceneObject& content = Engine::Instantiate(*m_levelRef, &manager->GetTransform());
    auto* level = content.GetComponent<Levels::PrefabLevel>();
    if (level == nullptr) {
        // Half-made content would stay in the scene with nothing pointing at it.
        content.SetActive(false);
        ObjectX::SafeDestroy(&content);
        Engine::Log::Error("Cannot load PrefabLevel of " + m_id + ": the root of template " +
                           m_levelRef->Name() + " has no PrefabLevel");
        return;
    }
    Level(level);
    level->LevelData(this);
    manager->ActiveLevelData(this);
    // Logged before the callback so that the log keeps the order of events even when the
    // callback loads the next level.
    Engine::Log::Info("Load PrefabLevel of " + m_id);
    if (onFinish) {
        onFinish();
    }
}

void PrefabLevelData::Unload(Action onFinish) {
    Engine::Log::Info("Destroy PrefabLevel of " + m_id);
    if (Levels::Level* level = Level(); level != nullptr) {
        // Deactivated now, destroyed at the end of the frame: whatever loads next in this frame
        // finds only its own content active.
        Engine::SceneObject& content = level->Owner();
        content.SetActive(false);
        ObjectX::SafeDestroy(&content);
    }
    if (onFinish) {
        onFinish();
    }
}

}  // namespace ZandorTools::LevelManager
