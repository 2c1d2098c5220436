#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "tests/zandortools/Currency/CurrencyTestSupport.h"
#include "zandortools/Currency/CurrencyPanel.h"

namespace {

using ZandorTools::Currency::CurrencyPanel;

struct CountCase {
    const char* name;
    int shown;
    int target;
    int steps;
    // The numbers shown, one per step, then the target.
    std::vector<int> sequence;
};

class CurrencyPanelCountTest : public CurrencyTest::CurrencySceneTest,
                               public ::testing::WithParamInterface<CountCase> {
protected:
    // Small frames (a binary fraction, so that times add up exactly) for tight timings.
    static constexpr double Frame = 1.0 / 256.0;

    struct Shown {
        int value;
        double at;
    };

    // Counts the fixture's panel from `shown` to `target` after `delay`, recording each number
    // with the game time it appeared at (relative to the start).
    std::vector<Shown> Count(int shown, int target, int steps, float delay) {
        CurrencyPanel& panel = *panels[0];
        panel._earnSpendAnimationNbSteps = steps;
        panel.Value(shown);
        std::vector<Shown> seen;
        const double start = Engine::Time::GameTime();
        panel.AddOnValueUpdatedListener([&] {
            seen.push_back({panel.Value(), Engine::Time::GameTime() - start});
        });
        FrameStep(Frame);
        panel.StartEarnSpendAnimation(target, delay);
        Frames(static_cast<int>(1.2 / Frame));
        return seen;
    }
};

// The step is the difference divided by the steps, truncated toward zero; the target comes
// last, exactly.
TEST_P(CurrencyPanelCountTest, ThePanelCountsInEqualStepsThenShowsTheTarget) {
    const CountCase& c = GetParam();
    const std::vector<Shown> seen = Count(c.shown, c.target, c.steps, 0.0f);
    std::vector<int> values;
    for (const Shown& s : seen) {
        values.push_back(s.value);
    }
    EXPECT_EQ(values, c.sequence);
    EXPECT_EQ(panels[0]->Value(), c.target);
    EXPECT_EQ(panels[0]->_text->GetText(), std::to_string(c.target));
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CurrencyPanelCountTest,
    ::testing::Values(CountCase{"Up", 100, 123, 5, {104, 108, 112, 116, 120, 123}},
                      CountCase{"DownTruncatesTowardZero", 100, 77, 5, {96, 92, 88, 84, 80, 77}},
                      CountCase{"TooSmallForAStep", 100, 103, 5, {100, 100, 100, 100, 100, 103}},
                      CountCase{"NoStepsShowsTheTarget", 5, 50, 0, {50}}),
    [](const auto& count) { return std::string(count.param.name); });

// With the defaults each step lasts 0.1 s: 104 at the start of the count, the target 0.5 s
// after it, the whole after the delay (each wait ends on the first frame past it).
TEST_F(CurrencyPanelCountTest, TheStepsFollowTheDelayAtOneTenthOfASecond) {
    const std::vector<Shown> seen = Count(100, 123, 5, 0.25f);
    ASSERT_EQ(seen.size(), 6u);
    for (size_t i = 0; i < seen.size(); ++i) {
        const double expected = 0.25 + 0.1 * static_cast<double>(i);
        EXPECT_GE(seen[i].at, expected - 1e-9) << i;
        EXPECT_LE(seen[i].at, expected + Frame * static_cast<double>(i + 1) + 1e-9) << i;
    }
}

TEST_F(CurrencyPanelCountTest, AStoppedCountStaysWhereItIsAndTheFlagClears) {
    CurrencyPanel& panel = *panels[0];
    panel.Value(0);
    FrameStep(Frame);
    panel.StartEarnSpendAnimation(500, 0.0f);
    EXPECT_TRUE(panel.IsAnimationRunning());
    Frames(40);
    const int reached = panel.Value();
    panel.StopEarnSpendAnimation(500);
    EXPECT_FALSE(panel.IsAnimationRunning());
    Frames(60);
    EXPECT_EQ(panel.Value(), reached);
    EXPECT_GT(reached, 0);
    EXPECT_LT(reached, 500);
}

}  // namespace
