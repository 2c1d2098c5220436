/*
 * Holds the fixed table of moves; fighters pick a row by attack number and SandboxClips keys its
 * poses by row position, so reordering rows pairs poses with the wrong states.
 */
#include "app/SandboxAttack.h"

namespace App {

const std::array<SandboxAttack, SandboxAttack::Count>& SandboxAttack::All() {
    static const std::array<SandboxAttack, Count> attacks = {{
        {"Jab", "Jab", "icon_hand", 0.50f, 0.14f, 1.15f, 7.0f, 0.25f, 3.0f, 0.8f, false},
        {"Kick", "Kick", "icon_arrow", 0.75f, 0.26f, 1.25f, 11.0f, 0.45f, 4.0f, 1.6f, false},
        {"Uppercut", "Uppercut", "icon_star", 0.65f, 0.24f, 1.10f, 13.0f, 0.35f, 5.0f, 2.4f, false},
        {"Beam", "Beam", "icon_play", 0.90f, 0.32f, 6.00f, 16.0f, 0.60f, 5.5f, 4.0f, true},
    }};
    return attacks;
}

}  // namespace App
