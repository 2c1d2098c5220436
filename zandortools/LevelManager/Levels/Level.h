#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace ZandorTools::LevelManager {
class LevelData;
}  // namespace ZandorTools::LevelManager

namespace ZandorTools::LevelManager::Levels {

// Marks the root of a level's live content and links it back to the level data that loaded it.
// PrefabLevel and SceneLevel tell the two kinds of content apart.
class Level : public Engine::Component {
public:
    // The level-data copy that loaded this content (owned by the level manager); null until the
    // content is in place, and cleared when the manager that owned the copy goes.
    ::ZandorTools::LevelManager::LevelData* LevelData() const { return levelData_; }
    void LevelData(::ZandorTools::LevelManager::LevelData* value) { levelData_ = value; }

    // The content's top-level objects (a scene level's scene roots). Empty unless set; entries
    // read as empty once their object is destroyed.
    const std::vector<Engine::Ref<Engine::SceneObject>>& RootObjects() const {
        return rootObjects_;
    }
    void RootObjects(std::vector<Engine::Ref<Engine::SceneObject>> value) {
        rootObjects_ = std::move(value);
    }

    // The flag of the last SetActive call; false until then.
    bool IsActivated() const { return isActivated_; }
    // Activates or deactivates every root object still alive, and stores the flag.
    void SetActive(bool value);

private:
    ::ZandorTools::LevelManager::LevelData* levelData_ = nullptr;
    std::vector<Engine::Ref<Engine::SceneObject>> rootObjects_;
    bool isActivated_ = false;
};

}  // namespace ZandorTools::LevelManager::Levels
