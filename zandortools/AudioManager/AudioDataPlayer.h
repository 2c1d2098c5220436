#pragma once

#include "engine/core/Component.h"
#include "zandortools/AudioManager/AudioData.h"

namespace ZandorTools::AudioManager {

// Plays one authored sound through the manager when a scene control calls Play (a button's
// click, an animation event).
class AudioDataPlayer : public Engine::Component {
public:
    // The sound (an asset; not owned). Null plays nothing.
    AudioData* audioData = nullptr;

    // The manager's Play(audioData) with the sound's own volume and pitch.
    void Play();
};

}  // namespace ZandorTools::AudioManager
