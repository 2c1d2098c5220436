/*
 * Ties a component to the touch manager's five events for as long as it is enabled. Enabling goes
 * through TOUCH_MANAGER(), which builds the manager on first use, while disabling only looks up an
 * existing one. The two lists must stay in step: an event added in one method needs its
 * counterpart in the other.
 */
#include "zandortools/TouchInput/BaseTouchInput.h"

#include "zandortools/TouchInput/TouchInputHandler.h"

namespace ZandorTools::TouchInput {

void BaseTouchInput::OnEnable() {
    TouchManager& manager = TouchInputHandler::TOUCH_MANAGER();
    manager.OnTouchDown.AddListener(this, &BaseTouchInput::OnDown);
    manager.OnTouchHeld.AddListener(this, &BaseTouchInput::OnHeld);
    manager.OnTouchUp.AddListener(this, &BaseTouchInput::OnUp);
    manager.OnTap.AddListener(this, &BaseTouchInput::OnTap);
    manager.onSwipe.AddListener(this, &BaseTouchInput::OnSwipe);
}

void BaseTouchInput::OnDisable() {
    // Not built again just to be left (the Application may be shutting down).
    TouchManager* existing = TouchInputHandler::ExistingTouchManager();
    // Without a manager there is no registration left to remove.
    if (existing == nullptr) {
        return;
    }
    TouchManager& manager = *existing;
    manager.OnTouchDown.RemoveListener(this, &BaseTouchInput::OnDown);
    manager.OnTouchHeld.RemoveListener(this, &BaseTouchInput::OnHeld);
    manager.OnTouchUp.RemoveListener(this, &BaseTouchInput::OnUp);
    manager.OnTap.RemoveListener(this, &BaseTouchInput::OnTap);
    manager.onSwipe.RemoveListener(this, &BaseTouchInput::OnSwipe);
}

}  // namespace ZandorTools::TouchInput
