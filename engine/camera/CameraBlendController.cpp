/*
 * Chooses the virtual camera to show and copies the resulting pose onto this object and its
 * Camera. While enabled it is registered with CameraBlendSystem, whose step calls ManualUpdate.
 * That picks a camera, lets the blender switch or blend, and writes the outcome.
 */
#include "engine/camera/CameraBlendController.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBlendSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

Camera* CameraBlendController::OutputCamera() const {
    return Owner().GetComponent<Camera>();
}

void CameraBlendController::OnEnable() {
    CameraBlendSystem::Get().Register(*this);
}

void CameraBlendController::OnDisable() {
    // Current() does not create a missing system, so disabling during shutdown cannot bring up a
    // new one.
    if (CameraBlendSystem* system = CameraBlendSystem::Current(); system != nullptr) {
        system->Unregister(*this);
    }
}

VirtualCamera* CameraBlendController::PickLiveCamera() const {
    const CameraBlendSystem* system = CameraBlendSystem::Current();
    if (system == nullptr) {
        return nullptr;
    }
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : system->LiveCameras()) {
        if (camera->IsManagedByParent() || camera->IsPendingDestroy()) {
            continue;
        }
        // A later activation has the larger serial: at equal priority, serial 7 beats serial 3.
        if (best == nullptr || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() &&
             camera->ActivationSerial() > best->ActivationSerial())) {
            best = camera;
        }
    }
    return best;
}

void CameraBlendController::ManualUpdate(float deltaTime) {
    CameraState result;
    // On false the result is still a default state; writing it would move the real camera.
    if (blender_.Show(PickLiveCamera(), defaultBlend, deltaTime, result)) {
        Write(result);
    }
}

void CameraBlendController::Write(const CameraState& state) {
    GetTransform().SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = OutputCamera(); camera != nullptr) {
        camera->FieldOfView(state.lens.fieldOfView);
        camera->NearClipPlane(state.lens.nearClipPlane);
        camera->FarClipPlane(state.lens.farClipPlane);
    }
}

}  // namespace Engine
