#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace Engine {

class Animator;

// Drives every live Animator of the running Application in the Animation stage of each frame
// (after Update, routines and tweens; before LateUpdate), in the order they were enabled. Each
// advances by Time::DeltaTime(), or Time::UnscaledDeltaTime() in AnimatorUpdateMode::UnscaledTime.
// Animators register themselves while enabled; obtained with
// Application::Current().GetSystem<AnimatorSystem>().
class AnimatorSystem final : public EngineSystem {
public:
    AnimatorSystem();

    void Animation() override;

    // Called by Animator::OnEnable and OnDisable. Registering twice has no further effect; an
    // animator disabled during the stage is skipped from then on, one enabled during it first
    // runs in the next frame.
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    // Animators registered now.
    size_t Count() const;

private:
    std::vector<ObjectId> animators_;
    bool hasHoles_ = false;
    bool running_ = false;
};

}  // namespace Engine
