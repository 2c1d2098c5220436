/*
 * Checks a button that bounces when clicked and a toggle built on the same behaviour that also
 * swaps its picture. Taps go through the event system at the button's centre, so the order of
 * bounce, flip and listeners is the one a real click gives. Frames are then stepped to follow the
 * scale, which drops to 0.75 at once and returns to 1 within 0.25 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/Menus/JuicyButton.h"
#include "game/Menus/JuicyToggle.h"
#include "tests/game/Menus/MenusTestSupport.h"

namespace {

using MenusTesting::ExpectVec3Near;

class JuicyButtonTest : public MenusTesting::MenusTest {
protected:
    // The buttons start at 100 and are 200 wide and high, so their middle is 100 + 200 / 2 = 200
    // on both axes.
    const glm::vec2 centre{200.0f, 200.0f};
};

TEST_F(JuicyButtonTest, BounceRunsBeforeListenersAndEndsAtFullSize) {
    Engine::Button& button = PlacedButton("Juicy", {100, 100, 200, 200});
    Menus::JuicyButton& juicy = button.Owner().AddComponent<Menus::JuicyButton>();
    Engine::Transform& transform = button.GetTransform();
    std::vector<float> scaleSeenByListener;
    juicy.AddListener([&] { scaleSeenByListener.push_back(transform.LocalScale().x); });

    Events().Tap(centre);
    // The listener already sees 0.75, so the scale is set during the click and before listeners
    // run. The single entry shows that it ran once.
    EXPECT_EQ(scaleSeenByListener, std::vector<float>{0.75f});
    float largest = 0.0f;
    // Twenty frames, or 0.333 s, cover the whole bounce. The maximum is kept because the overshoot
    // is gone again by the end.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        largest = std::max(largest, transform.LocalScale().x);
    }
    // Out-back passes its end before settling.
    EXPECT_GT(largest, 1.01f);
    ExpectVec3Near(transform.LocalScale(), glm::vec3(1.0f));
    EXPECT_FALSE(Engine::Tweens::IsTweening(&transform));
    // Deactivation after a press has to be asked for, so a plain button stays active.
    EXPECT_TRUE(button.Owner().ActiveSelf());
}

TEST_F(JuicyButtonTest, SecondQuickClickRestartsFromThreeQuarters) {
    Engine::Button& button = PlacedButton("Juicy", {100, 100, 200, 200});
    button.Owner().AddComponent<Menus::JuicyButton>();
    Engine::Transform& transform = button.GetTransform();

    Events().Tap(centre);
    Frames(6);
    const float midway = transform.LocalScale().x;
    EXPECT_GT(midway, 0.9f);
    Events().Tap(centre);
    ExpectVec3Near(transform.LocalScale(), glm::vec3(0.75f));
    // The second tap replaces the running tween; two at once would both write the scale.
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 1u);
    // The second bounce runs its full 0.25 s from the restart.
    Frames(13);
    // 19 frames, about 0.317 s, have passed since the first tap, so a bounce still timed from
    // there would be over by now.
    EXPECT_TRUE(Engine::Tweens::IsTweening(&transform));
    Frames(3);
    EXPECT_FALSE(Engine::Tweens::IsTweening(&transform));
    ExpectVec3Near(transform.LocalScale(), glm::vec3(1.0f));
}

TEST_F(JuicyButtonTest, DeactivatesAQuarterSecondAfterTheClick) {
    Engine::Button& button = PlacedButton("Juicy", {100, 100, 200, 200});
    Menus::JuicyButton& juicy = button.Owner().AddComponent<Menus::JuicyButton>();
    juicy.desactivateAfterPress = true;

    Events().Tap(centre);
    Frames(14);  // 0.233 s
    EXPECT_TRUE(button.Owner().ActiveSelf());
    Frames(2);  // 0.267 s
    EXPECT_FALSE(button.Owner().ActiveSelf());
    // Reset undoes the deactivation and leaves the button at full size, ready to be shown again.
    juicy.Reset();
    EXPECT_TRUE(button.Owner().ActiveSelf());
    ExpectVec3Near(button.GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(JuicyButtonTest, WithoutAButtonItLogsAndIgnoresListeners) {
    Engine::RectTransform& plain = PlacedRect("Plain", Root(), {0, 0, 10, 10});
    // The capture must exist before the component is added, because the error is logged while it
    // is being added.
    Engine::LogCapture log;
    Menus::JuicyButton& juicy = plain.Owner().AddComponent<Menus::JuicyButton>();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "JuicyButton on Plain has no Button"));
    EXPECT_TRUE(juicy.AddListener([] {}).IsNone());
    // With no button there is nothing to bounce, so the scale stays at 1 even when the animation
    // is requested directly.
    juicy.Animate();
    Frames(20);
    ExpectVec3Near(plain.GetTransform().LocalScale(), glm::vec3(1.0f));
}

class JuicyToggleTest : public JuicyButtonTest {
protected:
    JuicyToggleTest() {
        onPicture.name = "On";
        offPicture.name = "Off";
        Engine::Button& button = PlacedButton("Toggle", {100, 100, 200, 200});
        image = button.Owner().GetComponent<Engine::Image>();
        toggle = &button.Owner().AddComponent<Menus::JuicyToggle>();
        toggle->onSprite = &onPicture;
        toggle->offSprite = &offPicture;
    }

    Engine::Sprite onPicture;
    Engine::Sprite offPicture;
    Engine::Image* image = nullptr;
    Menus::JuicyToggle* toggle = nullptr;
};

TEST_F(JuicyToggleTest, ToggleShowsThePictureAsked) {
    toggle->Toggle(true);
    EXPECT_EQ(image->Sprite(), &onPicture);
    EXPECT_TRUE(toggle->IsOn());
    toggle->Toggle(false);
    EXPECT_EQ(image->Sprite(), &offPicture);
    EXPECT_FALSE(toggle->IsOn());
}

TEST_F(JuicyToggleTest, EveryClickBouncesAndFlipsBeforeLaterListeners) {
    // Starting from off makes the three clicks give On, Off, On. The listener records the new
    // picture because the toggle flips before it is called.
    toggle->Toggle(false);
    std::vector<std::string> seen;
    toggle->AddListener([&] { seen.push_back(image->Sprite()->name); });
    Events().Tap(centre);
    ExpectVec3Near(toggle->GetTransform().LocalScale(), glm::vec3(0.75f));
    Events().Tap(centre);
    Events().Tap(centre);
    EXPECT_EQ(seen, (std::vector<std::string>{"On", "Off", "On"}));
    // A picture that is neither counts as off: the click turns it on.
    image->Sprite(nullptr);
    Events().Tap(centre);
    // The state is read from the picture and not from a remembered flag: the last click had turned
    // it on, so a flag would now have gone to off.
    EXPECT_EQ(image->Sprite(), &onPicture);
}

}  // namespace
