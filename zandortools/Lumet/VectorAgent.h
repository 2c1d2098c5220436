#pragma once

#include <array>

#include "zandortools/Lumet/Agent.h"

namespace ZandorTools::Lumet {

class InputFieldAgent;

// A 2D or 3D vector as two or three number fields, one per component.
class VectorAgent : public Agent {
public:
    std::array<Engine::Ref<InputFieldAgent>, 3> inputs;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // 2 or 3.
    int count = 2;

    void Load() override;
    // Edits with the vector the shown inputs make.
    void Compile();
};

}  // namespace ZandorTools::Lumet
