/*
 * Checks a button that looks raised: its body stands above a shadow, sinks while pressed and rises
 * on release, with an optional outline, shine, icon and label. Build wires the parts on an
 * inactive object, the test adjusts the settings, and Activate triggers the first enable, which
 * applies them. After that a press or release sets `target`, and each frame moves `ratio` towards
 * it, from which the body, shadow and outline are placed. Expected numbers follow from the 300 ×
 * 100 rectangle and the settings each test chooses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/Menus/ButtonEventTrigger.h"
#include "game/Menus/PerspectiveButton.h"
#include "tests/game/Menus/MenusTestSupport.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using Engine::Color;
using MenusTesting::ExpectColorNear;
using MenusTesting::ExpectVec3Near;

// Which of the required parts the button is given.
struct Parts {
    // With all three the component works; with one of them missing it removes itself on its first
    // enable.
    bool body = true;
    bool background = true;
    bool shadow = true;
};

// A 300 × 100 button at (100, 100) of the canvas, built inactive so that the settings are in
// place when the component is created and first enabled.
class PerspectiveButtonTest : public MenusTesting::MenusTest {
protected:
    // Returns the component still dormant, so a test can change fields before calling Activate.
    // Each call makes a new button and points the fixture's members at it.
    Menus::PerspectiveButton& Build(const Parts& parts = {}) {
        rootRect = &PlacedRect("Perspective", Root(), {100, 100, 300, 100});
        Engine::SceneObject& root = rootRect->Owner();
        // Must come before the component is added, or its enable code would run with no references
        // set.
        root.SetActive(false);
        bodyRect = &Engine::UiFactory::CreateRect("Body", root.GetTransform());
        Engine::UiFactory::Stretch(*bodyRect);
        // Image and shadow sit on the body's own object, so both move with it. The shadow's offset
        // therefore has to be the negative of the raise to stay at the base.
        backgroundImage = &bodyRect->Owner().AddComponent<Engine::Image>();
        dropShadow = &bodyRect->Owner().AddComponent<Engine::Shadow>();
        fill = &Engine::UiFactory::CreateImage("ShadowFill", root.GetTransform());
        outline = &Engine::UiFactory::CreateImage("Outline", root.GetTransform());
        Engine::UiFactory::Stretch(*outline->GetRectTransform());
        // Created after the body and fill but moved ahead of them among the siblings, so that it
        // is drawn behind them.
        outline->Owner().GetTransform().SetAsFirstSibling();
        // The shine and the content row are children of the body, so they rise and sink with it.
        shine = &Engine::UiFactory::CreateImage("Shine", bodyRect->GetTransform());
        Engine::RectTransform& content =
            Engine::UiFactory::CreateRect("Content", bodyRect->GetTransform());
        Engine::UiFactory::Stretch(content);
        row = &content.Owner().AddComponent<Engine::HorizontalLayoutGroup>();
        iconPicture = &Engine::UiFactory::CreateImage("Icon", content.GetTransform());
        richLabel = &Engine::UiFactory::CreateText("Text", content.GetTransform(), "");
        plainLabel = &Engine::UiFactory::CreateText("TextLegacy", content.GetTransform(), "");

        Menus::PerspectiveButton& button = root.AddComponent<Menus::PerspectiveButton>();
        button.self = rootRect;
        // A part left out still exists in the scene; only the reference to it stays unset.
        if (parts.body) {
            button.body = bodyRect;
        }
        if (parts.background) {
            button.background = backgroundImage;
        }
        if (parts.shadow) {
            button.shadow = dropShadow;
        }
        button.shadowFill = fill;
        button.outlineRT = outline->GetRectTransform();
        button.outlineImage = outline;
        button.shinyRT = shine->GetRectTransform();
        button.layout = row;
        button.iconImage = iconPicture;
        button.text = richLabel;
        button.textLegacy = plainLabel;
        return button;
    }

    // Runs the first enable, so settings made after this call are not part of that set-up.
    void Activate() { rootRect->Owner().SetActive(true); }

    // These point into the scene of the latest Build and do not own anything. After the root is
    // destroyed they are invalid until Build runs again.
    Engine::RectTransform* rootRect = nullptr;
    Engine::RectTransform* bodyRect = nullptr;
    Engine::Image* backgroundImage = nullptr;
    Engine::Shadow* dropShadow = nullptr;
    Engine::Image* fill = nullptr;
    Engine::Image* outline = nullptr;
    Engine::Image* shine = nullptr;
    Engine::HorizontalLayoutGroup* row = nullptr;
    Engine::Image* iconPicture = nullptr;
    Engine::Text* richLabel = nullptr;
    Engine::Text* plainLabel = nullptr;
    // The middle of the button: 100 + 300 / 2 and 100 + 100 / 2.
    const glm::vec2 centre{250.0f, 150.0f};
};

TEST_F(PerspectiveButtonTest, RemovesItselfWithoutItsRequiredParts) {
    // Each case lacks exactly one part, in the order body, background, shadow.
    const Parts cases[] = {{false, true, true}, {true, false, true}, {true, true, false}};
    for (const Parts& parts : cases) {
        // A new capture for each case, so the count of one warning is per button.
        Engine::LogCapture log;
        Build(parts);
        Activate();
        // Gives a removal that is put off to the end of the frame time to happen.
        Frames(1);
        EXPECT_EQ(rootRect->Owner().GetComponent<Menus::PerspectiveButton>(), nullptr);
        EXPECT_EQ(rootRect->Owner().GetComponent<Menus::ButtonEventTrigger>(), nullptr);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    }
}

TEST_F(PerspectiveButtonTest, FirstEnableAppliesTheSettings) {
    Menus::PerspectiveButton& button = Build();
    button.color = Color(0.8f, 0.6f, 0.4f, 0.5f);
    button.outlineColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    button.height = 20.0f;
    Activate();

    ASSERT_TRUE(button.trigger);
    EXPECT_EQ(button.trigger.Get(), rootRect->Owner().GetComponent<Menus::ButtonEventTrigger>());
    ExpectColorNear(backgroundImage->Color(), Color(0.8f, 0.6f, 0.4f, 0.5f));
    // The shadow takes half of each colour channel and full opacity: 0.8, 0.6, 0.4 at alpha 0.5
    // becomes 0.4, 0.3, 0.2 at alpha 1.
    ExpectColorNear(dropShadow->EffectColor(), Color(0.4f, 0.3f, 0.2f, 1.0f));
    ExpectColorNear(fill->Color(), Color(0.4f, 0.3f, 0.2f, 1.0f));
    EXPECT_NEAR(fill->GetRectTransform()->Size().y, 20.0f, 1e-4f);
    // The fill is as tall as the raise, 20, and its centre lies half of that up, at 10.
    ExpectVec3Near(fill->GetTransform().LocalPosition(), {0.0f, 10.0f, 0.0f});
    EXPECT_FLOAT_EQ(backgroundImage->PixelsPerUnitMultiplier(), 10.0f);
    EXPECT_TRUE(outline->Owner().ActiveSelf());
    ExpectColorNear(outline->Color(), Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(outline->PixelsPerUnitMultiplier(), 9.0f);
    EXPECT_EQ(row->Padding(), (Engine::RectOffset{10.0f, 10.0f, 10.0f, 10.0f}));
    EXPECT_FLOAT_EQ(row->Spacing(), 10.0f);
    EXPECT_TRUE(richLabel->Owner().ActiveSelf());
    // No text was set, so the default content shows, on the rich label because `legacy` is off.
    EXPECT_EQ(richLabel->GetText(), "...");
    EXPECT_FALSE(plainLabel->Owner().ActiveSelf());
    EXPECT_FALSE(iconPicture->Owner().ActiveSelf());
    EXPECT_FALSE(shine->Owner().ActiveSelf());
    // A target of 1 means fully raised and 0 fully pressed.
    EXPECT_FLOAT_EQ(button.target, 1.0f);
    // Raised: the body stands its full height above the shadow.
    EXPECT_EQ(dropShadow->EffectDistance(), glm::vec2(0.0f, -20.0f));
    EXPECT_FLOAT_EQ(bodyRect->GetTransform().LocalPosition().y, 20.0f);
}

TEST_F(PerspectiveButtonTest, OutlineShowsOnlyWithAPositiveWidth) {
    struct Case {
        float width;
        bool shown;
    };
    for (const Case c : {Case{10.0f, true}, Case{0.0f, false}, Case{-3.0f, false}}) {
        SCOPED_TRACE(c.width);
        Menus::PerspectiveButton& button = Build();
        button.outlineWidth = c.width;
        Activate();
        EXPECT_EQ(outline->Owner().ActiveSelf(), c.shown);
        // Destroyed at once so that the next width is tried with no earlier button at the same
        // place.
        Engine::DestroyImmediate(rootRect->Owner());
    }
}

TEST_F(PerspectiveButtonTest, SetPlacesThePartsForAPressState) {
    Menus::PerspectiveButton& button = Build();
    button.height = 20.0f;
    button.outlineWidth = 4.0f;
    // An off-centre pivot, because the outline's vertical position depends on it.
    rootRect->Pivot({0.5f, 0.25f});
    Activate();
    Engine::Transform& body = bodyRect->GetTransform();
    // A sideways offset that Set must keep, and that the outline must follow.
    body.LocalPosition({7.0f, 0.0f, 0.0f});
    struct Case {
        float asked;
        float used;
    };
    // The last two cases show the clamping: 2 is used as 1 and −1 as 0.
    for (const Case c : {Case{1.0f, 1.0f}, Case{0.5f, 0.5f}, Case{0.0f, 0.0f}, Case{2.0f, 1.0f},
                         Case{-1.0f, 0.0f}}) {
        SCOPED_TRACE(c.asked);
        button.Set(c.asked);
        // A state of 0.5 with a height of 20 raises the body by 10.
        const float raise = c.used * 20.0f;
        EXPECT_EQ(dropShadow->EffectDistance(), glm::vec2(0.0f, -raise));
        ExpectVec3Near(body.LocalPosition(), {7.0f, raise, 0.0f});
        EXPECT_FLOAT_EQ(button.currentHeight, raise);
        // The outline wraps body and shadow: 4 units all round, plus the raise on top.
        const glm::vec2 size = outline->GetRectTransform()->Size();
        EXPECT_NEAR(size.x, 300.0f + 8.0f, 1e-3f);
        // At full raise 100 + 8 + 20 = 128, at half raise 118, fully pressed 108.
        EXPECT_NEAR(size.y, 100.0f + 8.0f + raise, 1e-3f);
        // Half the raise is added because the outline grows upwards only. Fully raised, y is 0.75
        // + 10 = 10.75; fully pressed, it is 0.75.
        ExpectVec3Near(outline->GetTransform().LocalPosition(),
                       {7.0f, (1.0f - 0.25f) + raise * 0.5f, 0.0f});
    }
}

TEST_F(PerspectiveButtonTest, SinksWhilePressedAndRisesWhenReleased) {
    Menus::PerspectiveButton& button = Build();
    button.speed = 6.0f;  // a tenth of the way per 1/60 s frame
    Activate();
    int downs = 0;
    int ups = 0;
    button.down = [&] { ++downs; };
    button.up = [&] { ++ups; };

    Events().PointerDown(0, centre);
    // The state changes and the callback runs within the event itself; only the movement waits for
    // frames.
    EXPECT_TRUE(button.isDown);
    EXPECT_FLOAT_EQ(button.target, 0.0f);
    EXPECT_EQ(downs, 1);
    Frames(10);
    // Each frame closes a tenth of the remaining gap, so 0.9 of it is left. Ten frames from 1
    // towards 0 give 0.9^10, about 0.349, which puts the body about 3.49 units up at the default
    // height of 10.
    EXPECT_NEAR(button.ratio, std::pow(0.9f, 10.0f), 1e-4f);
    EXPECT_NEAR(bodyRect->GetTransform().LocalPosition().y, button.ratio * 10.0f, 1e-4f);
    // Already down: a second press changes nothing and its one-shot callback is spent.
    button.Press();
    EXPECT_TRUE(button.isDown);
    EXPECT_EQ(downs, 1);

    Events().PointerUp(0, centre);
    EXPECT_FALSE(button.isDown);
    EXPECT_FLOAT_EQ(button.target, 1.0f);
    EXPECT_EQ(ups, 1);
    // The rise starts from wherever the press left the button, not from 0.
    const float low = button.ratio;
    Frames(10);
    // The gap to 1 shrinks the same way: from about 0.349 it is 1 − 0.651 × 0.349, about 0.773.
    EXPECT_NEAR(button.ratio, 1.0f - (1.0f - low) * std::pow(0.9f, 10.0f), 1e-4f);

    // The callbacks were one-shot.
    Events().Tap(centre);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // Released again without being down: nothing moves.
    button.Released();
    button.Up();
    EXPECT_FALSE(button.isDown);
}

TEST_F(PerspectiveButtonTest, ReleasedOffTheButtonStillRises) {
    Menus::PerspectiveButton& button = Build();
    Activate();
    int ups = 0;
    button.up = [&] { ++ups; };
    Events().PointerDown(0, centre);
    // Far outside the button, which spans 100 to 400 across and 100 to 200 up. The release must
    // still reach the button where the press began, or it would stay down.
    Events().PointerMove(0, {800, 1500});
    Events().PointerUp(0, {800, 1500});
    EXPECT_FALSE(button.isDown);
    EXPECT_FLOAT_EQ(button.target, 1.0f);
    EXPECT_EQ(ups, 1);
}

TEST_F(PerspectiveButtonTest, ACallbackMaySetTheNextOne) {
    Menus::PerspectiveButton& button = Build();
    Activate();
    int calls = 0;
    // The callback replaces the very field it was called from. The button therefore has to clear
    // that field before the call and not after it, or the new callback would be lost.
    button.down = [&] {
        ++calls;
        button.down = [&] { calls += 10; };
    };
    button.Press();
    // Needed between the presses, because a press while already down is ignored.
    button.Up();
    button.Press();
    // The first press adds 1 and the second runs the replacement, which adds 10.
    EXPECT_EQ(calls, 11);
    EXPECT_FALSE(button.down);
}

TEST_F(PerspectiveButtonTest, ShineSweepsThenWaits) {
    Menus::PerspectiveButton& button = Build();
    button.shinyAtStart = true;
    // Durations that are whole numbers of 1/16 s steps, so the timers end exactly on a frame.
    button.shinyDuration = 0.25f;
    button.shinyDelay = 0.5f;
    Activate();
    Engine::RectTransform& strip = *shine->GetRectTransform();
    EXPECT_TRUE(shine->Owner().ActiveSelf());
    // 150 is half the button's width, and 500 is five times its height.
    EXPECT_NEAR(strip.Size().x, 150.0f, 1e-3f);
    EXPECT_NEAR(strip.Size().y, 500.0f, 1e-3f);
    EXPECT_TRUE(button.isShiny);

    // Four frames of 1/16 s per sweep: x = ((k / 4) × 2 − 1) × 0.6 × 300.
    const float sweep[] = {-90.0f, 0.0f, 90.0f, 180.0f};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The first step gives (0.25 × 2 − 1) × 180 = −90 and the fourth gives 180, the far side.
        for (const float x : sweep) {
            // Checked before the step: in the second round this shows that the strip came back
            // after the wait.
            EXPECT_TRUE(shine->Owner().ActiveSelf());
            StepFrames(1, 0.0625);
            EXPECT_NEAR(strip.AnchoredPosition().x, x, 1e-3f);
        }
        // The frame that ends the sweep also hides the strip and starts the full wait.
        EXPECT_TRUE(button.isShinyWaiting);
        EXPECT_FALSE(shine->Owner().ActiveSelf());
        EXPECT_FLOAT_EQ(button.shinyTimer, 0.5f);
        // Seven steps are 0.4375 s, still short of the 0.5 s delay, and the hidden strip stays
        // where it stopped.
        StepFrames(7, 0.0625);
        EXPECT_FALSE(shine->Owner().ActiveSelf());
        EXPECT_NEAR(strip.AnchoredPosition().x, 180.0f, 1e-3f);
        // The eighth step makes exactly 0.5 s and ends the wait.
        StepFrames(1, 0.0625);
        EXPECT_FALSE(button.isShinyWaiting);
    }

    // Switched off just as a third sweep is due; the steps below show that it does not start.
    button.Shiny(false);
    EXPECT_FALSE(shine->Owner().ActiveSelf());
    EXPECT_FALSE(button.isShiny);
    StepFrames(2, 0.0625);
    EXPECT_FALSE(shine->Owner().ActiveSelf());
}

TEST_F(PerspectiveButtonTest, ASweepOfNoDurationEndsAtTheFarSide) {
    Menus::PerspectiveButton& button = Build();
    button.shinyAtStart = true;
    Activate();
    // Changed while a sweep runs.
    button.shinyDuration = 0.0f;
    Engine::LogCapture log;
    Frames(1);
    // Elapsed time divided by a duration of 0 has no usable value, so the sweep must count as
    // complete, at 0.6 × 300 = 180, without logging anything.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_NEAR(shine->GetRectTransform()->AnchoredPosition().x, 180.0f, 1e-3f);
}

TEST_F(PerspectiveButtonTest, TextLabelAndIconFollowTheirSetters) {
    Menus::PerspectiveButton& button = Build();
    Activate();
    struct Case {
        const char* text;
        bool legacy;
        bool richShown;
        bool plainShown;
    };
    // `legacy` picks which label carries the text, and an empty text hides both.
    const Case cases[] = {{"Play", false, true, false},
                          {"Play", true, false, true},
                          {"", false, false, false},
                          {"", true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.legacy ? " legacy" : ""));
        button.legacy = c.legacy;
        button.SetText(c.text);
        EXPECT_EQ(button.content, c.text);
        EXPECT_EQ(richLabel->Owner().ActiveSelf(), c.richShown);
        EXPECT_EQ(plainLabel->Owner().ActiveSelf(), c.plainShown);
        if (c.richShown) {
            EXPECT_EQ(richLabel->GetText(), c.text);
        }
        if (c.plainShown) {
            EXPECT_EQ(plainLabel->GetText(), c.text);
        }
    }

    // The image keeps this sprite's address, so the sprite has to outlive its display.
    Engine::Sprite star;
    button.SetIcon(&star);
    EXPECT_TRUE(iconPicture->Owner().ActiveSelf());
    EXPECT_EQ(iconPicture->Sprite(), &star);
    button.SetIcon(nullptr);
    EXPECT_FALSE(iconPicture->Owner().ActiveSelf());

    button.SetSpacing(25.0f);
    EXPECT_FLOAT_EQ(row->Spacing(), 25.0f);
    EXPECT_FLOAT_EQ(button.spacing, 25.0f);
}

TEST_F(PerspectiveButtonTest, OptionalPartsMayBeMissing) {
    Menus::PerspectiveButton& button = Build();
    // Cleared before Activate, so that even the first enable runs without the optional parts. Only
    // the body, background and shadow remain.
    button.shadowFill = nullptr;
    button.outlineRT = nullptr;
    button.outlineImage = nullptr;
    button.shinyRT = nullptr;
    button.layout = nullptr;
    button.iconImage = nullptr;
    button.text = nullptr;
    button.textLegacy = nullptr;
    button.self = nullptr;
    // A shine is requested although there is no strip to move.
    button.shinyAtStart = true;
    Activate();
    Events().Tap(centre);
    Frames(30);
    button.Refresh();
    EXPECT_FLOAT_EQ(button.target, 1.0f);
}

TEST_F(PerspectiveButtonTest, SteadyFramesDoNotAllocate) {
    Menus::PerspectiveButton& button = Build();
    // A long sweep: the strip moves on every measured frame without being shown or hidden.
    button.shinyAtStart = true;
    // The frames run here last little more than a second, so the sweep cannot end while
    // allocations are counted.
    button.shinyDuration = 10.0f;
    Activate();
    Events().PointerDown(0, centre);
    // One-time allocations of the press and the first frames fall before the count is taken.
    Frames(5);
    const size_t before = Testing::AllocationCount();
    const float x = shine->GetRectTransform()->AnchoredPosition().x;
    Frames(60);
    EXPECT_EQ(Testing::AllocationCount(), before);
    // This and the next check show that the measured frames did real work: the button sank and the
    // strip moved.
    EXPECT_LT(button.ratio, 0.5f);
    EXPECT_GT(shine->GetRectTransform()->AnchoredPosition().x, x);
}

}  // namespace
