#pragma once

#include <glm/glm.hpp>

#include "zandortools/Menus/Transition.h"

namespace ZandorTools::Menus {

// Scales the body's object (its Transform's local scale) from `_from` to `_to` over `_duration`
// seconds of real time.
class Scale : public Transition {
public:
    using Transition::Transition;

    // Seconds, default 0.25.
    float _duration = 0.25f;
    // Progress to factor; none = linear. Unclamped: an overshooting curve overshoots.
    Curve _curve;
    // Local scales, defaults (0, 0, 0).
    glm::vec3 _from{0.0f, 0.0f, 0.0f};
    glm::vec3 _to{0.0f, 0.0f, 0.0f};

    void Play(Menu& menu, Callback callback = {}) const override;
    void SetToFrom(Menu& menu) const override;
    void SetToTo(Menu& menu) const override;

    // The routine over the local scale of `transform`'s object: from at once, then every frame
    // the unclamped interpolation, then to and `onEnd`.
    static Engine::Routine Scaling(Engine::Ref<Engine::SceneObject> transform, float duration,
                                   glm::vec3 from, glm::vec3 to, Curve curve, Callback onEnd = {});
};

}  // namespace ZandorTools::Menus
