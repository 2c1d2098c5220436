/*
 * Answers the game's input queries from one static State, which also holds the settings and the UI
 * query. Everything goes through Values(), which creates the state on first use and returns it by
 * reference, so the frame's content can be written through it as well. Buttons, keys and touch
 * indices are range checked before they reach an array or bitset.
 */
#include "engine/platform/Input.h"

#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Engine {

Input::State& Input::Values() {
    static State state;
    // Registered on first use: the library may be linked into programs that never read input.
    static const bool registered = [] {
        Application::RegisterStaticReset([] { Input::Reset(); });
        return true;
    }();
    (void)registered;
    return state;
}

int Input::TouchCount() {
    return Values().touchCount;
}

const Touch& Input::GetTouch(int index) {
    const State& state = Values();
    if (index < 0 || index >= state.touchCount) {
        // Static because a reference to it is returned; a plain local would be gone by the time
        // the caller reads it.
        static const Touch none{-1,  glm::vec2(0.0f), glm::vec2(0.0f), TouchPhase::Canceled, 0,
                                0.0f};
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " is outside 0.." +
                   std::to_string(state.touchCount - 1));
        return none;
    }
    return state.touches[static_cast<size_t>(index)];
}

std::span<const Touch> Input::Touches() {
    const State& state = Values();
    return {state.touches.data(), static_cast<size_t>(state.touchCount)};
}

glm::vec2 Input::MousePosition() {
    return Values().mousePosition;
}

namespace {
bool ValidButton(int button) {
    return button >= 0 && button < Input::MouseButtonCount;
}
// A key that passes is a valid bit index. Without the upper check, bitset::test would throw for
// Count and beyond.
bool ValidKey(Key key) {
    return key != Key::None && static_cast<size_t>(key) < static_cast<size_t>(Key::Count);
}
}  // namespace

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && Values().mouseHeld[static_cast<size_t>(button)];
}

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && Values().mouseDown[static_cast<size_t>(button)];
}

bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && Values().mouseUp[static_cast<size_t>(button)];
}

bool Input::GetKey(Key key) {
    return ValidKey(key) && Values().keyHeld.test(static_cast<size_t>(key));
}

bool Input::GetKeyDown(Key key) {
    return ValidKey(key) && Values().keyDown.test(static_cast<size_t>(key));
}

bool Input::GetKeyUp(Key key) {
    return ValidKey(key) && Values().keyUp.test(static_cast<size_t>(key));
}

bool Input::MouseAsTouch() {
    return Values().mouseAsTouch;
}

void Input::MouseAsTouch(bool value) {
    Values().mouseAsTouch = value;
}

bool Input::CursorLocked() {
    return Values().cursorLocked;
}

void Input::CursorLocked(bool value) {
    Values().cursorLocked = value;
}

bool Input::TouchesAreMouse() {
    return Values().touchesAreMouse;
}

void Input::SetPointerOverUIQuery(std::function<bool(int fingerId)> query) {
    Values().overUI = std::move(query);
}

bool Input::IsPointerOverUI(int fingerId) {
    const State& state = Values();
    // Calling an empty std::function throws, so the query is tested first.
    return state.overUI ? state.overUI(fingerId) : false;
}

// Settings go back too: MouseAsTouch to true, CursorLocked to false, and the installed UI query is
// removed.
void Input::Reset() {
    Values() = State{};
}

}  // namespace Engine
