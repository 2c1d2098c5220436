/*
 * Drives one engine audio source from AudioData sounds. Both Play overloads end in the one without
 * a sound argument, which copies the current sound's settings to the source and starts it. The
 * volume resolved there is kept in _baseVolume, so that ChangeVolume can rescale a running sound
 * without losing a volume given for that play. The source is reached through AudioSource(), which
 * finds or adds it on demand.
 */
#include "zandortools/AudioManager/AudioObject.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "zandortools/AudioManager/AudioManager.h"

namespace ZandorTools::AudioManager {

void AudioObject::Awake() {
    AudioSource();
}

void AudioObject::Start() {
    // Only an existing manager: a player placed by hand must not conjure one up.
    if (currentAudioData != nullptr &&
        Engine::FindFirstObjectOfType<ZandorTools::AudioManager::AudioManager>() != nullptr) {
        Setup(currentAudioData->channel);
    }
}

Engine::AudioSource* AudioObject::AudioSource() {
    if (_audioSource.Get() == nullptr) {
        Engine::AudioSource* source = Owner().GetComponent<Engine::AudioSource>();
        if (source == nullptr) {
            source = &Owner().AddComponent<Engine::AudioSource>();
        }
        _audioSource = source;
    }
    return _audioSource.Get();
}

void AudioObject::Setup(Channels channelValue) {
    channel = channelValue;
    if (auto* manager = ZandorTools::AudioManager::AudioManager::Instance(); manager != nullptr) {
        manager->AddAudioObject(this);
    }
}

void AudioObject::Play(AudioData* sound, float volume, float pitch) {
    // Has to run before currentAudioData is overwritten, since a null current sound is what marks
    // a first play. Later sounds leave the channel as it is, even when theirs differs.
    if (currentAudioData == nullptr && sound != nullptr && sound->spatialBlend != 0.0f) {
        Setup(sound->channel);
    }
    currentAudioData = sound;
    Play(volume, pitch);
}

void AudioObject::Play(float volume, float pitch) {
    AudioData* sound = currentAudioData;
    if (sound == nullptr) {
        Engine::Log::Error("there is no AudioData attached to \"" + Owner().Name() +
                           "\" AudioObject. Can't play audio.");
        return;
    }
    Engine::AudioSource* source = AudioSource();
    // Tested before NextAudioClip(), so a dropped request does not ask the sound for another clip.
    if (!canOverride && source->IsPlaying() && source->ClipData() == sound->audioClip) {
        return;
    }
    source->Clip(sound->NextAudioClip());

    float globalVolume = 1.0f;
    if (auto* manager = ZandorTools::AudioManager::AudioManager::Instance(); manager != nullptr) {
        globalVolume = manager->globalVolume;
    }
    // Kept without ratio and global volume, so that ChangeVolume applies each of them once. With
    // volume 999, a sound volume of 0.8, a ratio of 0.5 and a global volume of 0.5, the base is
    // 0.8 and the source gets 0.2.
    _baseVolume = volume == AudioData::kOwnValue ? sound->volume : volume;
    source->Volume(_baseVolume * sound->volumeRatio * globalVolume);
    source->Pitch(pitch == AudioData::kOwnValue ? sound->pitch : pitch);

    source->PlayOnAwake(sound->playOnAwake);
    source->Loop(sound->loop);
    source->SpatialBlend(sound->spatialBlend);
    source->Play();
}

void AudioObject::Pause() {
    AudioSource()->Pause();
}

void AudioObject::Resume() {
    Engine::AudioSource* source = AudioSource();
    if (source->IsPlaying()) {
        return;
    }
    if (source->IsPaused()) {
        source->UnPause();
    } else {
        source->Play();
    }
}

void AudioObject::Stop() {
    // A paused sound is stopped too, so that a later Resume cannot bring it back.
    Engine::AudioSource* source = AudioSource();
    if (source->IsPlaying() || source->IsPaused()) {
        source->Stop();
    }
}

void AudioObject::ChangeVolume(float globalVolume) {
    Engine::AudioSource* source = AudioSource();
    if (source->IsPlaying() && currentAudioData != nullptr) {
        // Computed from the base, not from the source's present volume, so repeated changes do not
        // accumulate.
        source->Volume(_baseVolume * currentAudioData->volumeRatio * globalVolume);
    }
}

void AudioObject::Mute(bool mute) {
    AudioSource()->Mute(mute);
}

}  // namespace ZandorTools::AudioManager
