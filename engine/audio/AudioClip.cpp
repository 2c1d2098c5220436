/*
 * Holds a sound's samples together with a frame count that may stand without them, so length is
 * computed from the count and peak from the samples.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/core/Assert.h"

namespace Engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frameCount_(samples_.size()),
      sampleRate_(sampleRate) {
    ENGINE_ASSERT(sampleRate > 0, "an audio clip needs a positive sample rate");
    // If execution continues past the assertion, this keeps Length() from dividing by zero.
    if (sampleRate_ <= 0) {
        sampleRate_ = kDefaultSampleRate;
    }
}

AudioClip AudioClip::LengthOnly(std::string name, std::size_t frameCount, int sampleRate) {
    AudioClip clip(std::move(name), {}, sampleRate);
    clip.frameCount_ = frameCount;
    return clip;
}

float AudioClip::Length() const {
    // Divides in double because float cannot hold every frame count above 2^24 exactly.
    return static_cast<float>(static_cast<double>(frameCount_) / static_cast<double>(sampleRate_));
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (const float sample : samples_) {
        peak = std::fmax(peak, std::fabs(sample));
    }
    return peak;
}

}  // namespace Engine
