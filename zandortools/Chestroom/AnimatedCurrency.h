#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace ZandorTools::Chestroom {

// One coin of a money chest: it pops out of the chest (the panel's pop position) to a random
// point nearby, then flies along the panel's curve to the balance and destroys itself. The
// target is read once, when the coin starts. With a room camera the coin flies in the room's
// world to the point under the currency icon; on an interface room it flies in interface
// coordinates to the icon itself.
class AnimatedCurrency : public Engine::Component {
public:
    // Half the side of the square the pop point is drawn from (3 units in a 3D room; the
    // interface room sets its own in canvas units).
    float spread = 3.0f;

protected:
    void OnEnable() override;

private:
    Engine::Routine Fly();
};

}  // namespace ZandorTools::Chestroom
