/*
 * Makes attack buttons and empty slots from the menu canvas templates and checks their wiring,
 * look and response to taps. The fixture fills the atlas, loads the shipped attacks, and opens the
 * fight overlay whose row receives the copies. Tests then initialise a button with an attack,
 * change its state as the fight would, and count OnDown calls. Taps go either through
 * MenuTapPoint, which is also asked whether a button can be tapped, or straight to the event
 * system at a screen position.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <vector>

#include "content/scene/FightDataLoader.h"
#include "content/scene/FightIcons.h"
#include "content/scene/menus/MenuTapPoint.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "game/Game/Attack.h"
#include "game/Game/AttackButton.h"
#include "tests/content/scene/MenuCanvasTestFixture.h"

namespace {

using Content::MenuTapPoint;

// An attack button made from the template in the fight overlay's row, as the fight input makes
// it, with the shipped attacks at hand.
class MenuCanvasAttackButtonTest : public MenuCanvasTesting::MenuCanvasTest {
protected:
    MenuCanvasAttackButtonTest() {
        Engine::SpriteAtlas& atlas = Engine::UiSystem::Get().Atlas();
        // The icons must be in the atlas before the attacks load, because the lookup passed to the
        // loader finds sprites by name during the load.
        Content::FightIcons::AddTo(atlas);
        fight = Content::FightDataLoader::Load(
            std::filesystem::path(FIGHTER_CONTENT_DIR) / "fight", registry,
            [&atlas](std::string_view name) { return atlas.Find(name); }, {});
        // The overlay is shown and its inputs switched on first, since the buttons made below hang
        // under this row and must be visible to be laid out and hit.
        ShowOnly({Screens().GameUI()});
        Screens().GameUI()->ToggleInputs(true);
        row = &Screens().GameUI()->fightInputs->GetTransform();
    }

    Game::AttackButton& Make() {
        Engine::SceneObject& made = result.attackButtonTemplate->Instantiate(row);
        Game::AttackButton* button = made.GetComponent<Game::AttackButton>();
        EXPECT_NE(button, nullptr);
        return *button;
    }

    // Presses and releases at the button's centre, whatever the button's state.
    void TapCentre(const Game::AttackButton& button) {
        // A button made in the same frame may not be laid out yet, so the layout is forced before
        // its centre is read.
        Engine::Canvas::ForceUpdateCanvases();
        const glm::vec2 centre = button.button->GetRectTransform()->ScreenRect().Center();
        Engine::UiEventSystem::Get().Tap(centre);
    }

    // Declared before `fight` so that it is destroyed after it: the attack pointers in `fight`
    // refer to assets registered here.
    Engine::AssetRegistry registry;
    Content::FightData fight;
    Engine::Transform* row = nullptr;
};

TEST_F(MenuCanvasAttackButtonTest, TheTemplateMakesAWiredButtonWhoseTapRaisesOnDown) {
    ASSERT_FALSE(fight.attacks.empty());
    Game::AttackButton& button = Make();
    EXPECT_EQ(button.Name(), "AttackButton");
    Engine::Transform& root = button.GetTransform();
    const std::vector<const Engine::Component*> parts = {button.icon.Get(), button.attackName.Get(),
                                                         button.colorBG.Get(), button.button.Get(),
                                                         button.slider.Get()};
    for (const Engine::Component* part : parts) {
        ASSERT_NE(part, nullptr);
        // Every reference must lead into this copy's own hierarchy; one still pointing at the
        // template's part would fail here.
        EXPECT_TRUE(part->GetTransform().IsChildOf(root)) << part->Name();
    }
    ASSERT_NE(button.tutoUi.Get(), nullptr);
    // The tutorial frame starts hidden and appears only when Initialize is given true, as checked
    // further down.
    EXPECT_FALSE(button.tutoUi->ActiveSelf());
    // The background is the button's picture: it takes the attack's colour and the button's
    // state tint.
    EXPECT_EQ(button.button->TargetGraphic(), button.colorBG.Get());

    const Game::Attack& attack = *fight.attacks.front();
    button.Initialize(&attack, true);
    EXPECT_EQ(button.icon->Sprite(), attack.icon);
    // Without this, the comparison above would also pass if both icons were null.
    EXPECT_NE(attack.icon, nullptr);
    EXPECT_EQ(button.attackName->GetText(), attack.AttackName);
    EXPECT_EQ(button.colorBG->Color(), attack.buttonColor);
    EXPECT_TRUE(button.tutoUi->ActiveSelf());

    int downs = 0;
    button.OnDown.AddListener([&downs] { ++downs; });
    ASSERT_TRUE(MenuTapPoint::IsTappable(button.button));
    EXPECT_TRUE(MenuTapPoint::Tap(button.button));
    EXPECT_EQ(downs, 1);
    // The tutorial's glowing frame does not take the tap from the button.
    EXPECT_TRUE(MenuTapPoint::Tap(button.button));
    EXPECT_EQ(downs, 2);
}

TEST_F(MenuCanvasAttackButtonTest, ACoolingButtonStillHandsItsTapsOverOnce) {
    Game::AttackButton& button = Make();
    button.Initialize(fight.attacks.front(), false);
    Frames(1);
    int downs = 0;
    button.OnDown.AddListener([&downs] { ++downs; });

    // As the fight input cools a button down: disabled, fully covered.
    button.interactable = false;
    // The component's own flag and the inner UI button's flag are separate, so a cooldown has to
    // set both, and so does the return to ready below.
    button.button->Interactable(false);
    button.slider->Value(1.0f);
    Frames(1);
    const Engine::Rect face = button.button->GetRectTransform()->ScreenRect();
    const Engine::Rect cover = button.slider->FillRect()->ScreenRect();
    // At value 1 the fill must match the button's face on all four sides, within half a pixel.
    EXPECT_NEAR(cover.x, face.x, 0.5f);
    EXPECT_NEAR(cover.y, face.y, 0.5f);
    EXPECT_NEAR(cover.width, face.width, 0.5f);
    EXPECT_NEAR(cover.height, face.height, 0.5f);
    EXPECT_FALSE(MenuTapPoint::IsTappable(button.button));
    TapCentre(button);
    // The inner button refuses the tap, yet OnDown still fires, so a listener learns of taps made
    // during the cooldown. The count of exactly 1 also rules out a second call for the same tap.
    EXPECT_EQ(downs, 1);

    // Half way through, the dark fill covers the lower half.
    button.slider->Value(0.5f);
    Frames(1);
    const Engine::Rect half = button.slider->FillRect()->ScreenRect();
    EXPECT_NEAR(half.width, face.width, 0.5f);
    EXPECT_NEAR(half.height, face.height * 0.5f, 0.5f);
    // Screen y grows upwards, so an equal y with half the height means the lower half: a face at y
    // 100 and 80 high gets a fill from 100 to 140.
    EXPECT_NEAR(half.y, face.y, 0.5f);
    // Drawn: the fill is part of what the canvas draws, over the lower half.
    bool drawn = false;
    // A correct rectangle does not prove that anything is painted, so the draw list is searched
    // for an item that comes from the fill's image.
    for (const Engine::UiDrawItem& item : result.canvas->DrawList()) {
        drawn = drawn || item.source ==
                             button.slider->FillRect()->Owner().GetComponent<Engine::Image>()->Id();
    }
    EXPECT_TRUE(drawn);
    TapCentre(button);
    // The count goes on from the tap under full cover, so each tap adds exactly one call whatever
    // the fill.
    EXPECT_EQ(downs, 2);

    // Ready again: one tap, one OnDown.
    button.interactable = true;
    button.button->Interactable(true);
    button.slider->Value(0.0f);
    Frames(1);
    EXPECT_TRUE(MenuTapPoint::Tap(button.button));
    EXPECT_EQ(downs, 3);
}

TEST_F(MenuCanvasAttackButtonTest, AnEmptySlotIsFaintAndTakesNoTap) {
    Engine::SceneObject& empty = result.emptyButtonTemplate->Instantiate(row);
    EXPECT_EQ(empty.Name(), "EmptyButton");
    Frames(1);
    const auto* picture = empty.GetComponent<Engine::Image>();
    ASSERT_NE(picture, nullptr);
    EXPECT_LT(picture->Color().a, 0.3f);
    const Engine::Rect rect = empty.GetComponent<Engine::RectTransform>()->ScreenRect();
    // A slot without width could not be hit anyway, so this gives the hit test on the next lines
    // its meaning.
    EXPECT_GT(rect.width, 0.0f);
    EXPECT_EQ(HitName(rect.Center()), "");
    // The hit test covers only the centre; checking every graphic shows that no other spot of the
    // slot catches a tap either.
    for (const Engine::Graphic* graphic : empty.GetComponentsInChildren<Engine::Graphic>(true)) {
        EXPECT_FALSE(graphic->RaycastTarget()) << graphic->Name();
    }
}

}  // namespace
