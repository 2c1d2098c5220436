#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "app/GameBot.h"
#include "app/ScreenshotInfo.h"
#include "engine/math/Random.h"
#include "tests/app/game/BotBout.h"
#include "tests/app/game/GameAppTest.h"

namespace {

using AppTesting::BotBout;
using AppTesting::GameAppTest;
using nlohmann::json;

// How far the farthest drawn piece of either fighter (head, hands, feet, every segment's centre
// and every body's pivot) lies outside the part of the screen the interface leaves free (above
// the attack buttons, below the health bars) in one sidecar, in pixels (0: all inside), and
// which.
struct Overshoot {
    double pixels = 0.0;
    std::string what;
};

Overshoot OutsideOfScreen(const json& info) {
    const double width = info["screen"]["width"].get<double>();
    double bottom = 0.0;
    double top = info["screen"]["height"].get<double>();
    for (const json& widget : info["widgets"]) {
        const std::string name = widget["name"].get<std::string>();
        const json& rect = widget["rect"];
        if (name.rfind("AttackButton", 0) == 0) {
            bottom = std::max(bottom, rect[1].get<double>() + rect[3].get<double>());
        } else if (name == "PlayerHealth" || name == "OpponentHealth") {
            top = std::min(top, rect[1].get<double>());
        }
    }
    Overshoot worst;
    auto check = [&](const json& point, const std::string& what) {
        const double x = point[0].get<double>();
        const double y = point[1].get<double>();
        double out = std::max({-x, x - width, bottom - y, y - top, 0.0});
        if (point[2].get<double>() <= 0.0) {
            out = std::max(out, width);  // behind the camera
        }
        if (out > worst.pixels) {
            worst.pixels = out;
            worst.what = what;
        }
    };
    for (const json& fighter : info["fighters"]) {
        const std::string side = fighter["side"].get<std::string>();
        for (const auto& [bone, point] : fighter["bodies"].items()) {
            check(point, side + " " + bone);
        }
        for (const json& segment : fighter["segments"]) {
            check(segment["point"], side + " " + segment["name"].get<std::string>());
        }
    }
    return worst;
}

class FightFramingTest : public GameAppTest, public ::testing::WithParamInterface<BotBout> {};

// From the first frame a fight runs to its knock-out, standing, striking or lying on the
// ground, both fighters are on the screen from head to feet, in every fight of the run (a
// retry after a defeat and the boss levels included).
TEST_P(FightFramingTest, BothFightersStayOnTheScreenFromTheFirstFrameOfEveryFight) {
    Engine::Random::InitState(GetParam().seed);
    Begin(GetParam().level);
    bot = std::make_unique<App::GameBot>(GetParam().seed);
    for (int fight = 0; fight < GetParam().fights; ++fight) {
        SCOPED_TRACE("fight " + std::to_string(fight + 1));
        ASSERT_TRUE(StepUntil([] { return FightRunning(); }, 90.0));
        Overshoot worst;
        int frame = 0;
        int worstFrame = 0;
        int outside = 0;
        while (FightRunning() && frame < 60 * 120) {
            const Overshoot now = OutsideOfScreen(json::parse(App::ScreenshotInfo::Describe(0)));
            if (now.pixels > worst.pixels) {
                worst = now;
                worstFrame = frame;
            }
            outside += now.pixels > 0.0 ? 1 : 0;
            Step();
            ++frame;
        }
        EXPECT_EQ(worst.pixels, 0.0) << worst.what << " at fight frame " << worstFrame << " of "
                                     << frame << "; " << outside << " frames with a piece off";
    }
}

INSTANTIATE_TEST_SUITE_P(Fights, FightFramingTest,
                         ::testing::Values(BotBout{"Tutorial_Seed5", 5, 0, 1},
                                           BotBout{"Level6_Seed11", 11, 5, 1},
                                           BotBout{"BossLevel10_Seed2_AndItsRetry", 2, 9, 2},
                                           BotBout{"BossLevel20_Seed9_AndItsRetry", 9, 19, 2},
                                           BotBout{"Level31_Seed4_AndItsRetry", 4, 30, 2}),
                         AppTesting::BotBoutName);

}  // namespace
