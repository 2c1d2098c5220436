#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game {

class Fighter;

// A volume of a fighter's body that takes hits (its object is tagged "Hurtbox"). A head volume
// passes hits to the owner's head reaction; a shield volume blocks them.
class HurtBox : public Engine::Component {
public:
    static constexpr const char* Tag = "Hurtbox";

    Engine::Ref<Fighter> fighter;
    bool head = false;
    bool shield = false;

    void Hurt(float damage, float knockBack, bool knockDown);
};

}  // namespace Game
