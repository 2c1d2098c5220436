/*
 * Mixes the registered audio sources into a stereo buffer by adding each one's resampled clip to
 * it. Each Mix clears the `seen` marks, lets sources claim or keep their voices, resets the voices
 * left unclaimed, and then applies master gain and clipping to the sum. Voices carry the read
 * position from one call to the next, so consecutive buffers join without a gap. The 16-bit
 * overload runs the float one block by block through the scratch buffer.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSourceRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Assert.h"

namespace Engine {

namespace {

// Frames converted per pass of the int16 path: large enough to keep the per-pass cost small,
// small enough to keep the scratch buffer in cache.
constexpr size_t kScratchFrames = 1024;

}  // namespace

AudioMixer::AudioMixer(int sampleRate, int maxVoices)
    : sampleRate_(sampleRate > 0 ? sampleRate : AudioClip::kDefaultSampleRate),
      voices_(static_cast<size_t>(std::max(1, maxVoices))),
      scratch_(kScratchFrames * 2) {}

void AudioMixer::MasterVolume(float value) {
    masterVolume_ = std::clamp(value, 0.0f, 1.0f);
}

int AudioMixer::ActiveVoices() const {
    // The `seen` marks survive until the next Mix clears them, which is why they can be counted
    // between calls.
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.seen; }));
}

void AudioMixer::Mix(std::span<float> interleavedStereo) {
    ENGINE_ASSERT(interleavedStereo.size() % 2 == 0, "stereo frames come in pairs");
    // Render adds to the buffer, so it has to start at zero.
    std::fill(interleavedStereo.begin(), interleavedStereo.end(), 0.0f);
    const size_t frames = interleavedStereo.size() / 2;
    for (Voice& voice : voices_) {
        voice.seen = false;
    }
    Application* app = Application::CurrentOrNull();
    AudioSourceRegistry* registry =
        app != nullptr ? app->FindSystem<AudioSourceRegistry>() : nullptr;
    if (registry != nullptr) {
        for (const Ref<AudioSource>& entry : registry->Sources()) {
            if (const AudioSource* source = entry.Get(); source != nullptr) {
                MixSource(*source, interleavedStereo, frames);
            }
        }
    }
    // A voice no source claimed this time belongs to a source that stopped or went away.
    for (Voice& voice : voices_) {
        if (!voice.seen) {
            // Resetting happens after the source loop, so a voice given up here can serve another
            // source only from the next Mix on.
            voice = Voice{};
        }
    }
    for (float& sample : interleavedStereo) {
        // Gain comes before clipping: two samples of 0.8 add up to 1.6, and a master volume of 0.5
        // brings that to 0.8, unclipped.
        sample = std::clamp(sample * masterVolume_, -1.0f, 1.0f);
    }
    framesMixed_ += frames;
}

void AudioMixer::Mix(std::span<int16_t> interleavedStereo) {
    ENGINE_ASSERT(interleavedStereo.size() % 2 == 0, "stereo frames come in pairs");
    size_t done = 0;
    while (done < interleavedStereo.size()) {
        // The scratch buffer holds 2048 values, so a request for 5000 is done as 2048, 2048 and
        // 904. Blocks stay even as long as the request is.
        const size_t count = std::min(scratch_.size(), interleavedStereo.size() - done);
        std::span<float> block(scratch_.data(), count);
        Mix(block);
        for (size_t i = 0; i < count; ++i) {
            // The float mix is already within [-1, 1], so the result stays within -32767 to 32767
            // and the cast cannot overflow.
            interleavedStereo[done + i] = static_cast<int16_t>(std::lrint(block[i] * 32767.0f));
        }
        done += count;
    }
}

void AudioMixer::MixSource(const AudioSource& source, std::span<float> out, size_t frames) {
    // Paused sources keep their voice (and place); stopped ones have nothing to say.
    if (!source.IsPlaying() && !source.IsPaused()) {
        return;
    }
    const AudioClip* clip = source.ClipData().get();
    if (clip == nullptr || clip->SampleCount() == 0) {
        return;
    }
    Voice* voice = VoiceFor(source, *clip);
    if (voice == nullptr) {
        return;
    }
    // Marked for paused and finished voices too. Without it, Mix would reset them: a paused voice
    // would lose its exact place, and a finished one could be claimed afresh and sound again while
    // its source still reports playing.
    voice->seen = true;
    if (source.IsPlaying() && !voice->finished) {
        Render(*voice, source, *clip, out, frames);
    }
}

// Returns the source's current voice, or sets up a free one, or returns null when all are taken.
// The scan goes on after finding a free slot, because the source's own voice may sit further
// along.
AudioMixer::Voice* AudioMixer::VoiceFor(const AudioSource& source, const AudioClip& clip) {
    Voice* free = nullptr;
    for (Voice& voice : voices_) {
        if (voice.source == source.Id()) {
            if (voice.playCount != source.PlayCount() || voice.clip != &clip) {
                voice.source = ObjectId{};  // restarted: begin again below
                free = &voice;
                break;
            }
            return &voice;
        }
        if (free == nullptr && voice.source.IsNone() && !voice.seen) {
            free = &voice;
        }
    }
    if (free == nullptr) {
        return nullptr;
    }
    free->source = source.Id();
    free->playCount = source.PlayCount();
    free->clip = &clip;
    // The source's clock is in seconds and the voice counts clip samples: 0.5 s into a 44100 Hz
    // clip starts at sample 22050.
    free->position =
        static_cast<double>(source.PlaybackTime()) * static_cast<double>(clip.SampleRate());
    free->finished = false;
    return free;
}

void AudioMixer::Render(Voice& voice, const AudioSource& source, const AudioClip& clip,
                        std::span<float> out, size_t frames) const {
    const std::vector<float>& samples = clip.Samples();
    const size_t count = samples.size();
    const auto length = static_cast<double>(count);
    // Clip samples advanced per output frame: pitch 1.5 on a 22050 Hz clip with 44100 Hz output
    // gives 0.75.
    const double step = std::fabs(static_cast<double>(source.Pitch())) *
                        static_cast<double>(clip.SampleRate()) / static_cast<double>(sampleRate_);
    if (step <= 0.0) {
        return;  // pitch 0: the sound stands still, and a standing wave is silence
    }
    const bool loop = source.Loop();
    const bool backwards = source.Pitch() < 0.0f;
    const float gain = source.Mute() ? 0.0f : source.Volume();

    if (gain == 0.0f) {
        // Muted or at volume 0: keep time without touching the samples.
        voice.position += step * static_cast<double>(frames);
        if (voice.position >= length) {
            if (loop) {
                voice.position = std::fmod(voice.position, length);
            } else {
                voice.finished = true;
            }
        }
        return;
    }

    double position = voice.position;
    for (size_t frame = 0; frame < frames; ++frame) {
        // Checked before each read so that the index stays inside the clip. The wrap uses fmod
        // because one step can be longer than a very short clip.
        if (position >= length) {
            if (!loop) {
                voice.finished = true;
                break;
            }
            position = std::fmod(position, length);
        }
        // `position` counts up in both directions and only the read point is mirrored. In a
        // 100-sample clip played backwards, position 0 reads sample 99, and 99.5 gives -0.5, which
        // the next line raises to 0.
        const double read = backwards ? length - 1.0 - position : position;
        const double clamped = std::max(0.0, read);
        const auto index = static_cast<size_t>(clamped);
        const auto fraction = static_cast<float>(clamped - static_cast<double>(index));
        const float a = samples[index];
        size_t nextIndex = index + 1;
        if (nextIndex >= count) {
            // Past the last sample, a loop blends towards the first one; otherwise the last sample
            // is blended with itself and holds its value.
            nextIndex = loop ? 0 : index;
        }
        const float b = samples[nextIndex];
        const float value = (a + (b - a) * fraction) * gain;
        out[frame * 2] += value;
        out[frame * 2 + 1] += value;
        position += step;
    }
    voice.position = position;
}

}  // namespace Engine
