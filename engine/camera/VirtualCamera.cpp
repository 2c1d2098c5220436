/*
 * Moves and turns this object's transform after its targets and reports the result as a camera
 * state. Enabling registers the camera with the CameraBlendSystem and disabling takes it off
 * again; the parent flag and the serial are set only on enabling.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraBlendSystem.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

namespace Engine {

CameraState VirtualCamera::TransformState() const {
    const Transform& transform = GetTransform();
    CameraState state;
    state.position = transform.Position();
    state.rotation = transform.Rotation();
    state.lens = lens;
    return state;
}

CameraState VirtualCamera::State() const {
    return TransformState();
}

void VirtualCamera::UpdateCameraState(float deltaTime) {
    (void)deltaTime;
    Transform& transform = GetTransform();
    if (SceneObject* target = follow.Get(); target != nullptr) {
        // Position comes first, because the look-at direction below is measured from the moved
        // position.
        transform.Position(target->GetTransform().Position() + followOffset);
    }
    if (SceneObject* target = lookAt.Get(); target != nullptr) {
        const glm::vec3 towards = target->GetTransform().Position() - transform.Position();
        // A target at the camera's own position leaves the rotation as it is.
        if (glm::dot(towards, towards) > 1e-12f) {
            transform.Rotation(Rotation::LookRotation(towards));
        }
    }
}

void VirtualCamera::OnEnable() {
    const Transform* parent = GetTransform().Parent();
    const VirtualCamera* parentCamera =
        parent != nullptr ? parent->Owner().GetComponent<VirtualCamera>() : nullptr;
    // Only the direct parent object counts, not cameras further up.
    managedByParent_ = parentCamera != nullptr && parentCamera->ManagesChildren();
    CameraBlendSystem& system = CameraBlendSystem::Get();
    // Taken anew on each enabling, so a re-enabled camera ranks as the most recent.
    activationSerial_ = system.NextActivationSerial();
    system.Register(*this);
}

void VirtualCamera::OnDisable() {
    // Current() can be null, and then there is no list to leave.
    if (CameraBlendSystem* system = CameraBlendSystem::Current(); system != nullptr) {
        system->Unregister(*this);
    }
}

}  // namespace Engine
