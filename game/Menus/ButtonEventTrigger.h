#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace Menus {

// Relays the pointer events of its object as plain events: `down` at the press, and at the
// release `up` (only when the pointer is still over the object) followed by `released` (always).
// `on` tells whether the pointer is over the object (between its enter and exit).
//
// The object needs a raycast target (a graphic) at or below it for the pointer to reach it.
class ButtonEventTrigger : public Engine::Component,
                           public Engine::IPointerDownHandler,
                           public Engine::IPointerUpHandler,
                           public Engine::IPointerEnterHandler,
                           public Engine::IPointerExitHandler {
public:
    ButtonEventTrigger() = default;

    Engine::Event<> down;
    Engine::Event<> up;
    Engine::Event<> released;
    // The pointer is over the object. Default false.
    bool on = false;

    // Drops every listener of `down` and `up`; those of `released` stay.
    void Clear();

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;
};

}  // namespace Menus
