/*
 * Builds the level bar through its builder and checks the layout, the animation and the completion
 * marks that come out. The tests share one path: build the bar, set the player's level, then call
 * UpdateDisplays so that the markers take up that level. Layout is read as screen rectangles, the
 * pulse as the scale of each mark after a known time.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <vector>

#include "content/scene/menus/LevelBarBuilder.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Menus/LevelBar.h"
#include "game/Menus/LevelDisplay.h"
#include "tests/game/Menus/WorldScreensTestSupport.h"

namespace {

using Completion = Menus::LevelDisplay::Completion;

// The bar as the builder makes it, on the world sequence of the world-screen tests.
class LevelBarBuilderTest : public MenusTesting::WorldScreensTest {
protected:
    // One frame runs after building, so the new components have been through an update before a
    // test uses them.
    Menus::LevelBar& BuildBar(bool winScreen) {
        Menus::LevelBar& bar = Content::LevelBarBuilder::Build(Root(), winScreen);
        Frames(1);
        return bar;
    }

    static Engine::Rect ScreenRect(const Engine::Component& component) {
        return component.Owner().GetComponent<Engine::RectTransform>()->ScreenRect();
    }
};

TEST_F(LevelBarBuilderTest, TenMarkersShareTheStripLeftOfTheBossPictureWithoutOverlapping) {
    Menus::LevelBar& bar = BuildBar(false);
    SetLevel(3);
    bar.UpdateDisplays();
    Frames(1);
    // Rectangles are read only after the canvases are brought up to date; otherwise they could
    // still show the layout from before the update.
    Engine::Canvas::ForceUpdateCanvases();
    ASSERT_EQ(bar.levelDisplays.size(), static_cast<size_t>(WorldSize));
    const Engine::Rect strip = ScreenRect(bar);
    const Engine::Rect boss = ScreenRect(*bar.bossIcon);
    EXPECT_NEAR(boss.Max().x, strip.Max().x, 0.5f);
    // Starting one unit left of the strip gives the first marker a little room for rounding. From
    // then on each marker must start at or after the right edge of the one before, so touching is
    // allowed and overlap is not.
    float previousRight = strip.x - 1.0f;
    float width = -1.0f;
    for (const Engine::Ref<Menus::LevelDisplay>& marker : bar.levelDisplays) {
        const Engine::Rect rect = ScreenRect(*marker);
        EXPECT_GE(rect.x, previousRight);
        EXPECT_LE(rect.Max().x, boss.x);
        EXPECT_GE(rect.y, strip.y - 0.5f);
        EXPECT_LE(rect.Max().y, strip.Max().y + 0.5f);
        // A negative width means none is recorded yet; the first marker then sets the width that
        // the others must match.
        if (width < 0.0f) {
            width = rect.width;
        }
        EXPECT_NEAR(rect.width, width, 0.5f);
        EXPECT_GE(rect.width, 50.0f);
        previousRight = rect.Max().x;
    }
}

TEST_F(LevelBarBuilderTest, OnlyTheActiveMarkerPulses) {
    Menus::LevelBar& bar = BuildBar(false);
    SetLevel(3);
    bar.UpdateDisplays();
    Clock().FrameStep(0.05);
    Frames(8);  // 0.4 s: half a pulse
    for (int i = 0; i < WorldSize; ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 scale =
            bar.levelDisplays[static_cast<size_t>(i)]->levelMark->GetTransform().LocalScale();
        // Markers count from 0, so level 3 is the fourth. Half way through its pulse it is clearly
        // enlarged, while the others must stay at rest size.
        if (i == 3) {
            EXPECT_GT(scale.x, 1.1f);
        } else {
            EXPECT_NEAR(scale.x, 1.0f, 1e-4f);
        }
    }
}

TEST_F(LevelBarBuilderTest, TheVictoryBarIsMarkedAndShowsTheWonLevels) {
    Menus::LevelBar& bar = BuildBar(true);
    EXPECT_TRUE(bar.winScreen);
    SetLevel(3);
    bar.UpdateDisplays();
    EXPECT_EQ(Completions(bar), Expected(3, 0));
}

}  // namespace
