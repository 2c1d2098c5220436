#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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

// The closest the two fighters' trunk and head balls come in one sidecar: the smallest gap
// between a ball of the player's and one of the opponent's (negative: they overlap), with the
// two bodies it was found between.
struct Gap {
    double metres = std::numeric_limits<double>::infinity();
    std::string between;
};

Gap ClosestGap(const json& info) {
    Gap gap;
    const json& fighters = info["fighters"];
    if (fighters.size() != 2 || !fighters[0].contains("volumes") ||
        !fighters[1].contains("volumes")) {
        return gap;
    }
    for (const auto& [mine, a] : fighters[0]["volumes"].items()) {
        for (const auto& [theirs, b] : fighters[1]["volumes"].items()) {
            double squared = 0.0;
            for (size_t k = 0; k < 3; ++k) {
                const double d = a["centre"][k].get<double>() - b["centre"][k].get<double>();
                squared += d * d;
            }
            const double metres =
                std::sqrt(squared) - a["radius"].get<double>() - b["radius"].get<double>();
            if (metres < gap.metres) {
                gap.metres = metres;
                gap.between = mine + "/" + theirs;
            }
        }
    }
    return gap;
}

class FighterSeparationTest : public GameAppTest, public ::testing::WithParamInterface<BotBout> {};

// Through a whole fight of the bot against the computer, close exchanges, knock-downs and the
// knock-out included, the sidecar never shows a trunk or head of one fighter inside one of the
// other's.
TEST_P(FighterSeparationTest, TheFightersTrunksAndHeadsNeverPassIntoEachOther) {
    Engine::Random::InitState(GetParam().seed);
    Begin(GetParam().level);
    bot = std::make_unique<App::GameBot>(GetParam().seed);
    ASSERT_TRUE(StepUntil([] { return FightRunning(); }, 90.0));
    Gap worst;
    int frames = 0;
    int worstFrame = 0;
    int overlapping = 0;
    // The fight, then the knock-out's first second and a half (the fallen fighter dropping).
    int after = 0;
    while (after < 90 && frames < 60 * 120) {
        Step();
        ++frames;
        after += FightRunning() ? 0 : 1;
        const Gap gap = ClosestGap(json::parse(App::ScreenshotInfo::Describe(0)));
        if (gap.metres < worst.metres) {
            worst = gap;
            worstFrame = frames;
        }
        if (gap.metres < 0.0) {
            ++overlapping;
        }
    }
    ASSERT_GT(frames, 60 * 5) << "a fight of a few seconds at least";
    // Up to float rounding of bodies pushed apart until they just touch.
    EXPECT_GE(worst.metres, -0.001) << worst.between << " overlap at frame " << worstFrame << " of "
                                    << frames << "; " << overlapping << " frames overlap";
}

INSTANTIATE_TEST_SUITE_P(
    Fights, FighterSeparationTest,
    ::testing::Values(BotBout{"Tutorial_Seed5", 5, 0}, BotBout{"Level2_Seed7", 7, 1},
                      BotBout{"Level6_Seed11", 11, 5}, BotBout{"Level12_Seed3", 3, 11},
                      BotBout{"BossLevel10_Seed2", 2, 9}, BotBout{"BossLevel20_Seed9", 9, 19},
                      BotBout{"Level31_Seed4", 4, 30}, BotBout{"Level45_Seed13", 13, 44}),
    AppTesting::BotBoutName);

}  // namespace
