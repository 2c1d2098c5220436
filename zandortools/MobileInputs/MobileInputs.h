#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Event.h"

namespace ZandorTools::MobileInputs {

// A class-wide polled pointer: press, hold, release, position and movement of the first engine
// touch (the mouse is finger 0 on the desktop), with tap, release and swipe callbacks. Its user
// calls Tick() once per frame before reading the state.
//
// Positions are screen pixels (origin bottom-left, y up); durations are seconds of game time.
// With `log`, the lines are "Tap detected! Position (x, y)" (two decimals each),
// "Swipe detected! Direction <UP|RIGHT|DOWN|LEFT>" and "Swipe took too long, cancelled.".
// The "next" callback lists are one-shot: emptied just before they run. Everything returns to
// its initial value when the Application is destroyed. Main thread only.
class MobileInputs {
public:
    struct SwipeInfo {
        enum class Direction { UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3 };

        glm::vec2 start{0.0f};
        glm::vec2 end{0.0f};
        // Degrees clockwise from up, in [0, 360).
        float angle = 0.0f;
        // Pixels from start to end.
        float length = 0.0f;
        Direction direction = Direction::UP;
        bool started = false;
        bool ended = false;
        bool cancelled = false;

        void Start(glm::vec2 p);
        // Also sets angle, length and direction.
        void End(glm::vec2 p);
        void Cancel();
        float Angle() const;
        float Length() const;

        static const char* Name(Direction value);
    };

    // Write the tap, swipe and timeout lines. Default false.
    static bool log;
    // Longest swipe, seconds. Default 1.
    static float swipeMaxDuration;
    // Shortest swipe, pixels. Default 500.
    static float swipeMinLength;
    static SwipeInfo swipe;

    static Engine::Event<const SwipeInfo&> onSwipe;
    static Engine::Event<const SwipeInfo&> onNextSwipe;
    static Engine::Event<glm::vec2> onTap;
    static Engine::Event<glm::vec2> onNextTap;
    static Engine::Event<glm::vec2> onUp;
    static Engine::Event<glm::vec2> onNextUp;

    // This frame's pointer position ((0, 0) without a touch).
    static glm::vec2 position;
    // movement shortened to length 1 at most.
    static glm::vec2 direction;
    // position − the pointer position at the last movement reading.
    static glm::vec2 movement;
    // Where the current press went down ((0, 0) after the release).
    static glm::vec2 downPosition;
    // Pressed this frame / held this frame / released this frame.
    static bool down;
    static bool hold;
    static bool up;
    static glm::vec2 pFingerPosition;
    // Seconds left before the running swipe times out.
    static float swipeTimer;

    // Once per frame, before reading the state.
    static void Tick();
    static void Down(glm::vec2 p);
    static void Up(glm::vec2 p);
    // `current` − pFingerPosition; then pFingerPosition follows the pointer when one exists.
    static glm::vec2 GetMovement(glm::vec2 current);
    static glm::vec2 GetCurrentMovement();

    // Every value and callback list back to its initial state.
    static void Reset();
    // "(x, y)" with two decimals each, as the tap line writes a position.
    static std::string PositionText(glm::vec2 p);
};

}  // namespace ZandorTools::MobileInputs
