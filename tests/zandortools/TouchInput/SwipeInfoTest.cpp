/*
 * Pins how a swipe turns its start and end points into a length, a clockwise angle and one of four
 * directions. Start opens the swipe, End computes the result and closes it, and Cancel clears it
 * until the next Start.
 */
#include <gtest/gtest.h>

#include "zandortools/TouchInput/SwipeInfo.h"

namespace {

using ZandorTools::TouchInput::SwipeInfo;

TEST(SwipeInfo, AngleRunsClockwiseFromUpAndPicksTheDirection) {
    struct Case {
        glm::vec2 way;
        float angle;
        SwipeInfo::Direction direction;
    };
    // The way (10, -10) points right and down, so it lies 135 degrees clockwise from up. The zero
    // way has no angle of its own and must come out as 0 and UP.
    const Case cases[] = {
        {{0.0f, 10.0f}, 0.0f, SwipeInfo::Direction::UP},
        {{10.0f, 10.0f}, 45.0f, SwipeInfo::Direction::RIGHT},
        {{10.0f, 0.0f}, 90.0f, SwipeInfo::Direction::RIGHT},
        {{10.0f, -10.0f}, 135.0f, SwipeInfo::Direction::DOWN},
        {{0.0f, -10.0f}, 180.0f, SwipeInfo::Direction::DOWN},
        {{-10.0f, -10.0f}, 225.0f, SwipeInfo::Direction::LEFT},
        {{-10.0f, 0.0f}, 270.0f, SwipeInfo::Direction::LEFT},
        {{-10.0f, 10.0f}, 315.0f, SwipeInfo::Direction::UP},
        {{0.0f, 0.0f}, 0.0f, SwipeInfo::Direction::UP},
    };
    for (const Case& c : cases) {
        SwipeInfo swipe;
        swipe.Start(3, {100.0f, 100.0f});
        swipe.End(glm::vec2(100.0f) + c.way);
        EXPECT_NEAR(swipe.angle, c.angle, 1e-3f);
        EXPECT_EQ(swipe.direction, c.direction) << c.angle;
        EXPECT_FLOAT_EQ(swipe.length, glm::length(c.way));
        EXPECT_TRUE(swipe.ended);
        EXPECT_FALSE(swipe.started);
        EXPECT_EQ(swipe.id, 3);
    }
}

TEST(SwipeInfo, DirectionBoundariesBelongToTheNextQuarter) {
    // A quarter owns its lower bound: 44.99 is still UP, 45 is RIGHT.
    EXPECT_EQ(SwipeInfo::DirectionOf(44.99f), SwipeInfo::Direction::UP);
    EXPECT_EQ(SwipeInfo::DirectionOf(45.0f), SwipeInfo::Direction::RIGHT);
    EXPECT_EQ(SwipeInfo::DirectionOf(135.0f), SwipeInfo::Direction::DOWN);
    EXPECT_EQ(SwipeInfo::DirectionOf(225.0f), SwipeInfo::Direction::LEFT);
    EXPECT_EQ(SwipeInfo::DirectionOf(315.0f), SwipeInfo::Direction::UP);
}

TEST(SwipeInfo, CancelClearsAndSticksThroughEnd) {
    SwipeInfo swipe;
    swipe.Start(0, {10.0f, 10.0f});
    swipe.Cancel();
    EXPECT_TRUE(swipe.cancelled);
    EXPECT_FALSE(swipe.started);
    EXPECT_EQ(swipe.start, glm::vec2(0.0f));
    // This end lies far from the cleared start, yet End must not revive the swipe; the new Start
    // below does.
    swipe.End({700.0f, 10.0f});
    EXPECT_TRUE(swipe.cancelled);
    swipe.Start(1, {0.0f, 0.0f});
    EXPECT_FALSE(swipe.cancelled);
}

}  // namespace
