/*
 * Plays a menu sound through the audio manager, staying silent when there is none.
 */
#include "game/Menus/MenuParts.h"

#include "zandortools/AudioManager/AudioManager.h"

namespace Menus {

void MenuParts::Play(ZandorTools::AudioManager::SFX sound) {
    if (auto* audio = ZandorTools::AudioManager::AudioManager::Instance(); audio != nullptr) {
        audio->Play(sound);
    }
}

}  // namespace Menus
