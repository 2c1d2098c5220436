/*
 * Plays a there-and-back scale tween on a target object when the button beside this component is
 * clicked. Awake must record the start scale before the first squeeze, since each tween is
 * computed from it.
 */
#include "game/Menus/SqueezeOnClick.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace Menus {

void SqueezeOnClick::Awake() {
    if (const Engine::SceneObject* target = scalingTransform.Get(); target != nullptr) {
        startScale_ = target->GetTransform().LocalScale();
    }
}

void SqueezeOnClick::OnEnable() {
    // Remembered so that OnDisable takes the listener off the same button that received it.
    listenedButton_ = Owner().GetComponent<Engine::Button>();
    if (Engine::Button* button = listenedButton_.Get(); button != nullptr) {
        button->OnClick().AddListener(this, &SqueezeOnClick::OnClick);
    }
}

void SqueezeOnClick::OnDisable() {
    if (Engine::Button* button = listenedButton_.Get(); button != nullptr) {
        button->OnClick().RemoveListener(this, &SqueezeOnClick::OnClick);
    }
    listenedButton_.Reset();
}

void SqueezeOnClick::OnClick() {
    Squeeze();
}

void SqueezeOnClick::Squeeze() {
    Engine::SceneObject* target = scalingTransform.Get();
    if (target == nullptr) {
        return;
    }
    Engine::Transform& transform = target->GetTransform();
    if (squeezeTween_.IsPlaying()) {
        squeezeTween_.Kill();
        // The tween names only its end scale and starts from the current one, so without this
        // reset the yoyo would return to a partly squeezed scale.
        transform.LocalScale(startScale_);
    }
    // Two loops played as a yoyo: there over `duration`, then back over `duration`.
    squeezeTween_ = Engine::Tweens::DOScale(transform, startScale_ * squeezing, duration)
                        .SetEase(curve)
                        .SetLoops(2, Engine::LoopType::Yoyo);
}

}  // namespace Menus
