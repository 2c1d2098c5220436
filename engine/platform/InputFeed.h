#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/platform/Input.h"

namespace Engine {

// One raw event from the platform, before the InputSystem turns it into frame state.
struct RawInputEvent {
    enum class Kind : uint8_t {
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,
        MouseMove,
        MouseButtonDown,
        MouseButtonUp,
        KeyDown,
        KeyUp,
    };
    Kind kind = Kind::PointerMove;
    // The platform's pointer identifier (any value; fingers get small ids of their own).
    int64_t pointerId = 0;
    // Screen pixels, origin bottom-left, y up.
    glm::vec2 position{0.0f};
    int button = 0;
    Key key = Key::None;
};

// The queue of raw input events that the window back end, the headless bot and tests push into.
// The InputSystem drains it in order at the start of every frame (pushing creates that system
// on the running Application). Events that would change a pointer, button or key twice in one
// frame (a down and its release pushed before the same frame) wait for the next frame, so every
// press is seen for at least one frame.
//
// The queue keeps its capacity; it holds at most MaxPending events (when nothing drains it,
// further events are dropped with one warning). Pending events are discarded when the
// Application is destroyed. Main thread only.
class InputFeed {
public:
    static constexpr size_t MaxPending = 4096;

    static void PointerDown(int64_t pointerId, glm::vec2 position);
    static void PointerMove(int64_t pointerId, glm::vec2 position);
    static void PointerUp(int64_t pointerId, glm::vec2 position);
    // The platform took the pointer away: the touch ends as Canceled.
    static void PointerCancel(int64_t pointerId);

    static void MouseMove(glm::vec2 position);
    static void MouseButtonDown(int button, glm::vec2 position);
    static void MouseButtonUp(int button, glm::vec2 position);

    static void KeyDown(Key key);
    static void KeyUp(Key key);

    static void Push(const RawInputEvent& event);
    static size_t PendingCount();
    static void Clear();

    // While blocked, events from the platform (every push above) are dropped silently and only
    // PushReplayed reaches the queue: a replay plays its recorded input, not the live one.
    static void BlockPlatform(bool blocked);
    static bool PlatformBlocked();
    static void PushReplayed(const RawInputEvent& event);

    // The queue itself, for the InputSystem.
    static std::vector<RawInputEvent>& Pending();
};

}  // namespace Engine
