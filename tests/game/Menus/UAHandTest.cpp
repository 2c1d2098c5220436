/*
 * Plays pointer input into an on-screen hand and checks its pose frame by frame. A press shows the
 * pivot and runs a 1 s descent, holding makes the hand chase the finger, and a release runs the
 * same motion backwards and hides the pivot. Queued pointer events take effect in the next frame,
 * which also starts the phase without using up any of its time; direct calls such as Begin() start
 * it at once. This is why frame counts differ by one between tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/InputFeed.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/Menus/UAHand.h"
#include "tests/game/Menus/MenusTestSupport.h"
#include "tests/support/allocation/AllocationCounter.h"
#include "zandortools/MobileInputs/MobileInputs.h"

namespace {

using MenusTesting::ExpectVec3Near;

// A hand (pivot with the hand picture and the circle) on frames of 1/16 s, so that its 1 s press
// and release take exactly 16 frames.
class UAHandTest : public MenusTesting::MenusTest {
protected:
    UAHandTest() {
        // 1/16 has an exact binary form, so sixteen steps add up to exactly 1 with no rounding
        // left over.
        Clock().FrameStep(0.0625);
        hand = &PlacedRect("Hand", Root(), {0, 0, 50, 50});
        pivot = &Engine::UiFactory::CreateRect("Pivot", hand->GetTransform());
        picture = &Engine::UiFactory::CreateImage("HandImage", pivot->GetTransform());
        circle = &Engine::UiFactory::CreateImage("Circle", pivot->GetTransform());
        // Created after the hand and so placed above it, which means the hand has to move itself
        // to the front for the sibling index check to hold.
        sibling = &PlacedRect("Sibling", Root(), {0, 0, 10, 10});
        first.name = "First";
        second.name = "Second";

        // Inactive while the component is added and its fields are filled, so it first becomes
        // active fully wired.
        hand->Owner().SetActive(false);
        ua = &hand->Owner().AddComponent<Menus::UAHand>();
        ua->self = hand;
        ua->pivot = pivot;
        ua->image = picture;
        ua->imageRT = picture->GetRectTransform();
        ua->circleImage = circle;
        ua->circleRT = circle->GetRectTransform();
        ua->assets = {{&first, {3.0f, -4.0f}}, {&second, {-6.0f, 8.0f}}};
        // At the midpoint, 0.5, the three curves give 1, 45 and 1.5, the values behind the
        // half-way pose in the cycle test.
        ua->positionCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
        ua->rotationCurve = Engine::AnimationCurve::Linear(0.0f, 90.0f, 1.0f, 0.0f);
        ua->sizeCurve = Engine::AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 1.0f);
        hand->Owner().SetActive(true);
    }

    bool PivotShown() const { return pivot->Owner().ActiveSelf(); }
    glm::vec3 HandPosition() const { return hand->GetTransform().Position(); }
    float PivotAngle() const { return pivot->GetTransform().LocalEulerAngles().z; }

    Engine::RectTransform* hand = nullptr;
    Engine::RectTransform* pivot = nullptr;
    Engine::Image* picture = nullptr;
    Engine::Image* circle = nullptr;
    Engine::RectTransform* sibling = nullptr;
    Engine::Sprite first;
    Engine::Sprite second;
    Menus::UAHand* ua = nullptr;
};

TEST_F(UAHandTest, ChangeWrapsToTheFirstAsset) {
    struct Case {
        size_t count;
        size_t from;
        size_t to;
    };
    // The last two cases have no assets: the index has to become 0, even from 5, with no remainder
    // taken by a count of zero.
    for (const Case c : {Case{3, 0, 1}, Case{3, 1, 2}, Case{3, 2, 0}, Case{1, 0, 0}, Case{0, 0, 0},
                         Case{0, 5, 0}}) {
        ua->assets.assign(c.count, Menus::UAHand::Asset{});
        ua->index = c.from;
        ua->Change();
        EXPECT_EQ(ua->index, c.to) << c.count << " assets from " << c.from;
    }
}

TEST_F(UAHandTest, StartsIdleWithThePivotHidden) {
    Frames(1);
    EXPECT_FALSE(PivotShown());
    EXPECT_FALSE(ua->ascending);
    EXPECT_FALSE(ua->descending);
    EXPECT_FLOAT_EQ(circle->Color().a, 0.0f);
}

TEST_F(UAHandTest, PressHoldReleaseCycle) {
    Frames(1);
    Engine::InputFeed::PointerDown(0, {300.0f, 400.0f});
    // The pointer event is picked up here. The timer still holds the full 1 s afterwards, so the
    // next 8 frames lead exactly to the middle.
    Frames(1);
    EXPECT_TRUE(PivotShown());
    EXPECT_TRUE(ua->descending);
    EXPECT_FLOAT_EQ(ua->timer, 1.0f);
    ExpectVec3Near(HandPosition(), {300.0f, 400.0f, 0.0f});

    // Halfway through the press, p = 0.5: raise 1 × size, turn 45 + 45, scale 10 × 1.5.
    Frames(8);
    EXPECT_TRUE(ua->descending);
    ExpectVec3Near(pivot->GetTransform().Position(), {300.0f, 410.0f, 0.0f});
    EXPECT_NEAR(PivotAngle(), 90.0f, 1e-3f);
    ExpectVec3Near(pivot->GetTransform().LocalScale(), glm::vec3(15.0f));
    ExpectVec3Near(circle->GetTransform().LocalScale(), glm::vec3(30.0f));
    EXPECT_NEAR(picture->Color().a, 0.5f, 1e-5f);
    EXPECT_NEAR(circle->Color().a, 0.5f, 1e-5f);
    // While held the picture is the current asset at its offset, above its siblings.
    EXPECT_EQ(picture->Sprite(), &first);
    EXPECT_EQ(picture->GetRectTransform()->AnchoredPosition(), glm::vec2(3.0f, -4.0f));
    // Being the last child means being drawn above the others.
    EXPECT_EQ(hand->GetTransform().GetSiblingIndex() + 1, Root().ChildCount());

    Frames(8);
    EXPECT_FALSE(ua->descending);
    EXPECT_FLOAT_EQ(circle->Color().a, 1.0f);
    EXPECT_NEAR(picture->Color().a, 1.0f, 1e-5f);

    // Held: the pivot rests at the hand, turned by `angle`, and the hand chases the finger by
    // 10 × 1/16 of the way per frame.
    Frames(1);
    // The raise, the extra turn and the enlargement have gone: 410 is back to 400, 90 to 45 and 15
    // to 10.
    ExpectVec3Near(pivot->GetTransform().Position(), HandPosition());
    EXPECT_NEAR(PivotAngle(), 45.0f, 1e-3f);
    ExpectVec3Near(pivot->GetTransform().LocalScale(), glm::vec3(10.0f));
    Engine::InputFeed::PointerMove(0, {500.0f, 400.0f});
    Frames(1);
    // The gap is 200, so the first frame covers 125 and reaches 425. The next covers 0.625 of the
    // remaining 75 and reaches 471.875.
    EXPECT_NEAR(HandPosition().x, 300.0f + 200.0f * 0.625f, 1e-3f);
    Frames(1);
    EXPECT_NEAR(HandPosition().x, 425.0f + 75.0f * 0.625f, 1e-3f);
    // Change() moves only the index; the sprite and its offset are checked after the following
    // frame.
    ua->Change();
    Frames(1);
    EXPECT_EQ(picture->Sprite(), &second);
    EXPECT_EQ(picture->GetRectTransform()->AnchoredPosition(), glm::vec2(-6.0f, 8.0f));

    Engine::InputFeed::PointerUp(0, {500.0f, 400.0f});
    // This frame only starts the release, so the middle comes 8 frames later and the end 16 frames
    // later.
    Frames(1);
    EXPECT_TRUE(ua->ascending);
    Frames(8);
    // p = 0.5 on the way out: the same pose as halfway in.
    EXPECT_NEAR(picture->Color().a, 0.5f, 1e-5f);
    EXPECT_NEAR(PivotAngle(), 90.0f, 1e-3f);
    // Measured from the hand, because the raise is relative to wherever the chase has brought it.
    EXPECT_NEAR(pivot->GetTransform().Position().y - HandPosition().y, 10.0f, 1e-3f);
    EXPECT_TRUE(PivotShown());
    Frames(8);
    EXPECT_FALSE(ua->ascending);
    EXPECT_FALSE(PivotShown());
    EXPECT_FLOAT_EQ(circle->Color().a, 0.0f);
    EXPECT_NEAR(picture->Color().a, 0.0f, 1e-5f);
}

TEST_F(UAHandTest, RunsOnRealTimeEvenWhenGameTimeStops) {
    // With game time stopped, the press and the chase can only advance on unscaled time.
    Engine::Time::TimeScale(0.0f);
    Frames(1);
    Engine::InputFeed::PointerDown(0, {300.0f, 400.0f});
    Frames(1);
    Engine::InputFeed::PointerMove(0, {400.0f, 400.0f});
    Frames(16);
    EXPECT_FALSE(ua->descending);
    EXPECT_FLOAT_EQ(circle->Color().a, 1.0f);
    // A chase frame leaves 0.375 of the gap, so five are enough: 100 × 0.375^5 is about 0.74.
    EXPECT_GT(HandPosition().x, 399.0f);
    // Infinity would pass the check above, so it is ruled out separately.
    EXPECT_TRUE(std::isfinite(HandPosition().x));
}

TEST_F(UAHandTest, DeactivatedItIgnoresThePointer) {
    Frames(1);
    Engine::InputFeed::PointerDown(0, {300.0f, 400.0f});
    Frames(4);
    // Called in the middle of the press: the release starts inside this call, without waiting for
    // a frame or for the finger to lift.
    ua->Deactivate();
    EXPECT_TRUE(ua->ascending);
    EXPECT_FALSE(ua->active);
    Engine::InputFeed::PointerUp(0, {300.0f, 400.0f});
    // One frame more than the 16 a full release takes.
    Frames(17);
    EXPECT_FALSE(PivotShown());
    Engine::InputFeed::PointerDown(0, {600.0f, 700.0f});
    Frames(2);
    EXPECT_FALSE(PivotShown());
    EXPECT_FALSE(ua->descending);
    ua->Activate();
    // The finger has been down since before Activate(), so it is lifted and pressed again to give
    // the hand a new press.
    Engine::InputFeed::PointerUp(0, {600.0f, 700.0f});
    Frames(1);
    Engine::InputFeed::PointerDown(0, {600.0f, 700.0f});
    Frames(1);
    EXPECT_TRUE(PivotShown());
    ExpectVec3Near(HandPosition(), {600.0f, 700.0f, 0.0f});
}

TEST_F(UAHandTest, BeginAndEndFromCode) {
    Frames(1);
    ua->Begin();
    EXPECT_TRUE(PivotShown());
    EXPECT_TRUE(ua->descending);
    // Ends a press that has not advanced by a single frame; the two phases must not be active
    // together.
    ua->End();
    EXPECT_TRUE(ua->ascending);
    EXPECT_FALSE(ua->descending);
    // End() started the release outside a frame, so 16 frames are enough here.
    Frames(16);
    EXPECT_FALSE(PivotShown());
}

TEST_F(UAHandTest, NoAssetsNoCrash) {
    ua->assets.clear();
    // An index beyond the empty list: the hand still appears, but no asset is looked up and the
    // picture keeps no sprite.
    ua->index = 3;
    Frames(1);
    Engine::InputFeed::PointerDown(0, {300.0f, 400.0f});
    Frames(3);
    EXPECT_TRUE(PivotShown());
    EXPECT_EQ(picture->Sprite(), nullptr);
}

TEST_F(UAHandTest, HeldFramesDoNotAllocate) {
    Frames(1);
    Engine::InputFeed::PointerDown(0, {300.0f, 400.0f});
    // One frame to start and 16 for the press put the hand well into the held state. The move and
    // two frames that follow let first-time allocations happen before the count is taken.
    Frames(20);
    Engine::InputFeed::PointerMove(0, {320.0f, 400.0f});
    Frames(2);
    const size_t before = Testing::AllocationCount();
    for (int i = 0; i < 10; ++i) {
        // A new position each round keeps the hand chasing, so the count covers moving frames and
        // not just resting ones.
        Engine::InputFeed::PointerMove(0, {330.0f + static_cast<float>(i), 400.0f});
        Frames(1);
    }
    EXPECT_EQ(Testing::AllocationCount(), before);
}

}  // namespace
