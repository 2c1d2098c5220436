#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "tests/game/Game/FightSceneTest.h"

namespace {

using GameManagerFrameRateTest = FightTesting::FightSceneTest;

// The game runs as many frames as its screen shows: a 90 Hz display gets 90 frames a second.
TEST_F(GameManagerFrameRateTest, TheStartAsksForTheScreensRefreshRate) {
    Engine::Screen::SetRefreshRate(90);
    EXPECT_EQ(Engine::Time::TargetFrameRate(), -1);
    BuildScene();
    Frames(1);
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 90);
}

}  // namespace
