/*
 * Checks the order in which the shop's roulette highlights its cells, as a plain list of indices
 * from a static function. The path is random, so each case is repeated with twenty fixed seeds,
 * which keeps failures reproducible. What must hold for each seed is the length, the ending on the
 * pick and the absence of repeats before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "game/Menus/ShopMenu.h"
#include "tests/support/EngineTest.h"

namespace {

struct RouletteCase {
    const char* name;
    int pick;
    int candidates;
    int steps;
    // Kept apart from the steps asked for, because fewer than two are raised to two.
    int expectedLength;
};

class ShopRouletteTest : public Testing::EngineTest,
                         public ::testing::WithParamInterface<RouletteCase> {};

// The highlight must land on the pick and rest there one step early, and never stay on a cell
// from one step to the next before that.
TEST_P(ShopRouletteTest, EndsTwiceOnThePickAndNeverRepeatsACellBeforeIt) {
    const RouletteCase& c = GetParam();
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Engine::Random::InitState(seed);
        const std::vector<int> sequence =
            Menus::ShopMenu::RouletteSequence(c.pick, c.candidates, c.steps);
        ASSERT_EQ(static_cast<int>(sequence.size()), c.expectedLength);
        EXPECT_EQ(sequence[sequence.size() - 1], c.pick);
        EXPECT_EQ(sequence[sequence.size() - 2], c.pick);
        // Stops before the final pair, which is meant to be equal. Writing i + 2 on the left
        // avoids an unsigned subtraction, and a sequence of two skips the loop.
        for (size_t i = 0; i + 2 < sequence.size(); ++i) {
            EXPECT_NE(sequence[i], sequence[i + 1]) << "step " << i << " seed " << seed;
            EXPECT_GE(sequence[i], 0);
            EXPECT_LT(sequence[i], c.candidates);
        }
    }
}

// With two candidates there is no freedom: ending on 1, 1 forces 0 before it, so the ten steps run
// 1, 0, 1, 0 and so on.
INSTANTIATE_TEST_SUITE_P(Steps, ShopRouletteTest,
                         ::testing::Values(RouletteCase{"TenStepsOverTwelve", 4, 12, 10, 10},
                                           RouletteCase{"TwoCandidatesAlternate", 1, 2, 10, 10},
                                           RouletteCase{"PickFirst", 0, 5, 10, 10},
                                           RouletteCase{"TheShortestRoulette", 2, 3, 2, 2},
                                           RouletteCase{"TooFewStepsRunTwo", 2, 3, 1, 2}),
                         [](const ::testing::TestParamInfo<RouletteCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
