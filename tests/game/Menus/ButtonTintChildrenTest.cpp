/*
 * Checks a component that passes a button's enabled or disabled colour on to the graphics beneath
 * it. It compares the button's state with the last one it saw once per frame and tints just when
 * the two differ, so the tests must step a frame after each change. Ignored graphics and the
 * button's own image are left alone.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Menus/ButtonTintChildren.h"
#include "tests/game/Menus/MenusTestSupport.h"

namespace {

using Engine::Color;
using MenusTesting::ExpectColorNear;

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 0.8f};
// The alpha of 0.25 differs from those of the other colours, so an alpha-only tint can be told
// from no tint and from a full one.
const Color kDisabled{0.3f, 0.4f, 0.5f, 0.25f};
const Color kNormal{0.9f, 0.8f, 0.7f, 1.0f};

// A button with an icon, a label, an ignored badge and a hidden image beneath it.
class ButtonTintChildrenTest : public MenusTesting::MenusTest {
protected:
    ButtonTintChildrenTest() : button(PlacedButton("Button", {100, 100, 300, 100})) {
        Engine::Selectable::ColorBlock colors = button.Colors();
        colors.normalColor = kNormal;
        colors.disabledColor = kDisabled;
        button.Colors(colors);
        own = button.Owner().GetComponent<Engine::Image>();
        label = button.GetTransform().Find("Text")->Owner().GetComponent<Engine::Text>();
        icon = &Engine::UiFactory::CreateImage("Icon", button.GetTransform(), kRed);
        badge = &Engine::UiFactory::CreateImage("Badge", button.GetTransform(), kGreen);
        // Placed under the icon rather than the button, so the tint has to reach deeper than
        // direct children as well as inactive objects.
        hidden = &Engine::UiFactory::CreateImage("Hidden", icon->GetTransform(), kRed);
        hidden->Owner().SetActive(false);
        tint = &button.Owner().AddComponent<Menus::ButtonTintChildren>();
        tint->ignored.emplace_back(badge);
    }

    Engine::Button& button;
    Engine::Image* own = nullptr;
    Engine::Text* label = nullptr;
    Engine::Image* icon = nullptr;
    Engine::Image* badge = nullptr;
    Engine::Image* hidden = nullptr;
    Menus::ButtonTintChildren* tint = nullptr;
};

TEST_F(ButtonTintChildrenTest, FindsTheButtonBesideIt) {
    EXPECT_EQ(tint->Button(), &button);
    // No state is remembered until the first frame, so that frame counts as a change even though
    // the button has been enabled all along.
    EXPECT_FALSE(tint->wasButtonInteractable.has_value());
    Frames(1);
    EXPECT_EQ(tint->wasButtonInteractable, true);
}

TEST_F(ButtonTintChildrenTest, TintsOnceAfterEachChangeOfState) {
    struct Case {
        const char* name;
        bool alphaOnly;
        Color iconWhenDisabled;
        Color labelWhenDisabled;
        Color iconWhenEnabled;
    };
    // Kept because an alpha-only tint must preserve the label's own red, green and blue.
    const Color labelStart = label->Color();
    const Case cases[] = {
        {"alpha only",
         true,
         {1.0f, 0.0f, 0.0f, 0.25f},
         {labelStart.r, labelStart.g, labelStart.b, 0.25f},
         {1.0f, 0.0f, 0.0f, 1.0f}},
        {"whole colour", false, kDisabled, kDisabled, kNormal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left its tint behind, so colours and remembered state are reset to
        // make each case start like a new component.
        icon->Color(kRed);
        hidden->Color(kRed);
        label->Color(labelStart);
        tint->alphaOnly = c.alphaOnly;
        tint->wasButtonInteractable.reset();
        button.Interactable(true);
        // This first frame already applies the normal colour. Its alpha is 1, so the red icon
        // looks unchanged in the alpha-only case, while the other case turns it to kNormal.
        Frames(1);

        button.Interactable(false);
        // Nothing until the next frame.
        ExpectColorNear(icon->Color(), c.alphaOnly ? kRed : kNormal);
        Frames(1);
        ExpectColorNear(icon->Color(), c.iconWhenDisabled);
        ExpectColorNear(label->Color(), c.labelWhenDisabled);
        // Inactive graphics beneath follow too.
        ExpectColorNear(hidden->Color(), c.iconWhenDisabled);
        // The ignored one and the button's own picture keep their colours.
        ExpectColorNear(badge->Color(), kGreen);
        ExpectColorNear(own->Color(), Color::White());

        // While the state holds, colours set meanwhile stay.
        icon->Color(Color(0.1f, 0.2f, 0.3f, 0.9f));
        // Tinting on each frame would overwrite the colour just set; several frames show that it
        // survives.
        Frames(3);
        ExpectColorNear(icon->Color(), Color(0.1f, 0.2f, 0.3f, 0.9f));

        button.Interactable(true);
        // Replaces the odd colour from the check above, so the alpha-only case has a known red to
        // keep.
        icon->Color(kRed);
        Frames(1);
        ExpectColorNear(icon->Color(), c.iconWhenEnabled);
        ExpectColorNear(badge->Color(), kGreen);
    }
}

TEST_F(ButtonTintChildrenTest, WithoutAButtonItDoesNothing) {
    Engine::RectTransform& plain = PlacedRect("Plain", Root(), {0, 0, 10, 10});
    Engine::Image& child = Engine::UiFactory::CreateImage("Child", plain.GetTransform(), kRed);
    Menus::ButtonTintChildren& lonely = plain.Owner().AddComponent<Menus::ButtonTintChildren>();
    Frames(2);
    EXPECT_EQ(lonely.Button(), nullptr);
    // Without a button the remembered state stays unset even after frames have run.
    EXPECT_FALSE(lonely.wasButtonInteractable.has_value());
    ExpectColorNear(child.Color(), kRed);
}

}  // namespace
