#include "game/Menus/HomeScreenMenu.h"

#include <algorithm>
#include <cctype>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Game/GameManager.h"
#include "game/Game/LevelConfig.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/StartMenu.h"
#include "zandortools/Core/Extensions/StringX.h"
#include "zandortools/LevelManager/LevelManager.h"
#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequenceByWorld.h"
#include "zandortools/LevelManager/Levels/LevelSequences/World.h"
#include "zandortools/Menus/MenuManager.h"

namespace Menus {

namespace {

using ZandorTools::LevelManager::Levels::LevelSequences::LevelSequenceByWorld;
using ZandorTools::LevelManager::Levels::LevelSequences::World;

void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* target = object.Get(); target != nullptr) {
        target->SetActive(active);
    }
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

LevelSequenceByWorld* Sequence() {
    auto* levels = ZandorTools::LevelManager::LevelManager::Instance();
    return levels != nullptr ? dynamic_cast<LevelSequenceByWorld*>(levels->LevelSequence())
                             : nullptr;
}

}  // namespace

void HomeScreenMenu::Awake() {
    if (Engine::Button* button = goButton.Get(); button != nullptr) {
        button->OnClick().AddListener(this, &HomeScreenMenu::Close);
    }
}

void HomeScreenMenu::OnShowStart() {
    LevelSequenceByWorld* sequence = Sequence();
    const Game::GameManager* game = Game::GameManager::Instance();
    if (sequence == nullptr || game == nullptr) {
        return;
    }
    const int index = game->PlayerLevel();
    World* world = sequence->GetWorld(index);
    if (world == nullptr) {
        return;
    }
    if (Engine::Text* label = worldNumber.Get(); label != nullptr) {
        label->SetText("WORLD " + std::to_string(sequence->GetWorldIndex(index) + 1));
    }
    if (Engine::Text* label = worldName.Get(); label != nullptr) {
        label->SetText(world->worldName);
    }
    if (Engine::Image* image = worldImage.Get(); image != nullptr) {
        image->Sprite(world->worldIcon);
    }
    if (sequence->GetLoopIndex(index) == world->StartIndex() && !game->restarted) {
        showNewWorld = true;
    }
    PreparePopupWorld(*world);
    StartRoutine(PopupRoutine());
}

void HomeScreenMenu::PreparePopupWorld(const World& world) {
    if (Engine::Button* button = goButton.Get(); button != nullptr) {
        button->Owner().SetActive(false);
    }
    if (Engine::Text* label = worldNamePopup.Get(); label != nullptr) {
        label->SetText(Upper(world.worldName));
    }
    if (Engine::Image* image = worldImagePopup.Get(); image != nullptr) {
        image->Sprite(world.worldIcon);
    }
}

void HomeScreenMenu::PreparePopupStyle(const Game::LevelConfig& config) {
    SetActive(claimButton, false);
    if (Engine::Text* label = StyleName.Get(); label != nullptr) {
        label->SetText(Upper(config.styleName));
    }
}

void HomeScreenMenu::ShowPopup() {
    StartRoutine(PopupRoutine());
}

Engine::Routine HomeScreenMenu::PopupRoutine() {
    SetActive(popupWorld, false);
    SetActive(popupStyle, false);
    if (showNewWorld) {
        showNewWorld = false;
        SetActive(popupWorld, true);
        co_await Engine::WaitForSeconds{GoButtonDelaySeconds};
        if (Engine::Button* button = goButton.Get(); button != nullptr) {
            button->Owner().SetActive(true);
        }
        co_return;
    }
    if (showNewStyle) {
        showNewStyle = false;
        SetActive(popupStyle, true);
    }
    // Without a new world the go button is the only way on.
    if (Engine::Button* button = goButton.Get(); button != nullptr) {
        button->Owner().SetActive(true);
    }
}

void HomeScreenMenu::Close() {
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
    MenuList* screens = manager != nullptr ? manager->MenuList<MenuList>() : nullptr;
    if (screens != nullptr && screens->StartMenu() != nullptr) {
        screens->StartMenu()->Show();
    }
    Hide();
}

}  // namespace Menus
