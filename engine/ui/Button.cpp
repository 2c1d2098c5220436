/*
 * Raises the click event for pointer and code clicks through one shared state check.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    onClick_.Invoke();
}

}  // namespace Engine
