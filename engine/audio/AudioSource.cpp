/*
 * Keeps a source's playback state on game time, independent of rendering. Play and Stop reset the
 * clock, and Update advances it and wraps or stops at the clip's length. Enabling and disabling
 * add the source to and remove it from the registry.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSourceRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace Engine {

void AudioSource::Clip(std::string name, float lengthSeconds) {
    clipData_.reset();
    clip_ = std::move(name);
    clipLength_ = std::max(0.0f, lengthSeconds);
}

void AudioSource::Clip(std::shared_ptr<const AudioClip> clip) {
    // clear() keeps the name's storage, so switching between sample clips never allocates.
    clip_.clear();
    // The length must be read before the move below empties `clip`.
    clipLength_ = clip ? clip->Length() : 0.0f;
    clipData_ = std::move(clip);
}

void AudioSource::Volume(float value) {
    volume_ = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::SpatialBlend(float value) {
    spatialBlend_ = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::Play() {
    playing_ = true;
    paused_ = false;
    playbackTime_ = 0.0f;
    // Lets a reader notice a restart even when the source was already playing.
    ++playCount_;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    playbackTime_ = 0.0f;
}

void AudioSource::OnEnable() {
    Application::Current().GetSystem<AudioSourceRegistry>().Add(*this);
    if (playOnAwake_ && (clipData_ || !clip_.empty())) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // Stopping also discards a pause, so re-enabling resumes nothing; only `playOnAwake_` starts
    // the sound again.
    Stop();
    // FindSystem: the registry is never recreated while the Application tears down.
    if (Application* app = Application::CurrentOrNull(); app != nullptr) {
        if (auto* registry = app->FindSystem<AudioSourceRegistry>(); registry != nullptr) {
            registry->Remove(*this);
        }
    }
}

void AudioSource::Update() {
    if (!IsPlaying() || clipLength_ <= 0.0f) {
        return;
    }
    // The absolute value makes backward playback count up as well, so the end test below serves
    // both directions.
    playbackTime_ += Time::DeltaTime() * std::abs(pitch_);
    if (playbackTime_ >= clipLength_) {
        if (loop_) {
            // Keeps the overshoot: 2.5 s in a 2 s clip continues at 0.5 s.
            playbackTime_ = std::fmod(playbackTime_, clipLength_);
        } else {
            Stop();
        }
    }
}

}  // namespace Engine
