/*
 * Checks how a canvas turns the screen size into a scale factor and what that factor does to
 * layout and hit testing. The factor is asked for twice, directly from the scaler and through the
 * canvas after a new screen size and UpdateCanvases. The expected numbers are relative to a
 * reference of 946 x 2048.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using Engine::CanvasScaler;

// Blends the width and height ratios as logarithms, so doubling one side weighs as much as halving
// the other. For 1920 x 1080 the logarithms are about 1.021 and -0.923; a match of 0.75 gives
// -0.437, and 2 to that power is about 0.7385.
float LogMatch(glm::vec2 screen, float match) {
    const float w = std::log2(screen.x / 946.0f);
    const float h = std::log2(screen.y / 2048.0f);
    return std::exp2(w + (h - w) * match);
}

class CanvasScalerTest : public UiTesting::UiTest {};

TEST_F(CanvasScalerTest, ScaleFactorForScreens) {
    struct Case {
        glm::vec2 screen;
        float expected;
    };
    const Case cases[] = {
        {{946, 2048}, 1.0f},
        {{473, 1024}, 0.5f},
        {{1892, 4096}, 2.0f},
        {{1080, 2340}, LogMatch({1080, 2340}, 0.75f)},
        // Landscape desktop window: mostly the height decides (match 0.75).
        {{1920, 1080}, LogMatch({1920, 1080}, 0.75f)},
    };
    Engine::Canvas& canvas = Engine::UiFactory::CreateCanvas();
    CanvasScaler& scaler = *canvas.Owner().GetComponent<CanvasScaler>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, 1e-5f);
        Ui().SetScreenSize(c.screen);
        Ui().UpdateCanvases();
        EXPECT_NEAR(canvas.ScaleFactor(), c.expected, 1e-5f);
        // The root rectangle covers the screen in canvas units.
        const Engine::Rect rect = canvas.GetRectTransform()->Rect();
        EXPECT_NEAR(rect.width * c.expected, c.screen.x, 1e-2f);
        EXPECT_NEAR(rect.height * c.expected, c.screen.y, 1e-2f);
        UiTesting::ExpectRectNear(canvas.GetRectTransform()->ScreenRect(),
                                  {0, 0, c.screen.x, c.screen.y}, 1e-2f);
    }
    // The table takes some expectations from LogMatch, so this fixed number checks the helper
    // itself.
    EXPECT_NEAR(LogMatch({1920, 1080}, 0.75f), 0.7385f, 1e-3f);
}

TEST_F(CanvasScalerTest, MatchModesAndBadScreens) {
    Engine::Canvas& canvas = Engine::UiFactory::CreateCanvas();
    CanvasScaler& scaler = *canvas.Owner().GetComponent<CanvasScaler>();
    // Twice the reference width at the same height: the ratios are 2 and 1. Expand takes the
    // smaller, Shrink the larger.
    const glm::vec2 wide{1892, 2048};
    scaler.ScreenMatchMode(CanvasScaler::ScreenMatch::Expand);
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(wide), 1.0f);
    scaler.ScreenMatchMode(CanvasScaler::ScreenMatch::Shrink);
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(wide), 2.0f);
    scaler.ScreenMatchMode(CanvasScaler::ScreenMatch::MatchWidthOrHeight);
    scaler.MatchWidthOrHeight(0.0f);
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(wide), 2.0f);
    // A zero side has no logarithm, so the factor falls back to 1.
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor({0, 100}), 1.0f);
    scaler.UiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler.ScaleFactor(1.5f);
    // A negative factor is refused and 1.5 stays.
    scaler.ScaleFactor(-1.0f);
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(wide), 1.5f);
    // The system refuses screens without area and keeps the last good one.
    Ui().SetScreenSize({0.0f, 100.0f});
    EXPECT_EQ(Ui().ScreenSize(), glm::vec2(946.0f, 2048.0f));
}

TEST_F(CanvasScalerTest, ElementsScaleWithTheScreen) {
    Engine::Canvas& canvas = Engine::UiFactory::CreateCanvas();
    Engine::Image& image = PlacedImage("Image", canvas.GetTransform(), {100, 200, 50, 60});
    Ui().SetScreenSize({473.0f, 1024.0f});
    Ui().UpdateCanvases();
    UiTesting::ExpectRectNear(image.GetRectTransform()->ScreenRect(), {50, 100, 25, 30});
    EXPECT_EQ(HitName({60.0f, 110.0f}), "Image");
    // This point lies in the unscaled rectangle but outside the halved one.
    EXPECT_EQ(HitName({110.0f, 210.0f}), "");
}

}  // namespace
