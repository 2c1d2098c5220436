/*
 * Steps through a timed list of cameras and passes the one due now, with its blend, to ShowChild.
 * OnEnable rewinds the position, and each update adds the frame's time before working out which
 * entry is due.
 */
#include "engine/camera/BlendListCamera.h"

#include <algorithm>

namespace Engine {

void BlendListCamera::OnEnable() {
    CompositeCamera::OnEnable();
    current_ = 0;
    elapsed_ = 0.0f;
}

void BlendListCamera::UpdateCameraState(float deltaTime) {
    if (instructions.empty()) {
        const std::vector<VirtualCamera*>& children = ChildCameras();
        ShowChild(children.empty() ? nullptr : children.front(),
                  CameraBlendDefinition(CameraBlendDefinition::Style::Cut, 0.0f), deltaTime);
        return;
    }
    // The list is public and may have shrunk since the last update. The empty case has already
    // returned, so size() - 1 cannot wrap.
    current_ = std::min(current_, instructions.size() - 1);
    elapsed_ += deltaTime;
    // At most one pass over the list per frame, so a looping list of zero holds cannot spin.
    for (size_t step = 0; step < instructions.size(); ++step) {
        const float hold = std::max(0.0f, instructions[current_].hold);
        const bool hasNext = current_ + 1 < instructions.size() || loop;
        if (!hasNext || elapsed_ < hold) {
            break;
        }
        // Overshoot carries into the next entry: 2.1 s against a hold of 2 leaves 0.1.
        elapsed_ -= hold;
        current_ = (current_ + 1) % instructions.size();
    }
    const Instruction& instruction = instructions[current_];
    ShowChild(instruction.camera.Get(), instruction.blend, deltaTime);
}

}  // namespace Engine
