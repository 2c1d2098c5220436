#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "zandortools/AudioManager/AudioData.h"
#include "zandortools/AudioManager/AudioObject.h"
#include "zandortools/AudioManager/Channels.h"
#include "zandortools/AudioManager/SFX.h"
#include "zandortools/Core/DesignPatterns/Singleton.h"

namespace ZandorTools::AudioManager {

// Plays short sounds by asset, by ID text or by SFX value. Each channel owns a fixed pool of
// players built at set-up; every new sound of a channel goes to the player of that channel used
// least recently (round robin), so at most the pool's size of sounds of one channel sound at
// once, the oldest being cut off. Also applies a global volume and mutes players.
//
// A component singleton with the default attribute (one instance, created on first use, kept
// across scene loads). `channelsData` and `globalVolume` must be in place before the creation
// hook runs (set them while the host object is inactive or inside a scene build), since the
// pools are built then; AudioLibrary::CreateManager does exactly that.
//
// In every operation that takes a volume or a pitch, 999 (AudioData::kOwnValue) stands for the
// sound's own value. Lookups by ID or SFX value take the first sound, in channel order then list
// order, whose ID matches exactly; misses log a warning and do nothing.
class AudioManager : public ZandorTools::Core::DesignPatterns::Singleton<AudioManager> {
public:
    // One channel as authored.
    struct ChannelData {
        // Names the channel's scene object and, with "_k", its players' objects.
        std::string name;
        // Players in the pool; clamped to 1..999 at set-up.
        int maxAudioSources = 1;
        // Given to every player of the pool (see AudioObject::canOverride).
        bool canOverride = false;
        // The channel's sounds (assets, not owned); the first one's channel names the channel.
        std::vector<AudioData*> audioDataList;
    };

    // One channel at run time: its players in queue order, least recently used first.
    struct Channel {
        Channels channel = Channels::SFX;
        std::vector<Engine::Ref<AudioObject>> audioObjects;
    };

    // Multiplies every sound's volume; 0 to 1 (default 1).
    float globalVolume = 1.0f;
    std::vector<ChannelData> channelsData;

    // Plays the first sound whose ID is the value's name (warning when none).
    void Play(SFX value, float volume = AudioData::kOwnValue, float pitch = AudioData::kOwnValue);
    void Play(std::string_view id, float volume = AudioData::kOwnValue,
              float pitch = AudioData::kOwnValue);
    // Plays the sound on the least recently used player of its channel's pool. Null is ignored;
    // a sound whose channel has no pool logs a warning, as does (while still playing) a
    // positioned sound, which belongs to PlaySpatialized.
    void Play(AudioData* sound, float volume = AudioData::kOwnValue,
              float pitch = AudioData::kOwnValue);
    // Play(sound) on the registered manager, at the sound's own volume and pitch; nothing when
    // no manager runs or `sound` is null (an optional sound a scene left empty).
    static void PlayIfRunning(AudioData* sound);

    // Finds the sound as Play does and plays it on `player`, outside the pools. A null player or
    // sound is ignored.
    void PlaySpatialized(SFX value, AudioObject* player, float volume = AudioData::kOwnValue,
                         float pitch = AudioData::kOwnValue);
    void PlaySpatialized(std::string_view id, AudioObject* player,
                         float volume = AudioData::kOwnValue, float pitch = AudioData::kOwnValue);
    void PlaySpatialized(AudioData* sound, AudioObject* player, float volume = AudioData::kOwnValue,
                         float pitch = AudioData::kOwnValue);

    // Act on the first pooled player (channel order, then queue order) whose current sound is
    // the given one; a warning when there is none.
    void Pause(SFX value);
    void Pause(std::string_view id);
    void Pause(AudioData* sound);
    void Resume(SFX value);
    void Resume(std::string_view id);
    void Resume(AudioData* sound);
    void Stops(SFX value);
    void Stop(std::string_view id);
    void Stop(AudioData* sound);

    // Stops every registered player that plays (or is paused).
    void StopAll();
    // globalVolume = `volume` clamped to 0..1; playing sounds follow at once.
    void ChangeVolume(float volume);
    // The mute flag of every registered player of `channelValue`, or of every player. It holds
    // for sounds started later, and for players that register later.
    void Mute(Channels channelValue, bool mute);
    void MuteAllChannels(bool mute);

    // Registers a player for global volume, mute and stop (once; null is ignored).
    void AddAudioObject(AudioObject* player);

    // The first sound whose ID is `id`, or null.
    AudioData* FindAudioData(std::string_view id) const;
    // The first sound whose ID is the value's name, or null (also for a number that names no
    // value).
    AudioData* FindAudioData(SFX value) const;

    // Run-time state, for inspection.
    const std::vector<Channel>& ChannelList() const { return _channels; }
    const std::vector<AudioData*>& AllAudioData() const { return _allAudioData; }
    const std::vector<Engine::Ref<AudioObject>>& AllAudioObjects() const {
        return _allAudioObjects;
    }

protected:
    void Awake() override;

private:
    void BuildPools();
    Channel* FindChannel(Channels channelValue);
    AudioObject* TakeNextPlayer(Channel& pool);
    AudioObject* FindPlayerOf(const AudioData& sound);
    void ApplyRememberedMute(AudioObject& player) const;

    std::vector<Channel> _channels;
    std::vector<AudioData*> _allAudioData;
    std::vector<Engine::Ref<AudioObject>> _allAudioObjects;
    // The last mute requests, so that players registered later follow them.
    std::optional<bool> allChannelsMuted_;
    std::vector<std::pair<Channels, bool>> channelMuted_;
};

}  // namespace ZandorTools::AudioManager
