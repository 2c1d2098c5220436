#pragma once

namespace Engine {
class PhysicsWorld;
}

namespace Content {

// The physics layers of the fight and which of them meet. Ragdoll bodies rest on the arena and
// meet the other fighter's bodies (one fighter's bodies never meet each other, see
// RagdollSettings::selfCollision), so that limbs stop at the other's body; Game::FighterSpacing
// keeps the trunks and heads apart on top of that, as contacts alone let a flung body through.
// Hit volumes and projectiles only sense hurt volumes.
class FightLayers {
public:
    static constexpr int Arena = 0;
    static constexpr int PlayerBody = 8;
    static constexpr int ComputerBody = 9;
    static constexpr int HitVolume = 10;
    static constexpr int HurtVolume = 11;
    static constexpr int Projectile = 12;

    FightLayers() = delete;

    static void Configure(Engine::PhysicsWorld& world);
};

}  // namespace Content
