/*
 * Checks how SDL's keycodes, gamepad buttons and mouse buttons turn into the engine's own input
 * values. The keyboard pairs run as one parameterised test each, so a wrong pair fails by itself,
 * while gamepad and mouse are checked inline. An input without a counterpart has to give a defined
 * answer: Key::None for keys and gamepad buttons, -1 for mouse buttons, false from ToUiKey.
 */
#include <SDL2/SDL_mouse.h>
#include <gtest/gtest.h>

#include <ostream>

#include "engine/render/gl/SdlKeyMap.h"

namespace {

using Engine::Key;
using Engine::SdlKeyMap;

// GoogleTest finds PrintTo through the argument's type, so a failing pair prints its two numbers
// instead of raw bytes.
struct KeyCase {
    SDL_Keycode sdl;
    Key engine;
    friend void PrintTo(const KeyCase& c, std::ostream* out) {
        *out << "sdl=" << c.sdl << " "
             << "engine=" << static_cast<int>(c.engine);
    }
};

class SdlKeyMapTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeyMapTest, KeysReadAsTheEnginesKeys) {
    EXPECT_EQ(SdlKeyMap::FromKeycode(GetParam().sdl), GetParam().engine);
}

// The map is many to one: SDLK_1 and SDLK_KP_1 both give Alpha1, and both enter keys give Return.
// Caps Lock and F13 pin the Key::None answer.
INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeyMapTest,
    ::testing::Values(KeyCase{SDLK_a, Key::A}, KeyCase{SDLK_z, Key::Z},
                      KeyCase{SDLK_0, Key::Alpha0}, KeyCase{SDLK_1, Key::Alpha1},
                      KeyCase{SDLK_4, Key::Alpha4}, KeyCase{SDLK_9, Key::Alpha9},
                      KeyCase{SDLK_KP_1, Key::Alpha1}, KeyCase{SDLK_KP_4, Key::Alpha4},
                      KeyCase{SDLK_F1, Key::F1}, KeyCase{SDLK_F11, Key::F11},
                      KeyCase{SDLK_F12, Key::F12}, KeyCase{SDLK_ESCAPE, Key::Escape},
                      KeyCase{SDLK_RETURN, Key::Return}, KeyCase{SDLK_KP_ENTER, Key::Return},
                      KeyCase{SDLK_SPACE, Key::Space}, KeyCase{SDLK_LEFT, Key::LeftArrow},
                      KeyCase{SDLK_DOWN, Key::DownArrow}, KeyCase{SDLK_LSHIFT, Key::LeftShift},
                      KeyCase{SDLK_RCTRL, Key::RightControl}, KeyCase{SDLK_CAPSLOCK, Key::None},
                      KeyCase{SDLK_BACKQUOTE, Key::BackQuote}, KeyCase{SDLK_F13, Key::None}));

TEST(SdlKeyMapGamepad, FaceButtonsAreTheAttackKeysAndStartBackAreReturnEscape) {
    EXPECT_EQ(SdlKeyMap::FromGamepadButton(SDL_CONTROLLER_BUTTON_A), Key::Alpha1);
    EXPECT_EQ(SdlKeyMap::FromGamepadButton(SDL_CONTROLLER_BUTTON_B), Key::Alpha2);
    EXPECT_EQ(SdlKeyMap::FromGamepadButton(SDL_CONTROLLER_BUTTON_X), Key::Alpha3);
    EXPECT_EQ(SdlKeyMap::FromGamepadButton(SDL_CONTROLLER_BUTTON_Y), Key::Alpha4);
    EXPECT_EQ(SdlKeyMap::FromGamepadButton(SDL_CONTROLLER_BUTTON_START), Key::Return);
    EXPECT_EQ(SdlKeyMap::FromGamepadButton(SDL_CONTROLLER_BUTTON_BACK), Key::Escape);
    EXPECT_EQ(SdlKeyMap::FromGamepadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), Key::None);
    EXPECT_EQ(SdlKeyMap::FromGamepadButton(SDL_CONTROLLER_BUTTON_INVALID), Key::None);
}

// Subtracting one from SDL's number is not enough, because SDL counts left 1, middle 2, right 3:
// right has to become 1 while middle stays 2.
TEST(SdlKeyMapMouse, ButtonsAreRenumberedAndTheRestIgnored) {
    EXPECT_EQ(SdlKeyMap::FromMouseButton(SDL_BUTTON_LEFT), 0);
    EXPECT_EQ(SdlKeyMap::FromMouseButton(SDL_BUTTON_RIGHT), 1);
    EXPECT_EQ(SdlKeyMap::FromMouseButton(SDL_BUTTON_MIDDLE), 2);
    EXPECT_EQ(SdlKeyMap::FromMouseButton(SDL_BUTTON_X1), -1);
    Engine::UiKey key{};
    EXPECT_TRUE(SdlKeyMap::ToUiKey(SDLK_BACKSPACE, key));
    EXPECT_EQ(key, Engine::UiKey::Backspace);
    EXPECT_TRUE(SdlKeyMap::ToUiKey(SDLK_KP_ENTER, key));
    EXPECT_EQ(key, Engine::UiKey::Return);
    // A letter is no UI key. Only the result is checked here, not what is left in the out
    // parameter.
    EXPECT_FALSE(SdlKeyMap::ToUiKey(SDLK_a, key));
}

}  // namespace
