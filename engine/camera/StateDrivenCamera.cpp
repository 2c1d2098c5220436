/*
 * Looks up the pushed state name in the instructions and passes the matching camera, or a fallback
 * child, to ShowChild.
 */
#include "engine/camera/StateDrivenCamera.h"

namespace Engine {

void StateDrivenCamera::UpdateCameraState(float deltaTime) {
    VirtualCamera* shown = nullptr;
    for (const Instruction& instruction : instructions) {
        if (instruction.state == animatedState_) {
            VirtualCamera* camera = instruction.camera.Get();
            if (camera != nullptr && camera->IsActiveAndEnabled()) {
                shown = camera;
            }
            // The first match decides even when its camera is not live; later duplicates are not
            // tried.
            break;
        }
    }
    if (shown == nullptr) {
        const std::vector<VirtualCamera*>& children = ChildCameras();
        shown = children.empty() ? nullptr : children.front();
    }
    ShowChild(shown, defaultBlend, deltaTime);
}

}  // namespace Engine
