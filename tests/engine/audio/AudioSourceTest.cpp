/*
 * Checks when an AudioSource counts as playing, paused or stopped as simulated time passes. The
 * fixture builds a source whose clip is just a name and a length, while other tests hand it a
 * silent clip made in memory. Timed tests set up the source, call Play and then advance the app
 * with RunFor, so the order of those calls decides what IsPlaying reports.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "engine/audio/AudioClip.h"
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
    friend void PrintTo(const PlaybackCase& c, std::ostream* out) {
        *out << "clipLength=" << c.clipLength << " "
             << "pitch=" << c.pitch << " "
             << "loop=" << (c.loop ? "true" : "false") << " "
             << "run=" << c.run << " "
             << "playingAfter=" << (c.playingAfter ? "true" : "false");
    }
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which the fixture
// already inherits.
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

// A one-second clip at pitch 2 lasts 0.5 s and is over by 0.6 s; at pitch 0.5 it lasts 2 s and
// still plays at 1.5 s. A looping clip outlives its length, and a clip of length zero has no known
// end, so it still plays after 5 s.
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
    // UnPause resumes the same playback, so the count stays at one.
    EXPECT_EQ(source.PlayCount(), 1);
}

}  // namespace

namespace {

// Length follows from the sample count: at 44100 samples a second, 22050 samples last 0.5 s and
// 4410 last 0.1 s.
std::shared_ptr<const Engine::AudioClip> SilentClip(const char* name, size_t samples) {
    return std::make_shared<const Engine::AudioClip>(name, std::vector<float>(samples, 0.0f),
                                                     Engine::AudioClip::kDefaultSampleRate);
}

TEST_F(AudioSourceTest, SampleClipGivesNameAndLengthAndNameFormDropsIt) {
    auto& source = Engine::SceneObject::Create("voice").AddComponent<Engine::AudioSource>();
    source.Clip(SilentClip("whoosh", 22050));
    EXPECT_EQ(source.Clip(), "whoosh");
    EXPECT_FLOAT_EQ(source.ClipLength(), 0.5f);
    source.Play();
    app.RunFor(0.4);
    EXPECT_TRUE(source.IsPlaying());
    // The two runs add up to 0.6 s, past the clip's 0.5 s.
    app.RunFor(0.2);
    EXPECT_FALSE(source.IsPlaying());

    // Setting a clip by name must also drop the sample data, or the old 0.5 s length could
    // survive.
    source.Clip("hit", 2.0f);
    EXPECT_EQ(source.ClipData(), nullptr);
    EXPECT_EQ(source.Clip(), "hit");
    EXPECT_FLOAT_EQ(source.ClipLength(), 2.0f);
}

TEST_F(AudioSourceTest, PausedIsNeitherPlayingNorStopped) {
    Engine::AudioSource& source = MakeSource(2.0f);
    EXPECT_FALSE(source.IsPaused());
    source.Play();
    app.RunFor(0.5);
    source.Pause();
    // Read after the pause, so the later comparison shows the position stands still for half a
    // second.
    const float at = source.PlaybackTime();
    app.RunFor(0.5);
    EXPECT_TRUE(source.IsPaused());
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.PlaybackTime(), at);
    source.Stop();
    EXPECT_FALSE(source.IsPaused());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSourceGoesLive) {
    Engine::SceneObject& object = Engine::SceneObject::Create("voice");
    // The object is inactive before the component is added, so PlayOnAwake can be set before the
    // source goes live.
    object.SetActive(false);
    auto& source = object.AddComponent<Engine::AudioSource>();
    source.Clip(SilentClip("loop", 4410));
    source.PlayOnAwake(true);
    EXPECT_FALSE(source.IsPlaying());
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.PlayCount(), 1);
}

TEST_F(AudioSourceTest, SpatialBlendIsClamped) {
    Engine::AudioSource& source = MakeSource(1.0f);
    // Values outside 0 to 1 land on the nearer end.
    source.SpatialBlend(3.0f);
    EXPECT_EQ(source.SpatialBlend(), 1.0f);
    source.SpatialBlend(-1.0f);
    EXPECT_EQ(source.SpatialBlend(), 0.0f);
}

}  // namespace
