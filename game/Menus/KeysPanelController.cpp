/*
 * Keeps the key label in step with the chest room's count and hides the panel on request. Awake
 * registers the instance, fills the label and hides the content; Start then subscribes Refresh to
 * the room's key event, and OnDestroy gives up the registration.
 */
#include "game/Menus/KeysPanelController.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "zandortools/Chestroom/ChestroomManager.h"

namespace Menus {

void KeysPanelController::Awake() {
    static const bool resetRegistered = [] {
        // A handle of one Application must not name an object of the next one.
        Engine::Application::RegisterStaticReset([] { instance_ = {}; });
        return true;
    }();
    (void)resetRegistered;
    instance_ = this;
    Refresh(true);
    if (Engine::SceneObject* content = panel.Get(); content != nullptr) {
        content->SetActive(false);
    }
}

void KeysPanelController::Start() {
    if (auto* room = ZandorTools::Chestroom::ChestroomManager::Instance(); room != nullptr) {
        room->keysChangedEvent.AddListener(this, &KeysPanelController::Refresh);
    }
}

void KeysPanelController::OnDestroy() {
    // A panel created later may already hold the slot, so only the current holder clears it.
    if (instance_.Get() == this) {
        instance_ = {};
    }
}

void KeysPanelController::Show(bool) {}

void KeysPanelController::Hide(bool pImmediate) {
    KeysPanelController* controller = Instance();
    // Hide(false) ends here, as does a call made while no panel is registered.
    if (!pImmediate || controller == nullptr) {
        return;
    }
    if (Engine::SceneObject* content = controller->panel.Get(); content != nullptr) {
        content->SetActive(false);
    }
}

void KeysPanelController::Refresh(bool) {
    Engine::Text* label = keysLabel.Get();
    if (label == nullptr) {
        return;
    }
    const auto* room = ZandorTools::Chestroom::ChestroomManager::Instance();
    // Without a room the target falls back to 3, so two held keys read "2/3".
    const int needed = room != nullptr ? room->nbRequiredKeys : 3;
    label->SetText(std::to_string(ZandorTools::Chestroom::ChestroomManager::NbKeys()) + "/" +
                   std::to_string(needed));
}

}  // namespace Menus
