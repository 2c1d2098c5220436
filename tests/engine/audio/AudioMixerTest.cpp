/*
 * Plays short generated clips through the mixer and checks the stereo samples that come out. The
 * tests start sources but never hand them to the mixer, which finds the playing ones itself on
 * each Mix call. Mixing reads clips forward by the number of frames asked for, whereas game time
 * moves only through Frames, so a test can advance either one alone. Sine clips show levels, and
 * ramp clips show which sample was read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "tests/support/EngineTest.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using Engine::AudioClip;
using Engine::AudioMixer;
using Engine::AudioSource;

// Shared by clips and mixer, so at pitch 1 a voice reads one sample per output frame and frame
// numbers equal sample numbers.
constexpr int kRate = 44100;

std::shared_ptr<const AudioClip> SineClip(double frequency, size_t samples) {
    std::vector<float> data(samples);
    for (size_t i = 0; i < samples; ++i) {
        data[i] = static_cast<float>(
            std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / kRate));
    }
    return std::make_shared<const AudioClip>("sine", std::move(data), kRate);
}

// Sample i holds i / samples, so a mixed value tells which sample was read.
std::shared_ptr<const AudioClip> RampClip(size_t samples) {
    std::vector<float> data(samples);
    for (size_t i = 0; i < samples; ++i) {
        data[i] = static_cast<float>(i) / static_cast<float>(samples);
    }
    return std::make_shared<const AudioClip>("ramp", std::move(data), kRate);
}

class AudioMixerTest : public Testing::EngineTest {
protected:
    // The source is returned idle; it needs Play before the mixer gives it a voice.
    AudioSource& MakeSource(std::shared_ptr<const AudioClip> clip, float volume = 1.0f) {
        auto& source = Engine::SceneObject::Create("voice").AddComponent<AudioSource>();
        source.Clip(std::move(clip));
        source.Volume(volume);
        return source;
    }

    // Mixes `frames` frames and returns the interleaved result.
    std::vector<float> Mix(size_t frames) {
        // Filled with a value far outside the output range, so a frame the mixer failed to write
        // would show up as a peak of 123, even in the tests that expect silence.
        std::vector<float> out(frames * 2, 123.0f);
        mixer.Mix(out);
        return out;
    }

    static float PeakOf(const std::vector<float>& stereo) {
        float peak = 0.0f;
        for (const float v : stereo) {
            peak = std::fmax(peak, std::fabs(v));
        }
        return peak;
    }

    AudioMixer mixer{kRate};
};

TEST_F(AudioMixerTest, SineAtHalfVolumeMixesToHalfAmplitudeOnBothChannels) {
    // 441 Hz: exactly 100 samples per period.
    AudioSource& source = MakeSource(SineClip(441.0, kRate), 0.5f);
    source.Play();
    const std::vector<float> out = Mix(4410);
    EXPECT_NEAR(PeakOf(out), 0.5f, 1e-3f);
    for (size_t frame = 0; frame < 4410; ++frame) {
        const auto expected = static_cast<float>(
            0.5 * std::sin(2.0 * std::numbers::pi * 441.0 * static_cast<double>(frame) / kRate));
        ASSERT_NEAR(out[frame * 2], expected, 1e-5f) << "frame " << frame;
        // Both channels must be exactly equal, not merely close.
        ASSERT_EQ(out[frame * 2], out[frame * 2 + 1]);
    }
}

TEST_F(AudioMixerTest, NothingPlayingIsSilence) {
    MakeSource(SineClip(441.0, 1000));  // never played
    const std::vector<float> out = Mix(256);
    EXPECT_EQ(PeakOf(out), 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST_F(AudioMixerTest, PitchTwoConsumesSamplesTwiceAsFast) {
    AudioSource& source = MakeSource(RampClip(1000));
    source.Pitch(2.0f);
    source.Play();
    const std::vector<float> out = Mix(600);
    // Frame n reads sample 2n, so frame 498 expects 0.996. Frame 499, the last with data, is left
    // out of both loops.
    for (size_t frame = 0; frame < 499; ++frame) {
        ASSERT_NEAR(out[frame * 2], static_cast<float>(frame * 2) / 1000.0f, 1e-5f);
    }
    // 1000 samples at two per frame last 500 frames; then the voice has nothing left.
    for (size_t frame = 500; frame < 600; ++frame) {
        ASSERT_EQ(out[frame * 2], 0.0f) << "frame " << frame;
    }
}

TEST_F(AudioMixerTest, HalfPitchInterpolatesBetweenSamples) {
    AudioSource& source = MakeSource(RampClip(1000));
    source.Pitch(0.5f);
    source.Play();
    const std::vector<float> out = Mix(100);
    // At half pitch, frame 11 stands at position 5.5, midway between samples 5 and 6, and must
    // give their average. Frame 12 lands on sample 6 exactly.
    EXPECT_NEAR(out[2 * 11], 5.5f / 1000.0f, 1e-6f);
    EXPECT_NEAR(out[2 * 12], 6.0f / 1000.0f, 1e-6f);
}

TEST_F(AudioMixerTest, MuteIsSilentButKeepsTime) {
    AudioSource& source = MakeSource(RampClip(1000));
    source.Play();
    source.Mute(true);
    EXPECT_EQ(PeakOf(Mix(100)), 0.0f);
    source.Mute(false);
    const std::vector<float> out = Mix(10);
    // The 100 muted frames still used up 100 samples, so the first audible one is sample 100.
    EXPECT_NEAR(out[0], 100.0f / 1000.0f, 1e-6f);
}

TEST_F(AudioMixerTest, PauseIsSilentAndResumesWhereItStopped) {
    AudioSource& source = MakeSource(RampClip(1000));
    source.Play();
    Mix(100);
    source.Pause();
    // Unlike mute, pause holds the position: 300 frames go by, yet playback resumes at sample 100
    // and not at 400.
    EXPECT_EQ(PeakOf(Mix(300)), 0.0f);
    source.UnPause();
    const std::vector<float> out = Mix(10);
    EXPECT_NEAR(out[0], 100.0f / 1000.0f, 1e-6f);
}

TEST_F(AudioMixerTest, LoopWrapsToTheStart) {
    AudioSource& source = MakeSource(RampClip(100));
    source.Loop(true);
    source.Play();
    const std::vector<float> out = Mix(250);
    // Frame 99 is the last sample of the first pass, frame 100 is sample 0 again and frame 150 is
    // sample 50. The 250 frames end halfway through the third pass, so the next call must open at
    // sample 50.
    EXPECT_NEAR(out[2 * 99], 99.0f / 100.0f, 1e-6f);
    EXPECT_NEAR(out[2 * 100], 0.0f, 1e-6f);
    EXPECT_NEAR(out[2 * 150], 50.0f / 100.0f, 1e-6f);
    // Across calls as well.
    const std::vector<float> next = Mix(10);
    EXPECT_NEAR(next[0], 50.0f / 100.0f, 1e-6f);
}

TEST_F(AudioMixerTest, FinishedSoundFallsSilentAndStoppedSourceLosesItsVoice) {
    AudioSource& source = MakeSource(RampClip(100));
    source.Play();
    const std::vector<float> out = Mix(150);
    EXPECT_GT(out[2 * 99], 0.9f);
    // The buffer is interleaved, so element 200 is frame 100, the first after the clip's end.
    EXPECT_EQ(PeakOf(std::vector<float>(out.begin() + 200, out.end())), 0.0f);
    EXPECT_EQ(PeakOf(Mix(100)), 0.0f);  // still "playing" by game time, but run out
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    source.Stop();
    // The voice is given up during a mix, not inside Stop, so one more Mix must run before the
    // count is read.
    Mix(10);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST_F(AudioMixerTest, PlayAgainRestartsFromTheBeginning) {
    AudioSource& source = MakeSource(RampClip(1000));
    source.Play();
    Mix(300);
    // Called without a Stop in between; frame 5 must read sample 5, not 305.
    source.Play();
    const std::vector<float> out = Mix(10);
    EXPECT_NEAR(out[2 * 5], 5.0f / 1000.0f, 1e-6f);
}

TEST_F(AudioMixerTest, VoiceStartsWhereTheSourceClockIs) {
    // With one second of ramp, a sample's value equals its time in seconds, so the output can be
    // compared directly with the source's clock.
    AudioSource& source = MakeSource(RampClip(kRate));  // one second
    source.Play();
    Frames(30);  // half a second of game time before the device first asks
    const float seconds = source.PlaybackTime();
    ASSERT_GT(seconds, 0.4f);
    const std::vector<float> out = Mix(4);
    EXPECT_NEAR(out[0], seconds, 1e-4f);
}

TEST_F(AudioMixerTest, SourcesAddUpAndTheSumIsClipped) {
    MakeSource(SineClip(441.0, 4410), 0.5f).Play();
    MakeSource(SineClip(441.0, 4410), 0.25f).Play();
    // Both sines start together and so peak together: 0.5 + 0.25 = 0.75.
    EXPECT_NEAR(PeakOf(Mix(441)), 0.75f, 1e-3f);

    // The first two voices keep playing. The four new ones alone reach about 4 at their common
    // crest, and the others can take off no more than 0.75, so the sum must be cut at 1.
    for (int i = 0; i < 4; ++i) {
        MakeSource(SineClip(441.0, 4410), 1.0f).Play();
    }
    EXPECT_EQ(PeakOf(Mix(441)), 1.0f);
}

TEST_F(AudioMixerTest, MasterVolumeScalesTheMix) {
    MakeSource(SineClip(441.0, 4410), 1.0f).Play();
    mixer.MasterVolume(0.25f);
    EXPECT_NEAR(PeakOf(Mix(441)), 0.25f, 1e-3f);
}

TEST_F(AudioMixerTest, Int16OutputSpansFullScale) {
    MakeSource(SineClip(441.0, kRate), 1.0f).Play();
    std::vector<int16_t> out(2 * 3000);  // more than one scratch block
    mixer.Mix(out);
    int16_t peak = 0;
    for (const int16_t v : out) {
        peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(v)));
    }
    EXPECT_EQ(peak, 32767);
    // Frame 25 is a quarter period: the crest.
    EXPECT_EQ(out[2 * 25], 32767);
    // Frame 75 is the trough. Full scale is symmetric, so -1 maps to -32767 and not to -32768.
    EXPECT_EQ(out[2 * 75], -32767);
}

TEST_F(AudioMixerTest, MoreSourcesThanVoicesKeepsTheExtraOnesSilent) {
    // A separate mixer limited to two voices. Three sources would peak at 0.9; with one left out
    // the peak is 0.6.
    AudioMixer small(kRate, 2);
    for (int i = 0; i < 3; ++i) {
        MakeSource(SineClip(441.0, 4410), 0.3f).Play();
    }
    std::vector<float> out(2 * 441);
    small.Mix(out);
    EXPECT_NEAR(PeakOf(out), 0.6f, 1e-3f);
    EXPECT_EQ(small.ActiveVoices(), 2);
}

TEST_F(AudioMixerTest, DestroyedSourceIsDroppedSafely) {
    AudioSource& source = MakeSource(SineClip(441.0, 4410));
    source.Play();
    Mix(100);
    // Destroyed while its voice is active, so the next Mix has to drop the voice without reading
    // the source.
    Engine::DestroyImmediate(source.Owner());
    EXPECT_EQ(PeakOf(Mix(100)), 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST_F(AudioMixerTest, NameOnlyClipsAreSilent) {
    auto& source = Engine::SceneObject::Create("voice").AddComponent<AudioSource>();
    // This form gives a name and a length but no samples: the source runs by its clock, yet there
    // is nothing to mix.
    source.Clip("timing only", 1.0f);
    source.Play();
    EXPECT_EQ(PeakOf(Mix(100)), 0.0f);
}

// Pitches run from 0.5 to 2.0 and every other source loops. The 401 mixes of 735 frames cover
// about 6.7 seconds of one-second clips, so wrapping and running out both happen while allocations
// are counted.
TEST_F(AudioMixerTest, MixingAllocatesNothing) {
    for (int i = 0; i < 6; ++i) {
        AudioSource& source = MakeSource(SineClip(441.0 + i * 10.0, kRate), 0.1f);
        source.Loop(i % 2 == 0);
        source.Pitch(0.5f + 0.3f * static_cast<float>(i));
        source.Play();
    }
    std::vector<float> floats(2 * 735);
    std::vector<int16_t> shorts(2 * 735);
    // Mixed once before the count is taken, so setup on the first mix is allowed. The 16-bit form
    // is first used inside the counted loop and has no such allowance.
    mixer.Mix(floats);
    const size_t before = Testing::AllocationCount();
    for (int i = 0; i < 200; ++i) {
        mixer.Mix(floats);
        mixer.Mix(shorts);
    }
    EXPECT_EQ(Testing::AllocationCount(), before);
}

}  // namespace
