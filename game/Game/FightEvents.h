#pragma once

#include "engine/core/Event.h"

namespace Game {

class Fighter;

// What happens in a fight, raised as it happens, for whoever watches the fight from outside the
// fighters (the headless run's report, tools). Raising costs nothing when no one listens. The
// events drop their listeners when the Application goes away.
class FightEvents {
public:
    // A blow or projectile landed on `victim` (head: a head volume; knockDown: it knocks down).
    struct Hit {
        const Fighter* attacker = nullptr;
        const Fighter* victim = nullptr;
        bool head = false;
        bool knockDown = false;
        bool projectile = false;
        float damage = 0.0f;
    };

    FightEvents() = delete;

    static Engine::Event<const Hit&>& HitLanded();
    // An attacker's blow met a shield (the attacker recoils).
    static Engine::Event<const Fighter&>& ShieldBlocked();
    static Engine::Event<const Fighter&>& ProjectileSpawned();
    // The player's combo counter shows `count` (2 or more).
    static Engine::Event<int>& ComboShown();
    static Engine::Event<const Fighter&>& KnockedDown();
};

}  // namespace Game
