/*
 * Keeps a widget's visual state in step with its pointer flags and its interactability. Handlers
 * and setters change one input and then go through RefreshState, which works out the state from
 * scratch and hands it to the virtual DoStateTransition for tinting. Nothing is carried over from
 * the previous state, so a refresh can be repeated at any time.
 */
#include "engine/ui/Selectable.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Selectable::Awake() {
    // A target that was set before Awake is kept.
    if (!targetGraphic_) {
        targetGraphic_ = Owner().GetComponent<Graphic>();
    }
}

void Selectable::OnUiEnable() {
    RefreshState();
}

void Selectable::OnUiDisable() {
    // Both flags are cleared before the refresh, so a widget disabled while pressed does not come
    // back pressed when it is enabled.
    pointerInside_ = false;
    pointerDown_ = false;
    RefreshState();
}

void Selectable::Interactable(bool value) {
    if (value == interactable_) {
        return;
    }
    interactable_ = value;
    RefreshState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && AlphaGroup::AllowsInteraction(Owner());
}

void Selectable::TransitionMode(Selectable::Transition value) {
    transition_ = value;
    RefreshState();
}

void Selectable::Colors(const ColorBlock& value) {
    colors_ = value;
    RefreshState();
}

Graphic* Selectable::TargetGraphic() const {
    return targetGraphic_.Get();
}

void Selectable::TargetGraphic(Graphic* value) {
    targetGraphic_ = value;
    RefreshState();
}

void Selectable::RefreshState() {
    SelectionState state = SelectionState::Normal;
    // Disabled wins over the pointer states. Pressed needs both flags: leaving while held gives
    // Normal, and re-entering gives Pressed again.
    if (!IsInteractable()) {
        state = SelectionState::Disabled;
    } else if (pointerDown_ && pointerInside_) {
        state = SelectionState::Pressed;
    } else if (pointerInside_) {
        state = SelectionState::Highlighted;
    }
    state_ = state;
    DoStateTransition(state);
}

void Selectable::DoStateTransition(SelectionState state) {
    if (targetGraphic_.Id().IsNone()) {
        // Added before its graphic: take the graphic once it is there.
        targetGraphic_ = Owner().GetComponent<Graphic>();
    }
    // A reference that has an id but yields no object is not looked up again; the state is still
    // recorded, but nothing is tinted.
    Graphic* target = targetGraphic_.Get();
    if (target == nullptr) {
        return;
    }
    if (transition_ != Selectable::Transition::ColorTint) {
        // White replaces a state colour left over from an earlier ColorTint transition.
        target->TintColor(Color::White());
        return;
    }
    Color color = colors_.normalColor;
    switch (state) {
        case SelectionState::Highlighted:
            color = colors_.highlightedColor;
            break;
        case SelectionState::Pressed:
            color = colors_.pressedColor;
            break;
        case SelectionState::Disabled:
            color = colors_.disabledColor;
            break;
        case SelectionState::Normal:
        default:
            break;
    }
    // The multiplier scales alpha too, with no clamping here: the default disabled alpha of 0.502
    // becomes 1.004 with a multiplier of 2.
    const float m = colors_.colorMultiplier;
    target->TintColor({color.r * m, color.g * m, color.b * m, color.a * m});
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    (void)eventData;
    // The flag is recorded even while interaction is off; RefreshState decides whether it shows.
    pointerDown_ = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    (void)eventData;
    pointerDown_ = false;
    RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData& eventData) {
    (void)eventData;
    pointerInside_ = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData& eventData) {
    (void)eventData;
    pointerInside_ = false;
    RefreshState();
}

void Selectable::RefreshStatesBelow(const SceneObject& root) {
    std::vector<Selectable*> found;
    root.GetComponentsInChildren<Selectable>(found, true);
    for (Selectable* selectable : found) {
        selectable->RefreshState();
    }
}

}  // namespace Engine
