#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

// A sound: mono PCM samples as floats in [-1, 1] at one sample rate. Immutable once built, so
// any number of audio sources and the mixer share one clip through
// std::shared_ptr<const AudioClip>; the clip lives as long as its last holder. A rendered-later
// clip (Rendered) makes its samples the first time they are read, so a game with many sounds
// holds only those it played.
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
    // A clip of `frameCount` frames whose samples `render` makes (exactly that many) on first
    // read; it behaves in every way as the clip of those samples.
    AudioClip(std::string name, std::size_t frameCount, std::function<std::vector<float>()> render,
              int sampleRate = kDefaultSampleRate);
    AudioClip(const AudioClip& other);
    AudioClip& operator=(const AudioClip&) = delete;
    AudioClip(AudioClip&& other) noexcept;

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    const std::vector<float>& Samples() const;
    // 0 for a length-only clip.
    std::size_t SampleCount() const { return render_ ? frameCount_ : samples_.size(); }
    // Whether the samples exist yet (false for a rendered-later clip not read so far).
    bool IsRendered() const;
    // The clip's length in frames, samples or not.
    std::size_t FrameCount() const { return frameCount_; }
    // Seconds at pitch 1.
    float Length() const;
    // The largest absolute sample value (0 for an empty clip).
    float Peak() const;

private:
    std::string name_;
    // Made once, under the flag, when render_ is set.
    mutable std::vector<float> samples_;
    std::function<std::vector<float>()> render_;
    mutable std::once_flag rendered_;
    mutable bool isRendered_ = false;
    std::size_t frameCount_;
    int sampleRate_;
};

}  // namespace Engine
