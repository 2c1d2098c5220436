/*
 * Checks how a SafeArea fits its rectangle into the part of its parent that is free of the notch
 * and the banner. Screen pixels go in, through Screen and the static AdsHeightChanged, and the
 * result is read back in the parent's canvas units. A change only marks the enabled areas, and the
 * fit follows in the next frame, so tests step a frame before they compare. The list of areas, the
 * banner height and the change event are static, and the last test covers their reset between
 * applications.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/allocation/AllocationCounter.h"
#include "zandortools/Menus/SafeArea.h"

namespace {

using Engine::Rect;
using Engine::Screen;
using ZandorTools::Menus::SafeArea;

// A phone of 1080 × 2340 pixels whose safe area ends 90 pixels below the top, and a menu parent
// of 946 × 2048 canvas units.
class SafeAreaTest : public UiTesting::UiTest {
protected:
    // The screen is set before any SafeArea exists, so that the first fit already sees the notch.
    SafeAreaTest()
        : canvas(Engine::UiFactory::CreateCanvas("Canvas")),
          parent(PlacedRect("Parent", canvas.GetTransform(), Rect(0.0f, 0.0f, 946.0f, 2048.0f))) {
        Screen::SetResolution(1080, 2340);
        Screen::SetSafeArea(Rect(0.0f, 0.0f, 1080.0f, 2250.0f));
        // Counts fits, not frames: two areas that refit in one frame add 2.
        changes = SafeArea::OnSafeAreaChanged().AddListener([this] { ++changed; });
    }

    // A safe area stretched over the parent and pivoted at its bottom-left corner.
    SafeArea& MakeSafeArea(const std::string& name) {
        Engine::RectTransform& rect = Engine::UiFactory::CreateRect(name, parent.GetTransform());
        Engine::UiFactory::Stretch(rect);
        rect.Pivot({0.0f, 0.0f});
        return rect.Owner().AddComponent<SafeArea>();
    }
    // Gives position and size in the parent's units from its bottom-left corner, the same terms as
    // the constants below.
    static Rect AreaOf(SafeArea& area) {
        const Engine::RectTransform& rect = *area.GetRectTransform();
        return {rect.OffsetMin().x, rect.OffsetMin().y, rect.Size().x, rect.Size().y};
    }

    // Has to stay above parent, whose initialiser places it beneath this canvas.
    Engine::Canvas& canvas;
    Engine::RectTransform& parent;
    Engine::ListenerToken changes;
    int changed = 0;
};

const Rect kFullParent(0.0f, 0.0f, 946.0f, 2048.0f);
// 150 of 2340 pixels up, 2100 of them high, in 2048 units.
const Rect kAboveBanner(0.0f, 2048.0f * 150.0f / 2340.0f, 946.0f, 2048.0f * 2100.0f / 2340.0f);
// 2250 of 2340 pixels are free, so the height is about 1969.2 of 2048 units.
const Rect kNotchOnly(0.0f, 0.0f, 946.0f, 2048.0f * 2250.0f / 2340.0f);

TEST_F(SafeAreaTest, ABannerAndANotchLeaveTheMiddleOfTheParent) {
    SafeArea& area = MakeSafeArea("SafeArea");
    // Static and in screen pixels: one call reaches every enabled area.
    SafeArea::AdsHeightChanged(150.0f);

    Frames(1);

    const Rect fitted = AreaOf(area);
    UiTesting::ExpectRectNear(fitted, kAboveBanner, 1e-2f);
    // 2048 × 150 / 2340 is about 131.3, and (2250 − 150) pixels become about 1837.9 units. These
    // literals check the constant itself.
    EXPECT_NEAR(fitted.y, 131.3f, 0.1f);
    EXPECT_NEAR(fitted.height, 1837.9f, 0.1f);
    EXPECT_EQ(SafeArea::AdsHeight(), 150.0f);
}

TEST_F(SafeAreaTest, WithoutBannerOnAFullScreenSafeAreaTheRectangleIsItsParent) {
    // A default Rect as the screen's safe area gives the whole parent. The first fit is announced
    // even so.
    Screen::SetSafeArea(Rect{});
    SafeArea& area = MakeSafeArea("SafeArea");
    Frames(1);
    UiTesting::ExpectRectNear(AreaOf(area), kFullParent);
    EXPECT_EQ(changed, 1);
}

TEST_F(SafeAreaTest, RefitsWaitForTheEndOfTheFrame) {
    SafeArea& area = MakeSafeArea("SafeArea");
    // A new area marks itself for a refit but still has the stretched rectangle it was created
    // with.
    EXPECT_TRUE(area.UpdateRectThisFrame());
    UiTesting::ExpectRectNear(AreaOf(area), kFullParent);
    Frames(1);
    EXPECT_FALSE(area.UpdateRectThisFrame());
    UiTesting::ExpectRectNear(AreaOf(area), kNotchOnly, 1e-2f);

    SafeArea::AdsHeightChanged(150.0f);
    // The mark is set at once, while the rectangle keeps its old values until the frame runs.
    EXPECT_TRUE(area.UpdateRectThisFrame());
    UiTesting::ExpectRectNear(AreaOf(area), kNotchOnly, 1e-2f);
    Frames(1);
    UiTesting::ExpectRectNear(AreaOf(area), kAboveBanner, 1e-2f);
}

TEST_F(SafeAreaTest, HidingTheBannerRestoresEveryEnabledSafeAreaInTheNextFrame) {
    SafeArea& first = MakeSafeArea("First");
    SafeArea& second = MakeSafeArea("Second");
    SafeArea::AdsHeightChanged(150.0f);
    Frames(1);
    UiTesting::ExpectRectNear(AreaOf(second), kAboveBanner, 1e-2f);
    // Forgets the first fits, so that only those caused by hiding the banner count.
    changed = 0;

    SafeArea::AdsHeightChanged(0.0f);
    Frames(1);

    UiTesting::ExpectRectNear(AreaOf(first), kNotchOnly, 1e-2f);
    UiTesting::ExpectRectNear(AreaOf(second), kNotchOnly, 1e-2f);
    EXPECT_EQ(changed, 2);
}

TEST_F(SafeAreaTest, ASafeAreaDisabledWhileTheBannerChangesRefitsWhenEnabledAgain) {
    SafeArea& area = MakeSafeArea("SafeArea");
    Frames(1);
    // Disabling takes the area out of the static list, so the banner change below does not reach
    // it.
    area.Enabled(false);
    EXPECT_TRUE(SafeArea::SafeAreas().empty());

    SafeArea::AdsHeightChanged(150.0f);
    Frames(1);
    UiTesting::ExpectRectNear(AreaOf(area), kNotchOnly, 1e-2f);

    // Enabling marks a refit, which uses the banner height in force now. The missed change is thus
    // made good.
    area.Enabled(true);
    ASSERT_EQ(SafeArea::SafeAreas().size(), 1U);
    Frames(1);
    UiTesting::ExpectRectNear(AreaOf(area), kAboveBanner, 1e-2f);
}

TEST_F(SafeAreaTest, ARefitIsNotItsOwnCauseForAnother) {
    MakeSafeArea("SafeArea");
    Frames(1);
    EXPECT_EQ(changed, 1);
    // Fitting changes the area's own size. If that marked another refit, the count would go on
    // rising in these frames.
    Frames(3);
    EXPECT_EQ(changed, 1);
}

TEST_F(SafeAreaTest, AParentThatChangesSizeMarksARefit) {
    SafeArea& area = MakeSafeArea("SafeArea");
    SafeArea::AdsHeightChanged(150.0f);
    Frames(1);
    changed = 0;

    // Half the parent in both directions, with the screen unchanged: the same share of pixels now
    // gives half the units, about 65.6 up and 919.0 high.
    parent.SizeDelta({473.0f, 1024.0f});
    EXPECT_TRUE(area.UpdateRectThisFrame());
    Frames(1);

    EXPECT_EQ(changed, 1);
    UiTesting::ExpectRectNear(
        AreaOf(area), Rect(0.0f, kAboveBanner.y / 2.0f, 473.0f, kAboveBanner.height / 2.0f), 1e-2f);
}

TEST_F(SafeAreaTest, RefitsAllocateNothingOnceWarm) {
    MakeSafeArea("First");
    MakeSafeArea("Second");
    // Lets the first fits, with whatever they allocate, pass before the count is taken.
    Frames(2);
    const size_t before = Testing::AllocationCount();
    for (int frame = 0; frame < 10; ++frame) {
        // The height alternates between 150 and 0 so that each frame brings a real change to fit.
        SafeArea::AdsHeightChanged(frame % 2 == 0 ? 150.0f : 0.0f);
        Frames(1);
    }
    EXPECT_EQ(Testing::AllocationCount(), before);
    // Two first fits, then two areas in each of 10 frames: 22. This proves that the measured
    // frames did refit.
    EXPECT_EQ(changed, 2 + 2 * 10);
}

TEST_F(SafeAreaTest, ASafeAreaThatIgnoresTheBannerKeepsTheStrip) {
    SafeArea& area = MakeSafeArea("SafeArea");
    area.UsingAdsHeight(false);
    SafeArea::AdsHeightChanged(150.0f);
    Frames(1);
    // Only the banner is ignored; the notch still cuts the top.
    UiTesting::ExpectRectNear(AreaOf(area), kNotchOnly, 1e-2f);
}

TEST_F(SafeAreaTest, ABannerTallerThanTheSafeAreaLeavesAnEmptyStripNotANegativeOne) {
    SafeArea& area = MakeSafeArea("SafeArea");
    const Rect relative = [&] {
        // The banner's top is held at the top of the safe area, 2250 pixels. Unclamped, the height
        // would be 2250 − 5000 = −2750 pixels. The value is asked for directly, so no frame is
        // needed.
        SafeArea::AdsHeightChanged(5000.0f);
        return area.GetScreenSafeAreaRelative({946.0f, 2048.0f});
    }();
    EXPECT_FLOAT_EQ(relative.height, 0.0f);
    EXPECT_NEAR(relative.y, 2048.0f * 2250.0f / 2340.0f, 1e-2f);
}

TEST_F(SafeAreaTest, DestroyedSafeAreasLeaveTheList) {
    SafeArea& area = MakeSafeArea("SafeArea");
    Engine::Destroy(area.Owner());
    SafeArea::AdsHeightChanged(150.0f);
    Frames(2);
    EXPECT_TRUE(SafeArea::SafeAreas().empty());
}

// Builds new settings for each call, because the clock is held by a unique_ptr and cannot be
// shared by two applications.
Engine::ApplicationSettings ManualSettings() {
    Engine::ApplicationSettings settings;
    settings.clock = std::make_unique<Engine::ManualClock>(1.0 / 60.0);
    return settings;
}

// The shared state belongs to one run of the application.
TEST(SafeAreaStaticState, IsResetWithTheApplication) {
    {
        Engine::Application first(ManualSettings());
        Engine::SceneObject& object = Engine::SceneObject::Create("SafeArea");
        object.AddComponent<Engine::RectTransform>();
        object.AddComponent<SafeArea>();
        SafeArea::AdsHeightChanged(150.0f);
        SafeArea::OnSafeAreaChanged().AddListener([] {});
        // Makes sure the first run really filled the list, or the checks after it would prove
        // nothing.
        ASSERT_EQ(SafeArea::SafeAreas().size(), 1U);
    }
    // The first application has ended with its block. Its banner height, areas and listeners must
    // not be visible from here.
    Engine::Application second(ManualSettings());
    EXPECT_EQ(SafeArea::AdsHeight(), 0.0f);
    EXPECT_TRUE(SafeArea::SafeAreas().empty());
    EXPECT_FALSE(SafeArea::OnSafeAreaChanged().HasListeners());
}

}  // namespace
