#pragma once

#include "engine/camera/CameraBlendDefinition.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Ref.h"

namespace Engine {

class VirtualCamera;

// One running blend from a source pose to a destination virtual camera.
//
// The source is either a virtual camera, followed while it lives (its last pose is kept once it
// is gone), or a fixed pose (the blended pose of an interrupted blend). The destination is
// followed the same way. Duration and time in blend are in seconds of real time and may be
// changed while the blend runs; the weight is the definition's curve at TimeInBlend / Duration.
class CameraBlend {
public:
    CameraBlend(Ref<VirtualCamera> from, const CameraState& fromState, Ref<VirtualCamera> to,
                const CameraBlendDefinition& definition);

    // The source camera, or null when blending from a fixed pose (or once it is gone).
    VirtualCamera* From() const { return from_.Get(); }
    VirtualCamera* To() const { return to_.Get(); }
    const CameraBlendDefinition& Definition() const { return definition_; }

    // Seconds the whole blend takes; negative values are taken as 0.
    float Duration() const { return duration_; }
    void Duration(float seconds);
    // Seconds already spent in the blend, clamped to [0, Duration()] when read by the weight.
    float TimeInBlend() const { return timeInBlend_; }
    void TimeInBlend(float seconds);

    // Progress 0..1 (1 for a blend of no duration).
    float Progress() const;
    // The definition's weight at Progress(): 0 shows the source, 1 the destination.
    float BlendWeight() const;
    // At the end, or less than ten microseconds short of it: summed frame steps round.
    bool IsComplete() const { return !(timeInBlend_ + CompletionTolerance < duration_); }

    static constexpr float CompletionTolerance = 1e-5f;

    void Advance(float deltaTime) { timeInBlend_ += deltaTime; }
    // Refreshes the poses of the cameras that still live and mixes them at BlendWeight().
    CameraState Evaluate();

private:
    Ref<VirtualCamera> from_;
    CameraState fromState_;
    Ref<VirtualCamera> to_;
    CameraState toState_;
    CameraBlendDefinition definition_;
    float duration_ = 0.0f;
    float timeInBlend_ = 0.0f;
};

}  // namespace Engine
