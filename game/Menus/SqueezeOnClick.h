#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Button;
class SceneObject;
}  // namespace Engine

namespace Menus {

// Squeezes an object's scale on every click of the button beside it: from the start scale to
// start × squeezing and back, each way over `duration` (game time), eased by `curve`. A squeeze
// during a squeeze snaps back to the start scale and begins again.
//
// The start scale is the scaling object's local scale when this component is created (set
// scalingTransform before then; (1, 1, 1) without it). While enabled it listens to the click of
// an Engine::Button on its own object, if there is one.
class SqueezeOnClick : public Engine::Component {
public:
    SqueezeOnClick() = default;

    // The object whose transform is squeezed. Without it Squeeze does nothing.
    Engine::Ref<Engine::SceneObject> scalingTransform;
    // Scale factors per axis at the deepest point. Default (1, 1, 1).
    glm::vec3 squeezing{1.0f};
    // Seconds of each half of the squeeze. Default 0.1.
    float duration = 0.1f;
    // Ease of each half (progress 0..1 to factor). Default linear from (0, 0) to (1, 1).
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    void OnClick();
    void Squeeze();

    glm::vec3 StartScale() const { return startScale_; }
    bool IsSqueezing() const { return squeezeTween_.IsPlaying(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 startScale_{1.0f};
    Engine::Tween squeezeTween_;
    Engine::Ref<Engine::Button> listenedButton_;
};

}  // namespace Menus
