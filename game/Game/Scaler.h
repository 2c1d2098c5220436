#pragma once

#include "engine/core/Component.h"

namespace Game {

// Holds the first muscle-group scaling entry of the ragdoll on its object at `scale`, every
// frame (content animates `scale`).
class Scaler : public Engine::Component {
public:
    float scale = 1.0f;

protected:
    void Update() override;
};

}  // namespace Game
