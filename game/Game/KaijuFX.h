#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class ParticleSystem;
}

enum class KaijuFXs { Spawn = 0, Heal = 1, Evolution = 2, Attack = 3, Hit = 4, Death = 5 };

// A named effect of a summoned creature, played by content.
class KaijuFX : public Engine::Component {
public:
    KaijuFXs fxType = KaijuFXs::Spawn;

    // Plays the effect; with `pOverride` a running one is stopped and cleared first.
    void Play(bool pOverride);
    void Stop();

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::ParticleSystem> _fx;
};
