#pragma once

#include "zandortools/Lumet/Agent.h"

namespace Engine {
class Slider;
}  // namespace Engine

namespace ZandorTools::Lumet {

// A float or int between two ends as a slider (an int field receives the interpolated float
// rounded half to even).
class SliderAgent : public Agent {
public:
    Engine::Ref<Engine::Text> currentText;
    Engine::Ref<Engine::Text> minText;
    Engine::Ref<Engine::Text> maxText;
    Engine::Ref<Engine::Slider> slider;
    // (min, max).
    glm::vec2 range{0.0f};
    // A pointer is pressing on the slider: the agent does not move it.
    bool pointed = false;

    void Load(float min, float max);
    // When there is a target and no pointer on the slider, places the slider at the value.
    void Tick() override;

private:
    using Agent::Load;
    void ShowCurrent();
};

}  // namespace ZandorTools::Lumet
