#pragma once

#include "zandortools/Lumet/Agent.h"

namespace ZandorTools::Lumet {

// A float or int moved by a step with a minus and a plus button (an int moves by the step
// rounded half to even).
class CounterAgent : public Agent {
public:
    Engine::Ref<Engine::Button> backwardButton;
    Engine::Ref<Engine::Button> forwardButton;
    Engine::Ref<Engine::Text> backwardText;
    Engine::Ref<Engine::Text> forwardText;
    Engine::Ref<Engine::Text> currentText;
    float step = 0.0f;

    // The buttons read "-step" and "+step"; every edit refreshes the shown value.
    void Load(float stepSize);
    void Tick() override;
    // The value one step down or up; another kind of value changes nothing.
    void Backward() { Move(-1.0f); }
    void Forward() { Move(1.0f); }

private:
    using Agent::Load;
    void Move(float direction);
    void ShowCurrent();
};

}  // namespace ZandorTools::Lumet
