#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiRaycastResult.h"

namespace Engine {

class SceneObject;

// The state of one pointer (a finger, or the mouse as finger 0) as the event handlers see it.
// Positions are screen pixels (origin bottom-left, y up). Handlers may change
// `eligibleForClick` (a scroll view's drag turns it off) and `useDragThreshold`.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    // Movement since the previous event of this pointer.
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    // What the pointer is over now, and what it was over when pressed.
    UiRaycastResult pointerCurrentRaycast;
    UiRaycastResult pointerPressRaycast;
    // The object the pointer entered last (the raycast target).
    Ref<SceneObject> pointerEnter;
    // The object that took the press (its down handler), or the click handler above the target.
    Ref<SceneObject> pointerPress;
    // The raycast target at the press.
    Ref<SceneObject> rawPointerPress;
    // The object that gets the click when the pointer is released over it.
    Ref<SceneObject> pointerClick;
    // The object receiving drag events.
    Ref<SceneObject> pointerDrag;
    // Objects that got an enter and no exit yet, the outermost first (the target last).
    std::vector<Ref<SceneObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    // Clicks in a row (within 0.3 s of real time).
    int clickCount = 0;
    double clickTime = -1.0;

    bool IsPointerMoving() const { return delta != glm::vec2(0.0f); }
};

}  // namespace Engine
