#pragma once

#include "engine/core/Component.h"

namespace ZandorTools::Currency {

// Removes its scene object once it has been alive for `duration` seconds of game time (counted
// from its first update). Put on spawned effects that have no end of their own.
class AutoDestroy : public Engine::Component {
public:
    // Seconds of game time, default 2.
    float duration = 2.0f;

    // Seconds of game time counted so far.
    float TimeAlive() const { return _timeCpt; }

protected:
    void Update() override;

private:
    float _timeCpt = 0.0f;
};

}  // namespace ZandorTools::Currency
