/*
 * Turns the queued raw events into the shared Input state that holds for one frame. Input() first
 * ages that state (last frame's releases are retired, one-frame flags cleared), then applies
 * queued events in order, then builds the touch list from the slots. An event that would put a
 * press and a release of the same pointer, button or key into one frame stops the loop; it and
 * those behind it stay queued, so order is kept and both edges become visible in separate frames.
 */
#include "engine/platform/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"

namespace Engine {

namespace {

InputSystem::AppliedListener& Listener() {
    static InputSystem::AppliedListener listener;
    return listener;
}

using Slot = Input::PointerSlot;

// Must be asked before ClampToScreen: std::clamp hands a NaN back unchanged, because its
// comparisons are all false.
bool Finite(glm::vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Both edges are inclusive, the same range ClampToScreen produces: on a screen 1920 wide, x = 1920
// still counts as on it.
bool OnScreen(glm::vec2 p) {
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= static_cast<float>(Screen::Width()) &&
           p.y <= static_cast<float>(Screen::Height());
}

glm::vec2 ClampToScreen(glm::vec2 p) {
    return {std::clamp(p.x, 0.0f, static_cast<float>(Screen::Width())),
            std::clamp(p.y, 0.0f, static_cast<float>(Screen::Height()))};
}

std::string Describe(glm::vec2 p) {
    std::string text = "(";
    text += std::to_string(p.x);
    text += ", ";
    text += std::to_string(p.y);
    text += ")";
    return text;
}

// The held slot of a platform pointer (not one already released this frame).
Slot* FindHeld(Input::State& state, int64_t rawId) {
    for (Slot& slot : state.slots) {
        // Retire leaves rawId in place, so a free slot can still carry the id of an old pointer;
        // the active test keeps it from matching.
        if (slot.active && slot.rawId == rawId && !slot.ended && !slot.canceled) {
            return &slot;
        }
    }
    return nullptr;
}

// A released slot stays active until the next BeginFrame so that BuildTouches can report its last
// phase. Apply uses this to hold back a new press of the same pointer meanwhile.
bool ReleasedThisFrame(const Input::State& state, int64_t rawId) {
    for (const Slot& slot : state.slots) {
        if (slot.active && slot.rawId == rawId && (slot.ended || slot.canceled)) {
            return true;
        }
    }
    return false;
}

// Continues the tap count of the last touch of this slot when it ended recently and close by.
void CountTap(Slot& slot, glm::vec2 position) {
    const double now = Time::UnscaledTime();
    // Inches times dots per inch gives pixels: at 160 dpi the reach is 0.25 * 160 = 40 pixels.
    const float reach = InputSystem::MultiTapInches * Screen::Dpi();
    const bool again = now - slot.lastEndTime <= InputSystem::MultiTapSeconds &&
                       glm::length(position - slot.lastEndPosition) <= reach;
    // With a first tap retired at 1.0 s, a press at 1.2 s within reach gives 2, while one at 1.4 s
    // starts again at 1.
    slot.tapCount = again ? slot.lastTapCount + 1 : 1;
}

void Press(Slot& slot, int64_t rawId, glm::vec2 position) {
    slot.rawId = rawId;
    slot.active = true;
    slot.began = true;
    slot.ended = false;
    slot.canceled = false;
    slot.position = position;
    // Equal positions give the new touch no movement, whatever the slot's earlier user left
    // behind.
    slot.lastPosition = position;
    CountTap(slot, position);
}

// Frees the slot but keeps where, when and with what count the touch ended, which CountTap
// compares with the slot's next press. The time is read here, at the start of the frame after the
// release.
void Retire(Slot& slot) {
    slot.lastEndTime = Time::UnscaledTime();
    slot.lastEndPosition = slot.position;
    slot.lastTapCount = slot.tapCount;
    slot.active = false;
    slot.ended = false;
    slot.canceled = false;
}

// The order of the tests sets the phase: Began wins over the rest, Canceled over Ended, and both
// over movement. A touch that goes down at x = 100 and moves to 110 in the same frame is Began at
// 110, with deltaPosition left at its default; an ended touch still carries its last movement.
Touch MakeTouch(const Slot& slot, int fingerId, float deltaTime) {
    Touch touch;
    touch.fingerId = fingerId;
    touch.position = slot.position;
    touch.tapCount = slot.tapCount;
    if (slot.began) {
        touch.phase = TouchPhase::Began;
    } else {
        touch.deltaPosition = slot.position - slot.lastPosition;
        touch.deltaTime = deltaTime;
        if (slot.canceled) {
            touch.phase = TouchPhase::Canceled;
        } else if (slot.ended) {
            touch.phase = TouchPhase::Ended;
        } else if (touch.deltaPosition != glm::vec2(0.0f)) {
            touch.phase = TouchPhase::Moved;
        } else {
            touch.phase = TouchPhase::Stationary;
        }
    }
    return touch;
}

}  // namespace

void InputSystem::Install() {
    if (Application* app = Application::CurrentOrNull(); app != nullptr) {
        app->GetSystem<InputSystem>();
    }
}

void InputSystem::SetAppliedListener(AppliedListener listener) {
    Listener() = std::move(listener);
}

// Has to run before events are applied: it frees the slots released last frame, and the cleared
// down and up flags are what let waiting events through. The held flags persist.
void InputSystem::BeginFrame() {
    Engine::Input::State& state = Engine::Input::Values();
    for (Slot& slot : state.slots) {
        if (slot.active && (slot.ended || slot.canceled)) {
            Retire(slot);
        }
        slot.began = false;
        // The baseline for this frame's delta, so several moves add up: 100 to 105 to 112 is
        // reported as one step of 12.
        slot.lastPosition = slot.position;
    }
    Slot& mouse = state.mouseTouch;
    if (mouse.active && mouse.ended) {
        Retire(mouse);
    }
    mouse.began = false;
    state.lastMousePosition = state.mousePosition;
    state.mouseDown = {};
    state.mouseUp = {};
    state.keyDown.reset();
    state.keyUp.reset();
}

// True means the event is used up, which includes events that were ignored or dropped, so a bad
// event never blocks the queue.
bool InputSystem::Apply(const RawInputEvent& event) {
    Engine::Input::State& state = Engine::Input::Values();
    using Kind = RawInputEvent::Kind;
    switch (event.kind) {
        case Kind::PointerDown: {
            if (Slot* held = FindHeld(state, event.pointerId); held != nullptr) {
                if (Finite(event.position)) {
                    held->position = ClampToScreen(event.position);
                }
                return true;
            }
            // The release has to be seen first. The press waits until BeginFrame has retired the
            // old touch, and then takes a slot like a new finger.
            if (ReleasedThisFrame(state, event.pointerId)) {
                return false;
            }
            if (!Finite(event.position) || !OnScreen(event.position)) {
                Log::Warning("Input: pointer " + std::to_string(event.pointerId) +
                             " went down off the screen at " + Describe(event.position) +
                             "; dropped");
                return true;
            }
            // The lowest free slot is taken, and its index is the finger id until release. If
            // fingers 0 and 1 are held and 0 lifts, 1 keeps its id and a press in the next frame
            // gets 0.
            auto free = std::find_if(state.slots.begin(), state.slots.end(),
                                     [](const Slot& slot) { return !slot.active; });
            if (free == state.slots.end()) {
                Log::Warning("Input: pointer " + std::to_string(event.pointerId) +
                             " went down while 10 fingers are held; dropped");
                return true;
            }
            Press(*free, event.pointerId, event.position);
            return true;
        }
        case Kind::PointerMove: {
            Slot* held = FindHeld(state, event.pointerId);
            if (held == nullptr) {
                return true;
            }
            if (!Finite(event.position)) {
                Log::Warning("Input: pointer " + std::to_string(event.pointerId) +
                             " moved to a non-finite position; ignored");
                return true;
            }
            held->position = ClampToScreen(event.position);
            return true;
        }
        case Kind::PointerUp:
        case Kind::PointerCancel: {
            Slot* held = FindHeld(state, event.pointerId);
            if (held == nullptr) {
                return true;
            }
            // Down and up arrived within one frame. Holding the release back shows the touch as
            // Began now and Ended in the next frame.
            if (held->began) {
                return false;
            }
            if (event.kind == Kind::PointerCancel) {
                held->canceled = true;
            } else {
                held->ended = true;
                // A release at a non-finite position still ends the touch, at its last known
                // place.
                if (Finite(event.position)) {
                    held->position = ClampToScreen(event.position);
                }
            }
            return true;
        }
        case Kind::MouseMove:
        case Kind::MouseButtonDown:
        case Kind::MouseButtonUp: {
            if (event.kind != Kind::MouseMove &&
                (event.button < 0 || event.button >= Engine::Input::MouseButtonCount)) {
                Log::Warning("Input: mouse button " + std::to_string(event.button) +
                             " is outside 0..2; ignored");
                return true;
            }
            // A move's button is not range-checked, so b may be no valid index then; the uses
            // below test the kind first and never index with it.
            const auto b = static_cast<size_t>(event.button);
            // Down, up, down queued together spread over three frames: pressed, released, pressed
            // again.
            if (event.kind == Kind::MouseButtonDown && state.mouseUp[b]) {
                return false;
            }
            if (event.kind == Kind::MouseButtonUp && state.mouseDown[b]) {
                return false;
            }
            if (Finite(event.position)) {
                // Reached only once the event is sure not to wait, so a delayed click does not
                // move the mouse early. The position then changes in the same frame as the button.
                state.mousePosition = ClampToScreen(event.position);
            } else {
                Log::Warning("Input: mouse at a non-finite position; position kept");
            }
            if (event.kind == Kind::MouseButtonDown && !state.mouseHeld[b]) {
                state.mouseHeld[b] = true;
                state.mouseDown[b] = true;
            } else if (event.kind == Kind::MouseButtonUp && state.mouseHeld[b]) {
                state.mouseHeld[b] = false;
                state.mouseUp[b] = true;
            }
            return true;
        }
        case Kind::KeyDown:
        case Kind::KeyUp: {
            // The value is used as an index into the key sets, so None and anything from Count
            // upward must be turned away first.
            if (event.key == Key::None ||
                static_cast<size_t>(event.key) >= static_cast<size_t>(Key::Count)) {
                Log::Warning("Input: unknown key " + std::to_string(static_cast<int>(event.key)) +
                             "; ignored");
                return true;
            }
            const auto k = static_cast<size_t>(event.key);
            if (event.kind == Kind::KeyDown) {
                if (state.keyUp.test(k)) {
                    return false;
                }
                // A further down of a held key, such as keyboard repeat, is consumed without
                // raising keyDown again.
                if (!state.keyHeld.test(k)) {
                    state.keyHeld.set(k);
                    state.keyDown.set(k);
                }
            } else {
                if (state.keyDown.test(k)) {
                    return false;
                }
                if (state.keyHeld.test(k)) {
                    state.keyHeld.reset(k);
                    state.keyUp.set(k);
                }
            }
            return true;
        }
    }
    return true;
}

void InputSystem::BuildTouches() {
    Engine::Input::State& state = Engine::Input::Values();
    const float deltaTime = Time::UnscaledDeltaTime();
    int count = 0;
    // Packs the active slots to the front while keeping their slot index as finger id: with slots
    // 0 and 2 active, touches[1] has fingerId 2 and the count is 2.
    for (size_t i = 0; i < state.slots.size(); ++i) {
        const Slot& slot = state.slots[i];
        if (slot.active) {
            state.touches[static_cast<size_t>(count++)] =
                MakeTouch(slot, static_cast<int>(i), deltaTime);
        }
    }

    // The mouse's stand-in finger follows button 0 whether or not it is shown this frame, so
    // its phases stay consistent.
    Slot& mouse = state.mouseTouch;
    // Down and up of button 0 are never both set in a frame, because Apply makes the second one
    // wait; a press and a release therefore take separate branches.
    if (state.mouseDown[0]) {
        mouse.lastPosition = state.mousePosition;
        Press(mouse, 0, state.mousePosition);
    } else if (mouse.active) {
        mouse.lastPosition = state.lastMousePosition;
        mouse.position = state.mousePosition;
        if (state.mouseUp[0]) {
            mouse.ended = true;
        }
    }
    // Real fingers take precedence: the mouse is shown as a touch only when no slot is active.
    state.touchesAreMouse = count == 0 && state.mouseAsTouch && mouse.active;
    if (state.touchesAreMouse) {
        state.touches[static_cast<size_t>(count++)] = MakeTouch(mouse, 0, deltaTime);
    }
    state.touchCount = count;
}

void InputSystem::Input() {
    BeginFrame();
    std::vector<RawInputEvent>& pending = InputFeed::Pending();
    size_t applied = 0;
    const AppliedListener& listener = Listener();
    // The first event that must wait also holds back the ones behind it, even those of other
    // devices; skipping ahead would reorder input.
    while (applied < pending.size() && Apply(pending[applied])) {
        // Called after the event is applied, and also for events that Apply ignored. A waiting
        // event is passed on in the frame that finally accepts it.
        if (listener) {
            listener(pending[applied]);
        }
        ++applied;
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(applied));
    // Needed even with an empty queue, since held touches must go from Began to Stationary.
    BuildTouches();
}

}  // namespace Engine
