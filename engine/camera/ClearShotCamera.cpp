/*
 * Each update tests every live child's view of its subject by angle alone, keeps the best child
 * and hands it to ShowChild.
 */
#include "engine/camera/ClearShotCamera.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

bool ClearShotCamera::HasClearView(const VirtualCamera& child) const {
    const SceneObject* subject = child.lookAt.Get();
    if (subject == nullptr) {
        subject = lookAt.Get();
    }
    if (subject == nullptr) {
        return true;
    }
    const CameraState state = child.State();
    const glm::vec3 towards = subject->GetTransform().Position() - state.position;
    const float distance = glm::length(towards);
    // A subject at the camera's own position gives no direction to normalise, so it counts as
    // seen.
    if (distance < 1e-6f) {
        return true;
    }
    const glm::vec3 forward = state.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const float cosine = glm::dot(forward, towards / distance);
    const float halfAngle = glm::radians(state.lens.fieldOfView) * 0.5f;
    // Cosine falls as the angle grows: at 60 degrees of view, a subject 30 degrees off axis,
    // cosine 0.866, is the limit.
    return cosine >= std::cos(halfAngle);
}

void ClearShotCamera::UpdateCameraState(float deltaTime) {
    VirtualCamera* best = nullptr;
    bool bestClear = false;
    for (VirtualCamera* child : ChildCameras()) {
        const bool clear = HasClearView(*child);
        // The strict comparison keeps the earlier sibling when priorities are equal.
        if (best == nullptr || (clear && !bestClear) ||
            (clear == bestClear && child->Priority() > best->Priority())) {
            best = child;
            bestClear = clear;
        }
    }
    ShowChild(best, defaultBlend, deltaTime);
}

}  // namespace Engine
