#pragma once

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraBlendDefinition.h"
#include "engine/camera/CameraBlender.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"

namespace Engine {

class Camera;
class VirtualCamera;

// Sits on the real camera's object and makes it show the virtual cameras.
//
// Every camera stage (after LateUpdate) it picks the live virtual camera with the highest
// priority (on a tie, the one enabled most recently; children of cameras that drive their
// children are never picked). When that camera changes it starts a blend from the current pose
// with defaultBlend: from the previous camera when no blend was running, from the blended pose
// of the moment when one was (so an interrupted blend never jumps). The first camera ever, a
// cut style or a zero duration switch at once. Blends advance on real time: slow motion does
// not slow them. The result (position, rotation, lens) is written to this object's transform
// and to the Camera on this object, if any. With no live virtual camera the real camera stays
// where it is.
class CameraBlendController : public Component {
public:
    // Blend used for every switch (default: ease in-out over 2 s). Read when a switch happens,
    // so setting it just before making a camera live chooses that switch's blend.
    CameraBlendDefinition defaultBlend;

    // The virtual camera shown (the destination while blending); null when none is live.
    VirtualCamera* LiveCamera() const { return blender_.Live(); }
    // The running blend, or null. Its duration and time in blend may be changed; the pointer is
    // valid until the next camera stage.
    CameraBlend* ActiveBlend() { return blender_.ActiveBlend(); }
    const CameraBlend* ActiveBlend() const { return blender_.ActiveBlend(); }
    bool IsBlending() const { return blender_.ActiveBlend() != nullptr; }
    // The pose last written (identity pose before the first).
    const CameraState& CurrentState() const { return blender_.State(); }
    // The Camera this controller drives (on the same object), or null.
    Camera* OutputCamera() const;

    // One camera stage with a real-time step in seconds (what the camera system runs).
    void ManualUpdate(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    VirtualCamera* PickLiveCamera() const;
    void Write(const CameraState& state);

    CameraBlender blender_;
};

}  // namespace Engine
