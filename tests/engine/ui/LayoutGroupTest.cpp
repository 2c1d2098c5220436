/*
 * Checks where layout groups and size fitters put and size their children. A table of cases
 * configures a group of 400 by 200, adds children of given sizes, runs one canvas update and
 * compares each child's offsets with hand-worked numbers. Two further tests cover when a group
 * lays out again, and how a fitter makes an object follow its text or its column of rows. Changes
 * to a component take effect in the next canvas update, run directly or as part of a frame, so
 * results are read only after one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using Engine::Rect;

// A child's place inside its group: left and top offsets from the group's upper-left corner
// (y grows downwards), width and height.
struct Slot {
    float left;
    float top;
    float width;
    float height;
};

// One row of the table. Sizes and expected run in parallel, one entry per child, and the loop
// checks that their lengths agree.
struct LayoutCase {
    const char* name;
    // Called without a check, so it must be set in each case; it runs before the group has
    // children.
    std::function<void(Engine::SceneObject& group)> setup;
    // Per child: size before layout and an optional layout element setup.
    std::vector<glm::vec2> sizes;
    // May be null, in which case the children get no layout element.
    std::function<void(int index, Engine::SceneObject& child)> child;
    std::vector<Slot> expected;
};

Engine::HorizontalLayoutGroup& Horizontal(Engine::SceneObject& o) {
    return o.AddComponent<Engine::HorizontalLayoutGroup>();
}
Engine::VerticalLayoutGroup& Vertical(Engine::SceneObject& o) {
    return o.AddComponent<Engine::VerticalLayoutGroup>();
}

class LayoutGroupTest : public UiTesting::UiTest {
protected:
    LayoutGroupTest() : canvas(Engine::UiFactory::CreateCanvas()) {}

    // Measures from the two screen rectangles, whose y grows upwards, so the top offset is the
    // distance between the upper edges. For a group at y 100 with height 200 and a child at y 250
    // with height 50, that is 300 - 300 = 0.
    Slot SlotOf(const Engine::RectTransform& group, const Engine::RectTransform& child) {
        const Rect g = group.ScreenRect();
        const Rect c = child.ScreenRect();
        return {c.x - g.x, (g.y + g.height) - (c.y + c.height), c.width, c.height};
    }

    Engine::Canvas& canvas;
};

// The share of each of three children in a group 400 wide, about 133.33.
const float Third = 400.0f / 3.0f;

TEST_F(LayoutGroupTest, GroupsPlaceTheirChildren) {
    const std::vector<LayoutCase> cases = {
        {"row, sizes kept, spacing",
         [](Engine::SceneObject& g) {
             // Lefts add up as 0, 50 + 10 = 60 and 60 + 50 + 10 = 120. The lower second child
             // stays at the top edge, since the default alignment is upper left.
             auto& h = Horizontal(g);
             h.Spacing(10);
             h.ChildForceExpandWidth(false);
             h.ChildForceExpandHeight(false);
         },
         {{50, 50}, {50, 30}, {50, 50}},
         nullptr,
         {{0, 0, 50, 50}, {60, 0, 50, 30}, {120, 0, 50, 50}}},
        {"row, widths controlled and expanded",
         [](Engine::SceneObject& g) {
             // Width expansion is left on, so the 400 is split evenly and the children's own 50 is
             // overwritten. Heights are not controlled and stay 50.
             auto& h = Horizontal(g);
             h.ChildControlWidth(true);
         },
         {{50, 50}, {50, 50}, {50, 50}},
         nullptr,
         {{0, 0, Third, 50}, {Third, 0, Third, 50}, {2 * Third, 0, Third, 50}}},
        {"row centred in the middle",
         [](Engine::SceneObject& g) {
             // The row is 3 * 50 + 2 * 10 = 170 wide, so it starts at (400 - 170) / 2 = 115;
             // vertically, (200 - 50) / 2 = 75.
             auto& h = Horizontal(g);
             h.Spacing(10);
             h.ChildForceExpandWidth(false);
             h.ChildForceExpandHeight(false);
             h.ChildAlignment(Engine::TextAnchor::MiddleCenter);
         },
         {{50, 50}, {50, 50}, {50, 50}},
         nullptr,
         {{115, 75, 50, 50}, {175, 75, 50, 50}, {235, 75, 50, 50}}},
        {"row, heights controlled and stretched, padded",
         [](Engine::SceneObject& g) {
             auto& h = Horizontal(g);
             // The order is left, right, top, bottom. Children start at 10 and 5, and the
             // stretched height is 200 - 5 - 15 = 180.
             h.Padding({10, 20, 5, 15});
             h.ChildForceExpandWidth(false);
             h.ChildControlHeight(true);
         },
         {{50, 50}, {60, 50}},
         nullptr,
         {{10, 5, 50, 180}, {60, 5, 60, 180}}},
        {"column of preferred heights",
         [](Engine::SceneObject& g) {
             // Heights come from the layout elements, not from the zero sizes: 30, 40 and 50. Tops
             // are 10, then 10 + 30 + 5 = 45, then 45 + 40 + 5 = 90.
             auto& v = Vertical(g);
             v.Spacing(5);
             v.Padding({0, 0, 10, 0});
             v.ChildControlHeight(true);
             v.ChildForceExpandHeight(false);
             v.ChildForceExpandWidth(false);
         },
         {{100, 0}, {100, 0}, {100, 0}},
         [](int i, Engine::SceneObject& c) {
             c.AddComponent<Engine::LayoutElement>().PreferredHeight(30.0f +
                                                                     10.0f * static_cast<float>(i));
         },
         {{0, 10, 100, 30}, {0, 45, 100, 40}, {0, 90, 100, 50}}},
        {"row shares the surplus by flexible width",
         [](Engine::SceneObject& g) {
             auto& h = Horizontal(g);
             h.ChildControlWidth(true);
             h.ChildForceExpandWidth(false);
             h.ChildForceExpandHeight(false);
         },
         {{10, 20}, {10, 20}, {10, 20}},
         [](int i, Engine::SceneObject& c) {
             auto& e = c.AddComponent<Engine::LayoutElement>();
             e.PreferredWidth(40);
             // Three preferred widths of 40 leave 400 - 120 = 280 to share over flexible weights 1
             // + 3 + 0, or 70 per unit. The widths become 40 + 70 = 110, 40 + 210 = 250 and 40.
             e.FlexibleWidth(i == 0 ? 1.0f : (i == 1 ? 3.0f : 0.0f));
         },
         {{0, 0, 110, 20}, {110, 0, 250, 20}, {360, 0, 40, 20}}},
        {"ignored child keeps its place",
         [](Engine::SceneObject& g) {
             auto& h = Horizontal(g);
             h.ChildForceExpandWidth(false);
             h.ChildForceExpandHeight(false);
         },
         {{50, 50}, {50, 50}, {50, 50}},
         [](int i, Engine::SceneObject& c) {
             if (i == 0) {
                 // The first child stays centred in the group, at (400 - 50) / 2 = 175 and (200 -
                 // 50) / 2 = 75, and the others are packed from 0 as if it were not there.
                 c.AddComponent<Engine::LayoutElement>().IgnoreLayout(true);
             }
         },
         {{175, 75, 50, 50}, {0, 0, 50, 50}, {50, 0, 50, 50}}},
        {"grid fills rows",
         [](Engine::SceneObject& g) {
             auto& grid = g.AddComponent<Engine::GridLayoutGroup>();
             // Three cells with gaps take 320, and a fourth would need 430 of the 400 available,
             // so the row wraps after three. The second row starts at 50 + 10 = 60, and the cell
             // size replaces the children's 1 by 1.
             grid.CellSize({100, 50});
             grid.Spacing({10, 10});
         },
         {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}},
         nullptr,
         {{0, 0, 100, 50},
          {110, 0, 100, 50},
          {220, 0, 100, 50},
          {0, 60, 100, 50},
          {110, 60, 100, 50}}},
        {"grid of two columns from the lower right",
         [](Engine::SceneObject& g) {
             auto& grid = g.AddComponent<Engine::GridLayoutGroup>();
             grid.CellSize({100, 50});
             grid.SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
             // Three children in two columns make two rows, a block of 200 by 100 at the upper
             // left of the group. Filling starts in the block's lower right cell, goes left, then
             // continues in the row above.
             grid.ConstraintCount(2);
             grid.StartCorner(Engine::GridLayoutGroup::Corner::LowerRight);
         },
         {{1, 1}, {1, 1}, {1, 1}},
         nullptr,
         {{100, 50, 100, 50}, {0, 50, 100, 50}, {100, 0, 100, 50}}},
        {"grid by columns, centred",
         [](Engine::SceneObject& g) {
             auto& grid = g.AddComponent<Engine::GridLayoutGroup>();
             grid.CellSize({100, 100});
             // Cells now fill downwards, 200 / 100 = 2 to a column, so three children need two
             // columns. That 200 by 200 block is centred: left is (400 - 200) / 2 = 100 and top is
             // 0.
             grid.StartAxis(Engine::GridLayoutGroup::Axis::Vertical);
             grid.ChildAlignment(Engine::TextAnchor::MiddleCenter);
         },
         {{1, 1}, {1, 1}, {1, 1}},
         nullptr,
         {{100, 0, 100, 100}, {100, 100, 100, 100}, {200, 0, 100, 100}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The group lies away from the origin, so a child placed in canvas instead of group
        // coordinates would show up as a wrong offset.
        Engine::RectTransform& group =
            PlacedRect(c.name, canvas.GetTransform(), {100, 100, 400, 200});
        c.setup(group.Owner());
        std::vector<Engine::RectTransform*> children;
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            Engine::RectTransform& child =
                Engine::UiFactory::CreateRect("Child " + std::to_string(i), group.GetTransform());
            // The size is set before the case's own child setup, so that setup has the last word.
            child.SizeDelta(c.sizes[i]);
            if (c.child) {
                c.child(static_cast<int>(i), child.Owner());
            }
            children.push_back(&child);
        }
        Ui().UpdateCanvases();
        // A mismatch has to stop the test here, because the loop below indexes expected by child
        // number.
        ASSERT_EQ(children.size(), c.expected.size());
        for (size_t i = 0; i < children.size(); ++i) {
            SCOPED_TRACE(i);
            const Slot slot = SlotOf(group, *children[i]);
            EXPECT_NEAR(slot.left, c.expected[i].left, 0.01f);
            EXPECT_NEAR(slot.top, c.expected[i].top, 0.01f);
            EXPECT_NEAR(slot.width, c.expected[i].width, 0.01f);
            EXPECT_NEAR(slot.height, c.expected[i].height, 0.01f);
        }
        // Groups of earlier cases stay under the same canvas in the same place, so each is
        // switched off before the next is built.
        group.Owner().SetActive(false);
    }
}

TEST_F(LayoutGroupTest, GroupsArrangeAgainOnlyWhenSomethingChanged) {
    Engine::RectTransform& group = PlacedRect("Row", canvas.GetTransform(), {0, 0, 400, 100});
    auto& row = Horizontal(group.Owner());
    row.ChildForceExpandWidth(false);
    row.ChildForceExpandHeight(false);
    Engine::RectTransform& first = Engine::UiFactory::CreateRect("First", group.GetTransform());
    first.SizeDelta({50, 50});
    Ui().UpdateCanvases();
    // The update has to clear the dirty state; otherwise the stray move below would be undone and
    // prove nothing.
    EXPECT_FALSE(row.NeedsLayout());
    const glm::vec2 placed = first.AnchoredPosition();
    // Nothing the group depends on changed: a stray move survives the canvas update.
    first.AnchoredPosition(placed + glm::vec2(7, 0));
    Frames(1);
    EXPECT_EQ(first.AnchoredPosition(), placed + glm::vec2(7, 0));
    // A new child is a change: the group arranges again, in the same frame's update.
    Engine::RectTransform& second = Engine::UiFactory::CreateRect("Second", group.GetTransform());
    second.SizeDelta({50, 50});
    // Adding the child marks the group at once, but nothing moves until the update.
    EXPECT_TRUE(row.NeedsLayout());
    Frames(1);
    // The new pass also puts the strayed first child back, as all children are placed again and
    // not just the added one.
    EXPECT_EQ(first.AnchoredPosition(), placed);
    EXPECT_NEAR(SlotOf(group, second).left, 50.0f, 0.01f);
    // So is a child's size, and deactivating a child.
    first.SizeDelta({80, 50});
    Ui().UpdateCanvases();
    EXPECT_NEAR(SlotOf(group, second).left, 80.0f, 0.01f);
    first.Owner().SetActive(false);
    Ui().UpdateCanvases();
    // An inactive child takes up no room, so the second one moves to the start of the row.
    EXPECT_NEAR(SlotOf(group, second).left, 0.0f, 0.01f);
}

TEST_F(LayoutGroupTest, ContentSizeFitterFollowsTextAndGroupContent) {
    Engine::Text& label = Engine::UiFactory::CreateText("Label", canvas.GetTransform(), "Go", 40);
    auto& fitter = label.Owner().AddComponent<Engine::ContentSizeFitter>();
    fitter.HorizontalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    fitter.VerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    Ui().UpdateCanvases();
    // A reference to the live transform, so each read below sees the size set by the latest
    // update.
    const Engine::RectTransform& rect = *label.GetRectTransform();
    EXPECT_NEAR(rect.Rect().width, label.PreferredWidth(), 0.01f);
    EXPECT_NEAR(rect.Rect().height, label.PreferredHeight(), 0.01f);
    // Copied before the text changes, because the rectangle itself is about to grow.
    const float shortWidth = rect.Rect().width;
    label.SetText("Go further");
    Ui().UpdateCanvases();
    EXPECT_GT(rect.Rect().width, shortWidth);
    // Sized to its preferred width, the text fits on one line.
    EXPECT_EQ(label.Layout().LineCount(), 1);

    // A column that grows with its content.
    Engine::RectTransform& column = PlacedRect("Column", canvas.GetTransform(), {0, 500, 300, 10});
    auto& v = Vertical(column.Owner());
    v.Spacing(10);
    v.Padding({0, 0, 5, 5});
    v.ChildControlHeight(true);
    v.ChildForceExpandHeight(false);
    column.Owner().AddComponent<Engine::ContentSizeFitter>().VerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) {
        Engine::UiFactory::CreateRect("Row " + std::to_string(i), column.GetTransform())
            .Owner()
            .AddComponent<Engine::LayoutElement>()
            .PreferredHeight(50);
    }
    Ui().UpdateCanvases();
    // Padding 5 + 5, three rows of 50 and two gaps of 10 make 180. The gaps number one less than
    // the rows.
    EXPECT_NEAR(column.Rect().height, 5 + 3 * 50 + 2 * 10 + 5, 0.01f);
    // Axis 1 is the vertical one; the group's preferred height has to match the size the fitter
    // applied.
    EXPECT_NEAR(Engine::LayoutUtility::GetPreferredSize(column, 1), 180.0f, 0.01f);
    Engine::UiFactory::CreateRect("Row 3", column.GetTransform())
        .Owner()
        .AddComponent<Engine::LayoutElement>()
        .PreferredHeight(50);
    Frames(1);
    // The fourth row adds its 50 and one more gap of 10: 180 + 60 = 240.
    EXPECT_NEAR(column.Rect().height, 240.0f, 0.01f);
}

}  // namespace
