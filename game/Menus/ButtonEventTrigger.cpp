/*
 * Turns pointer callbacks into events; the flag kept by enter and exit decides at the release
 * whether `up` is raised.
 */
#include "game/Menus/ButtonEventTrigger.h"

namespace Menus {

void ButtonEventTrigger::Clear() {
    down.RemoveAllListeners();
    up.RemoveAllListeners();
}

void ButtonEventTrigger::OnPointerDown(Engine::PointerEventData& eventData) {
    (void)eventData;
    down.Invoke();
}

void ButtonEventTrigger::OnPointerUp(Engine::PointerEventData& eventData) {
    (void)eventData;
    // Dragging off the object clears `on`, so that press ends in `released` alone.
    if (on) {
        up.Invoke();
    }
    released.Invoke();
}

void ButtonEventTrigger::OnPointerEnter(Engine::PointerEventData& eventData) {
    (void)eventData;
    on = true;
}

void ButtonEventTrigger::OnPointerExit(Engine::PointerEventData& eventData) {
    (void)eventData;
    on = false;
}

}  // namespace Menus
