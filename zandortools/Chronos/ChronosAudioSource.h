#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ZandorTools::Chronos {

// Keeps the pitch of the audio source on its object equal to the time scale while enabled, so
// that sounds slow down with the game.
class ChronosAudioSource : public Engine::Component {
public:
    // The audio source on the same object, looked up on first use; nullptr if there is none.
    Engine::AudioSource* AudioSource();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTimeScaleChanged(float timeScale);

    Engine::Ref<Engine::AudioSource> audioSource_;
    bool lookedUp_ = false;
};

}  // namespace ZandorTools::Chronos
