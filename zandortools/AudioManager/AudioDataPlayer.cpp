/*
 * Hands the authored sound to the manager's Play with the own-value marker for volume and pitch;
 * no instance, no sound.
 */
#include "zandortools/AudioManager/AudioDataPlayer.h"

#include "zandortools/AudioManager/AudioManager.h"

namespace ZandorTools::AudioManager {

void AudioDataPlayer::Play() {
    if (auto* manager = ZandorTools::AudioManager::AudioManager::Instance(); manager != nullptr) {
        manager->Play(audioData, AudioData::kOwnValue, AudioData::kOwnValue);
    }
}

}  // namespace ZandorTools::AudioManager
