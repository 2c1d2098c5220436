#include "game/Menus/JuicyButton.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace Menus {

namespace {
constexpr float kBounceStartScale = 0.75f;
constexpr float kBounceDuration = 0.25f;
}  // namespace

void JuicyButton::Awake() {
    btn_ = Owner().GetComponent<Engine::Button>();
    if (!btn_) {
        Engine::Log::Error("JuicyButton on " + Name() + " has no Button");
        return;
    }
    // A (target, member) listener is dropped by the event once this component is destroyed,
    // and dispatches through the vtable, so a subclass's Animate runs.
    btn_->OnClick().AddListener(this, &JuicyButton::Animate);
}

Engine::ListenerToken JuicyButton::AddListener(std::function<void()> callback) {
    if (!btn_) {
        return {};
    }
    return btn_->OnClick().AddListener(std::move(callback));
}

void JuicyButton::Reset() {
    Owner().SetActive(true);
}

void JuicyButton::Animate() {
    Engine::Transform& transform = GetTransform();
    if (Engine::Tweens::IsTweening(&transform)) {
        Engine::Tweens::Kill(&transform, true);
    }
    // The component may be removed while its object lives on: reach it through a handle.
    const Engine::Ref<JuicyButton> self(this);
    Engine::Tweens::DOScale(transform, 1.0f, kBounceDuration)
        .From(kBounceStartScale)
        .SetEase(Engine::Ease::OutBack)
        .OnComplete([self] {
            if (self && self->desactivateAfterPress) {
                self->Owner().SetActive(false);
            }
        });
}

}  // namespace Menus
