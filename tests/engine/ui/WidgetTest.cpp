/*
 * Drives the widgets the way a user would, with taps, drags, text and keys, and checks their
 * values, notifications and screen layout. Input goes straight into the event system at screen
 * positions worked out from the placed rectangles, and it takes effect at once. Frames run just
 * where time matters: scrolling, tweens and the toggle group's first choice. Listeners usually
 * collect into local vectors, so both the order and the number of notifications are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using Engine::Rect;

class WidgetTest : public UiTesting::UiTest {
protected:
    WidgetTest() : canvas(Engine::UiFactory::CreateCanvas()) {}

    // Pass null as `group` for a toggle that stands alone.
    Engine::Toggle& MakeToggle(const std::string& name, const Rect& area,
                               Engine::ToggleGroup* group) {
        Engine::Image& image = PlacedImage(name, canvas.GetTransform(), area);
        Engine::Toggle& toggle = image.Owner().AddComponent<Engine::Toggle>();
        Engine::Image& check = PlacedImage("Check", image.GetTransform(), {0, 0, 10, 10});
        // The check mark lies on top of the toggle's image and must not catch the taps meant for
        // it.
        check.RaycastTarget(false);
        toggle.CheckGraphic(&check);
        toggle.Group(group);
        return toggle;
    }

    // Press at `from`, move to `to` in `steps` equal moves (one frame each), release.
    void Drag(glm::vec2 from, glm::vec2 to, int steps, bool release = true) {
        // With `release` false the pointer is still down on return, and the caller has to send
        // PointerUp itself.
        Events().PointerDown(0, from);
        for (int i = 1; i <= steps; ++i) {
            // Goes from the start by i / steps of the way, so the last move lands exactly on `to`.
            // From y = 400 to 700 in 10 steps, the first move is to 430.
            Events().PointerMove(
                0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            // Lets time pass between moves; the scroll speed after release depends on it.
            Frames(1);
        }
        if (release) {
            Events().PointerUp(0, to);
        }
    }

    Engine::Canvas& canvas;
};

TEST_F(WidgetTest, ToggleFlipsOnClickAndTheGroupKeepsOneOn) {
    Engine::RectTransform& holder = PlacedRect("Group", canvas.GetTransform(), {0, 0, 10, 10});
    Engine::ToggleGroup& group = holder.Owner().AddComponent<Engine::ToggleGroup>();
    Engine::Toggle& a = MakeToggle("A", {0, 0, 100, 100}, &group);
    Engine::Toggle& b = MakeToggle("B", {200, 0, 100, 100}, &group);
    Engine::Toggle& c = MakeToggle("C", {400, 0, 100, 100}, &group);
    std::vector<std::string> changes;
    for (Engine::Toggle* t : {&a, &b, &c}) {
        // `t` is captured by value because the loop variable changes; `changes` is shared by the
        // three listeners.
        t->OnValueChanged().AddListener(
            [&changes, t](bool on) { changes.push_back(t->Name() + (on ? " on" : " off")); });
    }
    // The listeners are attached before this frame, so the group's own choice of A is recorded as
    // "A on".
    Frames(1);
    // The group starts with its first toggle on.
    EXPECT_TRUE(a.IsOn());
    EXPECT_TRUE(a.CheckGraphic()->Enabled());
    // B covers x 200 to 300, so this is its centre. A is switched off before B is switched on.
    Events().Tap({250, 50});
    EXPECT_FALSE(a.IsOn());
    EXPECT_TRUE(b.IsOn());
    EXPECT_FALSE(a.CheckGraphic()->Enabled());
    EXPECT_EQ(group.ActiveToggles(), std::vector<Engine::Toggle*>{&b});
    // Clicking the one that is on does not leave the group empty.
    Events().Tap({250, 50});
    EXPECT_TRUE(b.IsOn());
    // Now the tap that was refused before may switch B off and leave the group empty.
    group.AllowSwitchOff(true);
    Events().Tap({250, 50});
    EXPECT_FALSE(group.AnyTogglesOn());
    c.IsOn(true);
    // Setting C from code notifies like a tap does. The refused tap on B left no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"A on", "A off", "B on", "B off", "C on"}));
    c.SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes.size(), 5u);
    // A plain toggle without a group flips both ways.
    Engine::Toggle& free = MakeToggle("Free", {600, 0, 100, 100}, nullptr);
    // Two taps switch it on and off again, so it ends where it began.
    Events().Tap({650, 50});
    Events().Tap({650, 50});
    EXPECT_FALSE(free.IsOn());
}

TEST_F(WidgetTest, SliderFollowsPressAndDrag) {
    Engine::Image& track = PlacedImage("Slider", canvas.GetTransform(), {100, 100, 400, 40});
    Engine::Slider& slider = track.Owner().AddComponent<Engine::Slider>();
    Engine::RectTransform& fill = Engine::UiFactory::CreateRect("Fill", track.GetTransform());
    Engine::UiFactory::Stretch(fill);
    Engine::RectTransform& handle = Engine::UiFactory::CreateRect("Handle", track.GetTransform());
    // The handle is 20 wide around its anchors, which the slider moves along the track.
    handle.SizeDelta({20, 0});
    slider.FillRect(&fill);
    slider.HandleRect(&handle);
    slider.MinValue(0.0f);
    slider.MaxValue(10.0f);
    std::vector<float> values;
    slider.OnValueChanged().AddListener([&](float v) { values.push_back(v); });

    // The track spans x 100 to 500, so a press at 200 is (200 - 100) / 400 = 0.25 of the way, or
    // 2.5 on a range of 0 to 10.
    Events().PointerDown(0, {200, 120});
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(handle.AnchorMin().x, 0.25f);
    Events().PointerMove(0, {300, 130});
    EXPECT_FLOAT_EQ(slider.Value(), 5.0f);
    // Far past the right end of the track the value stops at the maximum.
    Events().PointerMove(0, {900, 130});
    EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
    Events().PointerUp(0, {900, 130});
    // The release adds no further notification.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 5.0f, 10.0f}));

    slider.WholeNumbers(true);
    // Whole numbers round 3.4 to 3, and the value below the range becomes the minimum.
    slider.Value(3.4f);
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
    slider.Value(-50.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
    slider.SetDirection(Engine::Slider::Direction::RightToLeft);
    // Counted from the right, x = 200 is 0.75 of the way, so 7.5, which rounds to 8. The fill now
    // grows from the right and starts at 1 - 0.8 = 0.2.
    Events().Tap({200, 120});
    EXPECT_FLOAT_EQ(slider.Value(), 8.0f);
    EXPECT_FLOAT_EQ(fill.AnchorMin().x, 0.2f);
    slider.Interactable(false);
    // An interactable slider would go to 1 here, from 0.125 × 10 rounded, so an unchanged 8 shows
    // the tap was ignored.
    Events().Tap({450, 120});
    EXPECT_FLOAT_EQ(slider.Value(), 8.0f);
}

// A viewport 600 high over content 2,000 high, which leaves 1,400 units to scroll.
class ScrollRectTest : public WidgetTest {
protected:
    ScrollRectTest() {
        Engine::Image& view =
            PlacedImage("Scroll View", canvas.GetTransform(), {100, 100, 400, 600});
        view.Owner().AddComponent<Engine::RectMask2D>();
        scroll = &view.Owner().AddComponent<Engine::ScrollRect>();
        content = &Engine::UiFactory::CreateRect("Content", view.GetTransform());
        // A column 2,000 units high, its top at the viewport's top.
        content->AnchorMin({0, 1});
        content->AnchorMax({1, 1});
        // With anchors and pivot at the top, the anchored y is 0 at the top of the list and grows
        // as the content is scrolled up.
        content->Pivot({0.5f, 1.0f});
        // A zero size delta across the stretched anchors keeps the content as wide as the
        // viewport.
        content->SizeDelta({0, 2000});
        for (int i = 0; i < 20; ++i) {
            // Items are placed from the content's lower-left corner but numbered from the top:
            // item 0 starts at 1900 and item 1 at 1800. They are 90 high, which leaves gaps of 10.
            PlacedImage("Item " + std::to_string(i), content->GetTransform(),
                        {0, 2000.0f - 100.0f * static_cast<float>(i + 1), 400, 90});
        }
        scroll->Content(content);
        scroll->Horizontal(false);
    }
    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
};

// The drag starts at the lower edge of item 2, which spans y 400 to 490 on the screen. Moving far
// enough to scroll has to cancel the click its button would otherwise get.
TEST_F(ScrollRectTest, DraggingMovesTheContentAndCancelsItemClicks) {
    int clicks = 0;
    Engine::Button& button =
        content->GetTransform().Find("Item 2")->Owner().AddComponent<Engine::Button>();
    button.OnClick().AddListener([&] { ++clicks; });
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    // Without this the content would glide on after release and the exact position below would not
    // hold.
    scroll->Inertia(false);
    Drag({300, 400}, {300, 700}, 10);
    EXPECT_NEAR(content->AnchoredPosition().y, 300.0f, 0.01f);
    // 1 is the top and 0 the bottom, so 300 of 1,400 units gives about 0.786.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - 300.0f / 1400.0f, 1e-4f);
    EXPECT_EQ(clicks, 0);
    // Items scrolled above the viewport are clipped away.
    EXPECT_EQ(HitName({300, 690}), "Item 3");
    // Item 2 has moved to y 700 to 790, above the viewport's top edge at 700, so the point at 750
    // finds nothing.
    EXPECT_EQ(HitName({300, 750}), "");
}

TEST_F(ScrollRectTest, ReleasedContentKeepsMovingAndSlowsDown) {
    Drag({300, 300}, {300, 600}, 5, false);
    Events().PointerUp(0, {300, 600});
    // Read before another frame runs, while the speed has not yet begun to fall.
    const float speed = scroll->Velocity().y;
    EXPECT_GT(speed, 1000.0f);
    std::vector<float> positions;
    std::vector<float> speeds;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        positions.push_back(content->AnchoredPosition().y);
        speeds.push_back(scroll->Velocity().y);
    }
    // The content never moves backwards, and the speed never rises by more than a rounding error.
    for (size_t i = 1; i < speeds.size(); ++i) {
        EXPECT_GE(positions[i], positions[i - 1]);
        EXPECT_LT(speeds[i], speeds[i - 1] + 1e-3f);
    }
    // After one second about 13.5 % of the speed is left.
    Frames(30);
    EXPECT_NEAR(scroll->Velocity().y / speed, 0.135f, 0.03f);
    // After this the position must stay exactly the same, although much speed may have been left.
    scroll->StopMovement();
    const float stopped = content->AnchoredPosition().y;
    Frames(5);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, stopped);
}

TEST_F(ScrollRectTest, ElasticPullsBackAndClampedHolds) {
    // Without inertia, movement after the release comes from the spring alone.
    scroll->Inertia(false);
    // Dragged down past the top: it follows less than the finger and springs back.
    Drag({300, 500}, {300, 300}, 4);
    const float overshoot = content->AnchoredPosition().y;
    // A finger moved by 200 would bring the content to -200 if it followed fully, so the value has
    // to lie between that and 0.
    EXPECT_LT(overshoot, 0.0f);
    EXPECT_GT(overshoot, -200.0f);
    Frames(60);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1.0f);

    scroll->Movement(Engine::ScrollRect::MovementType::Clamped);
    Drag({300, 500}, {300, 300}, 4);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-3f);
    // Position 0 is the bottom of the list, the full 1,400 units, and 0.5 is half of that.
    scroll->VerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->AnchoredPosition().y, 1400.0f, 0.01f);
    scroll->NormalizedPosition({0.0f, 0.5f});
    EXPECT_NEAR(content->AnchoredPosition().y, 700.0f, 0.01f);
}

TEST_F(WidgetTest, DropdownOpensAListAndPicks) {
    Engine::Image& box = PlacedImage("Dropdown", canvas.GetTransform(), {100, 1000, 300, 80});
    Engine::Dropdown& dropdown = box.Owner().AddComponent<Engine::Dropdown>();
    Engine::Text& caption = Engine::UiFactory::CreateText("Label", box.GetTransform(), "");
    dropdown.CaptionText(&caption);
    dropdown.AddOptions({"Easy", "Normal", "Hard"});
    // The first option is chosen and shown as soon as options exist, before the list was ever
    // opened.
    EXPECT_EQ(caption.GetText(), "Easy");
    std::vector<int> picked;
    dropdown.OnValueChanged().AddListener([&](int v) { picked.push_back(v); });

    Events().Tap({250, 1040});
    ASSERT_TRUE(dropdown.IsExpanded());
    // Three items of 80 under the dropdown.
    UiTesting::ExpectRectNear(dropdown.ListRect()->ScreenRect(), {100, 760, 300, 240});
    EXPECT_EQ(HitName({250, 800}), "Item 2: Hard");
    // The list spans y 760 to 1000 with the first option on top, so y = 800 lies in the lowest
    // item, index 2.
    Events().Tap({250, 800});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(caption.GetText(), "Hard");
    EXPECT_EQ(picked, std::vector<int>{2});
    Frames(1);

    // A click outside closes the list without a change.
    Events().Tap({250, 1040});
    ASSERT_TRUE(dropdown.IsExpanded());
    Events().Tap({800, 100});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 2);
    // An index past the end becomes the last one, 2, which is already chosen, so no notification
    // is sent. -1 becomes 0, which is a change and is reported.
    dropdown.Value(7);
    EXPECT_EQ(dropdown.Value(), 2);
    dropdown.Value(-1);
    EXPECT_EQ(dropdown.Value(), 0);
    EXPECT_EQ(picked, (std::vector<int>{2, 0}));
}

TEST_F(WidgetTest, InputFieldTakesTypedTextWithinItsLimit) {
    Engine::Image& box = PlacedImage("Input", canvas.GetTransform(), {100, 100, 400, 80});
    Engine::InputField& input = box.Owner().AddComponent<Engine::InputField>();
    Engine::Text& label = Engine::UiFactory::CreateText("Text", box.GetTransform(), "");
    Engine::Text& placeholder =
        Engine::UiFactory::CreateText("Placeholder", box.GetTransform(), "Name...");
    // The two texts lie over the box and must let taps through to it.
    label.RaycastTarget(false);
    placeholder.RaycastTarget(false);
    input.TextComponent(&label);
    input.Placeholder(&placeholder);
    // The limit counts characters, not bytes: "Zéro1" has five characters but six bytes in UTF-8.
    input.CharacterLimit(5);
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    input.OnValueChanged().AddListener([&](const std::string& t) { changes.push_back(t); });
    input.OnEndEdit().AddListener([&](const std::string& t) { ends.push_back(t); });

    // Text sent while no field has the focus is dropped.
    Events().SubmitText("ignored");
    EXPECT_EQ(input.GetText(), "");
    Events().Tap({200, 140});
    ASSERT_TRUE(input.IsFocused());
    Events().SubmitText("Zé");
    // There is room for three more characters, so "ro1" is taken and "23" is cut off.
    Events().SubmitText("ro123");
    EXPECT_EQ(input.GetText(), "Zéro1");
    EXPECT_EQ(label.GetText(), "Zéro1");
    EXPECT_FALSE(placeholder.Enabled());
    Events().SubmitKey(Engine::UiKey::Backspace);
    Events().SubmitKey(Engine::UiKey::Backspace);
    Events().SubmitKey(Engine::UiKey::Backspace);
    EXPECT_EQ(input.GetText(), "Zé");
    // Return gives up the focus and reports the final text once.
    Events().SubmitKey(Engine::UiKey::Return);
    EXPECT_FALSE(input.IsFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"Zé"});
    // One entry for each accepted input: two texts and three deleted characters. The text sent
    // without focus left none.
    EXPECT_EQ(changes, (std::vector<std::string>{"Zé", "Zéro1", "Zéro", "Zér", "Zé"}));

    // Escape restores; tapping elsewhere ends the edit.
    input.SetContentType(Engine::InputField::ContentType::IntegerNumber);
    // "Zé" has no character that fits an integer, so changing the type empties the field and the
    // placeholder returns.
    EXPECT_EQ(input.GetText(), "");
    EXPECT_TRUE(placeholder.Enabled());
    Events().Tap({200, 140});
    // The letter is dropped and the rest kept, the leading minus included.
    Events().SubmitText("-12a3");
    EXPECT_EQ(input.GetText(), "-123");
    // Goes back to the text from when the field got the focus, which was empty.
    Events().SubmitKey(Engine::UiKey::Escape);
    EXPECT_EQ(input.GetText(), "");
    Events().Tap({200, 140});
    Events().SubmitText("42");
    Events().Tap({800, 1500});
    EXPECT_FALSE(input.IsFocused());
    EXPECT_EQ(ends.back(), "42");
}

TEST_F(WidgetTest, UiTweensDriveTheirTargetsOnRealTime) {
    Engine::Image& image = PlacedImage("Image", canvas.GetTransform(), {0, 0, 100, 100});
    Engine::AlphaGroup& group = image.Owner().AddComponent<Engine::AlphaGroup>();
    group.Alpha(0.0f);
    // Stops scaled time, so the tweens can advance only because SetUpdate(true) puts them on real
    // time.
    Engine::Time::TimeScale(0.0f);
    Engine::UiTweens::DOFade(group, 1.0f, 0.5f).SetEase(Engine::Ease::Linear).SetUpdate(true);
    Engine::UiTweens::DOAnchorPos(*image.GetRectTransform(), {200, 100}, 0.5f)
        .SetEase(Engine::Ease::Linear)
        .SetUpdate(true);
    // This tween keeps its default easing, so its colour is checked at the end and not halfway.
    Engine::UiTweens::DOColor(image, Engine::Color(1, 0, 0, 1), 0.5f).SetUpdate(true);
    // About 16 / 60 = 0.27 of the 0.5 seconds, roughly halfway, which the tolerances below allow
    // for.
    Frames(16);
    EXPECT_NEAR(group.Alpha(), 0.5f, 0.05f);
    EXPECT_NEAR(image.GetRectTransform()->AnchoredPosition().x, 100.0f, 8.0f);
    // Runs well past the end, so the values must be exactly the targets and not overshoot.
    Frames(30);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    EXPECT_EQ(image.GetRectTransform()->AnchoredPosition(), glm::vec2(200, 100));
    EXPECT_EQ(image.Color(), Engine::Color(1, 0, 0, 1));
    // The image has moved to (200, 100) with its size of 100 × 100, so this point is its centre.
    EXPECT_EQ(HitName({250, 150}), "Image");
    // The tween dies with its target.
    Engine::UiTweens::DOSizeDelta(*image.GetRectTransform(), {10, 10}, 1.0f).SetUpdate(true);
    // The size tween has most of its second left. The following frames must run without it
    // touching the destroyed object.
    Engine::Destroy(image.Owner());
    Frames(5);
    // The time scale is global, so it is put back for the code that runs afterwards.
    Engine::Time::TimeScale(1.0f);
}

}  // namespace
