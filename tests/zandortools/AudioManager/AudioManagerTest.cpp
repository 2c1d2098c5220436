/*
 * Drives the audio manager with small made-up sounds and checks which pooled player takes each one
 * and what reaches its AudioSource. A play request names a sound by SFX value, ID or pointer; the
 * manager takes the least recently used player of the channel, and that player copies the sound's
 * settings to its source. Later calls such as Pause or Stop find the player that still holds the
 * sound. Pool sizes are chosen so that it is known in advance which SFX_n player is used. Where
 * log lines are checked, the capture is opened after the setup, so that only the calls under test
 * are counted.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "tests/support/allocation/AllocationCounter.h"
#include "tests/zandortools/AudioManager/AudioManagerTestSupport.h"
#include "zandortools/AudioManager/AudioDataPlayer.h"
#include "zandortools/AudioManager/SFX.h"

namespace {

using namespace AudioManagerTesting;
using ZandorTools::AudioManager::AudioDataPlayer;
using ZandorTools::AudioManager::Channels;
using ZandorTools::AudioManager::SFX;
using ZandorTools::AudioManager::ShuffleModes;

// Passed as volume or pitch, this asks for the sound's own value instead of an override.
constexpr float kOwn = AudioData::kOwnValue;

TEST_F(AudioManagerTest, SetUpBuildsNamedPoolsUnderTheManager) {
    Manager& manager = MakeManager({&Sound("A"), &Sound("B")}, 3, true);
    ASSERT_EQ(manager.ChannelList().size(), 1U);
    EXPECT_EQ(manager.ChannelList()[0].channel, Channels::SFX);
    ASSERT_EQ(manager.AllAudioObjects().size(), 3U);
    EXPECT_EQ(manager.AllAudioData().size(), 2U);
    Engine::Transform* channelObject = manager.GetTransform().Find("SFX");
    ASSERT_NE(channelObject, nullptr);
    ASSERT_EQ(channelObject->ChildCount(), 3U);
    for (size_t k = 0; k < 3; ++k) {
        Engine::SceneObject& object = channelObject->GetChild(k)->Owner();
        // Child index k counts from 0 and the names from 1, so child 0 is SFX_1. Other tests find
        // players by these names.
        EXPECT_EQ(object.Name(), "SFX_" + std::to_string(k + 1));
        AudioObject* player = object.GetComponent<AudioObject>();
        ASSERT_NE(player, nullptr);
        // The flag given to MakeManager has to arrive at each player, because the choice between
        // restarting and ignoring a replay depends on it.
        EXPECT_TRUE(player->canOverride);
        EXPECT_NE(object.GetComponent<Engine::AudioSource>(), nullptr);
    }
    EXPECT_EQ(Manager::Instance(), &manager);
}

// `authored` is the pool size asked for, `built` the number of players expected after clamping.
struct PoolSizeCase {
    int authored;
    size_t built;
    friend void PrintTo(const PoolSizeCase& c, std::ostream* out) {
        *out << "authored=" << c.authored << " "
             << "built=" << c.built;
    }
};

class PoolSizeTest : public AudioManagerTest, public ::testing::WithParamInterface<PoolSizeCase> {};

// Zero and negative sizes still give one player, so 0 and -4 both build 1, while 5000 is cut to
// 999. The channel's own queue and the manager's overall list must agree on the count.
TEST_P(PoolSizeTest, PoolSizeIsClampedToOneTo999) {
    Manager& manager = MakeManager({&Sound("A")}, GetParam().authored);
    EXPECT_EQ(manager.AllAudioObjects().size(), GetParam().built);
    EXPECT_EQ(manager.ChannelList()[0].audioObjects.size(), GetParam().built);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PoolSizeTest,
                         ::testing::Values(PoolSizeCase{0, 1}, PoolSizeCase{-4, 1},
                                           PoolSizeCase{1, 1}, PoolSizeCase{5000, 999}));

TEST_F(AudioManagerTest, FourQuickPlaysOnAPoolOfThreeUsePlayersOneTwoThreeOne) {
    AudioData& a = Sound("A");
    AudioData& b = Sound("B");
    AudioData& c = Sound("C");
    AudioData& d = Sound("D");
    Manager& manager = MakeManager({&a, &b, &c, &d}, 3);
    // Each play takes the player at the front of the queue and moves it to the back. After A, B
    // and C the order is 1, 2, 3 again, so D lands on SFX_1 although A is still sounding there.
    manager.Play(&a);
    EXPECT_EQ(HolderOf(manager, a), "SFX_1");
    manager.Play(&b);
    manager.Play(&c);
    EXPECT_EQ(HolderOf(manager, b), "SFX_2");
    EXPECT_EQ(HolderOf(manager, c), "SFX_3");
    Engine::AudioSource* first = Player(manager, "SFX_1")->AudioSource();
    EXPECT_EQ(first->PlayCount(), 1);
    manager.Play(&d);
    // The first sound was cut off: its player now plays the fourth.
    EXPECT_EQ(HolderOf(manager, d), "SFX_1");
    // HolderOf gives an empty string when no player holds the sound; A lost its only holder when D
    // took over.
    EXPECT_EQ(HolderOf(manager, a), "");
    EXPECT_EQ(first->ClipData(), d.audioClip);
    EXPECT_EQ(first->PlayCount(), 2);
    EXPECT_TRUE(first->IsPlaying());
    // The queue now starts with the least recently used player.
    const auto& queue = manager.ChannelList()[0].audioObjects;
    EXPECT_EQ(queue[0]->Name(), "SFX_2");
    EXPECT_EQ(queue[2]->Name(), "SFX_1");
}

// The pool has a single player, so the replay must meet the one that is already playing this clip.
TEST_F(AudioManagerTest, WithoutOverrideAReplayOfThePlayingClipIsIgnored) {
    AudioData& a = Sound("A", 2.0f);
    Manager& manager = MakeManager({&a}, 1, false);
    manager.Play(&a);
    Engine::AudioSource* source = Player(manager, "SFX_1")->AudioSource();
    app.RunFor(0.5);
    const float playedFor = source->PlaybackTime();
    // Makes sure that time has really advanced; otherwise the unchanged playback time checked
    // below could be a mere 0 equal to 0.
    ASSERT_GT(playedFor, 0.4f);
    // Volume and pitch differ from the first play on purpose: an ignored request must leave the
    // running source's settings alone too.
    manager.Play(&a, 0.2f, 2.0f);
    EXPECT_EQ(source->PlayCount(), 1);
    EXPECT_FLOAT_EQ(source->PlaybackTime(), playedFor);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(source->Pitch(), 1.0f);
    // Once it has finished, the same request plays again.
    app.RunFor(1.6);
    // 0.5 s and 1.6 s make 2.1 s, just past the end of the 2 s clip.
    ASSERT_FALSE(source->IsPlaying());
    manager.Play(&a);
    EXPECT_EQ(source->PlayCount(), 2);
}

// Same setup as the test before but with override on: the play count rises to 2 and the playback
// time goes back to 0.
TEST_F(AudioManagerTest, WithOverrideAReplayRestarts) {
    AudioData& a = Sound("A", 2.0f);
    Manager& manager = MakeManager({&a}, 1, true);
    manager.Play(&a);
    Engine::AudioSource* source = Player(manager, "SFX_1")->AudioSource();
    app.RunFor(0.5);
    manager.Play(&a);
    EXPECT_EQ(source->PlayCount(), 2);
    EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.0f);
    EXPECT_TRUE(source->IsPlaying());
}

// The protection covers only a replay of the same clip. A different sound takes the player over
// even with override off, so a small pool still cuts sounds short.
TEST_F(AudioManagerTest, WithoutOverrideAnotherSoundStillCutsIn) {
    AudioData& a = Sound("A", 2.0f);
    AudioData& b = Sound("B", 2.0f);
    Manager& manager = MakeManager({&a, &b}, 1, false);
    manager.Play(&a);
    manager.Play(&b);
    EXPECT_EQ(Player(manager, "SFX_1")->AudioSource()->ClipData(), b.audioClip);
}

TEST_F(AudioManagerTest, RandomWithoutRepetitionsAlternatesTwoClipsStrictly) {
    AudioData& sound = MultiSound("Punch", 2, ShuffleModes::RandomWithoutRepetitions);
    Manager& manager = MakeManager({&sound}, 1, true);
    // With one player in the pool, this source shows each pick in turn.
    Engine::AudioSource* source = Player(manager, "SFX_1")->AudioSource();
    std::vector<const Engine::AudioClip*> played;
    for (int i = 0; i < 40; ++i) {
        manager.Play(&sound);
        played.push_back(source->ClipData().get());
    }
    for (size_t i = 1; i < played.size(); ++i) {
        ASSERT_NE(played[i], played[i - 1]) << "play " << i;
        ASSERT_NE(played[i], nullptr);
    }
    // With two clips, ruling out the last one leaves a single choice, so the picks must go back
    // and forth.
    EXPECT_EQ(played[0], played[2]);
}

// Ruling out the last clip would leave nothing to choose from here, so the rule has to give way
// when there is only one clip. Override is on because otherwise a replay of the same clip while it
// still plays would be ignored and the play count would fall behind.
TEST_F(AudioManagerTest, RandomWithoutRepetitionsWithOneClipPlaysItEveryTime) {
    AudioData& sound = MultiSound("Solo", 1, ShuffleModes::RandomWithoutRepetitions);
    Manager& manager = MakeManager({&sound}, 1, true);
    Engine::AudioSource* source = Player(manager, "SFX_1")->AudioSource();
    for (int i = 0; i < 5; ++i) {
        manager.Play(&sound);
        ASSERT_EQ(source->ClipData(), sound.audioClips[0]) << "play " << i;
        ASSERT_EQ(source->PlayCount(), i + 1);
    }
}

TEST_F(AudioManagerTest, RandomWithoutRepetitionsNeverRepeatsAmongThree) {
    AudioData& sound = MultiSound("Hit", 3, ShuffleModes::RandomWithoutRepetitions);
    // Starting from null makes the first comparison a null check on the first pick as well.
    const Engine::AudioClip* previous = nullptr;
    std::vector<int> counts(3, 0);
    for (int i = 0; i < 300; ++i) {
        const AudioData::Clip clip = sound.NextAudioClip();
        ASSERT_NE(clip.get(), previous);
        previous = clip.get();
        for (size_t k = 0; k < 3; ++k) {
            counts[k] += sound.audioClips[k] == clip ? 1 : 0;
        }
    }
    for (const int count : counts) {
        // 300 draws over three clips average 100 each. The limit of 60 leaves wide room for chance
        // but catches a clip that is hardly ever drawn.
        EXPECT_GT(count, 60);  // every clip takes its turns
    }
}

TEST_F(AudioManagerTest, OrderCyclesAndOnEnableStartsOver) {
    AudioData& sound = MultiSound("Steps", 3, ShuffleModes::Order);
    std::vector<AudioData::Clip> picks;
    for (int i = 0; i < 4; ++i) {
        picks.push_back(sound.NextAudioClip());
    }
    // The fourth pick wraps round to the first clip. The next one would be clip 1, so getting clip
    // 0 after OnEnable shows that the position was reset.
    EXPECT_EQ(picks, (std::vector<AudioData::Clip>{sound.audioClips[0], sound.audioClips[1],
                                                   sound.audioClips[2], sound.audioClips[0]}));
    sound.OnEnable();
    EXPECT_EQ(sound.NextAudioClip(), sound.audioClips[0]);
}

TEST_F(AudioManagerTest, RandomDrawsFollowTheEngineSeed) {
    AudioData& sound = MultiSound("Rain", 4, ShuffleModes::Random);
    auto draw = [&] {
        std::vector<AudioData::Clip> picks;
        for (int i = 0; i < 20; ++i) {
            picks.push_back(sound.NextAudioClip());
        }
        return picks;
    };
    // The sound is not enabled again between the two runs, so in Random mode the picks must depend
    // on the engine's generator alone. Twenty picks from four clips make a match by accident
    // practically impossible.
    Engine::Random::InitState(7);
    const auto first = draw();
    Engine::Random::InitState(7);
    EXPECT_EQ(draw(), first);
}

// An empty clip list is dangerous for any pick by index or remainder, so each of the three shuffle
// modes is run once. For Order the source must also be left without a clip; the other two only
// have to return.
TEST_F(AudioManagerTest, MultiSoundWithoutClipsPlaysNothingAndDoesNotCrash) {
    AudioData& sound = MultiSound("Empty", 0, ShuffleModes::Order);
    Manager& manager = MakeManager({&sound}, 1);
    manager.Play(&sound);
    EXPECT_EQ(Player(manager, "SFX_1")->AudioSource()->ClipData(), nullptr);
    sound.shuffleMode = ShuffleModes::RandomWithoutRepetitions;
    manager.Play(&sound);
    sound.shuffleMode = ShuffleModes::Random;
    manager.Play(&sound);
}

TEST_F(AudioManagerTest, SfxValueFindsTheAssetWithUnderscoreOrBlank) {
    AudioData& blank = Sound("Chest Open");
    // Coins comes first in the list, so a lookup that simply took the first sound would fail.
    Manager& manager = MakeManager({&Sound("Coins"), &blank}, 2);
    EXPECT_EQ(blank.ID(), "Chest_Open");
    manager.Play(SFX::Chest_Open);
    EXPECT_EQ(HolderOf(manager, blank), "SFX_1");
    // Lookup by string compares with the ID, in which blanks have become underscores. The name as
    // written in the asset is therefore not found.
    EXPECT_EQ(manager.FindAudioData("Chest_Open"), &blank);
    EXPECT_EQ(manager.FindAudioData("Chest Open"), nullptr);  // IDs never hold blanks
    EXPECT_EQ(manager.FindAudioData("chest_open"), nullptr);  // case-sensitive
}

TEST_F(AudioManagerTest, SfxValueFindsTheAssetWithTheExactName) {
    AudioData& exact = Sound("Chest_Open");
    Manager& manager = MakeManager({&exact}, 1);
    manager.Play(SFX::Chest_Open);
    EXPECT_EQ(HolderOf(manager, exact), "SFX_1");
}

// The file loader refuses a second sound with a used ID, but a list put together by hand can hold
// two. Lookup then returns the earlier one, so list order matters.
TEST_F(AudioManagerTest, TheFirstSoundWithAnIdWins) {
    AudioData& first = Sound("Jump");
    AudioData& second = Sound("Jump");
    Manager& manager = MakeManager({&first, &second}, 2);
    manager.Play("Jump");
    EXPECT_EQ(HolderOf(manager, first), "SFX_1");
    EXPECT_EQ(HolderOf(manager, second), "");
}

TEST_F(AudioManagerTest, OwnVolumeAndPitchStandFor999) {
    AudioData& sound = Sound("A");
    sound.volume = 0.8f;
    sound.pitch = 1.25f;
    sound.volumeRatio = 0.5f;
    Manager& manager = MakeManager({&sound}, 1, true);
    manager.globalVolume = 0.5f;
    AudioObject* player = Player(manager, "SFX_1");

    manager.Play(&sound, kOwn, kOwn);
    // Volume at the source is base volume times volumeRatio times globalVolume: 0.8 * 0.5 * 0.5 =
    // 0.2.
    EXPECT_FLOAT_EQ(player->AudioSource()->Volume(), 0.8f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(player->AudioSource()->Pitch(), 1.25f);
    // BaseVolume keeps the figure before ratio and global volume are applied, whether it came from
    // the sound or from the argument.
    EXPECT_FLOAT_EQ(player->BaseVolume(), 0.8f);

    manager.Play(&sound, 0.6f, 0.5f);
    // An explicit volume replaces only the sound's own 0.8. Ratio and global volume still apply,
    // giving 0.15.
    EXPECT_FLOAT_EQ(player->AudioSource()->Volume(), 0.6f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(player->AudioSource()->Pitch(), 0.5f);
    EXPECT_FLOAT_EQ(player->BaseVolume(), 0.6f);

    manager.Play(&sound, kOwn, 2.0f);  // each argument on its own
    EXPECT_FLOAT_EQ(player->AudioSource()->Volume(), 0.8f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(player->AudioSource()->Pitch(), 2.0f);
}

// Both sounds share one player, so whatever the looped sound set must be overwritten by the plain
// one. A setting left out of the copy would leak into the next sound, which might then loop
// without end.
TEST_F(AudioManagerTest, EveryPlayCopiesLoopPlayOnAwakeAndSpatialBlend) {
    AudioData& looped = Sound("Loop");
    looped.loop = true;
    looped.playOnAwake = true;
    AudioData& plain = Sound("Plain");
    Manager& manager = MakeManager({&looped, &plain}, 1, true);
    Engine::AudioSource* source = Player(manager, "SFX_1")->AudioSource();
    manager.Play(&looped);
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->PlayOnAwake());
    manager.Play(&plain);
    EXPECT_FALSE(source->Loop());
    EXPECT_FALSE(source->PlayOnAwake());
    EXPECT_EQ(source->SpatialBlend(), 0.0f);
}

TEST_F(AudioManagerTest, ChangeVolumeClampsAndReachesPlayingSounds) {
    AudioData& a = Sound("A");
    a.volume = 0.5f;
    a.volumeRatio = 0.8f;
    AudioData& b = Sound("B");
    Manager& manager = MakeManager({&a, &b}, 2, true);
    manager.Play(&a);
    manager.ChangeVolume(1.5f);
    // 1.5 is clamped to exactly 1, and -2 further down to exactly 0, so plain equality is enough
    // for both.
    EXPECT_EQ(manager.globalVolume, 1.0f);
    manager.ChangeVolume(0.5f);
    // The playing source is recalculated at once: 0.5 * 0.8 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(Player(manager, "SFX_1")->AudioSource()->Volume(), 0.5f * 0.8f * 0.5f);
    // The idle player takes the new volume at its next play.
    EXPECT_FLOAT_EQ(Player(manager, "SFX_2")->AudioSource()->Volume(), 1.0f);
    manager.Play(&b);
    EXPECT_FLOAT_EQ(Player(manager, "SFX_2")->AudioSource()->Volume(), 0.5f);
    manager.ChangeVolume(-2.0f);
    EXPECT_EQ(manager.globalVolume, 0.0f);
}

TEST_F(AudioManagerTest, MuteHoldsForSoundsStartedLater) {
    AudioData& a = Sound("A");
    Manager& manager = MakeManager({&a}, 2, true);
    manager.MuteAllChannels(true);
    // Two plays on a pool of two use both players. Muting silences a source without stopping it,
    // so both must still report that they are playing.
    manager.Play(&a);
    manager.Play(&a);
    for (const char* name : {"SFX_1", "SFX_2"}) {
        EXPECT_TRUE(Player(manager, name)->AudioSource()->Mute()) << name;
        EXPECT_TRUE(Player(manager, name)->AudioSource()->IsPlaying()) << name;
    }
    manager.Mute(Channels::SFX, false);
    manager.Play(&a);
    EXPECT_FALSE(Player(manager, "SFX_1")->AudioSource()->Mute());
    // The play just above went to SFX_1, so SFX_2 was not played again. It can only have been
    // unmuted by the Mute call itself.
    EXPECT_FALSE(Player(manager, "SFX_2")->AudioSource()->Mute());
}

TEST_F(AudioManagerTest, PauseResumeAndStopActOnTheHolder) {
    AudioData& a = Sound("A", 2.0f);
    AudioData& b = Sound("B", 2.0f);
    Manager& manager = MakeManager({&a, &b}, 2, true);
    manager.Play(&a);
    manager.Play(&b);
    Engine::AudioSource* sourceA = Player(manager, "SFX_1")->AudioSource();
    Engine::AudioSource* sourceB = Player(manager, "SFX_2")->AudioSource();
    // The clips last 2 s and the test runs for 1 s in all, so no sound ends by itself and upsets
    // the checks.
    app.RunFor(0.5);

    manager.Pause(SFX::Beam);  // no such asset: warning only
    manager.Pause("A");
    EXPECT_TRUE(sourceA->IsPaused());
    EXPECT_TRUE(sourceB->IsPlaying());
    const float pausedAt = sourceA->PlaybackTime();
    app.RunFor(0.5);
    manager.Resume(&a);
    EXPECT_TRUE(sourceA->IsPlaying());
    EXPECT_FLOAT_EQ(sourceA->PlaybackTime(), pausedAt);  // continues where it was
    manager.Stop("B");
    EXPECT_FALSE(sourceB->IsPlaying());
    // Resume of a stopped sound plays it again from the start.
    manager.Resume("B");
    EXPECT_TRUE(sourceB->IsPlaying());
    EXPECT_EQ(sourceB->PlayCount(), 2);
}

TEST_F(AudioManagerTest, StopsBySfxValueAndStopAll) {
    AudioData& coins = Sound("Coins");
    AudioData& jump = Sound("Jump");
    Manager& manager = MakeManager({&coins, &jump}, 2, true);
    manager.Play(SFX::Coins);
    manager.Play(SFX::Jump);
    // Stops is the form that takes an SFX value; Stop takes an ID or a sound. Only the player
    // holding Coins may be affected.
    manager.Stops(SFX::Coins);
    EXPECT_FALSE(Player(manager, "SFX_1")->AudioSource()->IsPlaying());
    EXPECT_TRUE(Player(manager, "SFX_2")->AudioSource()->IsPlaying());
    // Coins goes back to SFX_1 and plays while Jump is paused on SFX_2, so StopAll meets one
    // playing and one paused source.
    manager.Play(SFX::Coins);
    manager.Pause(SFX::Jump);
    manager.StopAll();
    for (const auto& entry : manager.AllAudioObjects()) {
        EXPECT_FALSE(entry->AudioSource()->IsPlaying());
        EXPECT_FALSE(entry->AudioSource()->IsPaused());  // a paused one is stopped for good
    }
}

// Each lookup that misses logs its own line, with the name in place of {0}.
struct MissCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything; they get the
    // manager as their argument.
    void (*call)(Manager&);
    // The whole warning, compared exactly, not just a part of it.
    const char* line;
    friend void PrintTo(const MissCase& c, std::ostream* out) { *out << c.what; }
};

class LookupMissTest : public AudioManagerTest, public ::testing::WithParamInterface<MissCase> {};

// Coins is known to the manager but is never played. That separates a sound that does not exist
// from one that no player holds, as each has its own message.
TEST_P(LookupMissTest, LogsTheExactWarning) {
    AudioData& coins = Sound("Coins");
    Manager& manager = MakeManager({&coins}, 1, true);
    Engine::LogCapture log;
    GetParam().call(manager);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning), std::vector<std::string>{GetParam().line});
    // Counts entries of every level, so a second line, such as an error following the warning,
    // would fail the test.
    EXPECT_EQ(log.Entries().size(), 1U);
    EXPECT_FALSE(Player(manager, "SFX_1")->AudioSource()->IsPlaying());
}

// Called only from within the case lambdas, which run in the test body. The case table is built
// before the tests start, when the fixture's engine does not exist yet, so the object cannot be
// made there.
Engine::SceneObject& SpatialHost() {
    return Engine::SceneObject::Create("Spatial");
}

// A miss by SFX value, a miss by ID and a known sound without a holder have different wordings. An
// SFX value without a name is printed as its number, so 57 must stay outside the enum. Stops and
// Stop both report as "(Stop)".
INSTANTIATE_TEST_SUITE_P(
    Lines, LookupMissTest,
    ::testing::Values(
        MissCase{"PlaySfx", [](Manager& m) { m.Play(SFX::Victory, kOwn, kOwn); },
                 "(Play) Victory AudioData was not found or is not an audio enum value."},
        MissCase{"PlayUndefinedSfx", [](Manager& m) { m.Play(static_cast<SFX>(57), kOwn, kOwn); },
                 "(Play) 57 AudioData was not found or is not an audio enum value."},
        MissCase{"PlayId", [](Manager& m) { m.Play("Nope", kOwn, kOwn); },
                 "(Play) Nope AudioData ID was not found."},
        MissCase{"PlaySpatializedSfx",
                 [](Manager& m) {
                     // A real player is handed in so that the missing sound is the only thing
                     // wrong with the call.
                     m.PlaySpatialized(SFX::Ice, &SpatialHost().AddComponent<AudioObject>());
                 },
                 "(Play Spatialized) Ice AudioData was not found or is not an audio enum value."},
        MissCase{"PlaySpatializedId",
                 [](Manager& m) {
                     m.PlaySpatialized("Nope", &SpatialHost().AddComponent<AudioObject>());
                 },
                 "(Play Spatialized) Nope AudioData ID was not found."},
        MissCase{"PauseSfx", [](Manager& m) { m.Pause(SFX::Shield); },
                 "(Pause) Shield AudioData was not found or is not an audio enum value."},
        MissCase{"PauseId", [](Manager& m) { m.Pause("Nope"); },
                 "(Pause) Nope AudioData ID was not found."},
        MissCase{"ResumeSfx", [](Manager& m) { m.Resume(SFX::Stomp); },
                 "(Resume) Stomp AudioData was not found or is not an audio enum value."},
        MissCase{"ResumeId", [](Manager& m) { m.Resume("Nope"); },
                 "(Resume) Nope AudioData ID was not found."},
        MissCase{"StopsSfx", [](Manager& m) { m.Stops(SFX::Hit_Meteor_Stomp); },
                 "(Stop) Hit_Meteor_Stomp AudioData was not found or is not an audio enum value."},
        MissCase{"StopId", [](Manager& m) { m.Stop("Nope"); },
                 "(Stop) Nope AudioData ID was not found."},
        MissCase{"PauseUnheld", [](Manager& m) { m.Pause("Coins"); },
                 "(Pause) Coins AudioData was not found or was not currently playing."},
        MissCase{"ResumeUnheld", [](Manager& m) { m.Resume(SFX::Coins); },
                 "(Resume) Coins AudioData was not found or was not currently playing."},
        MissCase{"StopUnheld", [](Manager& m) { m.Stop(m.FindAudioData("Coins")); },
                 "(Stop) Coins AudioData was not found or was not currently playing."}),
    [](const ::testing::TestParamInfo<MissCase>& param) { return std::string(param.param.what); });

TEST_F(AudioManagerTest, ASoundOfAChannelWithoutPlayersIsReported) {
    AudioData& loose = Sound("Fire Hit");
    std::vector<Manager::ChannelData> channels(1);
    channels[0].name = "SFX";
    channels[0].maxAudioSources = 4;  // but no sounds: no pool
    // The channel's scene object is still created, but without sounds it gets no players and no
    // entry in the channel list, even though four were asked for.
    Manager& manager = *AudioLibrary::CreateManager(std::move(channels));
    EXPECT_TRUE(manager.ChannelList().empty());
    EXPECT_TRUE(manager.AllAudioObjects().empty());
    EXPECT_NE(manager.GetTransform().Find("SFX"), nullptr);
    Engine::LogCapture log;
    // Playing by pointer skips the lookup, so the failure shows up only when a channel is sought.
    // The warning gives the ID, Fire_Hit, not the name.
    manager.Play(&loose);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              std::vector<std::string>{"(Play) Fire_Hit AudioData was not found."});
}

TEST_F(AudioManagerTest, APositionedSoundPlaysWithAWarningOutsidePlaySpatialized) {
    AudioData& sound = Sound("Dragon Roar");
    sound.spatialBlend = 1.0f;
    Manager& manager = MakeManager({&sound}, 1, true);
    Engine::LogCapture log;
    manager.Play(&sound);
    // The warning does not hold the sound back, and its blend is copied to the source as usual.
    EXPECT_TRUE(Player(manager, "SFX_1")->AudioSource()->IsPlaying());
    EXPECT_FLOAT_EQ(Player(manager, "SFX_1")->AudioSource()->SpatialBlend(), 1.0f);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              std::vector<std::string>{
                  "You are currently playing a spatialized audio (Dragon_Roar) without using the "
                  "method \"PlaySpatialized\" which can result in weird and unwanted audio "
                  "behaviours."});
    // Registering the pooled player again (first positioned sound) does not list it twice.
    EXPECT_EQ(manager.AllAudioObjects().size(), 1U);
}

TEST_F(AudioManagerTest, PlaySpatializedUsesTheGivenPlayerAndRegistersItOnce) {
    AudioData& sound = Sound("Tornado");
    sound.spatialBlend = 0.7f;
    Manager& manager = MakeManager({&sound}, 1, true);
    // Muted before the manager has heard of the boss's player, so that the mute check below tests
    // a player that joins afterwards.
    manager.MuteAllChannels(true);
    AudioObject& own = Engine::SceneObject::Create("Boss").AddComponent<AudioObject>();
    Engine::LogCapture log;
    manager.PlaySpatialized(SFX::Tornado, &own);
    // A second play, now by ID, must not add the player again: the list holds one pooled player
    // and this one, two in all.
    manager.PlaySpatialized("Tornado", &own);
    manager.PlaySpatialized(&sound, nullptr);  // ignored
    EXPECT_EQ(log.Entries().size(), 0U);
    EXPECT_TRUE(own.AudioSource()->IsPlaying());
    EXPECT_FALSE(Player(manager, "SFX_1")->AudioSource()->IsPlaying());
    ASSERT_EQ(manager.AllAudioObjects().size(), 2U);
    EXPECT_EQ(manager.AllAudioObjects()[1].Get(), &own);
    // It joined late, yet follows the mute in force, and global operations reach it.
    EXPECT_TRUE(own.AudioSource()->Mute());
    manager.StopAll();
    EXPECT_FALSE(own.AudioSource()->IsPlaying());
}

TEST_F(AudioManagerTest, AHandPlacedPlayerWithASoundRegistersWhenItStarts) {
    AudioData& sound = Sound("Shield");
    Manager& manager = MakeManager({&sound}, 1, true);
    Engine::SceneObject& object = Engine::SceneObject::Create("Shield FX");
    // Kept inactive until the sound is assigned, so that the component does not come to life
    // without one.
    object.SetActive(false);
    AudioObject& placed = object.AddComponent<AudioObject>();
    placed.currentAudioData = &sound;
    object.SetActive(true);
    // Activation alone does not register the player; the count rises only after the first frame
    // has run Start.
    EXPECT_EQ(manager.AllAudioObjects().size(), 1U);
    Frames(1);  // Start
    ASSERT_EQ(manager.AllAudioObjects().size(), 2U);
    manager.ChangeVolume(0.25f);
    placed.Play(kOwn, kOwn);
    EXPECT_FLOAT_EQ(placed.AudioSource()->Volume(), 0.25f);
}

TEST_F(AudioManagerTest, APlayerWithoutASoundLogsTheError) {
    // A manager exists, so the missing sound is the only reason for the error.
    MakeManager({&Sound("A")}, 1);
    AudioObject& player = Engine::SceneObject::Create("Lonely").AddComponent<AudioObject>();
    Engine::LogCapture log;
    player.Play(kOwn, kOwn);
    // The error names the scene object, since there is no sound whose ID could be given.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              std::vector<std::string>{
                  "there is no AudioData attached to \"Lonely\" AudioObject. Can't play audio."});
    EXPECT_FALSE(player.AudioSource()->IsPlaying());
}

TEST_F(AudioManagerTest, NullSoundsAreIgnoredQuietly) {
    Manager& manager = MakeManager({&Sound("A")}, 1);
    Engine::LogCapture log;
    // The cast selects the overload that takes a sound, as the same calls also accept an SFX value
    // or an ID.
    manager.Play(static_cast<AudioData*>(nullptr));
    manager.Pause(static_cast<AudioData*>(nullptr));
    manager.Resume(static_cast<AudioData*>(nullptr));
    manager.Stop(static_cast<AudioData*>(nullptr));
    manager.AddAudioObject(nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AudioManagerTest, ADestroyedPlayerIsPassedOver) {
    AudioData& a = Sound("A");
    Manager& manager = MakeManager({&a}, 2, true);
    // The manager is not told of the destruction, so its lists have to cope with a reference whose
    // object is gone.
    Engine::DestroyImmediate(Player(manager, "SFX_1")->Owner());
    manager.Play(&a);
    // Two plays on a pool of two would normally give SFX_1 a turn; both must end up on SFX_2.
    manager.Play(&a);
    EXPECT_EQ(HolderOf(manager, a), "SFX_2");
    // Nothing is checked after these calls. They walk over the players and only have to get past
    // the destroyed one.
    manager.StopAll();
    manager.MuteAllChannels(true);
    manager.ChangeVolume(0.5f);
    manager.Pause(&a);
}

TEST_F(AudioManagerTest, AudioDataPlayerPlaysItsSound) {
    AudioData& sound = Sound("Equip");
    Manager& manager = MakeManager({&sound}, 1);
    AudioDataPlayer& button = Engine::SceneObject::Create("Button").AddComponent<AudioDataPlayer>();
    // Pressing a button that has no sound must leave the pool untouched.
    button.Play();  // no sound yet: nothing
    EXPECT_EQ(HolderOf(manager, sound), "");
    button.audioData = &sound;
    button.Play();
    EXPECT_EQ(HolderOf(manager, sound), "SFX_1");
}

TEST_F(AudioManagerTest, ASecondManagerIsRefused) {
    Manager& manager = MakeManager({&Sound("A")}, 2);
    Manager* again = AudioLibrary::CreateManager({});
    // Creating a manager while one exists returns the existing one, so the caller holds a working
    // manager either way and must not expect its own channels in it.
    EXPECT_EQ(again, &manager);
    // A frame is run before counting, so that any destruction put off until the frame's end has
    // taken place.
    Frames(1);
    EXPECT_EQ(Manager::Instance(), &manager);
    EXPECT_EQ(Engine::FindObjectsOfType<Manager>().size(), 1U);
}

TEST_F(AudioManagerTest, SteadyPlaysAllocateNothing) {
    AudioData& punch = MultiSound("PunchHit", 3, ShuffleModes::RandomWithoutRepetitions);
    // The ID has 22 characters, more than the 15 that libstdc++ strings hold without the heap. A
    // temporary string made during lookup would therefore show up in the count.
    AudioData& coins = Sound("Coins Long Enough Name");
    Manager& manager = MakeManager({&punch, &coins}, 4, true);
    // Sixteen plays on four players give each one several turns, so that buffers which grow on
    // first use have grown before counting begins.
    for (int i = 0; i < 8; ++i) {
        manager.Play(SFX::PunchHit);
        manager.Play("Coins_Long_Enough_Name");
    }
    // The counter covers the whole process and is not reset, so only the difference matters. The
    // loop after it holds no checks, whose own allocations could be counted too.
    const size_t before = Testing::AllocationCount();
    for (int i = 0; i < 100; ++i) {
        manager.Play(SFX::PunchHit);
        manager.Play("Coins_Long_Enough_Name");
        // Repeats the sound by pointer with its own volume and pitch, so all three ways of naming
        // a sound are covered by the 300 counted plays.
        manager.Play(&coins, 0.5f, 1.2f);
    }
    EXPECT_EQ(Testing::AllocationCount(), before);
}

}  // namespace
