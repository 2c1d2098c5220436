#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <cstddef>
#include <vector>

namespace Engine {

class SdlWindow;

// The window's input back end: turns SDL's events into the engine's. Mouse and touches go to
// the InputFeed (the mouse as itself, which the engine treats as finger 0; each touch as a
// pointer of its own, positions in drawable pixels with y up), keys and gamepad buttons become
// Engine::Key presses (see SdlKeyMap), typed text and editing keys reach the UI's selection.
// F11 toggles fullscreen. Gamepads are opened as they are plugged in; Rumble() shakes them.
//
// Lifetime: made after the window and gone before it; main thread only.
class SdlInput {
public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    struct PumpResult {
        // The window was closed or the platform asked the program to quit.
        bool quit = false;
        // The drawable surface may have a new size.
        bool resized = false;
    };
    // Handles every pending event. Allocates nothing unless a gamepad arrives.
    PumpResult Pump(SdlWindow& window);

    // Rumbles every connected gamepad for `seconds` (at most 10 s), its low- and high-frequency
    // motors at their strengths (0..1, clamped; a value that is not finite counts as 0). Returns
    // whether a pad took it; without one it does nothing.
    bool Rumble(float lowFrequency, float highFrequency, float seconds);
    size_t GamepadCount() const { return gamepads_.size(); }

private:
    void Handle(const SDL_Event& event, SdlWindow& window, PumpResult& result);
    void OpenGamepad(int deviceIndex);
    void CloseGamepad(SDL_JoystickID instance);

    std::vector<SDL_GameController*> gamepads_;
    bool gamepadSystem_ = false;
};

}  // namespace Engine
