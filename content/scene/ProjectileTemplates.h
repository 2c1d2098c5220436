#pragma once

#include "engine/core/Template.h"

namespace Content {

// The projectile templates of the fighters' spawners: a fireball, an energy beam, a tornado, a
// bomb, thrown blades and a summoned dragon. Each copy finds its shooter (the Fighter above the
// spawner it is made under) when it is built, flies along its own −up axis (the templates turn
// it to face the fighter's front) and strikes the first opposing hurt volume.
//
// Lifetime: the templates live as long as this object; copies made from them do not need it.
class ProjectileTemplates {
public:
    ProjectileTemplates();

    const Engine::Template& Fireball() const { return fireball_; }
    const Engine::Template& Beam() const { return beam_; }
    const Engine::Template& Tornado() const { return tornado_; }
    const Engine::Template& Bomb() const { return bomb_; }
    const Engine::Template& Weapons() const { return weapons_; }
    const Engine::Template& Dragon() const { return dragon_; }

private:
    Engine::Template fireball_;
    Engine::Template beam_;
    Engine::Template tornado_;
    Engine::Template bomb_;
    Engine::Template weapons_;
    Engine::Template dragon_;
};

}  // namespace Content
