/*
 * Subscribes to time scale changes while enabled and copies the scale it receives into the pitch
 * of the audio source on the same object.
 */
#include "zandortools/Chronos/ChronosAudioSource.h"

#include "engine/core/SceneObject.h"
#include "zandortools/Chronos/Chronos.h"

namespace ZandorTools::Chronos {

Engine::AudioSource* ChronosAudioSource::AudioSource() {
    if (!lookedUp_) {
        // Set before the lookup, so a failed search is remembered too and is not repeated.
        lookedUp_ = true;
        audioSource_ = Owner().GetComponent<Engine::AudioSource>();
    }
    return audioSource_.Get();
}

void ChronosAudioSource::OnEnable() {
    Chronos::OnTimeScaleChanged().AddListener(this, &ChronosAudioSource::OnTimeScaleChanged);
    // Catches up with the current scale, which may have changed while this component was disabled.
    OnTimeScaleChanged(Chronos::TimeScale());
}

void ChronosAudioSource::OnDisable() {
    Chronos::OnTimeScaleChanged().RemoveListener(this, &ChronosAudioSource::OnTimeScaleChanged);
}

void ChronosAudioSource::OnTimeScaleChanged(float timeScale) {
    if (Engine::AudioSource* source = AudioSource(); source != nullptr) {
        source->Pitch(timeScale);
    }
}

}  // namespace ZandorTools::Chronos
