/*
 * Switches off every pairing among the six fight layers, then switches back on the five pairs the
 * fight needs.
 */
#include "content/scene/FightLayers.h"

#include "engine/physics/PhysicsWorld.h"

namespace Content {

void FightLayers::Configure(Engine::PhysicsWorld& world) {
    constexpr int layers[] = {Arena, PlayerBody, ComputerBody, HitVolume, HurtVolume, Projectile};
    // The loops also cover a == b, so bodies on the same layer ignore each other.
    for (int a : layers) {
        for (int b : layers) {
            world.IgnoreLayerCollision(a, b, true);
        }
    }
    world.IgnoreLayerCollision(PlayerBody, Arena, false);
    world.IgnoreLayerCollision(ComputerBody, Arena, false);
    world.IgnoreLayerCollision(PlayerBody, ComputerBody, false);
    world.IgnoreLayerCollision(HitVolume, HurtVolume, false);
    world.IgnoreLayerCollision(Projectile, HurtVolume, false);
}

}  // namespace Content
