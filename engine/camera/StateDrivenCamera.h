#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/camera/CameraBlendDefinition.h"
#include "engine/camera/CompositeCamera.h"
#include "engine/core/Ref.h"

namespace Engine {

// Shows the camera that belongs to the current animation state, blending with defaultBlend when
// the state changes cameras. The owner of the animation pushes the state's name with
// AnimatedState(name) (this module does not read animators itself); a state without an
// instruction, or whose camera is not live, shows the first live child.
class StateDrivenCamera : public CompositeCamera {
public:
    struct Instruction {
        std::string state;
        Ref<VirtualCamera> camera;
    };

    std::vector<Instruction> instructions;
    // Default: ease in-out over 0.5 s.
    CameraBlendDefinition defaultBlend{CameraBlendDefinition::Style::EaseInOut, 0.5f};

    const std::string& AnimatedState() const { return animatedState_; }
    void AnimatedState(std::string_view name) { animatedState_.assign(name); }

    void UpdateCameraState(float deltaTime) override;

private:
    std::string animatedState_;
};

}  // namespace Engine
