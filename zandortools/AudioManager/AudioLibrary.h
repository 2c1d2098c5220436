#pragma once

#include <filesystem>
#include <vector>

#include "zandortools/AudioManager/AudioData.h"
#include "zandortools/AudioManager/AudioManager.h"

namespace ZandorTools::AudioManager {

// Builds the game's sounds from content: every "*.json" file of a folder describes one
// AudioData and the recipes of its clips, which are synthesised on loading. The file is a JSON
// object with the AudioData settings ("name", "multi", "shuffleMode" as "Order", "Random" or
// "RandomWithoutRepetitions", "channel", "playOnAwake", "loop", "volumeRatio", "volume",
// "pitch", "spatialBlend"; absent members keep their defaults) and either "clip" (one
// Engine::SoundRecipe) or, for a multi sound, "clips" (a list of them).
//
// A file that cannot be read, is not such an object, has a member of the wrong type or a value
// out of range, or repeats the ID of a sound already loaded, is skipped with one error line
// naming the file and the reason; loading goes on with the next file.
class AudioLibrary {
public:
    AudioLibrary() = delete;

    // Pool size of the channel built by ChannelsData unless told otherwise.
    static constexpr int kDefaultPlayers = 8;
    // Samples per second of the synthesised clips. Half the mixer's rate: the sounds hold
    // nothing above 10 kHz worth hearing, and synthesis at start-up and the clips' memory are
    // halved (the mixer resamples).
    static constexpr int kSampleRate = 22050;

    // ContentDirectory() / "sounds".
    static std::filesystem::path DefaultDirectory();

    // Loads the folder's files in file-name order and adds each sound to the running
    // Application's asset registry, which owns it for the rest of the run (clips included).
    // Returns the sounds in that order, already enabled. Logs an error and returns nothing when
    // the folder is missing or no Application runs. Without `withSamples` (a run that has no
    // sound device) the clips are length-only: they play and end on time, silently, and
    // nothing is synthesised.
    static std::vector<AudioData*> Load(const std::filesystem::path& directory,
                                        bool withSamples = true);
    static std::vector<AudioData*> Load() { return Load(DefaultDirectory()); }

    // One ChannelData per channel the sounds use, in order of first use, named after the
    // channel ("SFX"), with `maxAudioSources` players that may override.
    static std::vector<AudioManager::ChannelData> ChannelsData(
        const std::vector<AudioData*>& sounds, int maxAudioSources = kDefaultPlayers,
        bool canOverride = true);

    // Creates the manager on a new root object named "AudioManager" with `channelsData` and
    // `globalVolume` in place before its set-up runs, and returns the registered instance
    // (the existing one if a manager was already running; valid for the current call).
    static AudioManager* CreateManager(std::vector<AudioManager::ChannelData> channelsData,
                                       float globalVolume = 1.0f);
};

}  // namespace ZandorTools::AudioManager
