/*
 * Drives the cross-promotion singleton through its square, full-screen and consent screens in a
 * headless engine. The tests call a Show method, run frames where the result depends on them, then
 * check the showing flags or tap the screen's own button. The fixture supplies the canvas and the
 * rectangle that the square tests pass to ShowSquare, and a square has to be requested before it
 * can be shown.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/pivra/PivraTestSupport.h"

namespace {

class CrossPromotionTest : public PivraTesting::PivraTest {
protected:
    CrossPromotionTest()
        : canvas(Engine::UiFactory::CreateCanvas("Menus")),
          area(Engine::UiFactory::CreateRect("crossPromoSquare", canvas.GetTransform())) {
        // Wider than tall, so the height of 200 limits the square and is its expected side.
        Engine::UiFactory::Place(area, {100.0f, 400.0f, 300.0f, 200.0f});
    }

    // Must stay above `area`: members are initialised in declaration order, and the rectangle is
    // created under this canvas.
    Engine::Canvas& canvas;
    Engine::RectTransform& area;
};

TEST_F(CrossPromotionTest, SquareBeforeItIsRequestedIsRefusedWithAWarning) {
    Engine::LogCapture log;
    Promo().ShowSquare(area);
    EXPECT_FALSE(Promo().IsSquareShowing());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, Engine::LogLevel::Warning);
}

TEST_F(CrossPromotionTest, SquareFitsInsideItsRectangleAndHides) {
    Promo().RequestSquare();
    Promo().ShowSquare(area);
    Frames(1);
    ASSERT_TRUE(Promo().IsSquareShowing());
    Engine::SceneObject* square = Promo().Square().Get();
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->GetTransform().Parent(), &area.GetTransform());
    const Engine::Rect areaRect = area.ScreenRect();
    const Engine::Rect squareRect = square->GetComponent<Engine::RectTransform>()->ScreenRect();
    // ScreenRect is in screen units, so the 200 canvas units are multiplied by the canvas scale.
    EXPECT_NEAR(squareRect.width, 200.0f * canvas.ScaleFactor(), 0.01f);
    EXPECT_NEAR(squareRect.height, squareRect.width, 0.01f);
    EXPECT_NEAR(squareRect.Center().x, areaRect.Center().x, 0.01f);
    EXPECT_NEAR(squareRect.Center().y, areaRect.Center().y, 0.01f);

    // It follows a change of the rectangle's size.
    area.SizeDelta({120.0f, 500.0f});
    // At 120 × 500 the width is now the shorter side, so the same square shrinks to 120 after a
    // frame.
    Frames(1);
    EXPECT_NEAR(square->GetComponent<Engine::RectTransform>()->Size().x, 120.0f, 0.01f);

    Promo().HideSquare();
    Frames(1);
    EXPECT_FALSE(Promo().IsSquareShowing());
    EXPECT_FALSE(Promo().Square());
}

TEST_F(CrossPromotionTest, SquareGoesWithItsRectangle) {
    Promo().RequestSquare();
    Promo().ShowSquare(area);
    // The square is a child of this rectangle, so destroying the owner has to end the showing
    // state without a HideSquare call.
    Engine::Destroy(area.Owner());
    Frames(2);
    EXPECT_FALSE(Promo().IsSquareShowing());
    Promo().HideSquare();  // nothing left to hide; must not crash
}

TEST_F(CrossPromotionTest, FullScreenPromoClosesWithItsButton) {
    Promo().ShowInterstitial();
    Frames(1);
    ASSERT_TRUE(Promo().IsInterstitialShowing());
    ASSERT_TRUE(Tap(Promo().InterstitialCloseButton()));
    EXPECT_FALSE(Promo().IsInterstitialShowing());
}

TEST_F(CrossPromotionTest, ConsentScreenClosesWhenAccepted) {
    Promo().ShowGdpr();
    Promo().ShowGdpr();  // one screen at a time
    Frames(1);
    ASSERT_TRUE(Promo().IsGdprShowing());
    ASSERT_TRUE(Tap(Promo().GdprAcceptButton()));
    EXPECT_FALSE(Promo().IsGdprShowing());
    // Two ShowGdpr calls and one tap count as a single acceptance.
    EXPECT_EQ(Promo().GdprAcceptedCount(), 1);
}

}  // namespace
