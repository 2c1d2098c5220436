/*
 * Turns the engine's touch list into down, held, up, tap, move, swipe and two-finger events.
 * UpdateTouch is the per-frame entry: it refreshes the touch state, ages the swipe, and then
 * either handles the pinch and returns or walks the touches by phase, calling OnDown, OnHeld and
 * OnUp. Those raise the public events and keep the swipe, which all fingers share. The per-finger
 * arrays are indexed by finger id and carry positions from one frame to the next.
 */
#include "zandortools/TouchInput/TouchManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "zandortools/TouchInput/PinchDetector.h"

namespace ZandorTools::TouchInput {

namespace {

float ScreenWidth() {
    return static_cast<float>(Engine::Screen::Width());
}
float ScreenHeight() {
    return static_cast<float>(Engine::Screen::Height());
}

// Empties a one-shot event, then raises what it held.
template <class... A, class... V>
void RaiseOnce(Engine::Event<A...>& event, V&&... values) {
    // The event is emptied before the call, so a listener that registers again from inside its
    // callback waits for the next occurrence instead of being wiped. The explicit removal is
    // needed because a moved-from object need not be empty.
    Engine::Event<A...> pending = std::move(event);
    event.RemoveAllListeners();
    pending.Invoke(std::forward<V>(values)...);
}

}  // namespace

TouchManager::TouchManager(const TouchManagerSettings& value) : settings(value) {
    SetRectZone(settings.touchRectArea);
    // A negative maximum becomes zero slots instead of wrapping to a huge size; HasEntry then
    // rejects every finger.
    const auto size = static_cast<size_t>(std::max(0, settings.MaxSimultaneousTouch));
    previousPos.assign(size, glm::vec2(0.0f));
    deltaPos.assign(size, glm::vec2(0.0f));
    startPos.assign(size, glm::vec2(0.0f));
    currentFinger.assign(size, std::nullopt);
}

void TouchManager::SetRectZone(Engine::Rect r) {
    // The argument is in fractions of the screen: an x of 0.5 on a 1920 pixel wide screen becomes
    // 960. The result is fixed at the time of the call, so a new screen size needs another call.
    InputRect = Engine::Rect(r.x * ScreenWidth(), r.y * ScreenHeight(), r.width * ScreenWidth(),
                             r.height * ScreenHeight());
}

bool TouchManager::IsTouchInRectZone(glm::vec2 p) const {
    if (!settings.useRectZone) {
        return true;
    }
    // The comparison flips the result when the zone is inverted: a point inside gives true !=
    // true, so it is refused.
    return InputRect.Contains(p) != settings.touchZoneInverse;
}

void TouchManager::DetectTouchState() {
    const int count = Engine::Input::TouchCount();
    if (count >= 2) {
        CurrentTouchState = TouchState::DOUBLE;
    } else if (count == 1) {
        CurrentTouchState = TouchState::SINGLE;
    } else {
        CurrentTouchState = TouchState::NONE;
    }
}

void TouchManager::ActivateMoveTypes() {
    settings.useMoveType = true;
    // Recomputes the thresholds from the stored sensitivity and the present screen size.
    SetSensitivity(settings.moveTypeSensitivity);
}

void TouchManager::DeactivateMoveTypes() {
    settings.useMoveType = false;
}

void TouchManager::SetSensitivity(float s) {
    // Higher sensitivity lowers the thresholds, which are pixels per second. With 0.75 on a 1920
    // by 1080 screen, t is 0.25 and the thresholds are 480 across and 270 upwards.
    const float t = std::clamp(1.0f - s, 0.0f, 1.0f);
    MoveTypeTresholds = glm::vec2(t * ScreenWidth(), t * ScreenHeight());
}

bool TouchManager::DetectMoveTypes(glm::vec2 delta, TouchMoveType& moveType) const {
    moveType = TouchMoveType::None;
    const float frame = Engine::Time::DeltaTime();
    if (!(frame > 0.0f)) {
        // A paused frame has no speed.
        return false;
    }
    const glm::vec2 speed = delta / frame;
    // The horizontal axis is tested first, so a diagonal motion above both thresholds counts as
    // Left or Right.
    if (std::abs(speed.x) > MoveTypeTresholds.x) {
        moveType = speed.x < 0.0f ? TouchMoveType::Left : TouchMoveType::Right;
    } else if (std::abs(speed.y) > MoveTypeTresholds.y) {
        moveType = speed.y < 0.0f ? TouchMoveType::Down : TouchMoveType::Up;
    }
    return moveType != TouchMoveType::None;
}

bool TouchManager::IsDragRestrictionApply(glm::vec2 v) const {
    // One axis is enough, and each is measured against its own screen side: 0.05 on 1920 by 1080
    // allows 96 pixels across and 54 upwards.
    return std::abs(v.x) > settings.dragTreshold * ScreenWidth() ||
           std::abs(v.y) > settings.dragTreshold * ScreenHeight();
}

bool TouchManager::HasEntry(int fingerId) const {
    // Ids are used directly as indexes, so an id at or beyond the slot count has no record,
    // however few fingers are down.
    return fingerId >= 0 && static_cast<size_t>(fingerId) < currentFinger.size();
}

void TouchManager::UpdateTouch() {
    const float frame = Engine::Time::DeltaTime();
    // 1.
    if (CurrentTouchState != TouchState::DOUBLE) {
        DetectTouchState();
    }
    // 2.
    if (swipe.started) {
        // The timer is tested before it is reduced, so the timeout takes effect in the update
        // after the one that used it up.
        if (swipeTimer <= 0.0f) {
            swipe.Cancel();
        } else {
            swipeTimer -= frame;
        }
    }
    // 3.
    if (CurrentTouchState != TouchState::SINGLE && !settings.overrideDoubleTouchMode) {
        if (CurrentTouchState == TouchState::DOUBLE && settings.useTwoFingerTouch) {
            PinchDetector::CalculatePinch();
            // CalculatePinch writes exactly 0 for a change below its threshold, so comparing with
            // 0 is reliable here.
            if (PinchDetector::pinchDistanceDelta != 0.0f) {
                OnPinchHeld.Invoke(PinchDetector::pinchDistanceDelta);
            }
            if (PinchDetector::turnAngleDelta != 0.0f) {
                OnTurnHeld.Invoke(PinchDetector::turnAngleDelta);
            }
        }
        if (Engine::Input::TouchCount() <= 1) {
            CurrentTouchState = TouchState::NONE;
        }
        return;
    }
    // 4.
    const std::span<const Engine::Touch> touches = Engine::Input::Touches();
    // This limits positions in the touch list, whereas HasEntry limits the ids; a touch has to
    // pass both.
    const size_t count =
        std::min(static_cast<size_t>(std::max(0, settings.MaxSimultaneousTouch)), touches.size());
    for (size_t i = 0; i < count; ++i) {
        // Copied: a listener may not change the engine's list, but the copy costs nothing.
        const Engine::Touch touch = touches[i];
        const int f = touch.fingerId;
        if (!HasEntry(f)) {
            continue;
        }
        const auto slot = static_cast<size_t>(f);
        switch (touch.phase) {
            case Engine::TouchPhase::Began: {
                if (!IsTouchInRectZone(touch.position)) {
                    return;
                }
                FingerTouch finger;
                finger.id = f;
                finger.current = touch.position;
                finger.start = touch.position;
                finger.previous = touch.position;
                finger.isOverUI = Engine::Input::IsPointerOverUI(f);
                finger.holdDuration = 0.0f;
                currentFinger[slot] = finger;
                startPos[slot] = touch.position;
                OnDown(*currentFinger[slot]);
                break;
            }
            case Engine::TouchPhase::Moved:
            case Engine::TouchPhase::Stationary: {
                if (!IsTouchInRectZone(touch.position)) {
                    return;
                }
                // A finger whose down was not accepted, for instance because it landed outside the
                // zone, has no record and raises no held event.
                if (std::optional<FingerTouch>& finger = currentFinger[slot]; finger) {
                    finger->current = touch.position;
                    // previousPos still holds the position from this finger's last step, as it is
                    // overwritten only after the switch.
                    finger->previous = previousPos[slot];
                    finger->isOverUI = Engine::Input::IsPointerOverUI(f);
                    finger->holdDuration += frame;
                    // A copy: a listener may end this finger's record.
                    const FingerTouch held = *finger;
                    OnHeld(held);
                }
                break;
            }
            case Engine::TouchPhase::Ended: {
                if (currentFinger[slot]) {
                    // Listeners get a copy, and the record is dropped only after they have all
                    // run.
                    const FingerTouch released = *currentFinger[slot];
                    OnUp(released);
                }
                CurrentTouchState = TouchState::NONE;
                currentFinger[slot].reset();
                break;
            }
            case Engine::TouchPhase::Canceled:
                break;
        }
        // The difference has to be taken before previousPos is overwritten.
        deltaPos[slot] = touch.position - previousPos[slot];
        previousPos[slot] = touch.position;
    }
}

void TouchManager::OnDown(const FingerTouch& finger) {
    OnTouchDown.Invoke(finger);
    RaiseOnce(OnNextDown, finger);
    // Each down allows one new move type and restarts the shared swipe, so a second finger
    // replaces the start of the first.
    oneMoveTypePerTouch = true;
    swipe.Start(finger.id, finger.current);
    swipeTimer = settings.swipeMaxDuration;
}

void TouchManager::OnHeld(const FingerTouch& finger) {
    OnTouchHeld.Invoke(finger);
    TouchMoveType moveType = TouchMoveType::None;
    // The flag is cleared after a detected move, so OnMove fires at most once until the next down.
    if (settings.useMoveType && oneMoveTypePerTouch &&
        DetectMoveTypes(finger.current - finger.previous, moveType)) {
        OnMove.Invoke(moveType);
        LastMoveType = moveType;
        oneMoveTypePerTouch = false;
    }
}

void TouchManager::OnUp(const FingerTouch& finger) {
    // 1.
    if (settings.useDragRestriction && IsDragRestrictionApply(finger.diff())) {
        OnTouchUpAfterDrag.Invoke(finger);
    } else {
        OnTouchUpNoDrag.Invoke(finger);
    }
    // 2.
    if (finger.holdDuration <= settings.TapTreshold) {
        OnTap.Invoke(finger);
    }
    // 3.
    OnTouchUp.Invoke(finger);
    RaiseOnce(OnNextTap, finger);
    // 4.
    swipe.End(finger.current);
    // The length alone is not enough: Cancel moved the start to the origin, so a timed-out swipe
    // released at (300, 400) would measure 500 pixels.
    if (!swipe.cancelled && swipe.length >= settings.swipeMinLength) {
        // The copy gives both events the same data even if a listener causes `swipe` to change.
        const SwipeInfo done = swipe;
        onSwipe.Invoke(done);
        RaiseOnce(onNextSwipe, done);
    }
}

const char* TouchManager::Name(TouchMoveType moveType) {
    switch (moveType) {
        case TouchMoveType::None:
            return "None";
        case TouchMoveType::Up:
            return "Up";
        case TouchMoveType::Down:
            return "Down";
        case TouchMoveType::Right:
            return "Right";
        case TouchMoveType::Left:
            return "Left";
    }
    // Reached only for a value outside the enumerators.
    return "None";
}

}  // namespace ZandorTools::TouchInput
