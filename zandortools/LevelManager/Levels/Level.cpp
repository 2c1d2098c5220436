/*
 * Switches a level's root objects on or off together; destroyed roots are skipped, and the flag is
 * stored even when none is left.
 */
#include "zandortools/LevelManager/Levels/Level.h"

namespace ZandorTools::LevelManager::Levels {

void Level::SetActive(bool value) {
    for (const Engine::Ref<Engine::SceneObject>& root : rootObjects_) {
        if (Engine::SceneObject* object = root.Get(); object != nullptr) {
            object->SetActive(value);
        }
    }
    isActivated_ = value;
}

}  // namespace ZandorTools::LevelManager::Levels
