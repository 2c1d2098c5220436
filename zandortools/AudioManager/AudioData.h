#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "zandortools/AudioManager/Channels.h"
#include "zandortools/AudioManager/ShuffleModes.h"

namespace ZandorTools::AudioManager {

// One sound the game can play: a clip, or several to pick from, with the settings every play
// copies to the player's audio source. A data asset (owned by the asset registry for the whole
// run); its clips are shared with the sources that play them.
class AudioData : public Engine::Asset {
public:
    using Clip = std::shared_ptr<const Engine::AudioClip>;

    // The volume or pitch argument that stands for the sound's own value.
    static constexpr float kOwnValue = 999.0f;

    // Draws one of `audioClips` (see shuffleMode) instead of always playing `audioClip`.
    bool multi = false;
    Clip audioClip;
    ShuffleModes shuffleMode = ShuffleModes::Order;
    std::vector<Clip> audioClips;
    Channels channel = Channels::SFX;
    // Copied to the player's audio source at every play.
    bool playOnAwake = false;
    bool loop = false;
    // Every volume of this sound is multiplied by it (0 to 1, default 1).
    float volumeRatio = 1.0f;
    // The sound's own volume (0 to 1) and pitch (−3 to 3).
    float volume = 1.0f;
    float pitch = 1.0f;
    // 0 is a flat sound, above 0 (up to 1) a positioned one.
    float spatialBlend = 0.0f;

    AudioData() = default;
    explicit AudioData(std::string name) : Engine::Asset(std::move(name)) {}

    // The asset's name with every blank replaced by "_".
    std::string ID() const;
    // ID() == id, without building the ID.
    bool HasID(std::string_view id) const;

    // Resets the run-time state (the loader calls it once the asset is built): the Order index
    // to 0, the clips left to draw from to all of audioClips, no previous pick.
    void OnEnable();

    // The clip of the next play: audioClip for a single sound; for a multi sound, one of
    // audioClips by shuffleMode (null when that list is empty). Random draws go through
    // Engine::Random.
    Clip NextAudioClip();

    int CurrentAudioClipIndex() const { return _currentAudioClipIndex; }
    const std::vector<Clip>& AvailableAudioClips() const { return _availableAudioClips; }
    const Clip& PreviousAudioClip() const { return _previousAudioClip; }

private:
    Clip DrawWithoutRepetition();

    int _currentAudioClipIndex = 0;
    std::vector<Clip> _availableAudioClips;
    Clip _previousAudioClip;
};

}  // namespace ZandorTools::AudioManager
