#pragma once

#include <glm/glm.hpp>

namespace ZandorTools::TouchInput {

// The one swipe a TouchManager follows: started by a touch-down, ended by the release, or
// cancelled by the timeout. Positions in screen pixels (origin bottom-left, y up).
struct SwipeInfo {
    enum class Direction { UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3 };

    int id = 0;
    glm::vec2 start{0.0f};
    glm::vec2 end{0.0f};
    // Degrees clockwise from straight up, in [0, 360).
    float angle = 0.0f;
    // Pixels from start to end.
    float length = 0.0f;
    Direction direction = Direction::UP;
    bool started = false;
    bool ended = false;
    bool cancelled = false;

    void Start(int fingerId, glm::vec2 position);
    // Also sets angle, length and direction.
    void End(glm::vec2 position);
    // Clears start, end and angle.
    void Cancel();
    // Degrees clockwise from up of end − start (0 when they coincide).
    float Angle() const;
    float Length() const;

    // "UP", "RIGHT", "DOWN" or "LEFT".
    static const char* Name(Direction direction);
    // The direction of an angle in degrees clockwise from up.
    static Direction DirectionOf(float angle);
};

}  // namespace ZandorTools::TouchInput
