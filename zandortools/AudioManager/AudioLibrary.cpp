/*
 * Turns a folder of JSON sound descriptions into registered AudioData assets and sets up the
 * manager that plays them. Load lists the files, and ReadSound takes each one through reading,
 * parsing, range checks and clip building before the asset registry receives it. The pointers Load
 * returns feed ChannelsData, which groups them by channel, and that grouping goes to
 * CreateManager. The order matters: an Application must run before Load, and the grouping must be
 * complete before the manager is activated.
 */
#include "zandortools/AudioManager/AudioLibrary.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonRecordReader.h"
#include "zandortools/Core/Startup/ContentDirectory.h"

namespace ZandorTools::AudioManager {

namespace {

// Sound files are small; anything bigger is not one of ours.
constexpr std::size_t kMaxFileBytes = std::size_t{256} * 1024U;
// Inclusive limit: a multi sound with 16 clips loads, one with 17 is refused.
constexpr std::size_t kMaxClipsPerSound = 16;

// The file form of one AudioData: its settings and the recipes of its clips.
struct AudioDataFile {
    std::string name;
    bool multi = false;
    std::string shuffleMode = "Order";
    // Kept as the raw number so that CheckSettings can refuse an unknown value before ReadSound
    // casts it to Channels.
    int channel = static_cast<int>(Channels::SFX);
    bool playOnAwake = false;
    bool loop = false;
    float volumeRatio = 1.0f;
    float volume = 1.0f;
    float pitch = 1.0f;
    float spatialBlend = 0.0f;
    // `multi` decides which of the two members counts: the other one is neither validated by
    // CheckSettings nor turned into a clip.
    Engine::SoundRecipe clip;
    std::vector<Engine::SoundRecipe> clips;

    // The strings are the member names of the file format, so renaming one cuts existing files off
    // from that setting. A new setting needs a field, a line here, a check in CheckSettings if its
    // range is limited, and a copy in ReadSound.
    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("multi", multi);
        v("shuffleMode", shuffleMode);
        v("channel", channel);
        v("playOnAwake", playOnAwake);
        v("loop", loop);
        v("volumeRatio", volumeRatio);
        v("volume", volume);
        v("pitch", pitch);
        v("spatialBlend", spatialBlend);
        v("clip", clip);
        v("clips", clips);
    }
};

// The match is exact and case-sensitive: "order" yields nullopt, which CheckSettings turns into a
// skipped file.
std::optional<ShuffleModes> ParseShuffleMode(const std::string& text) {
    if (text == "Order") {
        return ShuffleModes::Order;
    }
    if (text == "Random") {
        return ShuffleModes::Random;
    }
    if (text == "RandomWithoutRepetitions") {
        return ShuffleModes::RandomWithoutRepetitions;
    }
    return std::nullopt;
}

// Both bounds are allowed, so a pitch of -3 or 3 passes; NaN and the infinities do not.
bool Within(float value, float min, float max) {
    return std::isfinite(value) && value >= min && value <= max;
}

// Empty when the settings are usable, else why not.
std::string CheckSettings(const AudioDataFile& file) {
    if (file.name.empty()) {
        return "the sound has no name";
    }
    if (!ParseShuffleMode(file.shuffleMode)) {
        return "unknown shuffleMode \"" + file.shuffleMode + "\"";
    }
    // SFX is the one number accepted. Another channel would need this test widened and the fixed
    // name in ChannelsData replaced.
    if (file.channel != static_cast<int>(Channels::SFX)) {
        return "unknown channel " + std::to_string(file.channel);
    }
    if (!Within(file.volumeRatio, 0.0f, 1.0f)) {
        return "volumeRatio must lie between 0 and 1";
    }
    if (!Within(file.volume, 0.0f, 1.0f)) {
        return "volume must lie between 0 and 1";
    }
    if (!Within(file.pitch, -3.0f, 3.0f)) {
        return "pitch must lie between -3 and 3";
    }
    if (!Within(file.spatialBlend, 0.0f, 1.0f)) {
        return "spatialBlend must lie between 0 and 1";
    }
    if (file.multi) {
        if (file.clips.empty()) {
            return "a multi sound needs \"clips\"";
        }
        if (file.clips.size() > kMaxClipsPerSound) {
            return "more than " + std::to_string(kMaxClipsPerSound) + " clips";
        }
        for (size_t i = 0; i < file.clips.size(); ++i) {
            if (std::string problem = Engine::SoundSynthesizer::Validate(file.clips[i]);
                !problem.empty()) {
                // Counted from one, so index 0 is reported as "clip 1", the same number ReadSound
                // puts in that clip's name.
                return "clip " + std::to_string(i + 1) + ": " + problem;
            }
        }
        return {};
    }
    if (std::string problem = Engine::SoundSynthesizer::Validate(file.clip); !problem.empty()) {
        return "clip: " + problem;
    }
    return {};
}

void ReportSkipped(const std::filesystem::path& path, std::string_view reason) {
    Engine::Log::Error("[AudioLibrary] Skipped " + path.string() + ": " + std::string(reason) +
                       ".");
}

// The sound described by the file at `path`, or null (reported) when the file is bad.
std::unique_ptr<AudioData> ReadSound(const std::filesystem::path& path,
                                     const Engine::SoundSynthesizer& synthesizer,
                                     bool withSamples) {
    // Both branches give a clip under the same name, so the rest of ReadSound need not know
    // whether samples were wanted.
    const auto makeClip = [&](const Engine::SoundRecipe& recipe, std::string name) {
        return withSamples ? synthesizer.Synthesize(recipe, std::move(name))
                           : synthesizer.Measure(recipe, std::move(name));
    };
    const Engine::AtomicFile::ReadResult read = Engine::AtomicFile::ReadWhole(path, kMaxFileBytes);
    if (read.status != Engine::AtomicFile::ReadStatus::Ok) {
        ReportSkipped(path, read.status == Engine::AtomicFile::ReadStatus::TooLarge
                                ? "the file is too large"
                                : "the file cannot be read (" + read.error + ")");
        return nullptr;
    }
    AudioDataFile file;
    const Engine::JsonRecordReader::Result parsed =
        Engine::JsonRecordReader::FromText(read.bytes, file, path.string());
    if (!parsed.parsed) {
        ReportSkipped(path, "not a sound description (" + parsed.error + ")");
        return nullptr;
    }
    // Checked apart from the parse result, since valid JSON can still hold a member of the wrong
    // type. The whole file is refused instead of loading a sound that lacks one of its written
    // settings.
    if (parsed.rejectedMembers > 0) {
        ReportSkipped(path,
                      std::to_string(parsed.rejectedMembers) + " member(s) of the wrong type");
        return nullptr;
    }
    if (std::string problem = CheckSettings(file); !problem.empty()) {
        ReportSkipped(path, problem);
        return nullptr;
    }

    auto sound = std::make_unique<AudioData>(file.name);
    sound->multi = file.multi;
    // The optional holds a value here because CheckSettings has already refused any unknown text.
    sound->shuffleMode = *ParseShuffleMode(file.shuffleMode);
    sound->channel = static_cast<Channels>(file.channel);
    sound->playOnAwake = file.playOnAwake;
    sound->loop = file.loop;
    sound->volumeRatio = file.volumeRatio;
    sound->volume = file.volume;
    sound->pitch = file.pitch;
    sound->spatialBlend = file.spatialBlend;
    if (file.multi) {
        // The clips keep the order of the file, which Order mode depends on. A sound named "Step"
        // with two recipes gets the clips "Step 1" and "Step 2".
        for (size_t i = 0; i < file.clips.size(); ++i) {
            sound->audioClips.push_back(
                makeClip(file.clips[i], file.name + " " + std::to_string(i + 1)));
        }
    } else {
        sound->audioClip = makeClip(file.clip, file.name);
    }
    // Must come after the clips are in place: it fills the list of clips left to draw from with
    // audioClips, which would still be empty earlier.
    sound->OnEnable();
    return sound;
}

// Looks at the folder itself, not its subfolders, and takes the extension literally, so "a.JSON"
// is left out. An error while listing ends the loop and keeps the files found so far.
std::vector<std::filesystem::path> SoundFiles(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        // A separate error code, so that an entry whose type cannot be read is passed over without
        // ending the loop through `error`.
        std::error_code typeError;
        if (it->is_regular_file(typeError) && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    // Directory order differs between file systems; names give every machine the same order.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::filesystem::path AudioLibrary::DefaultDirectory() {
    return ZandorTools::Core::Startup::ContentDirectory() / "sounds";
}

std::vector<AudioData*> AudioLibrary::Load(const std::filesystem::path& directory,
                                           bool withSamples) {
    std::vector<AudioData*> sounds;
    Engine::Application* app = Engine::Application::CurrentOrNull();
    if (app == nullptr) {
        Engine::Log::Error("[AudioLibrary] No application runs; no sounds loaded.");
        return sounds;
    }
    std::error_code error;
    // With the error code this gives false instead of throwing, so a missing folder and one that
    // cannot be examined end the same way.
    if (!std::filesystem::is_directory(directory, error)) {
        Engine::Log::Error("[AudioLibrary] No sound folder at " + directory.string() +
                           "; no sounds loaded.");
        return sounds;
    }
    const Engine::SoundSynthesizer synthesizer(kSampleRate);
    for (const std::filesystem::path& path : SoundFiles(directory)) {
        std::unique_ptr<AudioData> sound = ReadSound(path, synthesizer, withSamples);
        if (!sound) {
            continue;
        }
        // Compared by ID, not by name: "Door Open" and "Door_Open" both become "Door_Open", and
        // the file that sorts first wins.
        const std::string id = sound->ID();
        const bool known = std::any_of(sounds.begin(), sounds.end(),
                                       [&](const AudioData* other) { return other->HasID(id); });
        if (known) {
            ReportSkipped(path, "a sound with the ID " + id + " is already loaded");
            continue;
        }
        // Ownership moves to the registry; the list keeps just the address of the stored sound.
        sounds.push_back(&app->Assets().Add(std::move(sound)));
    }
    return sounds;
}

std::vector<AudioManager::ChannelData> AudioLibrary::ChannelsData(
    const std::vector<AudioData*>& sounds, int maxAudioSources, bool canOverride) {
    std::vector<AudioManager::ChannelData> channels;
    for (AudioData* sound : sounds) {
        if (sound == nullptr) {
            continue;
        }
        auto it = std::find_if(channels.begin(), channels.end(), [&](const auto& data) {
            // front() is valid because a new entry receives its first sound in the same pass of
            // the loop that creates it.
            return data.audioDataList.front()->channel == sound->channel;
        });
        if (it == channels.end()) {
            AudioManager::ChannelData data;
            // Channels has a single value today; its name is the channel object's name.
            data.name = "SFX";
            data.maxAudioSources = maxAudioSources;
            data.canOverride = canOverride;
            channels.push_back(std::move(data));
            // push_back may move the vector's storage, so the iterator has to be taken again
            // before it is used below.
            it = channels.end() - 1;
        }
        it->audioDataList.push_back(sound);
    }
    return channels;
}

AudioManager* AudioLibrary::CreateManager(std::vector<AudioManager::ChannelData> channelsData,
                                          float globalVolume) {
    Engine::SceneObject& host = Engine::SceneObject::Create("AudioManager");
    // Inactive until configured: the set-up runs on activation and needs the channels.
    host.SetActive(false);
    AudioManager& manager = host.AddComponent<AudioManager>();
    manager.channelsData = std::move(channelsData);
    manager.globalVolume = std::clamp(globalVolume, 0.0f, 1.0f);
    host.SetActive(true);
    if (manager.IsPendingDestroy()) {
        // Refused: a manager already runs. Do not leave the empty host behind.
        Engine::Destroy(host);
    }
    // Not necessarily the component added above: after a refusal this is the manager that was
    // already running, which keeps its own channels and volume, while the ones passed in are
    // dropped.
    return AudioManager::Instance();
}

}  // namespace ZandorTools::AudioManager
