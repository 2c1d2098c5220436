#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace ZandorTools::Currency {

// One coin in the 3D world. When it first runs (Start) it flies in a straight line from where
// it is to CurrencyManager::CurrencyAnimationTargetPosition() (read once, then), in `duration`
// seconds of game time, lands exactly there and destroys its scene object. Deactivated in
// mid-flight it stops where it is and stays.
class CollectAnimationElement : public Engine::Component {
public:
    // Seconds of game time, default 0.5.
    float duration = 0.5f;

protected:
    void Start() override;

private:
    Engine::Routine Fly();
};

}  // namespace ZandorTools::Currency
