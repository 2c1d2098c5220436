#pragma once

#include <vector>

#include "engine/camera/CameraBlendDefinition.h"
#include "engine/camera/CompositeCamera.h"
#include "engine/core/Ref.h"

namespace Engine {

// Plays a sequence of cameras: each instruction shows its camera for `hold` seconds of real
// time, arriving with its `blend` (the first instruction is cut to). The sequence starts over
// each time this camera becomes live; at the end it stays on the last camera, or starts again
// from the first when `loop` is set. Without instructions it shows its first live child.
class BlendListCamera : public CompositeCamera {
public:
    struct Instruction {
        Ref<VirtualCamera> camera;
        // Seconds this instruction lasts, blend-in included (default 2).
        float hold = 2.0f;
        // How this instruction's camera is reached from the previous one (default: cut).
        CameraBlendDefinition blend{CameraBlendDefinition::Style::Cut, 0.0f};
    };

    std::vector<Instruction> instructions;
    bool loop = false;

    // Index of the instruction shown (0 before the first update).
    size_t CurrentInstruction() const { return current_; }

    void UpdateCameraState(float deltaTime) override;

protected:
    void OnEnable() override;

private:
    size_t current_ = 0;
    float elapsed_ = 0.0f;
};

}  // namespace Engine
