#pragma once

#include "engine/camera/CameraBlendDefinition.h"
#include "engine/camera/CompositeCamera.h"

namespace Engine {

// Shows whichever live child has the best view, blending with defaultBlend when that changes.
// A child has a clear view when its subject (its own lookAt, else this camera's lookAt) lies in
// front of it within half its vertical field of view; children without a subject count as
// clear. Clear children win over the others, then higher priority, then sibling order. Nothing
// checks what stands in between: the engine's cameras know no scene geometry.
class ClearShotCamera : public CompositeCamera {
public:
    // Default: ease in-out over 0.5 s.
    CameraBlendDefinition defaultBlend{CameraBlendDefinition::Style::EaseInOut, 0.5f};

    void UpdateCameraState(float deltaTime) override;

    // Whether `child` sees its subject (see above).
    bool HasClearView(const VirtualCamera& child) const;
};

}  // namespace Engine
