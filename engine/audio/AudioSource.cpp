#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace Engine {

void AudioSource::Clip(std::string name, float lengthSeconds) {
    clip_ = std::move(name);
    clipLength_ = std::max(0.0f, lengthSeconds);
}

void AudioSource::Volume(float value) {
    volume_ = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::Play() {
    playing_ = true;
    paused_ = false;
    playbackTime_ = 0.0f;
    ++playCount_;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    playbackTime_ = 0.0f;
}

void AudioSource::Update() {
    if (!IsPlaying() || clipLength_ <= 0.0f) {
        return;
    }
    playbackTime_ += Time::DeltaTime() * std::abs(pitch_);
    if (playbackTime_ >= clipLength_) {
        if (loop_) {
            playbackTime_ = std::fmod(playbackTime_, clipLength_);
        } else {
            Stop();
        }
    }
}

}  // namespace Engine
