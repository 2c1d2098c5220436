#pragma once

namespace Engine {
class SpriteAtlas;
}

namespace Content {

// The attack, style and power-up icons of the fight, drawn procedurally (white, meant to be
// tinted) and added to the UI's sprite atlas at start-up under "icon_<name>" names: fist, kick,
// uppercut, knee, fire, lightning, snowflake, tornado, shield, beam, bomb, shuriken, dragon,
// meteor, jump, dodge, teleport, slam, headbutt, palm.
class FightIcons {
public:
    FightIcons() = delete;

    // Adds (or repaints) every fight icon. Returns how many were added.
    static int AddTo(Engine::SpriteAtlas& atlas);
};

}  // namespace Content
