/*
 * Translates SDL's codes for keys, pad buttons and mouse buttons into the engine's by value alone;
 * no state is kept, so calls may come in any order. Runs of consecutive codes are shifted by
 * arithmetic, single codes go through switches. An input without a counterpart comes back as
 * Key::None, −1 or false, which a caller has to tell apart from a real result. The same keycode
 * can mean something to both FromKeycode and ToUiKey: Return, Backspace, Escape and the left and
 * right arrows are in each.
 */
#include "engine/render/gl/SdlKeyMap.h"

#include <SDL2/SDL_mouse.h>

namespace Engine {

Key SdlKeyMap::FromKeycode(SDL_Keycode keycode) {
    // Relies on Key::A onwards being declared in alphabetical order without gaps: SDLK_c − SDLK_a
    // is 2, so C becomes the second enumerator after Key::A. The digits and F keys below need the
    // same of Key::Alpha0 and Key::F1.
    if (keycode >= SDLK_a && keycode <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    }
    if (keycode >= SDLK_0 && keycode <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (keycode - SDLK_0));
    }
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (keycode - SDLK_F1));
    }
    // The number pad is spelt out because SDL numbers it 1 to 9 and then 0, so an offset from
    // SDLK_KP_0 would not give the digit.
    switch (keycode) {
        case SDLK_KP_0:
            return Key::Alpha0;
        case SDLK_KP_1:
            return Key::Alpha1;
        case SDLK_KP_2:
            return Key::Alpha2;
        case SDLK_KP_3:
            return Key::Alpha3;
        case SDLK_KP_4:
            return Key::Alpha4;
        case SDLK_KP_5:
            return Key::Alpha5;
        case SDLK_KP_6:
            return Key::Alpha6;
        case SDLK_KP_7:
            return Key::Alpha7;
        case SDLK_KP_8:
            return Key::Alpha8;
        case SDLK_KP_9:
            return Key::Alpha9;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_BACKQUOTE:
            return Key::BackQuote;
        default:
            return Key::None;
    }
}

// Pad buttons become ordinary keyboard keys, so code that reads the result cannot tell the A
// button from the 1 key.
Key SdlKeyMap::FromGamepadButton(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Alpha1;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::Alpha2;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::Alpha3;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::Alpha4;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Return;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::RightArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::DownArrow;
        default:
            return Key::None;
    }
}

// Right and middle trade places between the two numberings (SDL's 3 becomes 1, its 2 stays 2), so
// subtracting one would be wrong for both.
int SdlKeyMap::FromMouseButton(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Writes `key` only when it returns true; otherwise the caller's value is left as it was. Delete,
// Home and End are known here but give Key::None in FromKeycode.
bool SdlKeyMap::ToUiKey(SDL_Keycode keycode, UiKey& key) {
    switch (keycode) {
        case SDLK_BACKSPACE:
            key = UiKey::Backspace;
            return true;
        case SDLK_DELETE:
            key = UiKey::Delete;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = UiKey::Return;
            return true;
        case SDLK_ESCAPE:
            key = UiKey::Escape;
            return true;
        case SDLK_LEFT:
            key = UiKey::Left;
            return true;
        case SDLK_RIGHT:
            key = UiKey::Right;
            return true;
        case SDLK_HOME:
            key = UiKey::Home;
            return true;
        case SDLK_END:
            key = UiKey::End;
            return true;
        default:
            return false;
    }
}

}  // namespace Engine
