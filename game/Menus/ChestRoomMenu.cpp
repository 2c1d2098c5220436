/*
 * Drives a visit to the chest room by linking the room manager's events to the game balance, the
 * skins, the ad service and the victory screen. Bind hooks everything up once, from Start or from
 * the first attempt to open. OpenChestroomIfAvailable then picks the prize, shows this screen and
 * asks the manager to start. From there control comes back through the event handlers until
 * OnClose swaps this screen for the victory screen. A pending-video flag, shared by the click, the
 * video's answer and the close, decides whether an answer still counts.
 */
#include "game/Menus/ChestRoomMenu.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Game/GameManager.h"
#include "game/Game/SkinData.h"
#include "game/Game/SkinDataObject.h"
#include "game/Menus/KeysPanelController.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/RewardLedger.h"
#include "zandortools/AudioManager/AudioManager.h"
#include "zandortools/Chestroom/ChestroomManager.h"
#include "zandortools/Chestroom/ChestroomPanelController.h"
#include "zandortools/ItemMaster/IEquippableMethods.h"
#include "zandortools/ItemMaster/IPurchasableMethods.h"
#include "zandortools/Menus/MenuManager.h"
#include "zandortools/PivraManager/Ads.h"
#include "zandortools/PivraManager/ILevel.h"

namespace Menus {

namespace {

using ZandorTools::Chestroom::ChestroomManager;
using ZandorTools::Chestroom::ChestroomPanelController;

// Looked up afresh on each use; null when the menu manager, its list or the screen is absent, so
// callers must check.
WinMenu* TheWinMenu() {
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
    MenuList* screens = manager != nullptr ? manager->MenuList<MenuList>() : nullptr;
    return screens != nullptr ? screens->WinMenu() : nullptr;
}

// The first skin of the catalogue, in catalogue order, that the player has not bought.
Game::SkinDataObject* FirstUnownedSkin(const Game::SkinData* skins) {
    // No catalogue and a fully owned one give the same null, which callers treat as a visit
    // without a top prize.
    if (skins == nullptr) {
        return nullptr;
    }
    for (Game::SkinDataObject* skin : skins->allSkins()) {
        if (skin != nullptr && !ZandorTools::ItemMaster::IPurchasableMethods::IsPurchased(*skin)) {
            return skin;
        }
    }
    return nullptr;
}

std::string PrizeName(const Game::SkinDataObject* skin) {
    // The form the shop's events use for a missing item.
    return skin != nullptr ? skin->Name() : std::string("null");
}

}  // namespace

void ChestRoomMenu::Start() {
    Bind();
}

// Runs its body once: a second round of AddListener calls would, for example, credit each money
// chest twice.
void ChestRoomMenu::Bind() {
    if (bound_) {
        return;
    }
    ChestroomManager* manager = ChestroomManager::Instance();
    if (manager == nullptr) {
        return;
    }
    // Set only after the manager is found, so a Start that comes too early leaves the binding to
    // be made by a later OpenChestroomIfAvailable.
    bound_ = true;
    // The room is drawn on the interface: its coins fly to the balance display's icon.
    ChestroomPanelController::coinTarget = [] {
        // Resolved at each call rather than captured, so the hook holds no pointer to a screen;
        // without a balance icon the coins head for the origin.
        auto* menus = ZandorTools::Menus::MenuManager::Instance();
        const MenuList* screens = menus != nullptr ? menus->MenuList<MenuList>() : nullptr;
        const Currency* balance = screens != nullptr ? screens->Currency() : nullptr;
        const Engine::SceneObject* icon =
            balance != nullptr ? balance->currencyIconTranform.Get() : nullptr;
        return icon != nullptr ? icon->GetTransform().Position() : glm::vec3(0.0f);
    };
    if (!chestroomPanel) {
        chestroomPanel =
            manager->chestroom
                ? manager->chestroom->GetComponentInChildren<ChestroomPanelController>(true)
                : nullptr;
    }
    manager->chestroomDidCloseEvent.AddListener(this, &ChestRoomMenu::OnClose);
    manager->gotTopPrizeEvent.AddListener(this, &ChestRoomMenu::OnTopPrizeGot);
    manager->moneyChestOpened.AddListener(this, &ChestRoomMenu::OnMoneyChestOpened);
    manager->proposedRewardedVideoEvent.AddListener(this, &ChestRoomMenu::OnMoreKeysProposed);
    manager->playRewardedVideoEvent.AddListener(this, &ChestRoomMenu::OnMoreKeysClicked);
    // The callbacks hold a Ref and test it, since the availability may change after this menu is
    // gone.
    const Engine::Ref<ChestRoomMenu> self(this);
    availability_.Follow([self](bool available) {
        if (ChestRoomMenu* menu = self.Get(); menu != nullptr) {
            menu->ApplyAvailability(available);
        }
    });
    if (Engine::SceneObject* spinner = moreKeysLoadingImg.Get(); spinner != nullptr) {
        // One full turn per loop, 360 degrees in 2 seconds. The linear ease and incremental loops
        // keep the speed even from one turn to the next.
        moreKeysLoadingTween =
            Engine::Tweens::DOLocalRotate(spinner->GetTransform(), glm::vec3(0.0f, 0.0f, 360.0f),
                                          LoadingSpinSeconds, Engine::RotateMode::FastBeyond360)
                .SetEase(Engine::Ease::Linear)
                .SetLoops(-1, Engine::LoopType::Incremental)
                .SetGuard(*spinner);
        // Starts paused; the call below sets it turning if no video is ready yet.
        moreKeysLoadingTween.Pause();
        ApplyAvailability(ZandorTools::PivraManager::Ads::RewardedVideoAvailable());
    }
}

void ChestRoomMenu::OnDestroy() {
    availability_.Unfollow();
    moreKeysLoadingTween.Kill();
    // The hook is static and would otherwise outlive this screen.
    if (ChestroomPanelController::coinTarget) {
        ChestroomPanelController::coinTarget = nullptr;
    }
    Menu::OnDestroy();
}

// The button and the spinner are always in opposite states, and the tween runs only while the
// spinner is visible.
void ChestRoomMenu::ApplyAvailability(bool available) {
    const ChestroomPanelController* panel = chestroomPanel.Get();
    if (Engine::Button* more = panel != nullptr ? panel->getMoreKeysButton.Get() : nullptr;
        more != nullptr) {
        more->Interactable(available);
    }
    if (Engine::SceneObject* spinner = moreKeysLoadingImg.Get(); spinner != nullptr) {
        spinner->SetActive(!available);
    }
    if (available) {
        moreKeysLoadingTween.Pause();
    } else {
        moreKeysLoadingTween.Play();
    }
}

void ChestRoomMenu::OnRewardedVideoAvailable() {
    ApplyAvailability(true);
}

void ChestRoomMenu::OnRewardedVideoNotAvailable() {
    ApplyAvailability(false);
}

bool ChestRoomMenu::OpenChestroomIfAvailable() {
    Bind();
    ChestroomManager* manager = ChestroomManager::Instance();
    Game::GameManager* game = Game::GameManager::Instance();
    if (manager == nullptr || game == nullptr) {
        Engine::Log::Warning("ChestRoomMenu: no chest room or game flow; the room stays shut");
        return false;
    }
    // The key count must equal the required number exactly, and a room already open is not started
    // again.
    if (ChestroomManager::NbKeys() != manager->nbRequiredKeys || manager->IsOpen()) {
        return false;
    }
    topPrizeSkin = FirstUnownedSkin(skinData);
    if (Engine::Text* label = topPrizeName.Get(); label != nullptr) {
        label->SetText(topPrizeSkin != nullptr ? topPrizeSkin->Name() : std::string());
    }
    // The room is drawn by this screen: it is up before the room fills it.
    ShowImmediately();
    // The range grows with the level: level 10 gives 30 to 200. The products are computed as long
    // long and capped at 1000000000 so that the casts to int cannot overflow; the upper bound
    // reaches the cap at level 50000000.
    const long long level = game->PlayerLevel();
    const int min = static_cast<int>(std::min<long long>(level * 3, 1000000000LL));
    const int max = static_cast<int>(std::min<long long>(level * 20, 1000000000LL));
    const bool opened = manager->OpenChestroomIfAvailable(
        ZandorTools::Chestroom::Difficulty::Normal,
        topPrizeSkin != nullptr ? topPrizeSkinPrefab : nullptr, min, max, 1, 1.0f);
    // A refusal only has to undo the early show, because the victory screen, the ledger and the
    // keys panel are touched after this point.
    if (!opened) {
        HideImmediately();
        return false;
    }
    ++RewardLedger::Get().chestroomVisits;
    if (WinMenu* win = TheWinMenu(); win != nullptr) {
        win->Hide();
    }
    KeysPanelController::Show(true);
    game->Level().CustomEvent("Chestroom_Open_TopPrize:" + PrizeName(topPrizeSkin));
    return true;
}

void ChestRoomMenu::OnClose(bool) {
    // Forgetting the pending video makes RVMoreKeysCallback drop an answer that arrives once the
    // room is closed.
    videoPending_ = false;
    HideImmediately();
    if (WinMenu* win = TheWinMenu(); win != nullptr) {
        win->Show();
    }
}

void ChestRoomMenu::OnTopPrizeGot() {
    // Null when the visit began with every skin owned; there is then nothing to give.
    Game::SkinDataObject* skin = topPrizeSkin;
    if (skin == nullptr) {
        return;
    }
    // Once bought, the skin is passed over by FirstUnownedSkin, so the next visit offers another
    // one.
    ZandorTools::ItemMaster::IPurchasableMethods::Purchase(*skin);
    ZandorTools::ItemMaster::IEquippableMethods::Equip(*skin);
    ++RewardLedger::Get().topPrizes;
    if (auto* audio = ZandorTools::AudioManager::AudioManager::Instance(); audio != nullptr) {
        audio->Play(ZandorTools::AudioManager::SFX::Menu_Win);
    }
    if (Game::GameManager* game = Game::GameManager::Instance(); game != nullptr) {
        game->Level().CustomEvent("Chestroom_TopPrizeGot:" + skin->Name());
    }
}

void ChestRoomMenu::OnMoneyChestOpened(int money) {
    RewardLedger::Counts& ledger = RewardLedger::Get();
    // The ledger counts the chest even without a game manager; the balance changes only when there
    // is one.
    ++ledger.chestsOpened;
    ledger.chestCoins += money;
    if (Game::GameManager* game = Game::GameManager::Instance(); game != nullptr) {
        game->AddCurrency(money);
    }
}

void ChestRoomMenu::OnMoreKeysProposed() {
    ZandorTools::PivraManager::Ads::ProposeRewardedVideo(MoreKeysPlacement);
}

void ChestRoomMenu::OnMoreKeysClicked() {
    // One video at a time: a second tap before the answer would grant two batches.
    if (videoPending_) {
        return;
    }
    // Raised before the request, because an answer given during the call itself would otherwise be
    // taken for a late one and ignored.
    videoPending_ = true;
    const Engine::Ref<ChestRoomMenu> self(this);
    ZandorTools::PivraManager::Ads::ShowRewardedVideo(MoreKeysPlacement, [self](bool success) {
        if (ChestRoomMenu* menu = self.Get(); menu != nullptr) {
            menu->RVMoreKeysCallback(success);
        }
    });
}

void ChestRoomMenu::RVMoreKeysCallback(bool success) {
    if (!videoPending_) {
        Engine::Log::Warning("ChestRoomMenu: a more-keys video answered after the visit; ignored");
        return;
    }
    // Lowered before the manager is told, so a further video can be requested from within its
    // reaction, and also when no manager is left.
    videoPending_ = false;
    ChestroomManager* manager = ChestroomManager::Instance();
    if (manager == nullptr) {
        return;
    }
    if (success) {
        manager->RewardedVideoHasBeenWatched();
    } else {
        manager->RewardedVideoHasBeenCanceled();
    }
}

}  // namespace Menus
