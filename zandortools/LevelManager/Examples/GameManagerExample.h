#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ZandorTools::LevelManager {
class LevelManager;
}  // namespace ZandorTools::LevelManager

namespace ZandorTools::LevelManager::Examples {

// How a game meets its levels through the event bus instead of references: the levels (their
// kinds' OnFinish events) do not know the game manager, and it does not know them.
//
// When it starts it loads level 0 through the level manager (on its own object, else the
// scene's) and listens to both PrefabLevelExample::OnFinish and SceneLevelExample::OnFinish;
// PlayerFinishedLevel raises the event of the active level's kind, and the handler loads the
// next level index.
class GameManagerExample : public Engine::Component {
public:
    // The index of the level loaded last.
    int CurrentLevel() const { return currentLevel_; }

    // The player finished the active level: raises the OnFinish of its kind (nothing without an
    // active level, or for a level of neither example kind).
    void PlayerFinishedLevel();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelFinished();

    Engine::Ref<LevelManager> levelManager_;
    int currentLevel_ = 0;
};

}  // namespace ZandorTools::LevelManager::Examples
