/*
 * Runs the screen before a fight and leads the player from an optional style roll to the choice
 * that starts it. On show, the game's casino flag decides between ShowStyleCasino and
 * ToggleSelection. The end of the roll reaches HideCasino, which opens the popup of a newly picked
 * style or goes straight to the selection; claiming the popup leads there too. lastPickedStyle
 * carries the pick between these steps and is cleared once used. The shop button swaps this screen
 * for the shop, and EnterGame hides it for the fight.
 */
#include "game/Menus/StartMenu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Game/AttackItem.h"
#include "game/Game/FightCam.h"
#include "game/Game/FightInput.h"
#include "game/Game/FightingStyle.h"
#include "game/Game/GameManager.h"
#include "game/Menus/BadgeAttentionLoop.h"
#include "game/Menus/BonusGeneratorUI.h"
#include "game/Menus/GameUI.h"
#include "game/Menus/KeysPanelController.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/MenuParts.h"
#include "game/Menus/SettingsMenu.h"
#include "game/Menus/ShopMenu.h"
#include "game/Menus/StyleSelector.h"
#include "zandortools/AudioManager/AudioManager.h"
#include "zandortools/CameraManager/ManagedCamera.h"
#include "zandortools/Menus/MenuManager.h"

namespace Menus {

namespace {

// Null without a menu manager or its list; each caller tests it before asking for a screen.
MenuList* Screens() {
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
    return manager != nullptr ? manager->MenuList<MenuList>() : nullptr;
}

// The balance display hides during the roll and comes back after it.
void RefreshBalanceDisplay() {
    if (MenuList* screens = Screens(); screens != nullptr && screens->Currency() != nullptr) {
        screens->Currency()->RefreshVisibility();
    }
}

// Upper case of the Latin letters; other scripts have no case and stay as they are.
std::string UpperCase(std::string text) {
    // Works byte by byte: b is 98 and becomes 66, B. Bytes outside a to z, including those of
    // multi-byte UTF-8 characters, pass unchanged, so an accented small letter stays small.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; });
    return text;
}

}  // namespace

void StartMenu::Awake() {
    if (Engine::Button* claim = claimButton.Get(); claim != nullptr) {
        claim->OnClick().AddListener(this, &StartMenu::HideStylePopup);
    }
    if (Engine::Button* shop = shopButton.Get(); shop != nullptr) {
        shop->OnClick().AddListener(this, &StartMenu::OnShopButtonClicked);
    }
    if (Engine::Button* tap = tapToStart.Get(); tap != nullptr) {
        tap->OnClick().AddListener(this, &StartMenu::StartWithDefaultStyle);
    }
    if (Engine::SceneObject* badge = shopButtonNotif.Get(); badge != nullptr) {
        // Grow and turn, shrink and turn back, rest: one cycle every 1.2 s.
        badgeLoop_ = BadgeAttentionLoop::Start(*badge, 1.5f, 1.0f);
    }
}

void StartMenu::OnDestroy() {
    ZandorTools::Menus::Menu::OnDestroy();
    badgeLoop_.Kill();
    // HideCasino leaves its listener on the generator after a roll, so it is taken off here before
    // this screen goes.
    if (BonusGeneratorUI* generator = bonusGenerator.Get(); generator != nullptr) {
        generator->onCollectAnimationEnd.RemoveListener(this, &StartMenu::HideCasino);
    }
}

void StartMenu::OnShowStart() {
    // Everything optional is switched off first, so nothing from an earlier visit shows through;
    // the branch chosen below turns on what it needs.
    MenuParts::SetActive(popupStyle, false);
    MenuParts::SetActive(popupCasino, false);
    MenuParts::SetActive(styleSelection, false);
    MenuParts::SetActive(shopButton, false);
    const Game::GameManager* game = Game::GameManager::Instance();
    if (game != nullptr && game->Casino()) {
        ShowStyleCasino();
    } else {
        ToggleSelection();
    }
}

void StartMenu::ShowStyleCasino() {
    MenuParts::SetActive(styleCasinoUI, true);
    // Comes after the roll's panel is switched, so the balance display decides on the new state;
    // HideCasino keeps the same order.
    RefreshBalanceDisplay();
    // The prompt belongs to the style choice; the roll comes first.
    MenuParts::SetActive(tapToStart, false);
    const Game::GameManager* game = Game::GameManager::Instance();
    const bool staged = game != nullptr && game->PlayerLevel() == StagedRollLevel;
    if (BonusGeneratorUI* generator = bonusGenerator.Get(); generator != nullptr) {
        generator->SetBonusForEachSlot(RollSlotDelay, staged);
        // Added once, whatever happened to an earlier roll that was never left.
        generator->onCollectAnimationEnd.RemoveListener(this, &StartMenu::HideCasino);
        generator->onCollectAnimationEnd.AddListener(this, &StartMenu::HideCasino);
    } else {
        Engine::Log::Warning("StartMenu: no bonus generator; the roll is skipped");
    }
    MenuParts::SetActive(shopButton, false);
    if (MenuList* screens = Screens(); screens != nullptr && screens->SettingsMenu() != nullptr) {
        screens->SettingsMenu()->Hide();
    }
    KeysPanelController::Hide(true);
    // A missing generator would never report the end of a roll, so the end is called directly. It
    // stands last because HideCasino may show the settings and keys panel again, which the lines
    // above have just hidden.
    if (bonusGenerator.Get() == nullptr) {
        HideCasino();
    }
}

// The common end of the roll, the popup and a plain show. It sets both the prompt and the style
// choice each time, so exactly one of them is asked for.
void StartMenu::ToggleSelection() {
    MenuParts::SetActive(popupStyle, false);
    MenuParts::SetActive(popupCasino, false);
    const Game::GameManager* game = Game::GameManager::Instance();
    const size_t owned = game != nullptr ? game->AvailableStyles().size() : 0;
    // With 0 or 1 owned styles there is nothing to choose and the tap prompt appears; from 2 on
    // the selector does. Without a game manager the count is 0, which gives the prompt.
    if (owned < 2) {
        MenuParts::SetActive(tapToStart, true);
        MenuParts::SetActive(styleSelection, false);
    } else {
        MenuParts::SetActive(tapToStart, false);
        MenuParts::SetActive(styleSelection, true);
        if (StyleSelector* selector = styleSelector.Get(); selector != nullptr) {
            selector->ShowButtons();
        }
    }
    // The shop opens from the second level on, beside the style choice or the prompt.
    MenuParts::SetActive(shopButton, game != nullptr && game->PlayerLevel() >= ShopFromLevel);
    if (MenuList* screens = Screens(); screens != nullptr && screens->SettingsMenu() != nullptr) {
        screens->SettingsMenu()->Show();
    }
    KeysPanelController::Show(true);
}

void StartMenu::HideCasino() {
    MenuParts::SetActive(styleCasinoUI, false);
    RefreshBalanceDisplay();
    // A pick opens its popup, and settings and keys panel stay hidden until the claim leads to
    // ToggleSelection. Without a pick the selection follows at once.
    if (lastPickedStyle != nullptr) {
        PreparePopupStyle(lastPickedStyle);
    } else {
        ToggleSelection();
    }
}

void StartMenu::HideStylePopup() {
    ToggleSelection();
}

void StartMenu::PreparePopupStyle(const Game::FightingStyle* style) {
    // Hidden before the popup opens, because PopupRoutine brings the button in only after its
    // delay.
    MenuParts::SetActive(claimButton, false);
    if (style != nullptr) {
        // The shorter list sets the limit: 4 attacks and 3 item slots fill 3, and with 2 attacks
        // the third slot keeps what it had.
        const size_t count = std::min(style->Attacks.size(), items.size());
        for (size_t i = 0; i < count; ++i) {
            if (Game::AttackItem* item = items[i].Get(); item != nullptr) {
                item->Initialize(style->Attacks[i]);
            }
        }
        if (Engine::Text* name = StyleName.Get(); name != nullptr) {
            name->SetText(UpperCase(style->StyleName));
            // The size is taken after SetText, since the preferred width and height follow from
            // the new name.
            if (Engine::RectTransform* rect = name->GetRectTransform(); rect != nullptr) {
                rect->SizeDelta({name->PreferredWidth(), name->PreferredHeight()});
            }
        }
    }
    // Cleared once shown, so a later roll that picks nothing goes to the selection instead of
    // opening this popup again.
    lastPickedStyle = nullptr;
    StartRoutine(PopupRoutine());
}

// Plays the popup with the attacks and name last filled in; it prepares nothing itself.
void StartMenu::ShowPopup() {
    StartRoutine(PopupRoutine());
}

Engine::Routine StartMenu::PopupRoutine() {
    MenuParts::SetActive(popupStyle, true);
    co_await Engine::WaitForSeconds{ClaimButtonDelaySeconds};
    MenuParts::SetActive(claimButton, true);
}

// The counterpart of ShopMenu::CloseShopButtonClicked, which shows this screen and the game UI
// again and moves the camera back.
void StartMenu::OnShopButtonClicked() {
    if (MenuList* screens = Screens(); screens != nullptr) {
        if (screens->ShopMenu() != nullptr) {
            screens->ShopMenu()->Show();
        }
        if (screens->GameUI() != nullptr) {
            screens->GameUI()->Hide();
        }
    }
    if (Game::FightCam* cam = Game::FightCam::Instance(); cam != nullptr) {
        if (auto* shopCam = cam->shopCam.Get(); shopCam != nullptr) {
            shopCam->Transition();
        }
    }
    if (auto* audio = ZandorTools::AudioManager::AudioManager::Instance(); audio != nullptr) {
        audio->Play(ZandorTools::AudioManager::SFX::Menu_Buttons_1,
                    ZandorTools::AudioManager::AudioData::kOwnValue,
                    ZandorTools::AudioManager::AudioData::kOwnValue);
    }
    Hide();
}

// Turns the fight's inputs on before the screen hides. It picks no style; that is done on the way
// to FightInput::StartGame.
void StartMenu::EnterGame() {
    if (MenuList* screens = Screens(); screens != nullptr && screens->GameUI() != nullptr) {
        screens->GameUI()->ToggleInputs(true);
    }
    MenuParts::SetActive(shopButton, false);
    ZandorTools::AudioManager::AudioManager::PlayIfRunning(audioData);
    Hide();
}

// Answers the tap prompt, which shows while fewer than 2 styles are owned, so the first style is
// normally the sole one. With none it logs and stays on the screen. It does not hide the screen
// itself; EnterGame does.
void StartMenu::StartWithDefaultStyle() {
    Game::GameManager* game = Game::GameManager::Instance();
    Game::FightInput* input = Game::FightInput::Instance();
    if (game == nullptr || input == nullptr) {
        return;
    }
    const std::vector<const Game::FightingStyle*> styles = game->AvailableStyles();
    if (styles.empty()) {
        Engine::Log::Warning("StartMenu: no owned style; the fight cannot start");
        return;
    }
    input->StartGame(styles.front());
}

// Called by ShopMenu::RefreshNotifications, with true when at least one shop tab has an affordable
// coin unlock.
void StartMenu::SetShopNotification(bool active) {
    MenuParts::SetActive(shopButtonNotif, active);
}

}  // namespace Menus
