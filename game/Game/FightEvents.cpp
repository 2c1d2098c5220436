/*
 * Holds the fight's events in one function-local object, created on first use, which the public
 * accessors reach through All. A static reset registered with the Application empties the listener
 * lists but keeps the event objects, so references to them stay valid.
 */
#include "game/Game/FightEvents.h"

#include "engine/core/Application.h"

namespace Game {

namespace {

struct Events {
    Engine::Event<const FightEvents::Hit&> hitLanded;
    Engine::Event<const Fighter&> shieldBlocked;
    Engine::Event<const Fighter&> projectileSpawned;
    Engine::Event<int> comboShown;
    Engine::Event<const Fighter&> knockedDown;
};

// A new event must be added here as well, or its listeners would outlive the reset.
void Clear(Events& events) {
    events.hitLanded.RemoveAllListeners();
    events.shieldBlocked.RemoveAllListeners();
    events.projectileSpawned.RemoveAllListeners();
    events.comboShown.RemoveAllListeners();
    events.knockedDown.RemoveAllListeners();
}

Events& All() {
    static Events events;
    // A static initialiser runs once, so repeated calls to All register a single reset.
    static const bool registered = [] {
        Engine::Application::RegisterStaticReset([] { Clear(events); });
        return true;
    }();
    (void)registered;
    return events;
}

}  // namespace

Engine::Event<const FightEvents::Hit&>& FightEvents::HitLanded() {
    return All().hitLanded;
}

Engine::Event<const Fighter&>& FightEvents::ShieldBlocked() {
    return All().shieldBlocked;
}

Engine::Event<const Fighter&>& FightEvents::ProjectileSpawned() {
    return All().projectileSpawned;
}

Engine::Event<int>& FightEvents::ComboShown() {
    return All().comboShown;
}

Engine::Event<const Fighter&>& FightEvents::KnockedDown() {
    return All().knockedDown;
}

}  // namespace Game
