#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <span>

#include "engine/platform/Touch.h"

namespace Engine {

// Keys the game and tools read. The window back end maps its own key codes onto these.
enum class Key : uint8_t {
    None = 0,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    // The ` key left of 1 on US layouts (the same place on others).
    BackQuote,
    Count,
};

// This frame's touches, mouse and keys, read by game code. The state is built at the start of
// every frame (the Input stage) by the InputSystem from the events pushed into the InputFeed, and
// stays fixed for the rest of the frame. Positions are screen pixels, origin bottom-left, y up.
//
// Touches: listed by fingerId, lowest first. A finger is Began on the frame of its down,
// Moved or Stationary while held, Ended (or Canceled) on the frame of its release, and gone
// afterwards.
//
// Touchscreen emulation: while MouseAsTouch() (default on) and no real touch is listed, a held
// mouse button 0 is reported as the touch with fingerId 0 (Began on the press frame, Ended on the
// release frame). A press that overlaps real touches is hidden for the frames those exist.
//
// Every value returns to its default when the Application is destroyed. Main thread only.
class Input {
public:
    // Most fingers tracked at once; further fingers are dropped (see InputSystem).
    static constexpr int MaxTouches = 10;
    static constexpr int MouseButtonCount = 3;

    static int TouchCount();
    // The touch at `index` (0..TouchCount()−1). Any other index logs an error and returns a touch
    // with fingerId −1, phase Canceled, at (0, 0).
    static const Touch& GetTouch(int index);
    // All touches of this frame; valid until the next frame starts.
    static std::span<const Touch> Touches();

    // Pixels, kept inside the screen.
    static glm::vec2 MousePosition();
    // Buttons 0 (left), 1 (right), 2 (middle); any other button reads false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    // Whether this frame's touch list is the mouse standing in for finger 0 (no real touch
    // is down and button 0 is held or was released this frame).
    static bool TouchesAreMouse();

    // Whether the mouse stands in for finger 0 (default true).
    static bool MouseAsTouch();
    static void MouseAsTouch(bool value);

    // Whether the desktop pointer should be locked to the window (default false); the window
    // back end reads it.
    static bool CursorLocked();
    static void CursorLocked(bool value);

    // Whether a finger is over a UI element, answered by whoever owns the UI event system and
    // installs a query (an empty one answers false).
    static void SetPointerOverUIQuery(std::function<bool(int fingerId)> query);
    static bool IsPointerOverUI(int fingerId);

    // Every value back to its default (pending feed events are not touched).
    static void Reset();

    // --- The frame state itself: written by the InputSystem only, read through the calls above.
    struct PointerSlot {
        int64_t rawId = 0;
        glm::vec2 position{0.0f};
        glm::vec2 lastPosition{0.0f};
        glm::vec2 lastEndPosition{0.0f};
        double lastEndTime = -1.0e9;
        int tapCount = 1;
        int lastTapCount = 0;
        bool active = false;
        bool began = false;
        bool ended = false;
        bool canceled = false;
    };

    struct State {
        std::array<PointerSlot, MaxTouches> slots{};
        // One more than MaxTouches: room for the emulated mouse touch.
        std::array<Touch, MaxTouches + 1> touches{};
        int touchCount = 0;
        bool touchesAreMouse = false;

        glm::vec2 mousePosition{0.0f};
        glm::vec2 lastMousePosition{0.0f};
        std::array<bool, MouseButtonCount> mouseHeld{};
        std::array<bool, MouseButtonCount> mouseDown{};
        std::array<bool, MouseButtonCount> mouseUp{};
        PointerSlot mouseTouch{};

        std::bitset<static_cast<size_t>(Key::Count)> keyHeld;
        std::bitset<static_cast<size_t>(Key::Count)> keyDown;
        std::bitset<static_cast<size_t>(Key::Count)> keyUp;

        bool mouseAsTouch = true;
        bool cursorLocked = false;
        std::function<bool(int)> overUI;
    };

    static State& Values();
};

}  // namespace Engine
