/*
 * Caches the particle system in `Awake`; until then, or without one, `Play` and `Stop` do nothing.
 */
#include "game/Game/KaijuFX.h"

#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"

void KaijuFX::Awake() {
    _fx = Owner().GetComponent<Engine::ParticleSystem>();
}

void KaijuFX::Play(bool pOverride) {
    Engine::ParticleSystem* effect = _fx.Get();
    if (effect == nullptr) {
        return;
    }
    // Without the override, a running effect is not cleared before `Play`.
    if (pOverride && effect->IsPlaying()) {
        effect->Stop(true, true);
    }
    effect->Play();
}

void KaijuFX::Stop() {
    if (Engine::ParticleSystem* effect = _fx.Get(); effect != nullptr) {
        effect->Stop();
    }
}
