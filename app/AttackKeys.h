#pragma once

#include <array>

#include "app/SandboxAttack.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace App {

class SandboxHud;
class SparringDirector;

// Keys 1 to 4 (and the gamepad's face buttons, which the window maps onto them) press the
// attack buttons through the UI event system, each with a pointer of its own held while the
// key is: the button shows its press, and clicks on release like under a finger. Escape (the
// gamepad's Back) quits. While a text field has the focus the digits are typing, not attacks.
class AttackKeys : public Engine::Component {
public:
    Engine::Ref<SandboxHud> hud;
    Engine::Ref<SparringDirector> director;

    // UI pointer ids of the four keys (above the fingers', below the autopilot's).
    static constexpr int FirstPointer = 11;

protected:
    void Update() override;

private:
    std::array<bool, SandboxAttack::Count> held_{};
};

}  // namespace App
