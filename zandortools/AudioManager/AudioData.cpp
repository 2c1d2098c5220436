/*
 * Chooses the clip that a sound plays next. With multi off it is one fixed clip; with multi on it
 * comes from the clip list in order, at random, or at random with the last clip held back. The
 * place in the order, the pool of clips left and the last clip are kept between calls, and
 * OnEnable sets them back.
 */
#include "zandortools/AudioManager/AudioData.h"

#include <algorithm>

#include "engine/math/Random.h"

namespace ZandorTools::AudioManager {

std::string AudioData::ID() const {
    std::string id = Name();
    std::replace(id.begin(), id.end(), ' ', '_');
    return id;
}

bool AudioData::HasID(std::string_view id) const {
    // Compares character by character so that no ID string has to be built: the name "Main Theme"
    // matches the id "Main_Theme".
    const std::string& name = Name();
    if (name.size() != id.size()) {
        return false;
    }
    for (size_t i = 0; i < id.size(); ++i) {
        const char c = name[i] == ' ' ? '_' : name[i];
        if (c != id[i]) {
            return false;
        }
    }
    return true;
}

void AudioData::OnEnable() {
    _currentAudioClipIndex = 0;
    _availableAudioClips = audioClips;
    _previousAudioClip.reset();
}

AudioData::Clip AudioData::NextAudioClip() {
    if (!multi) {
        return audioClip;
    }
    if (audioClips.empty()) {
        return nullptr;
    }
    const int count = static_cast<int>(audioClips.size());
    switch (shuffleMode) {
        case ShuffleModes::Order: {
            // The list may have shrunk since the index was advanced.
            if (_currentAudioClipIndex < 0 || _currentAudioClipIndex >= count) {
                _currentAudioClipIndex = 0;
            }
            Clip clip = audioClips[static_cast<size_t>(_currentAudioClipIndex)];
            // Wraps at the end: with 3 clips, index 2 goes back to 0.
            _currentAudioClipIndex = (_currentAudioClipIndex + 1) % count;
            return clip;
        }
        case ShuffleModes::Random:
            return audioClips[static_cast<size_t>(Engine::Random::Range(0, count))];
        case ShuffleModes::RandomWithoutRepetitions:
            return DrawWithoutRepetition();
    }
    return audioClip;
}

AudioData::Clip AudioData::DrawWithoutRepetition() {
    if (_availableAudioClips.empty() && !_previousAudioClip) {
        // Never enabled: start from the whole list.
        _availableAudioClips = audioClips;
    }
    Clip pick;
    if (_availableAudioClips.empty()) {
        // A single clip was drawn last time and is the only one there is.
        pick = _previousAudioClip;
    } else {
        const int index = Engine::Random::Range(0, static_cast<int>(_availableAudioClips.size()));
        pick = _availableAudioClips[static_cast<size_t>(index)];
    }
    // The last clip returns to the pool only now, after the pick, so its entry was not up for this
    // draw. With clips A, B, C and B drawn last, the pool is A, C; picking A leaves C, B.
    if (_previousAudioClip) {
        _availableAudioClips.push_back(_previousAudioClip);
    }
    if (auto it = std::find(_availableAudioClips.begin(), _availableAudioClips.end(), pick);
        it != _availableAudioClips.end()) {
        _availableAudioClips.erase(it);
    }
    _previousAudioClip = pick;
    return pick;
}

}  // namespace ZandorTools::AudioManager
