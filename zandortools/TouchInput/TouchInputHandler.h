#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "zandortools/TouchInput/TouchManager.h"
#include "zandortools/TouchInput/TouchManagerSettings.h"

namespace ZandorTools::TouchInput {

// The scene component that owns the single TouchManager and drives it every frame while input
// is active.
//
// A newly created handler replaces the registered one: the previous INSTANCE's scene object is
// destroyed (at the end of the frame) and the newcomer registers. With autoEnabledOnStart it
// activates input when it starts (so that settings made right after creation count).
//
// Lifetime: INSTANCE is a weak registration (null once the handler is gone); the TouchManager
// lives from the first TOUCH_MANAGER() call until the Application is destroyed, whichever
// handler comes and goes. Main thread only.
class TouchInputHandler : public Engine::Component {
public:
    enum class CursorMode { NAV3D = 0, MENU = 1 };

    // With it set, SetCursorMode locks (NAV3D) or frees (MENU) the desktop pointer. Default
    // false; reset with the Application.
    static inline bool USE_CURSOR_MODE = false;

    // The registered handler, or null.
    static TouchInputHandler* INSTANCE();
    // The single manager, built on first use from the registered handler's Settings (defaults
    // without a handler or settings).
    static TouchManager& TOUCH_MANAGER();
    // The manager if it was built, without building it.
    static TouchManager* ExistingTouchManager();

    // The settings asset the manager is built from; not owned (assets live for the run). Null:
    // the defaults.
    const TouchManagerSettings* Settings = nullptr;
    // Activate input when the handler starts. Default false.
    bool autoEnabledOnStart = false;

    bool IsInputActive() const { return isInputActive_; }

    // Cancels a pending delayed activation and activates input.
    virtual void Initialise();
    // Cancels a pending delayed activation and sets whether input is active.
    void SetActive(bool value);
    // Cancels a pending delayed activation and calls SetActive(value) after `delay` seconds of
    // game time.
    void SetActiveWithDelay(bool value, float delay);
    void SetCursorMode(CursorMode mode);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static Engine::Routine DelayedActivation(TouchInputHandler* handler, bool value, float delay);
    void CancelPendingActivation();

    bool isInputActive_ = false;
    Engine::RoutineHandle pendingActivation_{};
};

}  // namespace ZandorTools::TouchInput
