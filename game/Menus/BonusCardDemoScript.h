#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Menus {

class BonusGeneratorUI;

// Starts an unstaged roll of its generator when it starts: a stand-alone way to try the roll.
class BonusCardDemoScript : public Engine::Component {
public:
    Engine::Ref<BonusGeneratorUI> bonusGenerator;
    // Seconds between the slots' pop-ins. Default 0.1.
    float appearingDelay = 0.1f;

protected:
    void Start() override;
};

}  // namespace Menus
