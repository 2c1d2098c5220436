#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "zandortools/AudioManager/AudioData.h"
#include "zandortools/AudioManager/Channels.h"

namespace ZandorTools::AudioManager {

// One sound player: plays AudioData sounds through the audio source on its scene object (added
// when the object has none). The manager builds pools of them; one placed in a scene by hand
// registers itself with the manager so that global volume, mute and stop reach it too.
class AudioObject : public Engine::Component {
public:
    // The sound last given to Play (an asset: it outlives the player). Null before the first.
    AudioData* currentAudioData = nullptr;
    // Whether a request to play the clip this player is already playing restarts it (true) or
    // is dropped (false).
    bool canOverride = false;
    Channels channel = Channels::SFX;

    // Joins `channelValue` and registers with the manager (creating it if need be).
    void Setup(Channels channelValue);
    void SetOverride(bool value) { canOverride = value; }

    // Makes `sound` the current sound and plays it. A first, positioned sound (spatialBlend not
    // 0) runs Setup with its channel first.
    void Play(AudioData* sound, float volume = AudioData::kOwnValue,
              float pitch = AudioData::kOwnValue);
    // Plays the current sound from its beginning with a clip picked by the sound's shuffle
    // mode. 999 (AudioData::kOwnValue) for volume or pitch means the sound's own value; the
    // source's volume is then volume × volumeRatio × the manager's global volume. Without a
    // current sound logs an error; without override, a request for the clip being played is
    // dropped.
    void Play(float volume, float pitch);
    void Pause();
    // Plays again when not playing: a paused sound continues where it was, another restarts.
    void Resume();
    // Stops a playing or paused sound.
    void Stop();
    // A playing sound takes the new global volume at once (its own volume × volumeRatio ×
    // `globalVolume`); others take it at their next play.
    void ChangeVolume(float globalVolume);
    // The source's mute flag; it holds for every later play until changed.
    void Mute(bool mute);

    // The audio source this player drives (added to the object when missing). Valid for the
    // current call only.
    Engine::AudioSource* AudioSource();
    // The volume given to the last play, before ratio and global volume.
    float BaseVolume() const { return _baseVolume; }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Ref<Engine::AudioSource> _audioSource;
    float _baseVolume = 1.0f;
};

}  // namespace ZandorTools::AudioManager
