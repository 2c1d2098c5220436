#include "engine/camera/MixingCamera.h"

#include <algorithm>

namespace Engine {

void MixingCamera::UpdateCameraState(float deltaTime) {
    (void)deltaTime;
    const std::vector<VirtualCamera*>& children = ChildCameras();
    CameraState mix;
    float total = 0.0f;
    for (size_t i = 0; i < children.size() && i < weights.size(); ++i) {
        const float weight = std::max(0.0f, weights[i]);
        if (!(weight > 0.0f)) {
            continue;
        }
        total += weight;
        // Folding each child in with its share of the running total gives the weighted mean.
        const CameraState child = children[i]->State();
        mix = total == weight ? child : CameraState::Lerp(mix, child, weight / total);
    }
    if (total > 0.0f) {
        state_ = mix;
    }
}

}  // namespace Engine
