#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "zandortools/Menus/Menu.h"
#include "zandortools/PivraManager/RewardedAvailabilityFollower.h"

namespace Engine {
class Button;
class SceneObject;
}  // namespace Engine

namespace Menus {

// The defeat screen: a revive button that plays a rewarded video and, once it was watched,
// restarts the level with the opponent keeping the hit points it had; and a retry button shown
// 2 s (game time) after every showing. While the screen is active, `unavailableImg` lies over
// the revive button whenever no rewarded video is ready. The game flow does not open it (a lost
// fight is replayed at once); a plain Show does.
class LooseMenu : public ZandorTools::Menus::Menu {
public:
    static constexpr float RetryDelaySeconds = 2.0f;
    static constexpr const char* RewardedPlacement = "Revive";

    // --- Set in the scene ---
    Engine::Ref<Engine::Button> retryBtn;
    Engine::Ref<Engine::SceneObject> unavailableImg;
    // The revive button (wired to OnBtnRevive by the scene; may be empty).
    Engine::Ref<Engine::Button> reviveBtn;

    // The revive button: asks for the "Revive" video; refused while one is asked for.
    void OnBtnRevive();
    // The video's answer: when watched, the level restarts with the opponent's hit points kept.
    void OnReviveRewarded(bool success);
    // The retry button: replays the level.
    void Reload();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnShowStart() override;

private:
    void StartRetryDelay();
    Engine::Routine ShowRetryLater();

    // A revive video asked for and not answered yet.
    bool reviveRequested_ = false;
    // A showing whose retry delay has not started yet (its object was not active).
    bool retryPending_ = false;
    Engine::RoutineHandle retryRoutine_;

    ZandorTools::PivraManager::RewardedAvailabilityFollower availability_;
};

}  // namespace Menus
