/*
 * Checks a drop-down menu whose items slide out one below the other on a click and slide back on
 * the next, while its arrow turns. The fixture builds the scene, fills in the menu's fields and
 * only then activates it; the tests drive it through clicks and frame steps. Results are read from
 * the items' anchored positions, the arrow's angle and the container's active flag. Movement is
 * tweened, so end positions hold only after enough frames have run.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Objects.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/Menus/DropDownMenu.h"
#include "tests/game/Menus/MenusTestSupport.h"

namespace {

// A menu with an arrow and three items (the first with a label of its own, not an item).
class DropDownMenuTest : public MenusTesting::MenusTest {
protected:
    DropDownMenuTest() {
        arrow = &Engine::UiFactory::CreateImage("Arrow", Root());
        container = &PlacedRect("Items", Root(), {100, 1000, 300, 60});
        for (int i = 0; i < 3; ++i) {
            items[i] = &Engine::UiFactory::CreateRect("Item " + std::to_string(i),
                                                      container->GetTransform());
            // A deliberate offset: the menu has to bring its items to zero when it starts, and
            // items left alone would still read 40.
            items[i]->AnchoredPosition({0.0f, 40.0f});
        }
        label = &Engine::UiFactory::CreateRect("Label", items[0]->GetTransform());
        label->AnchoredPosition({5.0f, 5.0f});
        Engine::RectTransform& holder = PlacedRect("DropDown", Root(), {0, 0, 10, 10});
        // Inactive until the button, container and spacing are assigned, so the menu finds them in
        // place when it is activated.
        holder.Owner().SetActive(false);
        menu = &holder.Owner().AddComponent<Menus::DropDownMenu>();
        menu->dropDownBtn = arrow->Owner();
        menu->itemsContainer = container->Owner();
        menu->spaceBetweenItems = 100.0f;
        holder.Owner().SetActive(true);
    }

    // Brings the angle into the range -180 to 180, so a turn of 330 degrees reads as -30.
    float ArrowAngle() const {
        float z = arrow->GetTransform().LocalEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
    bool ContainerShown() const { return container->Owner().ActiveSelf(); }
    // Past the 0.25 s animation.
    void Finish() { Frames(16); }

    Engine::Image* arrow = nullptr;
    Engine::RectTransform* container = nullptr;
    Engine::RectTransform* items[3] = {};
    Engine::RectTransform* label = nullptr;
    Menus::DropDownMenu* menu = nullptr;
};

TEST_F(DropDownMenuTest, StartsClosedWithTheDirectChildrenAsItems) {
    ASSERT_EQ(menu->Items().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(menu->Items()[static_cast<size_t>(i)].Get(), items[i]);
        EXPECT_EQ(items[i]->AnchoredPosition(), glm::vec2(0.0f));
    }
    // The label is a grandchild of the container, so it keeps its own offset.
    EXPECT_EQ(label->AnchoredPosition(), glm::vec2(5.0f, 5.0f));
    EXPECT_FALSE(ContainerShown());
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(DropDownMenuTest, OpensBelowEachOtherAndClosesBackAndHides) {
    menu->OnClick();
    EXPECT_TRUE(ContainerShown());
    EXPECT_TRUE(menu->IsAnimating());
    Finish();
    EXPECT_FALSE(menu->IsAnimating());
    // Item i rests at -(i + 1) times the spacing of 100, which puts the third at -300.
    const float open[] = {-100.0f, -200.0f, -300.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(items[i]->AnchoredPosition().y, open[i], 1e-3f);
        EXPECT_FLOAT_EQ(items[i]->AnchoredPosition().x, 0.0f);
    }
    EXPECT_NEAR(ArrowAngle(), -30.0f, 1e-3f);
    EXPECT_TRUE(menu->IsOpen());

    menu->OnClick();
    Frames(8);
    // Still shown while it slides back.
    EXPECT_TRUE(ContainerShown());
    Frames(8);
    EXPECT_FALSE(ContainerShown());
    for (const Engine::RectTransform* item : items) {
        EXPECT_NEAR(item->AnchoredPosition().y, 0.0f, 1e-3f);
    }
    EXPECT_NEAR(ArrowAngle(), 0.0f, 1e-3f);
}

TEST_F(DropDownMenuTest, ClicksDuringAnAnimationAreIgnored) {
    menu->OnClick();
    Frames(5);
    menu->OnClick();
    menu->OnClick();
    Finish();
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_NEAR(items[2]->AnchoredPosition().y, -300.0f, 1e-3f);
    menu->OnClick();
    Frames(5);
    // One click says more than the two above: a pair of toggles would cancel out, while a single
    // one would leave the menu open.
    menu->OnClick();
    Finish();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_NEAR(items[2]->AnchoredPosition().y, 0.0f, 1e-3f);
}

TEST_F(DropDownMenuTest, CloseInstantStopsAnOpeningMidway) {
    menu->OnClick();
    Frames(5);
    menu->CloseInstant();
    EXPECT_FALSE(menu->IsAnimating());
    EXPECT_FALSE(ContainerShown());
    EXPECT_NEAR(ArrowAngle(), 0.0f, 1e-3f);
    // Runs beyond the time the opening would have taken; a tween still alive would move the items
    // away from zero.
    Finish();
    for (const Engine::RectTransform* item : items) {
        EXPECT_EQ(item->AnchoredPosition(), glm::vec2(0.0f));
    }
    // The next click opens again.
    menu->OnClick();
    Finish();
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_NEAR(items[0]->AnchoredPosition().y, -100.0f, 1e-3f);
}

TEST_F(DropDownMenuTest, ADestroyedItemIsSkipped) {
    Engine::DestroyImmediate(items[1]->Owner());
    menu->OnClick();
    Finish();
    EXPECT_NEAR(items[0]->AnchoredPosition().y, -100.0f, 1e-3f);
    // The destroyed item's place stays empty, so the third item does not move up to -200.
    EXPECT_NEAR(items[2]->AnchoredPosition().y, -300.0f, 1e-3f);
}

}  // namespace
