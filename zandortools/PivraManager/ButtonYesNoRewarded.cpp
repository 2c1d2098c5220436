/*
 * Each enable hides the "no" group, locks it and schedules one delayed fade; disabling kills that
 * tween, so the wait begins afresh next time. Without a group nothing happens.
 */
#include "zandortools/PivraManager/ButtonYesNoRewarded.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/UiTweens.h"

namespace ZandorTools::PivraManager::Advertisements::RewardedButtons {

void ButtonYesNoRewarded::OnEnable() {
    Engine::AlphaGroup* group = noButtonCanvasGroup.Get();
    if (group == nullptr) {
        return;
    }
    group->Alpha(0.0f);
    // Zero alpha alone only makes the group invisible; these two calls also stop it taking input.
    group->Interactable(false);
    group->BlocksRaycasts(false);
    reveal_.Kill();
    Engine::Ref<Engine::AlphaGroup> target = group;
    reveal_ = Engine::UiTweens::DOFade(*group, 1.0f, NoButtonFadeSeconds)
                  .SetDelay(noButtonDelay)
                  .SetUpdate(true)
                  .OnStart([target] {
                      // Input returns when the fade starts, not when it ends, and the Ref covers a
                      // group destroyed meanwhile.
                      if (Engine::AlphaGroup* live = target.Get(); live != nullptr) {
                          live->Interactable(true);
                          live->BlocksRaycasts(true);
                      }
                  });
}

void ButtonYesNoRewarded::OnDisable() {
    reveal_.Kill();
}

}  // namespace ZandorTools::PivraManager::Advertisements::RewardedButtons
