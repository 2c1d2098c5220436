/*
 * Keeps one registered handler and one touch manager in shared statics, and lets the handler's
 * Update drive the manager while input is active. The manager is built on demand and outlives the
 * handlers, so listeners stay registered when one handler replaces another. Initialise, SetActive
 * and SetActiveWithDelay each drop a pending delayed activation first, so the latest request wins.
 */
#include "zandortools/TouchInput/TouchInputHandler.h"

#include "engine/core/Application.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"
#include "zandortools/TouchInput/PinchDetector.h"

namespace ZandorTools::TouchInput {

namespace {

struct HandlerStatics {
    Engine::Ref<TouchInputHandler> instance;
    std::unique_ptr<TouchManager> touchManager;
};

HandlerStatics& Statics() {
    static HandlerStatics statics;
    // The initialiser of a local static runs once, so the reset is registered a single time, on
    // the first access to the statics.
    static const bool registered = [] {
        Engine::Application::RegisterStaticReset([] {
            Statics().instance.Reset();
            Statics().touchManager.reset();
            TouchInputHandler::USE_CURSOR_MODE = false;
            PinchDetector::Reset();
        });
        return true;
    }();
    (void)registered;
    return statics;
}

}  // namespace

TouchInputHandler* TouchInputHandler::INSTANCE() {
    return Statics().instance.Get();
}

TouchManager& TouchInputHandler::TOUCH_MANAGER() {
    HandlerStatics& statics = Statics();
    if (!statics.touchManager) {
        const TouchInputHandler* handler = statics.instance.Get();
        // The manager's constructor copies the settings, so these local defaults may go out of
        // scope. For the same reason, changing the handler's Settings has no effect on a manager
        // that is already built.
        const TouchManagerSettings defaults;
        const TouchManagerSettings* settings =
            handler != nullptr && handler->Settings != nullptr ? handler->Settings : &defaults;
        statics.touchManager = std::make_unique<TouchManager>(*settings);
    }
    // The manager reads the engine's touches; make sure something builds them.
    Engine::InputSystem::Install();
    return *statics.touchManager;
}

TouchManager* TouchInputHandler::ExistingTouchManager() {
    return Statics().touchManager.get();
}

void TouchInputHandler::Awake() {
    HandlerStatics& statics = Statics();
    if (TouchInputHandler* previous = statics.instance.Get();
        previous != nullptr && previous != this) {
        Engine::Destroy(previous->Owner());
    }
    statics.instance = this;
    Engine::InputSystem::Install();
}

void TouchInputHandler::Start() {
    if (autoEnabledOnStart) {
        Initialise();
    }
}

void TouchInputHandler::Update() {
    // The first active frame builds the manager if no listener has asked for it before.
    if (isInputActive_) {
        TOUCH_MANAGER().UpdateTouch();
    }
}

void TouchInputHandler::OnDestroy() {
    HandlerStatics& statics = Statics();
    // A replaced handler is destroyed after its successor has registered; the id check keeps it
    // from clearing the successor's registration.
    if (statics.instance.Id() == Id()) {
        statics.instance.Reset();
    }
}

void TouchInputHandler::Initialise() {
    CancelPendingActivation();
    isInputActive_ = true;
}

void TouchInputHandler::SetActive(bool value) {
    CancelPendingActivation();
    isInputActive_ = value;
}

void TouchInputHandler::SetActiveWithDelay(bool value, float delay) {
    // Only one delayed change can wait: a request for true in 2 seconds followed by one for false
    // in 1 second leaves just the second.
    CancelPendingActivation();
    pendingActivation_ = StartRoutine(DelayedActivation(this, value, delay));
}

void TouchInputHandler::SetCursorMode(CursorMode mode) {
    if (USE_CURSOR_MODE) {
        Engine::Input::CursorLocked(mode == CursorMode::NAV3D);
    }
}

void TouchInputHandler::CancelPendingActivation() {
    if (pendingActivation_) {
        StopRoutine(pendingActivation_);
        // An emptied handle marks that nothing is pending, so a later call does not stop the same
        // routine again.
        pendingActivation_ = {};
    }
}

// The routine is stopped with the handler (its object's deactivation or destruction), so the
// pointer is valid whenever it resumes.
Engine::Routine TouchInputHandler::DelayedActivation(TouchInputHandler* handler, bool value,
                                                     float delay) {
    co_await Engine::WaitForSeconds{delay};
    // Forgotten first, so SetActive does not stop the routine that is running it.
    handler->pendingActivation_ = {};
    handler->SetActive(value);
}

}  // namespace ZandorTools::TouchInput
