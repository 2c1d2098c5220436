#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// A selectable that raises OnClick when clicked (pressed and released over it, no drag in
// between) while it is active and interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;

    Event<>& OnClick() { return onClick_; }

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks from code (same conditions as a pointer click).
    void Press();

private:
    Event<> onClick_;
};

}  // namespace Engine
