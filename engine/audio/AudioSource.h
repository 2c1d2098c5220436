#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Engine {

// A sound player on a scene object. This component holds the playback state that the game reads
// and writes (what plays, volume, pitch, loop, mute); the audio back end, when one is linked,
// renders it through an AudioMixer, which only reads this state. Without a back end (headless
// runs, tests) and with one alike, a non-looping sound "plays" for its clip length of game time
// as scaled by the pitch, so IsPlaying() behaves the same everywhere.
//
// A clip is given either as samples (an AudioClip, shared) or, for code that only needs the
// timing, as a name and a length; the second form sounds silent through the mixer.
class AudioSource : public Component {
public:
    // Name of the sound to play: the AudioClip's name when one is set.
    const std::string& Clip() const { return clipData_ ? clipData_->Name() : clip_; }
    // A clip known by name and length in seconds at pitch 1 (0: plays until Stop). Drops the
    // samples of a previous AudioClip.
    void Clip(std::string name, float lengthSeconds = 0.0f);
    // A clip with samples; its length is the clip's. Null clears the clip.
    void Clip(std::shared_ptr<const AudioClip> clip);
    // The samples set with Clip(clip), or null.
    const std::shared_ptr<const AudioClip>& ClipData() const { return clipData_; }
    float ClipLength() const { return clipLength_; }

    // Linear gain in [0, 1] (default 1).
    float Volume() const { return volume_; }
    void Volume(float value);
    // Playback speed factor (default 1); also shifts the tone. Negative plays backwards.
    float Pitch() const { return pitch_; }
    void Pitch(float value) { pitch_ = value; }
    bool Loop() const { return loop_; }
    void Loop(bool value) { loop_ = value; }
    // A muted source goes on playing (and keeps time) without being heard.
    bool Mute() const { return mute_; }
    void Mute(bool value) { mute_ = value; }
    // 0 (default) is a flat sound, up to 1 a positioned one. Stored for the game; the mixer
    // renders every sound flat, centred.
    float SpatialBlend() const { return spatialBlend_; }
    void SpatialBlend(float value);
    // When set (default off), the source starts playing its clip each time it becomes live.
    bool PlayOnAwake() const { return playOnAwake_; }
    void PlayOnAwake(bool value) { playOnAwake_ = value; }

    // Starts the clip from its beginning (also when it is playing or paused).
    void Play();
    void Stop();
    void Pause() { paused_ = true; }
    void UnPause() { paused_ = false; }
    bool IsPlaying() const { return playing_ && !paused_; }
    // Started and paused: UnPause continues where it stopped.
    bool IsPaused() const { return playing_ && paused_; }
    // Seconds into the clip (at pitch 1).
    float PlaybackTime() const { return playbackTime_; }
    // Times Play() was called, for back ends that trigger sounds on edges.
    int PlayCount() const { return playCount_; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    std::string clip_;
    std::shared_ptr<const AudioClip> clipData_;
    float clipLength_ = 0.0f;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
    bool playing_ = false;
    bool paused_ = false;
    float playbackTime_ = 0.0f;
    int playCount_ = 0;
};

}  // namespace Engine
