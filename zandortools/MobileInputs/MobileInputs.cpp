/*
 * Turns the first engine touch into per-frame pointer state and callbacks. Tick clears the frame's
 * values, sends a press to Down or a release to Up, which drive the swipe record and raise the
 * events, then derives the movement and runs the swipe timer. Handlers therefore run inside Tick,
 * while position, movement and direction are still zero for this frame; they should use the
 * position passed to them.
 */
#include "zandortools/MobileInputs/MobileInputs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"

namespace ZandorTools::MobileInputs {

bool MobileInputs::log = false;
float MobileInputs::swipeMaxDuration = 1.0f;
float MobileInputs::swipeMinLength = 500.0f;
MobileInputs::SwipeInfo MobileInputs::swipe{};
Engine::Event<const MobileInputs::SwipeInfo&> MobileInputs::onSwipe;
Engine::Event<const MobileInputs::SwipeInfo&> MobileInputs::onNextSwipe;
Engine::Event<glm::vec2> MobileInputs::onTap;
Engine::Event<glm::vec2> MobileInputs::onNextTap;
Engine::Event<glm::vec2> MobileInputs::onUp;
Engine::Event<glm::vec2> MobileInputs::onNextUp;
glm::vec2 MobileInputs::position{0.0f};
glm::vec2 MobileInputs::direction{0.0f};
glm::vec2 MobileInputs::movement{0.0f};
glm::vec2 MobileInputs::downPosition{0.0f};
bool MobileInputs::down = false;
bool MobileInputs::hold = false;
bool MobileInputs::up = false;
glm::vec2 MobileInputs::pFingerPosition{0.0f};
float MobileInputs::swipeTimer = 0.0f;

namespace {

// Class-wide state must not leak from one Application (one test) into the next.
const bool g_resetRegistered = [] {
    Engine::Application::RegisterStaticReset([] { MobileInputs::Reset(); });
    return true;
}();

// The list is moved out before the call, so a handler that subscribes again while running lands in
// the emptied list and waits for the next raise. The explicit clear is there because a moved-from
// object may still hold content.
template <class... A, class... V>
void RaiseOnce(Engine::Event<A...>& event, V&&... values) {
    Engine::Event<A...> pending = std::move(event);
    event.RemoveAllListeners();
    pending.Invoke(std::forward<V>(values)...);
}

}  // namespace

void MobileInputs::Tick() {
    (void)g_resetRegistered;
    // The pointer comes from the engine's touches; make sure something builds them.
    Engine::InputSystem::Install();
    // 1.
    down = false;
    hold = false;
    up = false;
    movement = glm::vec2(0.0f);
    direction = glm::vec2(0.0f);
    position = glm::vec2(0.0f);
    // 2.
    const bool pointer = Engine::Input::TouchCount() > 0;
    if (pointer) {
        const Engine::Touch& touch = Engine::Input::GetTouch(0);
        switch (touch.phase) {
            case Engine::TouchPhase::Began:
                Down(touch.position);
                hold = true;
                break;
            case Engine::TouchPhase::Ended:
                Up(touch.position);
                break;
            case Engine::TouchPhase::Moved:
            case Engine::TouchPhase::Stationary:
            case Engine::TouchPhase::Canceled:
                hold = true;
                break;
        }
        position = touch.position;
    }
    // 3.
    movement = GetMovement(position);
    const float length = glm::length(movement);
    // Short movements keep their length: (30, 40) has length 50 and becomes (0.6, 0.8), while
    // (0.3, 0.4) stays as it is.
    direction = length > 1.0f ? movement / length : movement;
    // 4.
    if (swipe.started) {
        // The timer is tested before it is reduced, and the press frame already counts. With a
        // limit of 1 s and frames of 0.5 s it reads 0.5, then 0, and the third Tick cancels.
        if (swipeTimer > 0.0f) {
            swipeTimer -= Engine::Time::DeltaTime();
        } else {
            swipe.Cancel();
            if (log) {
                Engine::Log::Info("Swipe took too long, cancelled.");
            }
        }
    }
}

void MobileInputs::Down(glm::vec2 p) {
    downPosition = p;
    down = true;
    up = false;
    // The swipe and its timer are set up before the events, so tap handlers already see the new
    // swipe.
    swipe.Start(p);
    swipeTimer = swipeMaxDuration;
    onTap.Invoke(p);
    RaiseOnce(onNextTap, p);
    if (log) {
        Engine::Log::Info("Tap detected! Position " + PositionText(p));
    }
}

void MobileInputs::Up(glm::vec2 p) {
    down = false;
    up = true;
    downPosition = glm::vec2(0.0f);
    swipe.End(p);
    // End also runs for a timed-out swipe, whose start was reset to (0, 0): a release at (600,
    // 800) would measure 1000 pixels. The cancelled flag, which End leaves alone, keeps it from
    // being reported.
    if (!swipe.cancelled && swipe.length >= swipeMinLength) {
        // A copy, so a handler that changes `swipe` does not alter what later handlers and the log
        // line read.
        const SwipeInfo done = swipe;
        onSwipe.Invoke(done);
        RaiseOnce(onNextSwipe, done);
        if (log) {
            Engine::Log::Info(std::string("Swipe detected! Direction ") +
                              SwipeInfo::Name(done.direction));
        }
    }
    onUp.Invoke(p);
    RaiseOnce(onNextUp, p);
}

glm::vec2 MobileInputs::GetMovement(glm::vec2 current) {
    // Taken before pFingerPosition moves on; the other order would give zero during a touch.
    const glm::vec2 moved = current - pFingerPosition;
    if (Engine::Input::TouchCount() > 0) {
        pFingerPosition = Engine::Input::GetTouch(0).position;
    }
    return moved;
}

glm::vec2 MobileInputs::GetCurrentMovement() {
    return position - pFingerPosition;
}

// The values repeat the initialisers at the top, so a changed default must be changed in both
// places.
void MobileInputs::Reset() {
    log = false;
    swipeMaxDuration = 1.0f;
    swipeMinLength = 500.0f;
    swipe = SwipeInfo{};
    onSwipe.RemoveAllListeners();
    onNextSwipe.RemoveAllListeners();
    onTap.RemoveAllListeners();
    onNextTap.RemoveAllListeners();
    onUp.RemoveAllListeners();
    onNextUp.RemoveAllListeners();
    position = glm::vec2(0.0f);
    direction = glm::vec2(0.0f);
    movement = glm::vec2(0.0f);
    downPosition = glm::vec2(0.0f);
    down = false;
    hold = false;
    up = false;
    pFingerPosition = glm::vec2(0.0f);
    swipeTimer = 0.0f;
}

std::string MobileInputs::PositionText(glm::vec2 p) {
    std::array<char, 96> buffer{};
    const int written = std::snprintf(buffer.data(), buffer.size(), "(%.2f, %.2f)",
                                      static_cast<double>(p.x), static_cast<double>(p.y));
    // A negative result means a formatting error and yields an empty string. Finite floats need at
    // most 90 characters here, so the text is not cut off.
    return std::string(buffer.data(), static_cast<size_t>(std::max(0, written)));
}

// The end, angle, length and direction of the previous swipe remain until End overwrites them.
void MobileInputs::SwipeInfo::Start(glm::vec2 p) {
    start = p;
    started = true;
    ended = false;
    cancelled = false;
}

void MobileInputs::SwipeInfo::End(glm::vec2 p) {
    end = p;
    started = false;
    ended = true;
    // Needs `end` to be stored already. From (100, 100) to (700, 100) the angle is 90, the length
    // 600 and the direction RIGHT; exactly 45 is RIGHT too, and exactly 315 is UP.
    angle = Angle();
    length = glm::distance(start, end);
    if (angle >= 315.0f || angle < 45.0f) {
        direction = Direction::UP;
    } else if (angle < 135.0f) {
        direction = Direction::RIGHT;
    } else if (angle < 225.0f) {
        direction = Direction::DOWN;
    } else {
        direction = Direction::LEFT;
    }
}

void MobileInputs::SwipeInfo::Cancel() {
    // Ends the countdown in Tick, so a timeout is handled once per press.
    started = false;
    ended = false;
    cancelled = true;
    start = glm::vec2(0.0f);
    end = glm::vec2(0.0f);
    angle = 0.0f;
}

float MobileInputs::SwipeInfo::Angle() const {
    const glm::vec2 way = end - start;
    const float size = glm::length(way);
    // Avoids dividing by zero; a release on the spot counts as angle 0, which End maps to UP.
    if (size <= 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the ratio just past 1, where acos would return NaN.
    const float cosine = std::clamp(way.y / size, -1.0f, 1.0f);
    const float fromUp = std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
    // acos covers just 0 to 180, so ways to the left are mirrored: straight left gives 90 and
    // becomes 270.
    return end.x < start.x ? 360.0f - fromUp : fromUp;
}

float MobileInputs::SwipeInfo::Length() const {
    return glm::distance(start, end);
}

const char* MobileInputs::SwipeInfo::Name(Direction value) {
    switch (value) {
        case Direction::UP:
            return "UP";
        case Direction::RIGHT:
            return "RIGHT";
        case Direction::DOWN:
            return "DOWN";
        case Direction::LEFT:
            return "LEFT";
    }
    // Reached for a value outside the four enumerators.
    return "UP";
}

}  // namespace ZandorTools::MobileInputs
