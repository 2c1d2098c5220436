#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Game {

// Shows one of its weapons, drawn at random when it starts (a thrown projectile's look).
class RandomWeapon : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> weapons;

protected:
    void Start() override;
};

}  // namespace Game
