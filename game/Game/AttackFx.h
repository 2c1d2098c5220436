#pragma once

namespace Game {

// The particle effect a fighter plays on itself when it starts an attack.
enum class AttackFx {
    NONE = 0,
    JUMP = 1,
    DODGE = 2,
    UPPERCUT = 3,
};

}  // namespace Game
