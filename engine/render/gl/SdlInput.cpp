/*
 * Drains SDL's event queue on each Pump() and hands what it finds to InputFeed, the UI event
 * system or the current Application, while quit and resize go back to the caller as flags.
 * Handle() sorts events by type; positions are first converted to the feed's pixel space, and keys
 * and buttons are translated by SdlKeyMap. Device events keep gamepads_ in step with what is
 * plugged in, and Rumble() walks that same list. The pads in it are owned here: each is closed on
 * its removal or in the destructor.
 */
#include "engine/render/gl/SdlInput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/InputFeed.h"
#include "engine/render/gl/SdlKeyMap.h"
#include "engine/render/gl/SdlWindow.h"
#include "engine/ui/UiEventSystem.h"

namespace Engine {

namespace {

// A point in window units (origin top-left, y down) as drawable pixels with y up.
glm::vec2 ToScreen(SdlWindow& window, int x, int y) {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    window.PixelScale(scaleX, scaleY);
    int width = 0;
    int height = 0;
    window.DrawableSize(width, height);
    // Scaling comes before the flip because height is already in pixels. With an 800 x 600 window
    // on a 1600 x 1200 surface, (100, 50) becomes (200, 1200 - 100) = (200, 1100).
    return {static_cast<float>(x) * scaleX,
            static_cast<float>(height) - static_cast<float>(y) * scaleY};
}

// A touch position as SDL gives it (0..1 across the window, y down) as drawable pixels, y up.
glm::vec2 TouchToScreen(SdlWindow& window, float x, float y) {
    int width = 0;
    int height = 0;
    window.DrawableSize(width, height);
    // Touches arrive as fractions of the window, so the point-to-pixel scale is not needed: (0.25,
    // 0.25) on a 1600 x 1200 surface gives (400, 900).
    return {x * static_cast<float>(width), (1.0f - y) * static_cast<float>(height)};
}

}  // namespace

SdlInput::SdlInput() {
    // Failure is not fatal: keys, mouse and touches work without this subsystem. The flag makes
    // the destructor undo the init just when it succeeded.
    gamepadSystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!gamepadSystem_) {
        Log::Warning(std::string("Input: gamepads are not available (") + SDL_GetError() + ")");
    }
    // Gamepads already plugged in arrive as device-added events on the first pump.
}

SdlInput::~SdlInput() {
    // Pads are closed while the subsystem is still up, since their handles must not be used after
    // it has quit.
    for (SDL_GameController* pad : gamepads_) {
        SDL_GameControllerClose(pad);
    }
    gamepads_.clear();
    if (gamepadSystem_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

SdlInput::PumpResult SdlInput::Pump(SdlWindow& window) {
    PumpResult result;
    SDL_Event event;
    // Runs until the queue is empty. Handle() sets flags in result but does not clear them, so
    // several resizes in one pump merge into one report.
    while (SDL_PollEvent(&event) != 0) {
        Handle(event, window, result);
    }
    return result;
}

void SdlInput::Handle(const SDL_Event& event, SdlWindow& window, PumpResult& result) {
    switch (event.type) {
        case SDL_QUIT:
            result.quit = true;
            break;
        case SDL_WINDOWEVENT:
            // Events of any other SDL window in the process must not resize or close this one.
            if (event.window.windowID != window.Id()) {
                break;
            }
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    result.resized = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Focus can change while no Application exists, for example during start-up or
                    // shutdown; the event is then dropped.
                    if (Application* app = Application::CurrentOrNull(); app != nullptr) {
                        app->Focus(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
                    }
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    result.quit = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode keycode = event.key.keysym.sym;
            const bool down = event.type == SDL_KEYDOWN;
            // The repeat test keeps a held F11 from flipping the mode over and over. The size
            // change is reported at once rather than left to a later window event. F11 also goes
            // on to the feed below as an ordinary key.
            if (down && event.key.repeat == 0 && keycode == SDLK_F11) {
                window.ToggleFullscreen();
                result.resized = true;
            }
            UiKey uiKey{};
            // This stands before the repeat check so that a held Backspace or arrow keeps editing.
            // Without a selected object the key skips the UI; either way it carries on to the
            // feed, so one press can reach both.
            if (down && SdlKeyMap::ToUiKey(keycode, uiKey)) {
                if (UiEventSystem* ui = UiEventSystem::Find();
                    ui != nullptr && ui->CurrentSelected() != nullptr) {
                    ui->SubmitKey(uiKey);
                }
            }
            if (event.key.repeat != 0) {
                break;  // held keys stay held; repeats are for text fields only
            }
            // Presses and releases use the same mapping, so a key that went down in the feed comes
            // up under the same Key. Unknown keys stop here.
            const Key key = SdlKeyMap::FromKeycode(keycode);
            if (key != Key::None) {
                down ? InputFeed::KeyDown(key) : InputFeed::KeyUp(key);
            }
            break;
        }
        case SDL_TEXTINPUT:
            // Text is passed on without the selection check made for editing keys above. The
            // characters live inside the event, so the pointer is good just for this call.
            if (UiEventSystem* ui = UiEventSystem::Find(); ui != nullptr) {
                ui->SubmitText(event.text.text);
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion that SDL synthesises from a finger is dropped, as the finger events below
            // already report it.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                InputFeed::MouseMove(ToScreen(window, event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches come as touch events too: the mouse copies SDL makes of them are dropped.
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            const int button = SdlKeyMap::FromMouseButton(event.button.button);
            // Buttons without an engine number, such as the side buttons, come back as -1 and are
            // ignored.
            if (button < 0) {
                break;
            }
            const glm::vec2 position = ToScreen(window, event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                InputFeed::MouseButtonDown(button, position);
            } else {
                InputFeed::MouseButtonUp(button, position);
            }
            break;
        }
        // The finger id ties a touch's down, move and up events together, so several fingers can
        // be followed at once.
        case SDL_FINGERDOWN:
            InputFeed::PointerDown(event.tfinger.fingerId,
                                   TouchToScreen(window, event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            InputFeed::PointerMove(event.tfinger.fingerId,
                                   TouchToScreen(window, event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            InputFeed::PointerUp(event.tfinger.fingerId,
                                 TouchToScreen(window, event.tfinger.x, event.tfinger.y));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, whereas for a removed one it is an
            // instance id. That is why the two methods take different kinds of number.
            OpenGamepad(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseGamepad(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const Key key = SdlKeyMap::FromGamepadButton(
                static_cast<SDL_GameControllerButton>(event.cbutton.button));
            // Gamepad buttons go to the feed alone; unlike keyboard keys they are not offered to
            // the UI as editing keys.
            if (key != Key::None) {
                event.type == SDL_CONTROLLERBUTTONDOWN ? InputFeed::KeyDown(key)
                                                       : InputFeed::KeyUp(key);
            }
            break;
        }
        default:
            break;
    }
}

void SdlInput::OpenGamepad(int deviceIndex) {
    // Joysticks that SDL has no controller mapping for are left closed.
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    // Device indices shift as devices come and go, so open pads are compared by instance id, which
    // stays the same while a pad is connected.
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* pad : gamepads_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == instance) {
            return;  // already open (the start-up scan and the event may both report it)
        }
    }
    // A pad that fails to open is not stored, so gamepads_ holds no null pointers.
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex); pad != nullptr) {
        gamepads_.push_back(pad);
        const char* name = SDL_GameControllerName(pad);
        Log::Info(std::string("Input: gamepad connected: ") + (name != nullptr ? name : "?"));
    }
}

void SdlInput::CloseGamepad(SDL_JoystickID instance) {
    // An id that matches no open pad changes nothing, which covers devices that OpenGamepad()
    // turned down. The erase invalidates the iterator, hence the immediate return.
    for (auto it = gamepads_.begin(); it != gamepads_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == instance) {
            SDL_GameControllerClose(*it);
            gamepads_.erase(it);
            Log::Info("Input: gamepad disconnected");
            return;
        }
    }
}

bool SdlInput::Rumble(float lowFrequency, float highFrequency, float seconds) {
    // An infinite or NaN duration is refused here instead of being cut to the 10 second limit.
    if (gamepads_.empty() || !std::isfinite(seconds) || seconds <= 0.0f) {
        return false;
    }
    // Maps a strength to SDL's 16-bit range: 0.5 gives 32767.5, rounded to 32768, and 2.0 is
    // clamped and gives 65535. The finite test comes first because clamp would let NaN through to
    // the integer conversion.
    auto motor = [](float strength) {
        const float clamped = std::isfinite(strength) ? std::clamp(strength, 0.0f, 1.0f) : 0.0f;
        return static_cast<Uint16>(std::lround(clamped * 65535.0f));
    };
    // Capping before the multiplication keeps the value small enough to convert: 0.25 s gives 250
    // ms, 30 s gives 10000 ms.
    const auto milliseconds = static_cast<Uint32>(std::lround(std::min(seconds, 10.0f) * 1000.0f));
    bool any = false;
    for (SDL_GameController* pad : gamepads_) {
        // The call stands left of || so that it runs for each pad; with `any` first, the pads
        // after the first success would be skipped.
        any = SDL_GameControllerRumble(pad, motor(lowFrequency), motor(highFrequency),
                                       milliseconds) == 0 ||
              any;
    }
    return any;
}

}  // namespace Engine
