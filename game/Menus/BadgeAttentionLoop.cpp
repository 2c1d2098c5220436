/*
 * Builds one tween sequence that pulses and tilts a badge, repeats without end and is guarded by
 * the badge object.
 */
#include "game/Menus/BadgeAttentionLoop.h"

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace Menus {

Engine::Sequence BadgeAttentionLoop::Start(Engine::SceneObject& badge, float peakScale,
                                           float restScale) {
    Engine::Transform& transform = badge.GetTransform();
    // Append extends the timeline, while Insert places a turn at an absolute time: the turns at 0
    // and 0.2 s run alongside the two scale steps, so the pause starts at 0.4 s.
    return Engine::Tweens::Sequence()
        .Append(Engine::Tweens::DOScale(transform, peakScale, 0.2f).SetEase(Engine::Ease::InSine))
        .Append(Engine::Tweens::DOScale(transform, restScale, 0.2f).SetEase(Engine::Ease::OutSine))
        .Insert(0.0f, Engine::Tweens::DOLocalRotate(transform, glm::vec3(0.0f, 0.0f, 15.0f), 0.2f)
                          .SetEase(Engine::Ease::InSine))
        .Insert(0.2f, Engine::Tweens::DOLocalRotate(transform, glm::vec3(0.0f), 0.2f)
                          .SetEase(Engine::Ease::OutSine))
        .AppendInterval(0.8f)
        .SetLoops(-1)
        .SetGuard(badge);
}

}  // namespace Menus
