#include "engine/camera/CompositeCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

void CompositeCamera::OnEnable() {
    VirtualCamera::OnEnable();
    // Coming back live starts over: the first child is cut to, not blended from an old pose.
    blender_.Reset();
    state_ = TransformState();
}

const std::vector<VirtualCamera*>& CompositeCamera::ChildCameras() {
    children_.clear();
    for (const Transform* child : GetTransform().Children()) {
        VirtualCamera* camera = child->Owner().GetComponent<VirtualCamera>();
        if (camera != nullptr && camera->IsActiveAndEnabled()) {
            children_.push_back(camera);
        }
    }
    return children_;
}

void CompositeCamera::ShowChild(VirtualCamera* child, const CameraBlendDefinition& blend,
                                float deltaTime) {
    // With nothing to show the last composed pose holds; before any, this object's own pose.
    if (!blender_.Show(child, blend, deltaTime, state_) && !blender_.HasState()) {
        state_ = TransformState();
    }
}

}  // namespace Engine
