#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {

class AudioSourceTest : public Testing::EngineTest {
protected:
    Engine::AudioSource& MakeSource(float clipLength) {
        auto& source = Engine::SceneObject::Create("voice").AddComponent<Engine::AudioSource>();
        source.Clip("hit", clipLength);
        return source;
    }
};

struct PlaybackCase {
    float clipLength;
    float pitch;
    bool loop;
    double run;
    bool playingAfter;
};

class AudioPlaybackTest : public AudioSourceTest,
                          public ::testing::WithParamInterface<PlaybackCase> {};

TEST_P(AudioPlaybackTest, HeadlessPlaybackLastsTheClipLengthScaledByPitch) {
    const PlaybackCase& c = GetParam();
    Engine::AudioSource& source = MakeSource(c.clipLength);
    source.Pitch(c.pitch);
    source.Loop(c.loop);
    source.Play();
    app.RunFor(c.run);
    EXPECT_EQ(source.IsPlaying(), c.playingAfter);
}

INSTANTIATE_TEST_SUITE_P(Clips, AudioPlaybackTest,
                         ::testing::Values(PlaybackCase{1.0f, 1.0f, false, 0.9, true},
                                           PlaybackCase{1.0f, 1.0f, false, 1.1, false},
                                           PlaybackCase{1.0f, 2.0f, false, 0.6, false},
                                           PlaybackCase{1.0f, 0.5f, false, 1.5, true},
                                           PlaybackCase{1.0f, 1.0f, true, 5.0, true},
                                           PlaybackCase{0.0f, 1.0f, false, 5.0, true}));

TEST_F(AudioSourceTest, StopPauseAndDisableEndPlayback) {
    Engine::AudioSource& source = MakeSource(2.0f);
    source.Play();
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    source.Owner().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.PlayCount(), 1);
}

}  // namespace
