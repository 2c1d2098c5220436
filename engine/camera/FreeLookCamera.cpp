/*
 * Places its own transform on a ring around the follow target, then turns it towards the subject.
 * Axis values that are not finite are replaced by neutral ones, so a NaN in them does not reach
 * the transform.
 */
#include "engine/camera/FreeLookCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

namespace Engine {

FreeLookCamera::Orbit FreeLookCamera::OrbitAt(float y) const {
    const float t = std::isfinite(y) ? std::clamp(y, 0.0f, 1.0f) : 0.5f;
    const Orbit& low = t < 0.5f ? bottomRig : middleRig;
    const Orbit& high = t < 0.5f ? middleRig : topRig;
    // Each half of the range is stretched to 0..1: y = 0.25 gives local 0.5, so the default rigs
    // yield height 1.45 and radius 2.15.
    const float local = t < 0.5f ? t * 2.0f : (t - 0.5f) * 2.0f;
    return Orbit{low.height + (high.height - low.height) * local,
                 low.radius + (high.radius - low.radius) * local};
}

void FreeLookCamera::UpdateCameraState(float deltaTime) {
    SceneObject* target = follow.Get();
    if (target == nullptr) {
        VirtualCamera::UpdateCameraState(deltaTime);
        return;
    }
    const glm::vec3 centre = target->GetTransform().Position();
    const Orbit orbit = OrbitAt(yAxis);
    const float angle = glm::radians(std::isfinite(xAxis) ? xAxis : 0.0f);
    // With xAxis 90 and the default middle ring this is (-3, 2.5, 0).
    const glm::vec3 offset(-std::sin(angle) * orbit.radius, orbit.height,
                           -std::cos(angle) * orbit.radius);
    Transform& transform = GetTransform();
    transform.Position(centre + offset);
    const SceneObject* subject = lookAt.Get();
    const glm::vec3 focus = subject != nullptr ? subject->GetTransform().Position() : centre;
    // Read after the move, so the aim starts from the new position.
    const glm::vec3 towards = focus - transform.Position();
    if (glm::dot(towards, towards) > 1e-12f) {
        transform.Rotation(Rotation::LookRotation(towards));
    }
}

}  // namespace Engine
