#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
class SceneObject;
class Template;
}  // namespace Engine
namespace ZandorTools::LevelManager::Levels::LevelSequences {
class LevelSequenceByWorld;
class World;
}  // namespace ZandorTools::LevelManager::Levels::LevelSequences

namespace Menus {

class LevelDisplay;

// The row of level markers of the current world, on the home screen and on the victory screen.
// The markers are rebuilt from the saved level index on every UpdateDisplays().
class LevelBar : public Engine::Component {
public:
    // The marker template (its root carries a LevelDisplay). Not owned; must outlive the bar
    // (templates live for the whole run). Default none: no markers are made.
    const Engine::Template* LevelDisplayPrefab = nullptr;
    // True for the bar on the victory screen: it shows the level just won (saved index − 1) as
    // completed, and winning a boss level resets the owned styles. Default false.
    bool winScreen = false;
    Engine::Ref<Engine::Image> bossIcon;
    // Not driven by code.
    Engine::Ref<Engine::SceneObject> newStyleLabel;
    // The markers made by the last UpdateDisplays(), in level order.
    std::vector<Engine::Ref<LevelDisplay>> levelDisplays;
    // The world shown; points into the sequence's worlds (valid while the sequence lives).
    // Null before the first UpdateDisplays() and when there is no world sequence.
    const ZandorTools::LevelManager::Levels::LevelSequences::World* currentWord = nullptr;
    // The level manager's sequence when it is grouped by worlds, taken in Awake; else null.
    // Not owned (the level manager's asset).
    ZandorTools::LevelManager::Levels::LevelSequences::LevelSequenceByWorld* sequence = nullptr;

    // Rebuilds one marker per level of the shown world under this bar's object and sets the
    // boss picture. Without a sequence, a game manager or a template it logs and leaves the bar
    // as it is.
    void UpdateDisplays();

protected:
    void Awake() override;
};

}  // namespace Menus
