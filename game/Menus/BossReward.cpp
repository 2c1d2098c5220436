/*
 * Switches on two elements of a reward screen: a button, and a warning text that pops up, holds
 * and shrinks away on one tween sequence. Either call does nothing when its reference is empty.
 */
#include "game/Menus/BossReward.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace Menus {

void BossReward::ShowContinueBtn() {
    if (Engine::SceneObject* button = continueBtn.Get(); button != nullptr) {
        button->SetActive(true);
    }
}

void BossReward::ShowNoEnoughMoneyText() {
    Engine::SceneObject* text = notEnoughMoney.Get();
    if (text == nullptr) {
        return;
    }
    Engine::Transform& transform = text->GetTransform();
    // Completing the old sequence can run its closing callback, which hides the text, so this has
    // to come before SetActive(true).
    if (Engine::Tweens::IsTweening(&transform)) {
        Engine::Tweens::Kill(&transform, true);
    }
    transform.LocalScale(glm::vec3(NoEnoughMoneyStartScale));
    text->SetActive(true);
    Engine::Ref<Engine::SceneObject> shown = *text;
    // One sequence on the transform, so that a restart completes and kills all of it.
    Engine::Tweens::Sequence()
        .Append(Engine::Tweens::DOScale(transform, 1.0f, NoEnoughMoneyPopSeconds)
                    .SetEase(Engine::Ease::OutBack))
        .AppendInterval(NoEnoughMoneyHold)
        .Append(Engine::Tweens::DOScale(transform, 0.0f, NoEnoughMoneyPopSeconds)
                    .SetEase(Engine::Ease::InBack))
        .AppendCallback([shown] {
            // The callback holds a Ref, so a text destroyed in the meantime is skipped.
            if (Engine::SceneObject* done = shown.Get(); done != nullptr) {
                done->SetActive(false);
            }
        })
        .SetGuard(*text);
}

}  // namespace Menus
