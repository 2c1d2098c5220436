/*
 * Shows video availability on an icon and its button, and optionally runs a ring as a countdown.
 * The base class's enable applies the current availability immediately, so sprite, button state
 * and rotation are settled before the ring is handled. Two independent tweens do the animation:
 * one drains the ring, the other turns the icon in steps while no video is available.
 */
#include "zandortools/PivraManager/RewardedButtonSwitchSprite.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace ZandorTools::PivraManager::Advertisements::RewardedButtons {

void RewardedButtonSwitchSprite::OnEnable() {
    RewardedButton::OnEnable();
    // The ring stays visible here only if ShowProgression ran before this enable; OnDisable clears
    // that flag, so it does not carry over.
    if (Engine::Image* ring = imageProgression.Get(); ring != nullptr && !showProgression) {
        ring->Owner().SetActive(false);
    }
    if (autoProgression) {
        StartProgression(autoProgressionDuration);
    }
}

void RewardedButtonSwitchSprite::OnDisable() {
    RewardedButton::OnDisable();
    showProgression = false;
    progressionTween.Kill();
}

void RewardedButtonSwitchSprite::OnDestroy() {
    progressionTween.Kill();
    // The rotation loops without end, so it has to be killed explicitly.
    rotateTweener.Kill();
}

void RewardedButtonSwitchSprite::ShowProgression() {
    showProgression = true;
    if (Engine::Image* ring = imageProgression.Get(); ring != nullptr) {
        ring->Owner().SetActive(true);
    }
}

void RewardedButtonSwitchSprite::StartProgression(float duration) {
    ShowProgression();
    Engine::Image* ring = imageProgression.Get();
    if (ring == nullptr) {
        return;
    }
    ring->FillAmount(1.0f);
    // A restart drops the running countdown, so two tweens never write the same fill. With a
    // duration of 5, the ring stands at 0.6 after 2 seconds.
    progressionTween.Kill();
    progressionTween =
        Engine::UiTweens::DOFillAmount(*ring, 0.0f, duration).SetEase(Engine::Ease::Linear);
}

void RewardedButtonSwitchSprite::SetIconAngle(float degrees) {
    if (Engine::Image* icon = image.Get(); icon != nullptr) {
        icon->GetTransform().LocalRotation(
            glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
    }
}

void RewardedButtonSwitchSprite::OnRewardedVideoAvailable() {
    if (Engine::Image* icon = image.Get(); icon != nullptr) {
        icon->Sprite(spriteVideoAvailable);
    }
    if (Engine::Button* own = button.Get(); own != nullptr) {
        own->Interactable(true);
    }
    // Stopping comes before the reset to upright, otherwise the next tween update would turn the
    // icon again.
    rotateTweener.Kill();
    rotateTweener = {};
    SetIconAngle(0.0f);
}

void RewardedButtonSwitchSprite::OnRewardedVideoNotAvailable() {
    if (Engine::Image* icon = image.Get(); icon != nullptr) {
        icon->Sprite(spriteVideoNotAvailable);
    }
    if (Engine::Button* own = button.Get(); own != nullptr) {
        own->Interactable(false);
    }
    // A repeated "not available" keeps the current rotation instead of starting a second one.
    if (!rotateVideoNotAvailable || rotateTweener.IsActive()) {
        return;
    }
    // Degrees per jump; a rotateStep of zero or less counts as 1, which avoids dividing by zero.
    const float step = 360.0f / static_cast<float>(rotateStep > 0 ? rotateStep : 1);
    const float end = rotationDirection == RotationDirections::Right ? 360.0f : -360.0f;
    Engine::Ref<RewardedButtonSwitchSprite> self = this;
    // rotateSpeed is the duration of one full turn, so a larger value turns the icon more slowly.
    rotateTweener = Engine::Tweens::Float(
                        0.0f, end, rotateSpeed,
                        [self, step](float value) {
                            if (RewardedButtonSwitchSprite* live = self.Get(); live != nullptr) {
                                // Snaps the smooth angle down to a multiple of step: with
                                // rotateStep 8, step is 45, so 100 gives 90 and -100 gives -135.
                                live->SetIconAngle(step * std::floor(value / step));
                            }
                        })
                        .SetEase(Engine::Ease::Linear)
                        .SetLoops(-1, Engine::LoopType::Incremental);
}

}  // namespace ZandorTools::PivraManager::Advertisements::RewardedButtons
