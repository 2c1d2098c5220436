#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"

namespace Engine {

class AudioSource;

// Renders every playing AudioSource of the running Application into interleaved stereo frames
// (left, right, left, ...) at one output rate, for a sound-card back end to queue. Pure code:
// no device, no threads, so it runs and is tested headless.
//
// The mixer only reads the sources. It keeps a voice per sounding source: a read position in
// the clip that starts where the source's own clock says it is (PlaybackTime) and then moves
// with the frames rendered, at |pitch| × clip rate / output rate samples per frame, with linear
// interpolation between samples. A new Play() (seen through PlayCount) or a new clip restarts the
// voice. Volume, pitch, loop, mute and pause are read at every call: a muted voice advances
// silently, a paused one holds its place, a stopped source loses its voice, and a non-looping
// voice that runs out of samples falls silent. Sounds are flat and centred (spatial blend is not
// rendered); the sum is clipped to [-1, 1].
//
// Mix allocates nothing: voices and the int16 scratch buffer are made by the constructor. When
// more sources sound than there are voices, the extra ones (in registry order) stay silent.
class AudioMixer {
public:
    // `sampleRate`: output frames per second. `maxVoices`: sources heard at once.
    explicit AudioMixer(int sampleRate = AudioClip::kDefaultSampleRate, int maxVoices = 32);

    int SampleRate() const { return sampleRate_; }
    // Gain applied to the whole mix (default 1, clamped to [0, 1]).
    float MasterVolume() const { return masterVolume_; }
    void MasterVolume(float value);

    // Overwrites `interleavedStereo` (an even number of values, frames × 2) with the next frames.
    // Silence when no Application runs.
    void Mix(std::span<float> interleavedStereo);
    // The same as 16-bit signed samples.
    void Mix(std::span<int16_t> interleavedStereo);

    // Voices holding a source (sounding, paused, muted or run out) after the last Mix.
    int ActiveVoices() const;
    // Frames rendered since construction.
    uint64_t FramesMixed() const { return framesMixed_; }

private:
    struct Voice {
        ObjectId source{};
        int playCount = 0;
        const AudioClip* clip = nullptr;  // identity only; the source owns the clip
        double position = 0.0;            // in clip samples from the start (or end, backwards)
        bool finished = false;
        bool seen = false;
    };

    void MixSource(const AudioSource& source, std::span<float> out, size_t frames);
    Voice* VoiceFor(const AudioSource& source, const AudioClip& clip);
    void Render(Voice& voice, const AudioSource& source, const AudioClip& clip,
                std::span<float> out, size_t frames) const;

    int sampleRate_;
    float masterVolume_ = 1.0f;
    std::vector<Voice> voices_;
    std::vector<float> scratch_;
    uint64_t framesMixed_ = 0;
};

}  // namespace Engine
