/*
 * Holds mono samples with their rate and frame count, either given up front or rendered on first
 * read. Length depends on the frame count alone, so asking for it never triggers a render, while
 * Samples and Peak do.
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
    // Where execution continues past the assert, the default rate keeps Length from dividing by
    // zero.
    ENGINE_ASSERT(sampleRate > 0, "an audio clip needs a positive sample rate");
    if (sampleRate_ <= 0) {
        sampleRate_ = kDefaultSampleRate;
    }
}

AudioClip::AudioClip(std::string name, std::size_t frameCount,
                     std::function<std::vector<float>()> render, int sampleRate)
    : AudioClip(std::move(name), {}, sampleRate) {
    frameCount_ = frameCount;
    render_ = std::move(render);
}

// A once_flag can't be copied, so a copy of a rendered-later clip starts unrendered and calls
// render itself on first read.
AudioClip::AudioClip(const AudioClip& other)
    : name_(other.name_),
      samples_(other.render_ ? std::vector<float>{} : other.samples_),
      render_(other.render_),
      frameCount_(other.frameCount_),
      sampleRate_(other.sampleRate_) {}

AudioClip::AudioClip(AudioClip&& other) noexcept
    : name_(std::move(other.name_)),
      samples_(std::move(other.samples_)),
      render_(std::move(other.render_)),
      isRendered_(other.isRendered_),
      frameCount_(other.frameCount_),
      sampleRate_(other.sampleRate_) {
    // The new clip's once_flag is fresh; keeping render_ would make the next read render again
    // over the moved samples.
    if (isRendered_) {
        render_ = {};
    }
}

const std::vector<float>& AudioClip::Samples() const {
    if (render_) {
        std::call_once(rendered_, [this] {
            samples_ = render_();
            // Pads with silence or cuts, so the samples match the frame count already reported.
            samples_.resize(frameCount_, 0.0f);
            isRendered_ = true;
        });
    }
    return samples_;
}

bool AudioClip::IsRendered() const {
    return !render_ || isRendered_;
}

AudioClip AudioClip::LengthOnly(std::string name, std::size_t frameCount, int sampleRate) {
    AudioClip clip(std::move(name), {}, sampleRate);
    clip.frameCount_ = frameCount;
    return clip;
}

float AudioClip::Length() const {
    // 22050 frames at 44100 give 0.5 s.
    return static_cast<float>(static_cast<double>(frameCount_) / static_cast<double>(sampleRate_));
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (const float sample : Samples()) {
        peak = std::fmax(peak, std::fabs(sample));
    }
    return peak;
}

}  // namespace Engine
