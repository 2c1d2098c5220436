#pragma once

#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "zandortools/AudioManager/SFX.h"

namespace Menus {

// What the screens do to their parts over and over: show or hide a part that may be gone, play
// a menu sound where there is an audio manager.
class MenuParts {
public:
    MenuParts() = delete;

    // Shows or hides the part's object: the scene object itself, or a component's object.
    // Nothing when the part is empty or gone.
    template <class T>
    static void SetActive(const Engine::Ref<T>& part, bool active) {
        if (T* target = part.Get(); target != nullptr) {
            if constexpr (std::is_same_v<T, Engine::SceneObject>) {
                target->SetActive(active);
            } else {
                target->Owner().SetActive(active);
            }
        }
    }

    // Plays the sound at its own volume and pitch; nothing without an audio manager.
    static void Play(ZandorTools::AudioManager::SFX sound);
};

}  // namespace Menus
