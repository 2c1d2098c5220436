/*
 * Routes requests to play, pause, resume, stop, mute or change volume to the audio players. Awake
 * builds a pool of players for each channel that has sounds; Play rotates through a pool, while
 * Pause, Resume and Stop search the pools for the player holding the sound. The overloads taking
 * an SFX value or an ID just find the AudioData and pass it to the pointer overload. Volume, mute
 * and StopAll walk a flat list that also takes players registered from outside. Both hold Refs, so
 * a destroyed player reads as null and is passed over.
 */
#include "zandortools/AudioManager/AudioManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace ZandorTools::AudioManager {

namespace {

constexpr int kMinPoolSize = 1;
constexpr int kMaxPoolSize = 999;

// The views are read before this returns, so a temporary such as the result of ID() may be passed.
void Warn(std::string_view before, std::string_view name, std::string_view after) {
    std::string line;
    line.reserve(before.size() + name.size() + after.size());
    line += before;
    line += name;
    line += after;
    Engine::Log::Warning(line);
}

}  // namespace

void AudioManager::Awake() {
    // Comes first because the base class decides here whether this instance is refused; a refused
    // one must not create player objects.
    Singleton::Awake();
    if (IsPendingDestroy()) {
        return;  // a second manager, refused by the singleton
    }
    BuildPools();
}

// Works in two passes. The first flattens the sounds in channel order, then list order, which
// settles the winner when two share an ID; the second creates the scene objects and players.
void AudioManager::BuildPools() {
    for (const ChannelData& data : channelsData) {
        for (AudioData* sound : data.audioDataList) {
            if (sound != nullptr) {
                _allAudioData.push_back(sound);
            }
        }
    }
    for (const ChannelData& data : channelsData) {
        Engine::SceneObject& channelObject =
            Engine::SceneObject::Create(data.name, &GetTransform());
        const auto first = std::find_if(data.audioDataList.begin(), data.audioDataList.end(),
                                        [](const AudioData* sound) { return sound != nullptr; });
        // Without sounds there is no channel to name, hence no pool: its sounds (none) and any
        // sound of its channel find no players and are reported as missing.
        if (first == data.audioDataList.end()) {
            continue;
        }
        Channel pool;
        pool.channel = (*first)->channel;
        // An authored 0 or negative count still gives one player, and 5000 gives 999.
        const int count = std::clamp(data.maxAudioSources, kMinPoolSize, kMaxPoolSize);
        pool.audioObjects.reserve(static_cast<size_t>(count));
        // Starts at 1 because the number goes into the object's name: a channel "SFX" with three
        // players gets "SFX_1" to "SFX_3".
        for (int k = 1; k <= count; ++k) {
            Engine::SceneObject& playerObject = Engine::SceneObject::Create(
                data.name + "_" + std::to_string(k), &channelObject.GetTransform());
            AudioObject& player = playerObject.AddComponent<AudioObject>();
            player.SetOverride(data.canOverride);
            player.channel = pool.channel;
            // The player goes into both lists. Plays reorder the pool, while the flat list keeps
            // the order of registration.
            pool.audioObjects.emplace_back(player);
            _allAudioObjects.emplace_back(player);
        }
        _channels.push_back(std::move(pool));
    }
}

AudioData* AudioManager::FindAudioData(SFX value) const {
    // A number that names no value must not match a sound with an empty name.
    const std::string_view name = SFXName(value);
    return name.empty() ? nullptr : FindAudioData(name);
}

AudioData* AudioManager::FindAudioData(std::string_view id) const {
    // Needs no null test because BuildPools leaves null sounds out of this list.
    for (AudioData* sound : _allAudioData) {
        if (sound->HasID(id)) {
            return sound;
        }
    }
    return nullptr;
}

// The first match wins, so if two authored entries share a channel, Play draws on the pool of the
// earlier one.
AudioManager::Channel* AudioManager::FindChannel(Channels channelValue) {
    for (Channel& pool : _channels) {
        if (pool.channel == channelValue) {
            return &pool;
        }
    }
    return nullptr;
}

// With the queue A B C, the first call rotates it to B C A and returns A, and the next returns B.
// The count of tries allows one full turn, so a pool whose players are all destroyed gives null
// instead of looping forever.
AudioObject* AudioManager::TakeNextPlayer(Channel& pool) {
    // Round robin: the head goes to the tail. A player whose object was destroyed is passed
    // over (it stays in the queue and reads as empty).
    for (size_t tries = 0; tries < pool.audioObjects.size(); ++tries) {
        std::rotate(pool.audioObjects.begin(), pool.audioObjects.begin() + 1,
                    pool.audioObjects.end());
        if (AudioObject* player = pool.audioObjects.back().Get(); player != nullptr) {
            return player;
        }
    }
    return nullptr;
}

void AudioManager::Play(SFX value, float volume, float pitch) {
    AudioData* sound = FindAudioData(value);
    if (sound == nullptr) {
        Warn("(Play) ", SFXText(value), " AudioData was not found or is not an audio enum value.");
        return;
    }
    Play(sound, volume, pitch);
}

void AudioManager::Play(std::string_view id, float volume, float pitch) {
    AudioData* sound = FindAudioData(id);
    if (sound == nullptr) {
        Warn("(Play) ", id, " AudioData ID was not found.");
        return;
    }
    Play(sound, volume, pitch);
}

void AudioManager::PlayIfRunning(AudioData* sound) {
    if (sound == nullptr) {
        return;
    }
    if (AudioManager* manager = Instance(); manager != nullptr) {
        manager->Play(sound);
    }
}

// Looks up the pool by the sound's channel alone, so an asset that is absent from channelsData
// still plays if its channel has a pool.
void AudioManager::Play(AudioData* sound, float volume, float pitch) {
    if (sound == nullptr) {
        return;
    }
    Channel* pool = FindChannel(sound->channel);
    AudioObject* player = pool != nullptr ? TakeNextPlayer(*pool) : nullptr;
    if (player == nullptr) {
        Warn("(Play) ", sound->ID(), " AudioData was not found.");
        return;
    }
    player->Play(sound, volume, pitch);
    // Tested after the play has started: the warning is a hint and does not hold the sound back.
    if (sound->spatialBlend != 0.0f) {
        Warn("You are currently playing a spatialized audio (", sound->ID(),
             ") without using the method \"PlaySpatialized\" which can result in weird and "
             "unwanted audio behaviours.");
    }
}

void AudioManager::PlaySpatialized(SFX value, AudioObject* player, float volume, float pitch) {
    AudioData* sound = FindAudioData(value);
    if (sound == nullptr) {
        Warn("(Play Spatialized) ", SFXText(value),
             " AudioData was not found or is not an audio enum value.");
        return;
    }
    PlaySpatialized(sound, player, volume, pitch);
}

void AudioManager::PlaySpatialized(std::string_view id, AudioObject* player, float volume,
                                   float pitch) {
    AudioData* sound = FindAudioData(id);
    if (sound == nullptr) {
        Warn("(Play Spatialized) ", id, " AudioData ID was not found.");
        return;
    }
    PlaySpatialized(sound, player, volume, pitch);
}

void AudioManager::PlaySpatialized(AudioData* sound, AudioObject* player, float volume,
                                   float pitch) {
    if (sound == nullptr || player == nullptr) {
        return;
    }
    // Adds the player to no list here: ChangeVolume, the mutes and StopAll reach it only if it is
    // in _allAudioObjects.
    player->Play(sound, volume, pitch);
}

// Compares the asset's address, not its ID. With the sound played on A and then B of a
// three-player pool, the queue is C A B and A, the older play, is found. A player outside the
// pools is not seen, even while it plays the sound.
AudioObject* AudioManager::FindPlayerOf(const AudioData& sound) {
    for (Channel& pool : _channels) {
        if (pool.channel != sound.channel) {
            continue;
        }
        for (const Engine::Ref<AudioObject>& entry : pool.audioObjects) {
            if (AudioObject* player = entry.Get();
                player != nullptr && player->currentAudioData == &sound) {
                return player;
            }
        }
    }
    return nullptr;
}

void AudioManager::Pause(SFX value) {
    if (AudioData* sound = FindAudioData(value); sound != nullptr) {
        Pause(sound);
        return;
    }
    // This warning means that no such sound is known; a known sound that no pooled player holds is
    // reported by the pointer overload instead.
    Warn("(Pause) ", SFXText(value), " AudioData was not found or is not an audio enum value.");
}

void AudioManager::Pause(std::string_view id) {
    if (AudioData* sound = FindAudioData(id); sound != nullptr) {
        Pause(sound);
        return;
    }
    Warn("(Pause) ", id, " AudioData ID was not found.");
}

void AudioManager::Pause(AudioData* sound) {
    if (sound == nullptr) {
        return;
    }
    if (AudioObject* player = FindPlayerOf(*sound); player != nullptr) {
        player->Pause();
        return;
    }
    Warn("(Pause) ", sound->ID(), " AudioData was not found or was not currently playing.");
}

void AudioManager::Resume(SFX value) {
    if (AudioData* sound = FindAudioData(value); sound != nullptr) {
        Resume(sound);
        return;
    }
    Warn("(Resume) ", SFXText(value), " AudioData was not found or is not an audio enum value.");
}

void AudioManager::Resume(std::string_view id) {
    if (AudioData* sound = FindAudioData(id); sound != nullptr) {
        Resume(sound);
        return;
    }
    Warn("(Resume) ", id, " AudioData ID was not found.");
}

void AudioManager::Resume(AudioData* sound) {
    if (sound == nullptr) {
        return;
    }
    // Nothing records which player Pause chose. The search runs afresh, and plays in between may
    // have rotated the queue or given that player another sound.
    if (AudioObject* player = FindPlayerOf(*sound); player != nullptr) {
        player->Resume();
        return;
    }
    Warn("(Resume) ", sound->ID(), " AudioData was not found or was not currently playing.");
}

// The SFX form goes by the name Stops, yet it forwards to Stop and warns as "(Stop)".
void AudioManager::Stops(SFX value) {
    if (AudioData* sound = FindAudioData(value); sound != nullptr) {
        Stop(sound);
        return;
    }
    Warn("(Stop) ", SFXText(value), " AudioData was not found or is not an audio enum value.");
}

void AudioManager::Stop(std::string_view id) {
    if (AudioData* sound = FindAudioData(id); sound != nullptr) {
        Stop(sound);
        return;
    }
    Warn("(Stop) ", id, " AudioData ID was not found.");
}

void AudioManager::Stop(AudioData* sound) {
    if (sound == nullptr) {
        return;
    }
    // Ends one play: if several pooled players hold the sound, the others go on until further
    // calls or StopAll.
    if (AudioObject* player = FindPlayerOf(*sound); player != nullptr) {
        player->Stop();
        return;
    }
    Warn("(Stop) ", sound->ID(), " AudioData was not found or was not currently playing.");
}

void AudioManager::StopAll() {
    for (const Engine::Ref<AudioObject>& entry : _allAudioObjects) {
        if (AudioObject* player = entry.Get(); player != nullptr) {
            player->Stop();
        }
    }
}

void AudioManager::ChangeVolume(float volume) {
    // Players receive the clamped value, not the argument: 1.5 arrives as 1 and -0.2 as 0.
    globalVolume = std::clamp(volume, 0.0f, 1.0f);
    for (const Engine::Ref<AudioObject>& entry : _allAudioObjects) {
        if (AudioObject* player = entry.Get(); player != nullptr) {
            player->ChangeVolume(globalVolume);
        }
    }
}

// Keeps at most one entry per channel, overwritten by a later request, so ApplyRememberedMute can
// stop at the first match.
void AudioManager::Mute(Channels channelValue, bool mute) {
    auto remembered = std::find_if(channelMuted_.begin(), channelMuted_.end(),
                                   [&](const auto& entry) { return entry.first == channelValue; });
    if (remembered != channelMuted_.end()) {
        remembered->second = mute;
    } else {
        channelMuted_.emplace_back(channelValue, mute);
    }
    for (const Engine::Ref<AudioObject>& entry : _allAudioObjects) {
        // Matches on the player's own channel, not on pool membership, so players registered from
        // outside are muted too.
        if (AudioObject* player = entry.Get();
            player != nullptr && player->channel == channelValue) {
            player->Mute(mute);
        }
    }
}

void AudioManager::MuteAllChannels(bool mute) {
    allChannelsMuted_ = mute;
    // This request replaces the earlier ones per channel. If they stayed, a Mute of SFX followed
    // by MuteAllChannels(false) would still silence SFX players registered afterwards.
    channelMuted_.clear();
    for (const Engine::Ref<AudioObject>& entry : _allAudioObjects) {
        if (AudioObject* player = entry.Get(); player != nullptr) {
            player->Mute(mute);
        }
    }
}

// A channel entry goes first because it is newer than the request for all channels, which clears
// the entries. After MuteAllChannels(true) and then Mute(SFX, false), a new SFX player starts
// unmuted.
void AudioManager::ApplyRememberedMute(AudioObject& player) const {
    for (const auto& [channelValue, mute] : channelMuted_) {
        if (channelValue == player.channel) {
            player.Mute(mute);
            return;
        }
    }
    // Tests whether a request was made, not its value: a remembered false is applied too, and
    // without any request the player's flag is left as it is.
    if (allChannelsMuted_) {
        player.Mute(*allChannelsMuted_);
    }
}

void AudioManager::AddAudioObject(AudioObject* player) {
    if (player == nullptr) {
        return;
    }
    for (const Engine::Ref<AudioObject>& entry : _allAudioObjects) {
        if (entry.Id() == player->Id()) {
            // A repeated registration ends here, before the mute step, so it does not touch the
            // player's flag.
            return;
        }
    }
    _allAudioObjects.emplace_back(*player);
    // Chosen by the player's channel, which therefore has to be set before the player is
    // registered.
    ApplyRememberedMute(*player);
}

}  // namespace ZandorTools::AudioManager
