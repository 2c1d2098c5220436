/*
 * Checks the sound output device through SDL's dummy driver, which needs no hardware, and through
 * a driver name that does not exist. A test picks the driver, then builds the device or takes it
 * from the app, and in the playback tests starts a looping tone and feeds the queue by running
 * frames or calling Feed directly. Frame counters on the device and its mixer show what was
 * queued, so nothing has to be heard.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "tests/support/EngineTest.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using Engine::SdlAudioDevice;

// SDL reads the driver name when its audio system starts, so each test sets it first.
class SdlAudioDeviceTest : public Testing::EngineTest {
protected:
    // The 1 makes setenv replace a value left by an earlier test or the shell.
    static void UseDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }

    void PlayTone() {
        std::vector<float> samples(Engine::AudioClip::kDefaultSampleRate);
        for (size_t i = 0; i < samples.size(); ++i) {
            // Sample i lies i / 44100 seconds into the tone, so 44100 samples hold 440 whole
            // cycles and the loop joins without a step.
            samples[i] = static_cast<float>(
                0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / 44100.0));
        }
        auto& source = Engine::SceneObject::Create("tone").AddComponent<Engine::AudioSource>();
        source.Clip(std::make_shared<const Engine::AudioClip>("tone", std::move(samples)));
        source.Loop(true);
        source.Play();
    }
};

TEST_F(SdlAudioDeviceTest, OpensQueuesAFewFramesAndCloses) {
    UseDriver("dummy");
    Engine::LogCapture log;
    SdlAudioDevice& device = app.GetSystem<SdlAudioDevice>();
    ASSERT_TRUE(device.IsOpen());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0U);
    PlayTone();

    Frames(5);
    // Rounded up because the queue holds whole frames: a latency of 0.0501 s is 2209.41 frames and
    // needs 2210.
    const auto target = static_cast<uint64_t>(std::ceil(device.TargetLatency() * 44100.0));
    // The first frame fills the queue to the target; later ones top up what the device used.
    EXPECT_GE(device.FramesQueued(), target);
    EXPECT_GT(device.QueuedSeconds(), 0.0);
    EXPECT_LE(device.QueuedSeconds(), SdlAudioDevice::kMaxLatency + 1e-9);
    EXPECT_EQ(device.Mixer().FramesMixed(), device.FramesQueued());
    EXPECT_EQ(device.Mixer().ActiveVoices(), 1);

    device.Close();
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.QueuedSeconds(), 0.0);
    // Taken after closing, so any growth would mean that later frames still feed a closed device.
    const uint64_t queued = device.FramesQueued();
    Frames(3);
    EXPECT_EQ(device.FramesQueued(), queued);
    device.Close();  // twice is fine
}

TEST_F(SdlAudioDeviceTest, TopUpsAllocateNothing) {
    UseDriver("dummy");
    SdlAudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    PlayTone();
    // The first top-up fills the whole queue, so it mixes for certain.
    const size_t before = Testing::AllocationCount();
    // PlayTone has built its samples and clip before the count is taken. Calls that find the queue
    // full must leave the count alone just as the filling call does.
    for (int i = 0; i < 50; ++i) {
        device.Feed();
    }
    EXPECT_EQ(Testing::AllocationCount(), before);
    EXPECT_GT(device.FramesQueued(), 0U);
}

TEST_F(SdlAudioDeviceTest, LatencyStaysInItsRange) {
    UseDriver("dummy");
    SdlAudioDevice device;
    device.TargetLatency(1.0);
    EXPECT_EQ(device.TargetLatency(), SdlAudioDevice::kMaxLatency);
    device.TargetLatency(0.0);
    EXPECT_EQ(device.TargetLatency(), SdlAudioDevice::kMinLatency);
}

TEST_F(SdlAudioDeviceTest, WithoutADeviceItWarnsOnceAndStaysSilent) {
    UseDriver("no_such_driver");
    Engine::LogCapture log;
    SdlAudioDevice& device = app.GetSystem<SdlAudioDevice>();
    EXPECT_FALSE(device.IsOpen());
    // An assertion rather than an expectation, since the next check indexes the first message.
    ASSERT_EQ(log.Count(Engine::LogLevel::Warning), 1U);
    EXPECT_NE(log.Messages(Engine::LogLevel::Warning)[0].find("the game runs without sound"),
              std::string::npos);
    PlayTone();
    Frames(5);
    EXPECT_EQ(device.FramesQueued(), 0U);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1U);
}

}  // namespace
