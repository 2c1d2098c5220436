/*
 * Switches on one randomly drawn weapon. It switches none off, so the content must start with all
 * of them inactive.
 */
#include "game/Game/RandomWeapon.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"

namespace Game {

void RandomWeapon::Start() {
    if (weapons.empty()) {
        return;
    }
    const int pick = Engine::Random::Range(0, static_cast<int>(weapons.size()));
    if (Engine::SceneObject* weapon = weapons[static_cast<size_t>(pick)].Get(); weapon != nullptr) {
        weapon->SetActive(true);
    }
}

}  // namespace Game
