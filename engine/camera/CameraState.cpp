#include "engine/camera/CameraState.h"

#include <algorithm>

namespace Engine {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    CameraState out;
    out.position = a.position + (b.position - a.position) * t;
    // glm::slerp takes the short way round (it flips b when the dot product is negative).
    out.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, std::clamp(t, 0.0f, 1.0f)));
    out.lens.fieldOfView = a.lens.fieldOfView + (b.lens.fieldOfView - a.lens.fieldOfView) * t;
    out.lens.nearClipPlane =
        a.lens.nearClipPlane + (b.lens.nearClipPlane - a.lens.nearClipPlane) * t;
    out.lens.farClipPlane = a.lens.farClipPlane + (b.lens.farClipPlane - a.lens.farClipPlane) * t;
    return out;
}

}  // namespace Engine
