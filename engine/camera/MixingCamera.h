#pragma once

#include <vector>

#include "engine/camera/CompositeCamera.h"

namespace Engine {

// Shows a weighted mix of its live children: `weights[i]` is the weight of the i-th live child
// in sibling order (missing or negative weights count as 0). Positions and lenses are weighted
// averages; rotations are mixed by successive shortest-arc interpolation. With no weight at all
// the last mix holds (this object's own pose before any).
class MixingCamera : public CompositeCamera {
public:
    std::vector<float> weights;

    void UpdateCameraState(float deltaTime) override;
};

}  // namespace Engine
