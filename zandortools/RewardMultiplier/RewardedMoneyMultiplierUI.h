#pragma once

#include <glm/glm.hpp>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "zandortools/PivraManager/RewardedAvailabilityFollower.h"

namespace Engine {
class Animator;
class Button;
class SceneObject;
class Text;
}  // namespace Engine

// The needle of a reward panel: it sweeps back and forth over a row of multiplier zones, and
// the two live texts say what a rewarded video would pay at the needle's position. The panel's
// flow (ZandorTools::RewardMultiplier::RewardMultiplier) starts and freezes it.
//
// The needle's pose is the animator's state "loop" (one sweep from the left end at normalized
// time 0 to the right end at 1, not looping) played at the needle's position; the trigger "reset"
// is fired when the needle stops. While enabled it shows `rvButtonUnavailableImg` whenever no
// rewarded video is available. Scene references are weak: any may be empty.
class RewardedMoneyMultiplierUI : public Engine::Component {
public:
    // One zone of the needle's scale.
    struct MultiplierRange {
        float multiplier = 1.0f;
        // x the lower, y the upper bound on the needle's 0-to-1 scale, both inclusive.
        glm::vec2 range{0.0f, 0.0f};
    };

    static constexpr const char* LoopState = "loop";
    static constexpr const char* ResetTrigger = "reset";

    // --- Set in the scene ---
    // The needle area's button, enabled only while the choice is open.
    Engine::Ref<Engine::Button> minigameButton;
    Engine::Ref<Engine::SceneObject> rvButton;
    Engine::Ref<Engine::SceneObject> nothanksButton;
    // Shown while no rewarded video is available.
    Engine::Ref<Engine::SceneObject> rvButtonUnavailableImg;
    // "BONUS X" and the chosen multiplier, shown once the choice is closed.
    Engine::Ref<Engine::Text> finalBonus_txt;
    // The amount the video would pay at the needle's position.
    Engine::Ref<Engine::Text> rvMoneyRewardText;
    // "CLAIM X" and the multiplier under the needle.
    Engine::Ref<Engine::Text> rvMultiplierRewardText;
    Engine::Ref<Engine::Animator> anim;
    // Seconds of one sweep from one end to the other (default 1).
    float animationDuration = 1.0f;
    // Easing of each sweep (default linear).
    Engine::Ease animEasing = Engine::Ease::Linear;
    // The zones, in priority order: where they overlap or share a bound the earlier one wins.
    std::vector<MultiplierRange> ranges;

    // --- Run time ---
    // The running sweep (empty before the first PlayAnimationLoop).
    Engine::Tween tween;
    // The needle's position, from 0 to 1.
    float animationTime = 0.0f;

    // The amount to multiply (default 0), given by the panel's flow.
    int baseMoneyReward() const { return baseMoneyReward_; }
    void baseMoneyReward(int value) { baseMoneyReward_ = value; }

    // The choice open (video and decline buttons, needle button enabled) or closed ("BONUS X").
    void Show(bool value);
    // Starts the sweep from 0; nothing while a sweep is playing.
    void PlayAnimationLoop();
    // Freezes the needle where it is and writes "BONUS X" with its multiplier.
    void StopAnimationLoop();
    // Poses the needle at `value` (0..1) when the animator's object is active.
    void SetAnimationTime(float value);
    void RefreshTexts();
    // The multiplier of the first zone holding the needle; 1 when none does.
    float GetMultiplierStatus() const;
    void OnRewardedVideoAvailable();
    void OnRewardedVideoNotAvailable();

    // m × amount rounded to the nearest integer, halves to even, held in
    // [0, CurrencyAmount::Max] (a warning when capped).
    static int MultipliedAmount(float multiplier, int amount);
    // The multiplier as a whole number ("5"), halves away from zero.
    static std::string WholeNumber(float value);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int baseMoneyReward_ = 0;
    // What the live texts show now (NaN: not written yet).
    float shownMultiplier_ = std::numeric_limits<float>::quiet_NaN();
    int shownAmount_ = 0;
    ZandorTools::PivraManager::RewardedAvailabilityFollower availability_;
};
