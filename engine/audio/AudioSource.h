#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Engine {

// A sound player on a scene object. This component holds the playback state that the game reads
// and writes (what plays, volume, pitch, loop, mute); the audio back end, when one is linked,
// renders it. Without a back end (headless runs, tests) a non-looping sound "plays" for its
// clip length of game time as scaled by the pitch, so IsPlaying() behaves the same.
class AudioSource : public Component {
public:
    // Name of the sound to play and its length in seconds at pitch 1 (0: plays until Stop).
    const std::string& Clip() const { return clip_; }
    void Clip(std::string name, float lengthSeconds = 0.0f);
    float ClipLength() const { return clipLength_; }

    // Linear gain in [0, 1] (default 1).
    float Volume() const { return volume_; }
    void Volume(float value);
    // Playback speed factor (default 1); also shifts the tone.
    float Pitch() const { return pitch_; }
    void Pitch(float value) { pitch_ = value; }
    bool Loop() const { return loop_; }
    void Loop(bool value) { loop_ = value; }
    bool Mute() const { return mute_; }
    void Mute(bool value) { mute_ = value; }

    void Play();
    void Stop();
    void Pause() { paused_ = true; }
    void UnPause() { paused_ = false; }
    bool IsPlaying() const { return playing_ && !paused_; }
    // Seconds into the clip (at pitch 1).
    float PlaybackTime() const { return playbackTime_; }
    // Times Play() was called, for back ends that trigger sounds on edges.
    int PlayCount() const { return playCount_; }

protected:
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    std::string clip_;
    float clipLength_ = 0.0f;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playing_ = false;
    bool paused_ = false;
    float playbackTime_ = 0.0f;
    int playCount_ = 0;
};

}  // namespace Engine
