#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

// A sound: mono PCM samples as floats in [-1, 1] at one sample rate. Immutable once built, so
// any number of audio sources and the mixer share one clip through
// std::shared_ptr<const AudioClip>; the clip lives as long as its last holder.
class AudioClip {
public:
    // The rate of every clip the engine synthesises, and of the mixer's output by default.
    static constexpr int kDefaultSampleRate = 44100;

    // `sampleRate` in samples per second (must be positive).
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);
    // A clip of `frameCount` frames without samples, for a run with no sound device: it lasts as
    // long as the sound would, so sources play and end on time, and mixes as silence.
    static AudioClip LengthOnly(std::string name, std::size_t frameCount,
                                int sampleRate = kDefaultSampleRate);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    const std::vector<float>& Samples() const { return samples_; }
    // 0 for a length-only clip.
    std::size_t SampleCount() const { return samples_.size(); }
    // The clip's length in frames, samples or not.
    std::size_t FrameCount() const { return frameCount_; }
    // Seconds at pitch 1.
    float Length() const;
    // The largest absolute sample value (0 for an empty clip).
    float Peak() const;

private:
    std::string name_;
    std::vector<float> samples_;
    std::size_t frameCount_;
    int sampleRate_;
};

}  // namespace Engine
