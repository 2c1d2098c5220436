/*
 * Loads sound description files through AudioLibrary and checks the AudioData and synthesised
 * clips that come back. The first tests load the authored sounds with no folder given, then follow
 * them into the asset registry, a channel table and a running manager. The later ones write small
 * JSON files into a scratch folder and load that, to show how bad files, a missing folder and
 * multi sounds are handled. Where log lines are checked, the log capture is opened ahead of the
 * load, because the load itself does the reporting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"
#include "tests/zandortools/AudioManager/AudioManagerTestSupport.h"
#include "zandortools/AudioManager/SFX.h"

namespace {

using namespace AudioManagerTesting;
using ZandorTools::AudioManager::Channels;
using ZandorTools::AudioManager::kSFXCount;
using ZandorTools::AudioManager::SFX;
using ZandorTools::AudioManager::SFXName;
using ZandorTools::AudioManager::ShuffleModes;

// Gives single and multi sounds one shape. A single sound yields a list of one even when its clip
// is null, so callers must still check the entries; only a multi sound can yield an empty list.
std::vector<AudioData::Clip> ClipsOf(const AudioData& sound) {
    return sound.multi ? sound.audioClips : std::vector<AudioData::Clip>{sound.audioClip};
}

// Root mean square over the samples: 0.3 and -0.4 give sqrt((0.09 + 0.16) / 2), about 0.35. The
// sum is kept in double so that many small squares are not lost to float rounding.
double Rms(const Engine::AudioClip& clip) {
    double sum = 0.0;
    for (const float s : clip.Samples()) {
        sum += static_cast<double>(s) * static_cast<double>(s);
    }
    return std::sqrt(sum / static_cast<double>(clip.SampleCount()));
}

class AudioLibraryTest : public AudioManagerTest {};

TEST_F(AudioLibraryTest, EverySfxHasAnAuthoredSoundThatIsHeard) {
    Engine::LogCapture log;
    const std::vector<AudioData*> sounds = AudioLibrary::Load();
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.Entries().empty()) << log.Messages().front();
    // One sound per enum value: a new SFX value needs a sound of its own before this passes.
    ASSERT_EQ(sounds.size(), static_cast<size_t>(kSFXCount));
    Manager& manager = MakeManager(sounds, 8, true);
    for (int value = 0; value < kSFXCount; ++value) {
        const std::string_view name = SFXName(static_cast<SFX>(value));
        SCOPED_TRACE(std::string(name));
        AudioData* sound = manager.FindAudioData(static_cast<SFX>(value));
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->channel, Channels::SFX);
        EXPECT_GT(sound->volume, 0.0f);
        EXPECT_LE(sound->volume, 1.0f);
        const std::vector<AudioData::Clip> clips = ClipsOf(*sound);
        ASSERT_FALSE(clips.empty());
        for (const AudioData::Clip& clip : clips) {
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->SampleRate(), AudioLibrary::kSampleRate);
            EXPECT_GE(clip->Length(), 0.02f);
            EXPECT_LE(clip->Length(), 2.5f);
            EXPECT_LE(clip->Peak(), 1.0f);
            EXPECT_GT(clip->Peak(), 0.5f);
            EXPECT_GT(Rms(*clip), 0.03);  // more than a click in silence
            for (const float s : clip->Samples()) {
                ASSERT_TRUE(std::isfinite(s));
            }
        }
    }
    // Hits and whooshes come in variants that never repeat back to back.
    for (const char* id : {"PunchHit", "Dodge", "Throw"}) {
        AudioData* sound = manager.FindAudioData(id);
        ASSERT_NE(sound, nullptr) << id;
        EXPECT_TRUE(sound->multi) << id;
        EXPECT_GE(sound->audioClips.size(), 2U) << id;
        EXPECT_LE(sound->audioClips.size(), 3U) << id;
        EXPECT_EQ(sound->shuffleMode, ShuffleModes::RandomWithoutRepetitions) << id;
        // Compares sample values, not pointers, so two variants with identical sound would fail
        // here.
        EXPECT_NE(sound->audioClips[0]->Samples(), sound->audioClips[1]->Samples()) << id;
    }
    // The blank form of a name is what the assets carry.
    EXPECT_EQ(manager.FindAudioData(SFX::Chest_Open)->Name(), "Chest Open");
}

// Synthesis must be repeatable, so samples are compared with exact equality. The second load must
// also return as many sounds as the first, which means that IDs from an earlier load do not count
// as duplicates.
TEST_F(AudioLibraryTest, LoadingTwiceSynthesisesTheSameSamples) {
    const std::vector<AudioData*> first = AudioLibrary::Load();
    const std::vector<AudioData*> second = AudioLibrary::Load();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        const auto a = ClipsOf(*first[i]);
        const auto b = ClipsOf(*second[i]);
        ASSERT_EQ(a.size(), b.size());
        for (size_t k = 0; k < a.size(); ++k) {
            EXPECT_EQ(a[k]->Samples(), b[k]->Samples()) << first[i]->Name();
        }
    }
}

TEST_F(AudioLibraryTest, SoundsAreOwnedByTheAssetRegistry) {
    const std::vector<AudioData*> sounds = AudioLibrary::Load();
    ASSERT_FALSE(sounds.empty());
    // Find takes the name with its blank, not the ID, and must return the very object that Load
    // returned. Index 2 depends on the load order, so a new sound that loads ahead of this one
    // shifts it.
    EXPECT_EQ(app.Assets().Find<AudioData>("Chest Open"), sounds[2]);
    EXPECT_EQ(app.Assets().All<AudioData>().size(), sounds.size());
}

TEST_F(AudioLibraryTest, ChannelsDataMakesOneSfxChannelForTheSceneBuilder) {
    const std::vector<AudioData*> sounds = AudioLibrary::Load();
    const std::vector<Manager::ChannelData> channels = AudioLibrary::ChannelsData(sounds);
    ASSERT_EQ(channels.size(), 1U);
    EXPECT_EQ(channels[0].name, "SFX");
    EXPECT_EQ(channels[0].maxAudioSources, AudioLibrary::kDefaultPlayers);
    EXPECT_TRUE(channels[0].canOverride);
    EXPECT_EQ(channels[0].audioDataList, sounds);

    Manager* manager = AudioLibrary::CreateManager(channels, 0.8f);
    ASSERT_NE(manager, nullptr);
    EXPECT_FLOAT_EQ(manager->globalVolume, 0.8f);
    // Pins AudioLibrary::kDefaultPlayers to 8, as the pool is built from the channel's
    // maxAudioSources. Names count from 1, so index 7 is SFX_8.
    EXPECT_EQ(manager->AllAudioObjects().size(), 8U);
    EXPECT_EQ(manager->AllAudioObjects()[7]->Name(), "SFX_8");
    manager->Play(SFX::Victory);
    Engine::AudioSource* source = Player(*manager, "SFX_1")->AudioSource();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), "Victory");
    // The sound plays for its clip's length, then ends.
    app.RunFor(static_cast<double>(source->ClipLength()) + 0.05);
    // Also shows that Victory does not loop, since a looping source would still be playing.
    EXPECT_FALSE(source->IsPlaying());
}

// A folder with one good sound beside bad files: each bad file is skipped with one error line
// that names it, and loading goes on.
struct BadFileCase {
    // Also the suffix of the generated test name, so it must be unique and made of letters, digits
    // or underscores.
    const char* what;
    const char* text;
    // Part of the expected error text. It is searched for within the line, so it can stop short of
    // details such as the length limit.
    const char* reason;
    friend void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.what; }
};

class BadSoundFileTest : public AudioLibraryTest,
                         public ::testing::WithParamInterface<BadFileCase> {};

// The blank in the name becomes an underscore in the ID, Good_Sound, which the DuplicateId case
// claims a second time. With another name here that case would no longer collide.
constexpr const char* kGoodSound = R"({
  "name": "Good Sound",
  "clip": {"layers": [{"wave": "sine", "frequency": 440, "duration": 0.1}]}
})";

TEST_P(BadSoundFileTest, IsSkippedWithALineNamingIt) {
    TestSupport::TempDir folder("sounds");
    // The a_ and b_ prefixes put the good file first. DuplicateId relies on this order: the file
    // loaded later is the one refused.
    TestSupport::TempDir::WriteFile(folder / "a_good.json", kGoodSound);
    TestSupport::TempDir::WriteFile(folder / "b_bad.json", GetParam().text);
    TestSupport::TempDir::WriteFile(folder / "notes.txt", "not a sound, not read");
    Engine::LogCapture log;
    const std::vector<AudioData*> sounds = AudioLibrary::Load(folder.Path());
    ASSERT_EQ(sounds.size(), 1U);
    EXPECT_EQ(sounds[0]->ID(), "Good_Sound");
    const std::vector<std::string> errors = log.Messages(Engine::LogLevel::Error);
    // A single error also shows that notes.txt was passed over without one.
    ASSERT_EQ(errors.size(), 1U);
    const std::string expectedStart =
        "[AudioLibrary] Skipped " + (folder / "b_bad.json").string() + ": ";
    EXPECT_EQ(errors[0].substr(0, expectedStart.size()), expectedStart);
    EXPECT_NE(errors[0].find(GetParam().reason), std::string::npos) << errors[0];
}

// Positions in the messages count from 1. In BadVariant the first clip, with its empty layer, is
// accepted, and the error points to layer 1 of clip 2. An empty layer is therefore valid filler,
// which lets cases such as NoName and UnknownShuffle fail for the reason they are about.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSoundFileTest,
    ::testing::Values(
        BadFileCase{"BrokenJson", R"({"name": "Bad", "clip": )", "not a sound description"},
        BadFileCase{"NotAnObject", R"([1, 2, 3])", "not a sound description"},
        BadFileCase{"WrongType", R"({"name": "Bad", "clip": {"layers": [{"frequency": "high"}]}})",
                    "1 member(s) of the wrong type"},
        BadFileCase{"UnknownWave", R"({"name": "Bad", "clip": {"layers": [{"wave": "sinus"}]}})",
                    "clip: layer 1: unknown wave \"sinus\""},
        BadFileCase{"NoLayers", R"({"name": "Bad"})", "clip: a sound needs at least one layer"},
        BadFileCase{"NoName", R"({"clip": {"layers": [{}]}})", "the sound has no name"},
        BadFileCase{"MultiWithoutClips", R"({"name": "Bad", "multi": true})",
                    "a multi sound needs \"clips\""},
        BadFileCase{"BadVariant",
                    R"({"name": "Bad", "multi": true, "clips": [{"layers": [{}]},
                        {"layers": [{"duration": -1}]}]})",
                    "clip 2: layer 1: duration"},
        BadFileCase{"UnknownShuffle",
                    R"({"name": "Bad", "shuffleMode": "Sometimes", "clip": {"layers": [{}]}})",
                    "unknown shuffleMode \"Sometimes\""},
        BadFileCase{"VolumeOutOfRange", R"({"name": "Bad", "volume": 2, "clip": {"layers": [{}]}})",
                    "volume must lie between 0 and 1"},
        BadFileCase{"UnknownChannel", R"({"name": "Bad", "channel": 3, "clip": {"layers": [{}]}})",
                    "unknown channel 3"},
        BadFileCase{"DuplicateId", R"({"name": "Good_Sound", "clip": {"layers": [{}]}})",
                    "a sound with the ID Good_Sound is already loaded"},
        BadFileCase{"Huge",
                    R"({"name": "Bad", "clip": {"layers": [{"duration": 9, "repeats": 9}]}})",
                    "the sound would last longer than"}),
    [](const ::testing::TestParamInfo<BadFileCase>& param) {
        return std::string(param.param.what);
    });

TEST_F(AudioLibraryTest, AMissingFolderLoadsNothingAndSaysSo) {
    TestSupport::TempDir folder("sounds");
    Engine::LogCapture log;
    EXPECT_TRUE(AudioLibrary::Load(folder / "missing").empty());
    // Comparing the full list checks the wording and also that this is the only error.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              std::vector<std::string>{"[AudioLibrary] No sound folder at " +
                                       (folder / "missing").string() + "; no sounds loaded."});
}

TEST_F(AudioLibraryTest, MultiSoundsNameTheirVariants) {
    TestSupport::TempDir folder("sounds");
    // Both clips have the same layer and only the second sets a seed; their samples must still
    // differ.
    TestSupport::TempDir::WriteFile(folder / "swish.json", R"({
      "name": "Swish", "multi": true, "shuffleMode": "Order", "volume": 0.5, "pitch": -1.5,
      "volumeRatio": 0.25, "loop": true,
      "clips": [{"layers": [{"wave": "noise", "frequency": 0}]},
                {"layers": [{"wave": "noise", "frequency": 0}], "seed": 9}]
    })");
    const std::vector<AudioData*> sounds = AudioLibrary::Load(folder.Path());
    ASSERT_EQ(sounds.size(), 1U);
    const AudioData& swish = *sounds[0];
    EXPECT_TRUE(swish.multi);
    EXPECT_EQ(swish.shuffleMode, ShuffleModes::Order);
    EXPECT_FLOAT_EQ(swish.volume, 0.5f);
    EXPECT_FLOAT_EQ(swish.pitch, -1.5f);
    EXPECT_FLOAT_EQ(swish.volumeRatio, 0.25f);
    EXPECT_TRUE(swish.loop);
    ASSERT_EQ(swish.audioClips.size(), 2U);
    EXPECT_EQ(swish.audioClips[0]->Name(), "Swish 1");
    EXPECT_EQ(swish.audioClips[1]->Name(), "Swish 2");
    EXPECT_NE(swish.audioClips[0]->Samples(), swish.audioClips[1]->Samples());
    EXPECT_EQ(swish.AvailableAudioClips().size(), 2U);  // enabled on loading
}

}  // namespace
