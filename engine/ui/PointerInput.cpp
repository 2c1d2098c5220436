/*
 * Queues pointer events in the order they are reported and remembers the last known state of each
 * pointer. That state lets Report turn plain position and pressed samples into events, and gives
 * Cancel a position to send.
 */
#include "engine/ui/PointerInput.h"

#include <string>

#include "engine/core/Log.h"

namespace Engine {

PointerInput::PointerInput() {
    events_.reserve(64);
}

bool PointerInput::Accept(int pointerId) {
    if (IsValidId(pointerId)) {
        return true;
    }
    if (!warned_) {
        warned_ = true;
        Log::Warning("PointerInput: pointer id " + std::to_string(pointerId) + " is outside 0.." +
                     std::to_string(MaxPointers - 1) + "; ignored");
    }
    return false;
}

// Indexes the state table without a check, so callers must have passed Accept first.
void PointerInput::Push(int pointerId, glm::vec2 position, Phase phase) {
    events_.push_back(Event{pointerId, position, phase});
    Reported& r = reported_[static_cast<size_t>(pointerId)];
    // After a cancel the pointer counts as unknown, so the next Report sends an event even if the
    // position is the same.
    r.known = phase != Phase::Cancel;
    if (phase != Phase::Cancel) {
        r.position = position;
    }
    if (phase == Phase::Down) {
        r.pressed = true;
    } else if (phase != Phase::Move) {
        r.pressed = false;
    }
}

void PointerInput::Down(int pointerId, glm::vec2 position) {
    if (Accept(pointerId)) {
        Push(pointerId, position, Phase::Down);
    }
}

void PointerInput::Move(int pointerId, glm::vec2 position) {
    if (Accept(pointerId)) {
        Push(pointerId, position, Phase::Move);
    }
}

void PointerInput::Up(int pointerId, glm::vec2 position, bool keepHover) {
    if (Accept(pointerId)) {
        Push(pointerId, position, keepHover ? Phase::UpKeepHover : Phase::Up);
    }
}

void PointerInput::Cancel(int pointerId) {
    if (Accept(pointerId)) {
        Push(pointerId, reported_[static_cast<size_t>(pointerId)].position, Phase::Cancel);
    }
}

void PointerInput::Report(int pointerId, glm::vec2 position, bool pressed) {
    if (!Accept(pointerId)) {
        return;
    }
    const Reported& r = reported_[static_cast<size_t>(pointerId)];
    // A press at a new place sends a Move before the Down, so hovering catches up first: a pointer
    // known at (10, 10) and reported pressed at (20, 10) yields both. A release carries its new
    // position itself and needs no Move.
    if (pressed && !r.pressed) {
        if (r.known && r.position != position) {
            Push(pointerId, position, Phase::Move);
        }
        Push(pointerId, position, Phase::Down);
    } else if (!pressed && r.pressed) {
        Push(pointerId, position, Phase::UpKeepHover);
    } else if (!r.known || r.position != position) {
        Push(pointerId, position, Phase::Move);
    }
}

}  // namespace Engine
