#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace Engine {

// The feed of raw pointer events into the UiEventSystem: the touch and mouse layers push what
// happened, the event system drains the queue in the Input stage, in order. The mouse is
// finger 0. Positions are screen pixels (origin bottom-left, y up); positions off the screen are
// fine (nothing is hit there, drags go on).
//
// Pointer ids are 0..MaxPointers−1. Events for other ids are dropped, with the warning
// "PointerInput: pointer id <id> is outside 0..15; ignored" the first time per feed.
class PointerInput {
public:
    static constexpr int MaxPointers = 16;

    enum class Phase : uint8_t {
        Down,
        Move,
        // Released; the pointer leaves (exit events) unless it keeps hovering (a mouse).
        Up,
        UpKeepHover,
        // Gone without a release (touch cancelled, mouse left the window): no click.
        Cancel,
    };
    struct Event {
        int pointerId = 0;
        glm::vec2 position{0.0f};
        Phase phase = Phase::Move;
    };

    PointerInput();

    void Down(int pointerId, glm::vec2 position);
    void Move(int pointerId, glm::vec2 position);
    void Up(int pointerId, glm::vec2 position, bool keepHover = false);
    void Cancel(int pointerId);
    // State-style feed: the pointer's position and whether it is pressed now. Pushes a Down, a
    // Move or an Up when that differs from what was last reported for it.
    void Report(int pointerId, glm::vec2 position, bool pressed);

    const std::vector<Event>& Pending() const { return events_; }
    void Clear() { events_.clear(); }
    // Moves the pending events into `out` (cleared first); both keep their capacity.
    void Drain(std::vector<Event>& out) {
        out.clear();
        out.swap(events_);
    }

    static bool IsValidId(int pointerId) { return pointerId >= 0 && pointerId < MaxPointers; }
    // IsValidId, logging the refusal (once per feed).
    bool Accept(int pointerId);

private:
    void Push(int pointerId, glm::vec2 position, Phase phase);

    struct Reported {
        glm::vec2 position{0.0f};
        bool known = false;
        bool pressed = false;
    };
    std::vector<Event> events_;
    std::array<Reported, MaxPointers> reported_{};
    bool warned_ = false;
};

}  // namespace Engine
