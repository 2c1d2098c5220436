/*
 * Checks how a rectangle's anchors, pivot, size and offsets turn into a local position and a
 * screen rectangle, and how it reacts to a parent resize, direct Transform moves, rotation, bad
 * numbers and reparenting. The tests share a parent of 400 × 200 at (100, 300) on the screen and
 * hang their own children on it. A child from CreateRect starts as 100 × 100 at the parent's
 * centre, and many expected numbers build on that. Because the parent's pivot is its lower-left
 * corner, resizing it moves its centre and its top and right edges.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using Engine::Rect;
using Engine::RectTransform;
using UiTesting::ExpectRectNear;

class RectTransformTest : public UiTesting::UiTest {
protected:
    // The parent is built inside the canvas, so `canvas` must stay declared before `parent`:
    // members are initialised in the order of declaration.
    RectTransformTest()
        : canvas(Engine::UiFactory::CreateCanvas()),
          parent(PlacedRect("Parent", canvas.GetTransform(), {100.0f, 300.0f, 400.0f, 200.0f})) {}

    Engine::Canvas& canvas;
    RectTransform& parent;
};

// The first five vectors are set on the child and the rest is expected. The expected rectangle is
// measured from the child's own pivot, the local position is that pivot seen from the parent, and
// the offsets run from the anchors to the lower-left and upper-right corners. In "top-left point"
// the anchor is (0, 200), so the position (10, -20) puts the pivot at (10, 180). The lower-left
// corner is then (10, 150), which is (10, -50) from the anchor.
struct RectCase {
    const char* name;
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    glm::vec2 pivot;
    glm::vec2 anchoredPosition;
    glm::vec2 sizeDelta;
    Rect expectedRect;
    glm::vec2 expectedLocal;
    glm::vec2 expectedOffsetMin;
    glm::vec2 expectedOffsetMax;
};

// Parent rectangle: 400 × 200 with its pivot at its lower-left corner, so parent-local
// coordinates run from (0, 0) to (400, 200).
const RectCase RectCases[] = {
    {"centre point",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 50},
     {-50, -25, 100, 50},
     {200, 100},
     {-50, -25},
     {50, 25}},
    {"top-left point",
     {0, 1},
     {0, 1},
     {0, 1},
     {10, -20},
     {50, 30},
     {0, -30, 50, 30},
     {10, 180},
     {10, -50},
     {60, -20}},
    {"full stretch inset",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -10},
     {-190, -95, 380, 190},
     {200, 100},
     {10, 5},
     {-10, -5}},
    {"horizontal stretch, pivot right-bottom",
     {0, 0.5f},
     {1, 0.5f},
     {1, 0},
     {5, 5},
     {0, 40},
     {-400, 0, 400, 40},
     {405, 105},
     {5, 5},
     {5, 45}},
    {"partial anchors",
     {0.25f, 0.25f},
     {0.75f, 0.5f},
     {0, 0},
     {0, 0},
     {0, 0},
     {0, 0, 200, 50},
     {100, 50},
     {0, 0},
     {0, 0}},
};

// Sizes follow from the anchor span plus the size delta: in "full stretch inset" 400 - 20 by 200 -
// 10 gives 380 × 190. With "partial anchors" the span itself, 0.5 × 400 by 0.25 × 200, gives 200 ×
// 50.
TEST_F(RectTransformTest, RectFollowsAnchorsPivotAndOffsets) {
    for (const RectCase& c : RectCases) {
        SCOPED_TRACE(c.name);
        RectTransform& child = Engine::UiFactory::CreateRect(c.name, parent.GetTransform());
        child.AnchorMin(c.anchorMin);
        child.AnchorMax(c.anchorMax);
        child.Pivot(c.pivot);
        child.SizeDelta(c.sizeDelta);
        child.AnchoredPosition(c.anchoredPosition);
        ExpectRectNear(child.Rect(), c.expectedRect);
        const glm::vec3 local = child.GetTransform().LocalPosition();
        EXPECT_NEAR(local.x, c.expectedLocal.x, 1e-3f);
        EXPECT_NEAR(local.y, c.expectedLocal.y, 1e-3f);
        EXPECT_NEAR(child.OffsetMin().x, c.expectedOffsetMin.x, 1e-3f);
        EXPECT_NEAR(child.OffsetMin().y, c.expectedOffsetMin.y, 1e-3f);
        EXPECT_NEAR(child.OffsetMax().x, c.expectedOffsetMax.x, 1e-3f);
        EXPECT_NEAR(child.OffsetMax().y, c.expectedOffsetMax.y, 1e-3f);
        // World space is screen pixels: the parent sits at (100, 300) on the screen.
        const Rect screen = child.ScreenRect();
        // The corner is the parent's corner plus the child's pivot plus the rectangle's start
        // relative to that pivot. For "top-left point" this is x = 100 + 10 + 0 = 110 and y = 300
        // + 180 - 30 = 450.
        EXPECT_NEAR(screen.x, 100.0f + c.expectedLocal.x + c.expectedRect.x, 1e-3f);
        EXPECT_NEAR(screen.y, 300.0f + c.expectedLocal.y + c.expectedRect.y, 1e-3f);
    }
}

TEST_F(RectTransformTest, OffsetsAndSizeSettersKeepTheOtherEdges) {
    RectTransform& child = Engine::UiFactory::CreateRect("Child", parent.GetTransform());
    Engine::UiFactory::Stretch(child);
    child.OffsetMin({10.0f, 20.0f});
    child.OffsetMax({-30.0f, -40.0f});
    // 400 − 10 − 30 by 200 − 20 − 40, its lower-left corner at (10, 20) in the parent.
    const Rect r = child.Rect();
    EXPECT_FLOAT_EQ(r.width, 360.0f);
    EXPECT_FLOAT_EQ(r.height, 140.0f);
    EXPECT_FLOAT_EQ(child.GetTransform().LocalPosition().x + r.x, 10.0f);
    EXPECT_FLOAT_EQ(child.GetTransform().LocalPosition().y + r.y, 20.0f);

    // The anchors stay stretched over 400 units, so a width of 100 has to be stored as a size
    // delta of 100 - 400 = -300.
    child.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100.0f);
    EXPECT_FLOAT_EQ(child.Rect().width, 100.0f);
    EXPECT_FLOAT_EQ(child.SizeDelta().x, -300.0f);

    RectTransform& edge = Engine::UiFactory::CreateRect("Edge", parent.GetTransform());
    edge.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15.0f, 50.0f);
    // Corner 0 lies on the bottom edge and corner 1 on the top edge.
    std::array<glm::vec3, 4> corners{};
    edge.GetWorldCorners(corners);
    // Top edge of the parent is at y = 500 on the screen; 15 below it, 50 high.
    EXPECT_FLOAT_EQ(corners[1].y, 485.0f);
    EXPECT_FLOAT_EQ(corners[0].y, 435.0f);
}

// The stretched child takes its size from the parent, while the pinned one keeps its size and
// moves with the parent's corner, from x = 400 to x = 600.
TEST_F(RectTransformTest, ParentResizeRelaysChildrenButNotUnrelatedOnes) {
    RectTransform& stretched = Engine::UiFactory::CreateRect("Stretched", parent.GetTransform());
    Engine::UiFactory::Stretch(stretched);
    RectTransform& pinned = Engine::UiFactory::CreateRect("Pinned", parent.GetTransform());
    pinned.AnchorMin({1, 1});
    pinned.AnchorMax({1, 1});
    EXPECT_FLOAT_EQ(stretched.Rect().width, 400.0f);
    EXPECT_FLOAT_EQ(pinned.GetTransform().LocalPosition().x, 400.0f);

    parent.SizeDelta({600.0f, 100.0f});
    EXPECT_FLOAT_EQ(stretched.Rect().width, 600.0f);
    EXPECT_FLOAT_EQ(stretched.Rect().height, 100.0f);
    // A point anchor at the top-right corner follows the corner.
    EXPECT_FLOAT_EQ(pinned.GetTransform().LocalPosition().x, 600.0f);
    EXPECT_FLOAT_EQ(pinned.GetTransform().LocalPosition().y, 100.0f);
}

// The anchored position is the local position minus the anchor point. With the anchor at (200,
// 100), a local (250, 120) reads back as (50, 20). After the resize the anchor is at (100, 50), so
// the same offset gives (150, 70), and z is left alone.
TEST_F(RectTransformTest, MovingTheTransformIsReadBackAsAnchoredPosition) {
    RectTransform& child = Engine::UiFactory::CreateRect("Child", parent.GetTransform());
    child.AnchoredPosition({10.0f, 10.0f});
    ASSERT_FLOAT_EQ(child.GetTransform().LocalPosition().x, 210.0f);
    // A tween or a script moves the Transform itself.
    child.GetTransform().LocalPosition({250.0f, 120.0f, 3.0f});
    EXPECT_FLOAT_EQ(child.AnchoredPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(child.AnchoredPosition().y, 20.0f);
    // A relayout after a parent resize keeps that move instead of snapping back.
    parent.SizeDelta({200.0f, 100.0f});
    EXPECT_FLOAT_EQ(child.Rect().width, 100.0f);
    EXPECT_FLOAT_EQ(child.GetTransform().LocalPosition().x, 150.0f);
    EXPECT_FLOAT_EQ(child.GetTransform().LocalPosition().y, 70.0f);
    EXPECT_FLOAT_EQ(child.GetTransform().LocalPosition().z, 3.0f);
}

TEST_F(RectTransformTest, RotationAndScaleShapeTheWorldQuad) {
    RectTransform& child = Engine::UiFactory::CreateRect("Child", parent.GetTransform());
    child.SizeDelta({100.0f, 20.0f});
    child.GetTransform().LocalEulerAngles({0.0f, 0.0f, 90.0f});
    child.GetTransform().LocalScale({2.0f, 2.0f, 1.0f});
    // Centre at (300, 400) on the screen; rotated a quarter turn and doubled: 40 wide, 200 high.
    ExpectRectNear(child.ScreenRect(), {280.0f, 300.0f, 40.0f, 200.0f}, 1e-2f);
    // The two points tell the turned shape from the unturned one. Unturned, the doubled quad would
    // span x 200 to 400 and y 380 to 420, and both answers would be reversed.
    EXPECT_TRUE(child.ContainsScreenPoint({300.0f, 490.0f}));
    EXPECT_FALSE(child.ContainsScreenPoint({330.0f, 400.0f}));
}

TEST_F(RectTransformTest, BadInputIsRefusedOrHarmless) {
    Engine::LogCapture log;
    RectTransform& child = Engine::UiFactory::CreateRect("Child", parent.GetTransform());
    child.AnchoredPosition({5.0f, 6.0f});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One bad component refuses the whole vector: the valid 0 for y is dropped too, and the
    // position stays (5, 6).
    child.AnchoredPosition({nan, 0.0f});
    child.SizeDelta({std::numeric_limits<float>::infinity(), 1.0f});
    child.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, nan);
    EXPECT_EQ(child.AnchoredPosition(), glm::vec2(5.0f, 6.0f));
    // Neither the infinite width nor the NaN height got through, so the starting size of 100 × 100
    // is still there.
    EXPECT_EQ(child.SizeDelta(), glm::vec2(100.0f, 100.0f));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "RectTransform 'Child': ignored a non-finite anchoredPosition"));
    // A zero-size rectangle contains no point, not even its own corner.
    child.SizeDelta({0.0f, 0.0f});
    EXPECT_FALSE(child.ContainsScreenPoint(glm::vec2(child.ScreenRect().Min())));
    EXPECT_FALSE(child.ContainsScreenPoint({nan, nan}));
}

// The child keeps its place at (250, 350) on the screen although its new parent is centred at
// (650, 650). Widening that parent from 100 to 300 moves its centre by 100, and the child goes
// with it without changing size.
TEST_F(RectTransformTest, ReparentingKeepsTheWorldPose) {
    RectTransform& other = PlacedRect("Other", canvas.GetTransform(), {600, 600, 100, 100});
    RectTransform& child = Engine::UiFactory::CreateRect("Child", parent.GetTransform());
    const Rect before = child.ScreenRect();
    child.GetTransform().SetParent(&other.GetTransform(), true);
    ExpectRectNear(child.ScreenRect(), before);
    // Now laid out in the new parent: a parent resize moves it with the new parent's centre.
    other.SizeDelta({300.0f, 100.0f});
    ExpectRectNear(child.ScreenRect(), {before.x + 100.0f, before.y, 100.0f, 100.0f});
}

}  // namespace
