#pragma once

#include <array>

namespace App {

// One of the four moves the sandbox fighters spar with (the attack buttons, left to right).
// Times are seconds of game time from the start of the move.
struct SandboxAttack {
    const char* name;
    // The animator state that plays it (see SandboxClips).
    const char* state;
    // The atlas sprite on its button.
    const char* icon;
    float duration;
    // When the blow lands (if the other fighter is within reach).
    float impactTime;
    // Distance between the two fighters' roots within which it lands, metres.
    float reach;
    // Hit points taken from the other fighter.
    float damage;
    // How far the blow drives the other fighter back along the fight line, metres.
    float push;
    // Speed change given to the struck body, metres per second.
    float impulse;
    // Seconds before the button can be used again.
    float cooldown;
    // Shoots a beam from the hand to the other fighter.
    bool beam;

    static constexpr int Count = 4;
    static const std::array<SandboxAttack, Count>& All();
};

}  // namespace App
