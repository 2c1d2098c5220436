#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "zandortools/Menus/Menu.h"

namespace Engine {
class Button;
class SceneObject;
}  // namespace Engine

namespace Menus {

// The defeat screen: a retry button shown 2 s after the screen appears. The game flow does not
// open it (a lost fight is replayed at once); a plain Show does.
class LooseMenu : public ZandorTools::Menus::Menu {
public:
    static constexpr float RetryDelaySeconds = 2.0f;

    Engine::Ref<Engine::Button> retryBtn;
    Engine::Ref<Engine::SceneObject> unavailableImg;

    // The retry button: replays the level.
    void Reload();

protected:
    void Awake() override;
    void OnShowStart() override;

private:
    Engine::Routine ShowRetryLater();
};

}  // namespace Menus
