/*
 * Fills the world screen from the player's level and decides which pop-up, if any, comes before
 * the go button. OnShowStart raises showNewWorld on a world's first level, prepares the pop-up and
 * asks for PopupRoutine; if the object is still inactive, popupPending_ hands the start over to
 * OnEnable. The routine consumes one announcement flag per run. After a style roll the generator's
 * end event calls ShowPopup, which runs it again. Close opens the start screen.
 */
#include "game/Menus/HomeScreenMenu.h"

#include <algorithm>
#include <cctype>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Game/AttackItem.h"
#include "game/Game/GameManager.h"
#include "game/Game/LevelConfig.h"
#include "game/Menus/BonusGeneratorUI.h"
#include "game/Menus/KeysPanelController.h"
#include "game/Menus/LevelBar.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/MenuParts.h"
#include "game/Menus/StartMenu.h"
#include "zandortools/LevelManager/LevelManager.h"
#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequenceByWorld.h"
#include "zandortools/LevelManager/Levels/LevelSequences/World.h"
#include "zandortools/Menus/MenuManager.h"

namespace Menus {

namespace {

using ZandorTools::LevelManager::Levels::LevelSequences::LevelSequenceByWorld;
using ZandorTools::LevelManager::Levels::LevelSequences::World;

constexpr float StyleRollDelaySeconds = 0.1f;

// ASCII letters only: the names are authored in Latin letters, other bytes pass unchanged.
std::string Upper(std::string text) {
    // The lambda takes unsigned char because toupper is undefined for negative values other than
    // EOF, and bytes outside ASCII are negative where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Null when there is no level manager or when its sequence is not organised by world; OnShowStart
// then skips the world texts and picture.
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
    Menu::OnShowStart();
    LevelSequenceByWorld* sequence = Sequence();
    const Game::GameManager* game = Game::GameManager::Instance();
    World* world = nullptr;
    if (sequence != nullptr && game != nullptr) {
        const int index = game->PlayerLevel();
        world = sequence->GetWorld(index);
        if (world != nullptr) {
            if (Engine::Text* label = worldNumber.Get(); label != nullptr) {
                // World indices count from 0 and the label from 1, so index 0 reads "WORLD 1".
                label->SetText("WORLD " + std::to_string(sequence->GetWorldIndex(index) + 1));
            }
            if (Engine::Text* label = worldName.Get(); label != nullptr) {
                label->SetText(world->worldName);
            }
            if (Engine::Image* image = worldImage.Get(); image != nullptr) {
                image->Sprite(world->worldIcon);
            }
        }
        if (LevelBar* levels = bar.Get(); levels != nullptr) {
            levels->UpdateDisplays();
        }
        // GetLoopIndex folds past the last level back into [m_resetIndex, level count).
        if (world != nullptr && sequence->GetLoopIndex(index) == world->StartIndex() &&
            !game->restarted) {
            // Reached on the world's first level only, and not after a restart, so replaying that
            // level does not announce the world again. For a world starting at index 5, a folded
            // level of 5 passes and 6 does not.
            showNewWorld = true;
        }
    }
    // Must come before the routine starts: this hides the go button and the routine shows it
    // again, so the reverse order could leave the button hidden.
    if (world != nullptr) {
        PreparePopupWorld(*world);
    }
    // Even without a world to show, the routine gives the screen its go button.
    RunPopupRoutine();
    KeysPanelController::Hide(true);
}

void HomeScreenMenu::PreparePopupWorld(const World& world) {
    MenuParts::SetActive(goButton, false);
    if (Engine::Text* label = worldNamePopup.Get(); label != nullptr) {
        label->SetText(Upper(world.worldName));
    }
    if (Engine::Image* image = worldImagePopup.Get(); image != nullptr) {
        image->Sprite(world.worldIcon);
    }
}

void HomeScreenMenu::PreparePopupStyle(const Game::LevelConfig& config) {
    MenuParts::SetActive(claimButton, false);
    // The shorter list sets the limit. With 3 slots and 5 attacks the first 3 are shown; with 5
    // slots and 3 attacks the last 2 slots keep what they had.
    const size_t count = std::min(items.size(), config.playerAttacks.size());
    for (size_t i = 0; i < count; ++i) {
        if (Game::AttackItem* item = items[i].Get(); item != nullptr) {
            item->Initialize(config.playerAttacks[i]);
        }
    }
    if (Engine::Text* label = StyleName.Get(); label != nullptr) {
        label->SetText(Upper(config.styleName));
    }
}

void HomeScreenMenu::ShowPopup() {
    RunPopupRoutine();
}

// The pending flag is cleared as the routine starts, so disabling and enabling the screen later
// does not present the pop-up a second time.
void HomeScreenMenu::RunPopupRoutine() {
    if (Owner().ActiveInHierarchy()) {
        popupPending_ = false;
        StartRoutine(PopupRoutine());
    } else {
        popupPending_ = true;
    }
}

void HomeScreenMenu::OnEnable() {
    if (popupPending_) {
        RunPopupRoutine();
    }
}

// Both pop-ups are hidden first, so a rerun also closes the one shown before. A new world takes
// precedence: if both flags are set, this run ends with the go button and showNewStyle stays set
// for a later run.
Engine::Routine HomeScreenMenu::PopupRoutine() {
    MenuParts::SetActive(popupWorld, false);
    MenuParts::SetActive(popupStyle, false);
    if (showNewWorld) {
        // Lowered before the wait, so another run started meanwhile does not present the same
        // world again.
        showNewWorld = false;
        MenuParts::SetActive(popupWorld, true);
        co_await Engine::WaitForSeconds{GoButtonDelaySeconds};
        MenuParts::SetActive(goButton, true);
        co_return;
    }
    if (showNewStyle) {
        showNewStyle = false;
        if (BonusGeneratorUI* generator = bonusGenerator.Get(); generator != nullptr) {
            MenuParts::SetActive(popupStyle, true);
            generator->SetBonusForEachSlot(StyleRollDelaySeconds, false);
            // The roll can end after the screen has been destroyed, so the listener checks a
            // handle instead of holding a bare this.
            const Engine::Ref<HomeScreenMenu> self(this);
            // The generator clears its listeners once it has raised the event.
            generator->onCollectAnimationEnd.AddListener([self] {
                if (self) {
                    // By now showNewStyle is false, so unless a flag has been raised again this
                    // run closes the style pop-up and shows the go button.
                    self->ShowPopup();
                }
            });
            // Ends without showing the go button; the generator's end event brings it through
            // ShowPopup. Without a generator the code falls through and shows the button directly.
            co_return;
        }
    }
    // Nothing (more) to present: the go button is the way on.
    MenuParts::SetActive(goButton, true);
}

void HomeScreenMenu::Close() {
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
    MenuList* screens = manager != nullptr ? manager->MenuList<MenuList>() : nullptr;
    if (screens != nullptr && screens->StartMenu() != nullptr) {
        screens->StartMenu()->Show();
    }
    // Runs even when no start screen was found, and after Show when there is one, so the next
    // screen is asked for before this one goes.
    Hide();
}

}  // namespace Menus
