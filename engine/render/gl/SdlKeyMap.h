#pragma once

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keycode.h>

#include <cstdint>

#include "engine/platform/Input.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {

// How SDL's keys and buttons read as the engine's. Keys go by the character they type (the
// keyboard layout decides where A is); the number pad's digits count as the digit keys.
class SdlKeyMap {
public:
    SdlKeyMap() = delete;

    // Key::None for keys the engine does not know.
    static Key FromKeycode(SDL_Keycode keycode);
    // The gamepad's face buttons are the attack keys 1 to 4 (A, B, X, Y), Start is Return, Back
    // is Escape, the d-pad the arrows; Key::None for the rest.
    static Key FromGamepadButton(SDL_GameControllerButton button);
    // SDL's mouse button (1 left, 2 middle, 3 right) as the engine's (0 left, 1 right,
    // 2 middle); −1 for the others.
    static int FromMouseButton(uint8_t button);
    // The editing key a focused text field takes, if the key is one.
    static bool ToUiKey(SDL_Keycode keycode, UiKey& key);
};

}  // namespace Engine
