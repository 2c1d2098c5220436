/*
 * Tests the settings screen by invoking its buttons' click events and comparing three things: the
 * switch pictures, the flags in the game flow's save data and the save file on disk. A click
 * travels from the button through the settings screen to the game manager, which changes and
 * stores the flag, and the picture has to follow. The fixture builds the screen by hand, so the
 * pictures match the flags only after ApplySavedFlags has run. The remaining tests cover the
 * privacy button, repeated showing and a scene that has lost its game manager.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/platform/pivra/CrossPromotion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/Menus/JuicyButton.h"
#include "game/Menus/JuicyToggle.h"
#include "game/Menus/SettingsMenu.h"
#include "tests/game/Menus/WorldScreensTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

using MenusTesting::WorldScreensTest;

// The settings screen with its two switches and the privacy button, and the game manager the
// switches drive. The switches' pictures are set from the saved flags as the game flow does.
class SettingsMenuTest : public WorldScreensTest {
protected:
    SettingsMenuTest() {
        Engine::RectTransform& rect = Engine::UiFactory::CreateRect("SettingsMenu", Root());
        settings = rect.Owner().AddComponent<Menus::SettingsMenu>();
        settings->muteToggle = &Switch("MuteToggle", rect.GetTransform());
        settings->hapticsToggle = &Switch("HapticsToggle", rect.GetTransform());
        Engine::Button& privacy = Engine::UiFactory::CreateButton("GdprBtn", rect.GetTransform());
        settings->gdprBtn = privacy.Owner().AddComponent<Menus::JuicyButton>();
        // One frame passes with all the references assigned, before a test clicks anything.
        Frames(1);
    }

    // The switches share the two sprites of the fixture, so a picture can be identified by
    // comparing addresses.
    Menus::JuicyToggle& Switch(const std::string& name, Engine::Transform& parent) {
        Engine::Button& button = Engine::UiFactory::CreateButton(name, parent);
        Menus::JuicyToggle& toggle = button.Owner().AddComponent<Menus::JuicyToggle>();
        toggle.onSprite = &on;
        toggle.offSprite = &off;
        return toggle;
    }

    // What the game flow does at start.
    void ApplySavedFlags() {
        settings->UpdateMuteToggle(Flow().save.mute);
        settings->UpdateHapticsToggle(Flow().save.haptics);
    }

    static const Engine::Sprite* Picture(const Menus::JuicyButton& button) {
        return button.Owner().GetComponent<Engine::Image>()->Sprite();
    }
    // Raises the click event directly, with no pointer input, so neither layout nor hit testing
    // affects the result.
    static void Click(const Menus::JuicyButton& button) {
        button.Owner().GetComponent<Engine::Button>()->OnClick().Invoke();
    }
    // The last argument turns parse exceptions off. A missing or broken file then gives a
    // discarded value, which fails the is_object check in the test instead of throwing.
    nlohmann::json SavedFile() const {
        return nlohmann::json::parse(
            TestSupport::TempDir::ReadFile(dataDir.Path() / "GameSave.save"), nullptr, false);
    }

    Engine::Sprite on{};
    Engine::Sprite off{};
    Engine::Ref<Menus::SettingsMenu> settings;
};

struct FlagsCase {
    bool mute;
    bool haptics;
    // GoogleTest finds this by argument-dependent lookup and prints readable flags when a case
    // fails, instead of raw bytes.
    friend void PrintTo(const FlagsCase& c, std::ostream* out) {
        *out << "mute=" << (c.mute ? "true" : "false") << " "
             << "haptics=" << (c.haptics ? "true" : "false");
    }
};

class SettingsFlagsTest : public SettingsMenuTest,
                          public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(SettingsFlagsTest, TheSwitchesStartInStepWithTheSavedFlagsAndFlipOnEveryClick) {
    const FlagsCase c = GetParam();
    Flow().save.mute = c.mute;
    Flow().save.haptics = c.haptics;
    // The flags were changed behind the screen's back, so the pictures have to be brought in line
    // before the first comparison.
    ApplySavedFlags();
    // The sound switch's "on" picture stands for sound on.
    EXPECT_EQ(Picture(*settings->muteToggle), c.mute ? &off : &on);
    EXPECT_EQ(Picture(*settings->hapticsToggle), c.haptics ? &on : &off);

    Click(*settings->muteToggle);
    // The mute flag and its picture run opposite ways: mute true shows the off sprite. Haptics has
    // no such inversion, so the two expectations are mirrored.
    EXPECT_EQ(Flow().save.mute, !c.mute);
    EXPECT_EQ(Picture(*settings->muteToggle), !c.mute ? &off : &on);
    Click(*settings->hapticsToggle);
    EXPECT_EQ(Flow().save.haptics, !c.haptics);
    EXPECT_EQ(Picture(*settings->hapticsToggle), !c.haptics ? &on : &off);
    const nlohmann::json saved = SavedFile();
    ASSERT_TRUE(saved.is_object());
    // The fallback is the old flag, so a key absent from the file counts as a failure and can't
    // pass for a saved change.
    EXPECT_EQ(saved.value("mute", c.mute), !c.mute);
    EXPECT_EQ(saved.value("haptics", c.haptics), !c.haptics);

    // And back: picture and flag stay together.
    Click(*settings->muteToggle);
    EXPECT_EQ(Flow().save.mute, c.mute);
    EXPECT_EQ(Picture(*settings->muteToggle), c.mute ? &off : &on);
}

// All four combinations, so that a switch writing to the other one's flag can't go unnoticed.
INSTANTIATE_TEST_SUITE_P(SavedFlags, SettingsFlagsTest,
                         ::testing::Values(FlagsCase{true, true}, FlagsCase{false, true},
                                           FlagsCase{true, false}, FlagsCase{false, false}));

TEST_F(SettingsMenuTest, ThePrivacyButtonAsksTheGameForTheConsentScreen) {
    // Checked beforehand, so that the consent screen seen afterwards is known to come from the
    // click.
    EXPECT_FALSE(Engine::Pivra::CrossPromotion::Instance().IsGdprShowing());
    Click(*settings->gdprBtn);
    EXPECT_TRUE(Engine::Pivra::CrossPromotion::Instance().IsGdprShowing());
}

TEST_F(SettingsMenuTest, ShowingTheScreenAgainDoesNotAddTheHandlersTwice) {
    settings->HideImmediately();
    settings->ShowImmediately();
    Frames(1);
    settings->HideImmediately();
    settings->ShowImmediately();
    Frames(1);
    const bool before = Flow().save.mute;
    // A handler added twice would flip the flag twice and leave it at its old value, so one click
    // with one change proves a single handler.
    Click(*settings->muteToggle);
    EXPECT_EQ(Flow().save.mute, !before);
}

TEST_F(SettingsMenuTest, WithoutAGameManagerTheSwitchesOnlyFlipTheirPictures) {
    // Removed at once, not at the end of the frame, so the clicks below already run without it.
    Engine::DestroyImmediate(*game.Get());
    // Not muted means the on sprite, so the click has to leave the off sprite behind.
    settings->UpdateMuteToggle(false);
    Click(*settings->muteToggle);
    EXPECT_EQ(Picture(*settings->muteToggle), &off);
    // Nothing can be observed here; the click just has to return without a game manager to ask.
    Click(*settings->gdprBtn);
}

}  // namespace
