#pragma once

#include <optional>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraBlendDefinition.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Ref.h"

namespace Engine {

class VirtualCamera;

// The switching logic shared by the blend controller and the cameras that drive child cameras:
// it shows one virtual camera at a time and, when told to show another, blends from the current
// pose. Not a component; its owner calls Show once per camera stage.
//
// A switch blends from the previous camera (followed while it lives) when no blend was
// running, and from the frozen blended pose of the moment when one was. The first camera
// shown, a cut definition or a zero duration switch at once.
class CameraBlender {
public:
    // Advances the running blend by deltaTime (seconds), switches to `next` with `blend` when it
    // differs from the camera shown, and puts the resulting pose in `out`. Returns false, and
    // leaves `out` alone, when nothing is shown (no camera now and none before).
    bool Show(VirtualCamera* next, const CameraBlendDefinition& blend, float deltaTime,
              CameraState& out);
    // Forgets the camera, the blend and the pose: the next camera is cut to.
    void Reset();

    VirtualCamera* Live() const { return live_.Get(); }
    CameraBlend* ActiveBlend() { return blend_ ? &*blend_ : nullptr; }
    const CameraBlend* ActiveBlend() const { return blend_ ? &*blend_ : nullptr; }
    // The last pose produced; valid once HasState().
    const CameraState& State() const { return state_; }
    bool HasState() const { return hasState_; }

private:
    Ref<VirtualCamera> live_;
    std::optional<CameraBlend> blend_;
    CameraState state_;
    bool hasState_ = false;
};

}  // namespace Engine
