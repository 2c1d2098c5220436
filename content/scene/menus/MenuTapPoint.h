#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Ref.h"

namespace Engine {
class Button;
}

namespace Content {

// Where a finger (or the headless bot) taps a button of the menus: the centre of the button's
// rectangle in screen pixels (origin bottom-left, y up), as the event system takes pointers.
// Canvases are brought up to date first, so a button just shown or moved answers where it is
// now.
class MenuTapPoint {
public:
    MenuTapPoint() = delete;

    // The centre, or none when the button is gone or its object is not active in the hierarchy.
    static std::optional<glm::vec2> Of(const Engine::Ref<Engine::Button>& button);
    // Whether a tap at that centre would click the button now: it is interactable, and the
    // top-most raycast target there is its own object or lies beneath it (nothing covers it,
    // no transition's input blocker is up).
    static bool IsTappable(const Engine::Ref<Engine::Button>& button);
    // Taps the centre through Engine::UiEventSystem when the button is tappable (a press and a
    // release in the same call). Returns whether it tapped.
    static bool Tap(const Engine::Ref<Engine::Button>& button);
};

}  // namespace Content
