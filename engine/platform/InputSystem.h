#pragma once

#include <functional>

#include "engine/core/EngineSystem.h"
#include "engine/platform/InputFeed.h"

namespace Engine {

// Turns the InputFeed's queue into this frame's Engine::Input state, in the Input stage at the
// start of every frame (before anything else reads input). Created on the running Application
// by the first InputFeed push, or explicitly with Install().
//
// Bad input, each with a warning line and no other effect:
//  - a pointer that goes down off the screen (or at a non-finite position) is dropped, with its
//    later moves and release; a held pointer that moves or lifts off the screen is clamped to
//    the screen's edge, as is the mouse;
//  - a pointer down while Input::MaxTouches fingers are held is dropped the same way;
//  - a mouse button outside 0..2 or a key outside the Key enum is ignored;
//  - moves and releases of pointers that are not down are ignored (silently: the platform
//    reports those for hovering pens and after drops);
//  - a second down of a held pointer counts as a move.
// Steady frames do not allocate.
class InputSystem final : public EngineSystem {
public:
    // Runs before every other system's Input stage.
    int StageOrder() const override { return -1000; }

    void Input() override;

    // Makes sure the running Application (if any) has an InputSystem.
    static void Install();

    // Called with every event as it is applied, in order, in the frame it takes effect (a
    // recorder of the run's input). An empty function removes it.
    using AppliedListener = std::function<void(const RawInputEvent&)>;
    static void SetAppliedListener(AppliedListener listener);

    // Seconds and distance (inches) within which a new touch of the same finger id continues
    // the last one's tap count.
    static constexpr double MultiTapSeconds = 0.3;
    static constexpr float MultiTapInches = 0.25f;

private:
    // Applies one event; false when it must wait for the next frame.
    static bool Apply(const RawInputEvent& event);
    static void BeginFrame();
    static void BuildTouches();
};

}  // namespace Engine
