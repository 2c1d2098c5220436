#pragma once

#include "engine/core/Component.h"
#include "zandortools/TouchInput/FingerTouch.h"
#include "zandortools/TouchInput/SwipeInfo.h"

namespace ZandorTools::TouchInput {

// Base of components that react to touches. While enabled it listens to the touch manager's
// OnTouchDown, OnTouchHeld, OnTouchUp, OnTap and onSwipe with the handlers below (all empty by
// default); disabling it removes them.
class BaseTouchInput : public Engine::Component {
public:
    virtual void OnDown(const FingerTouch& finger) { (void)finger; }
    virtual void OnHeld(const FingerTouch& finger) { (void)finger; }
    virtual void OnUp(const FingerTouch& finger) { (void)finger; }
    virtual void OnTap(const FingerTouch& finger) { (void)finger; }
    virtual void OnSwipe(const SwipeInfo& swipe) { (void)swipe; }

protected:
    BaseTouchInput() = default;

    // Subclasses that override these call the base first.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ZandorTools::TouchInput
