/*
 * Checks the panel that shows how many keys the player holds, which other code reaches through
 * static calls on a single registered instance. The fixture sets the key count and fills in the
 * panel before activating it, since the label is written and the content hidden at start.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/ui/Text.h"
#include "game/Menus/KeysPanelController.h"
#include "tests/game/Menus/RollTestSupport.h"
#include "zandortools/Chestroom/ChestroomManager.h"

namespace {

class KeysPanelControllerTest : public MenusTesting::RollTest {
protected:
    KeysPanelControllerTest() {
        // Set before the panel is activated, so that the label picks it up: two keys read "2/3".
        ZandorTools::Chestroom::ChestroomManager::NbKeys(2);
        Engine::SceneObject& object = Part("KeysPanel", Root(), false);
        Engine::SceneObject& content = Part("Panel", object.GetTransform());
        controller = &object.AddComponent<Menus::KeysPanelController>();
        controller->panel = content;
        controller->keysLabel = &Engine::UiFactory::CreateText("Keys", content.GetTransform(), "");
        object.SetActive(true);
    }

    Menus::KeysPanelController* controller = nullptr;
};

TEST_F(KeysPanelControllerTest, RegistersShowsTheKeyCountAndStartsHidden) {
    EXPECT_EQ(Menus::KeysPanelController::Instance(), controller);
    EXPECT_EQ(controller->keysLabel->GetText(), "2/3");
    EXPECT_FALSE(controller->panel->ActiveSelf());
}

TEST_F(KeysPanelControllerTest, OnlyAnImmediateHideChangesThePanel) {
    controller->panel->SetActive(true);
    Menus::KeysPanelController::Show(true);
    // A hide that is not immediate leaves the panel as it is.
    Menus::KeysPanelController::Hide(false);
    EXPECT_TRUE(controller->panel->ActiveSelf());
    Menus::KeysPanelController::Hide(true);
    EXPECT_FALSE(controller->panel->ActiveSelf());
}

TEST_F(KeysPanelControllerTest, WithoutAPanelTheCallsDoNothing) {
    Engine::Destroy(controller->Owner());
    // The destruction takes effect with the frame, after which no instance is registered and the
    // static calls below must simply return.
    Frames(1);
    EXPECT_EQ(Menus::KeysPanelController::Instance(), nullptr);
    Menus::KeysPanelController::Hide(true);
    Menus::KeysPanelController::Show(true);
}

}  // namespace
