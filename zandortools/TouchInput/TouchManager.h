#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "zandortools/TouchInput/FingerTouch.h"
#include "zandortools/TouchInput/SwipeInfo.h"
#include "zandortools/TouchInput/TouchManagerSettings.h"

namespace ZandorTools::TouchInput {

// Turns this frame's engine touches (Engine::Input; the mouse is finger 0 on the desktop) into
// FingerTouch objects and gesture events. Driven once per frame by UpdateTouch(), normally from
// the TouchInputHandler. Positions and movements are screen pixels (origin bottom-left, y up);
// durations are seconds of game time.
//
// Finger ids index tables of settings.MaxSimultaneousTouch entries; a touch whose id is negative
// or not below that size has no entry and is skipped (it raises nothing and does not stop the
// frame's processing). A touch that is held without a recorded finger (it went down while
// two-finger frames were being handled) raises nothing until its next down.
//
// The "next" events are one-shot: emptied just before they are raised, so a listener added
// while one runs waits for the next occurrence. Main thread only.
class TouchManager {
public:
    enum class TouchState { NONE = 0, SINGLE = 1, DOUBLE = 2 };
    enum class TouchMoveType { None = 0, Up = 1, Down = 2, Right = 3, Left = 4 };

    explicit TouchManager(const TouchManagerSettings& settings = {});

    // Once per frame.
    void UpdateTouch();
    // `r` in fractions of the screen size; sets InputRect in pixels.
    void SetRectZone(Engine::Rect r);
    bool IsTouchInRectZone(glm::vec2 p) const;
    void ActivateMoveTypes();
    void DeactivateMoveTypes();
    // Move-direction thresholds (pixels per second) = (1 − s, clamped to 0..1) × screen size.
    void SetSensitivity(float s);
    // The direction of a movement made during this frame, if its speed passes the thresholds;
    // horizontal wins over vertical.
    bool DetectMoveTypes(glm::vec2 delta, TouchMoveType& moveType) const;
    // Whether a movement is longer than dragTreshold × screen size on either axis.
    bool IsDragRestrictionApply(glm::vec2 v) const;
    void DetectTouchState();

    TouchManagerSettings settings;
    // The zone in pixels.
    Engine::Rect InputRect{};
    TouchState CurrentTouchState = TouchState::NONE;
    // Whether the current touch may still report a move direction.
    bool oneMoveTypePerTouch = false;
    TouchMoveType LastMoveType = TouchMoveType::None;
    // Pixels per second; (0, 0) until set.
    glm::vec2 MoveTypeTresholds{0.0f};
    // Per finger id, MaxSimultaneousTouch entries each. previousPos is the position of the last
    // frame the finger was processed; startPos and deltaPos are kept for readers (down position,
    // last frame movement).
    std::vector<glm::vec2> previousPos;
    std::vector<glm::vec2> deltaPos;
    std::vector<glm::vec2> startPos;
    std::vector<std::optional<FingerTouch>> currentFinger;
    SwipeInfo swipe;
    // Seconds left before the running swipe times out.
    float swipeTimer = 0.0f;

    Engine::Event<const FingerTouch&> OnTouchDown;
    Engine::Event<const FingerTouch&> OnNextDown;
    Engine::Event<const FingerTouch&> OnTouchHeld;
    Engine::Event<const FingerTouch&> OnTouchUp;
    Engine::Event<const FingerTouch&> OnTouchUpNoDrag;
    Engine::Event<const FingerTouch&> OnTouchUpAfterDrag;
    Engine::Event<const FingerTouch&> OnTap;
    Engine::Event<const FingerTouch&> OnNextTap;
    Engine::Event<const SwipeInfo&> onSwipe;
    Engine::Event<const SwipeInfo&> onNextSwipe;
    Engine::Event<TouchMoveType> OnMove;
    Engine::Event<float> OnPinchHeld;
    Engine::Event<float> OnTurnHeld;

    static const char* Name(TouchMoveType moveType);

private:
    void OnDown(const FingerTouch& finger);
    void OnHeld(const FingerTouch& finger);
    void OnUp(const FingerTouch& finger);
    bool HasEntry(int fingerId) const;
};

}  // namespace ZandorTools::TouchInput
