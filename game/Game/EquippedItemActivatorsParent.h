#pragma once

#include "engine/core/Component.h"

namespace Game {

// Initialises every EquippedItemActivator below its object when it is created, inactive ones
// included, so that pieces that start hidden still follow their items.
class EquippedItemActivatorsParent : public Engine::Component {
protected:
    void Awake() override;
};

}  // namespace Game
