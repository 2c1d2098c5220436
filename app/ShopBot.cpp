/*
 * Picks the one shop button worth tapping as the screens stand, and remembers what was tapped so
 * that one-time steps are not repeated. Choice() forgets the last pick and hands over to InShop()
 * or OnStartScreen(), which note in kind_ why they chose a button that needs bookkeeping. Tapped()
 * then reads kind_ to set the matching flag, so a choice that is never tapped is offered again.
 * InShop() draws the visit's plans afresh when the shop's visit count changes.
 */
#include "app/ShopBot.h"

#include "app/GameButtons.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/Game/GameManager.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/ShopMenu.h"
#include "game/Menus/StartMenu.h"
#include "zandortools/ItemMaster/PurchaseMode.h"
#include "zandortools/Menus/MenuManager.h"
#include "zandortools/Shop/ShopItem.h"
#include "zandortools/Shop/UIShopController.h"
#include "zandortools/Shop/UIShopItem.h"
#include "zandortools/Shop/UIShopPage.h"
#include "zandortools/Shop/UIShopTab.h"
#include "zandortools/Shop/UIShopTabAndPageSwitcher.h"

namespace App {

namespace {

bool FullyShown(const ZandorTools::Menus::Menu* menu) {
    return menu != nullptr && menu->State() == ZandorTools::Menus::Menu::States::Shown;
}

// A tab whose badge shows (a coin unlock affordable there), other than the selected one.
Engine::Button* TabWithBadge(Menus::ShopMenu& shop) {
    auto* controller = shop.shopController.Get();
    auto* switcher = controller != nullptr ? controller->TabAndPageSwitcher() : nullptr;
    if (switcher == nullptr) {
        return nullptr;
    }
    for (const auto& pair : switcher->tabsAndPages) {
        ZandorTools::Shop::UIShopTab* tab = pair.tab.Get();
        // The selected tab is passed over even with its badge on, or the bot could go on tapping
        // the tab it is already on.
        if (tab != nullptr && !tab->Selected() && tab->notif.Get() != nullptr &&
            tab->notif->ActiveSelf() && GameButtons::Usable(tab->button.Get())) {
            return tab->button.Get();
        }
    }
    return nullptr;
}

// The cell of an unbought video item on the shown page.
Engine::Button* VideoItemCell(const Menus::ShopMenu& shop) {
    const ZandorTools::Shop::UIShopPage* page = shop.page.Get();
    if (page == nullptr) {
        return nullptr;
    }
    for (const auto& cell : page->items) {
        const ZandorTools::Shop::UIShopItem* live = cell.Get();
        // The cast gives null for an item of another type as well as for a missing one, so both
        // kinds of cell are skipped.
        const auto* item = live != nullptr
                               ? dynamic_cast<const ZandorTools::Shop::ShopItem*>(live->item)
                               : nullptr;
        if (item != nullptr && !item->Purchased() &&
            item->PurchaseMode() == ZandorTools::ItemMaster::PurchaseMode::RV &&
            GameButtons::Usable(live->button.Get())) {
            return live->button.Get();
        }
    }
    return nullptr;
}

}  // namespace

Engine::Button* ShopBot::Choice(Engine::RandomSource& random) {
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
    const Menus::MenuList* screens =
        manager != nullptr ? manager->MenuList<Menus::MenuList>() : nullptr;
    // Cleared before the early return below, so Tapped() cannot credit a tap to a choice made for
    // an earlier screen. Kind::Other stays for picks without bookkeeping: the coin unlock, a tab,
    // the close button or a badged shop button.
    kind_ = Kind::Other;
    choice_ = nullptr;
    if (screens == nullptr || manager->IsBlocked() || GameButtons::OverlayShowing()) {
        return nullptr;
    }
    if (Menus::ShopMenu* shop = screens->ShopMenu(); FullyShown(shop)) {
        choice_ = InShop(random);
    } else if (FullyShown(screens->StartMenu())) {
        choice_ = OnStartScreen();
    }
    return const_cast<Engine::Button*>(choice_);
}

void ShopBot::Tapped(const Engine::Selectable* button) {
    if (button == nullptr || button != choice_) {
        return;
    }
    switch (kind_) {
        case Kind::VideoUnlock:
            videoTried_ = true;
            break;
        case Kind::VideoItem:
            videoItemTried_ = true;
            break;
        case Kind::Look:
            if (const Game::GameManager* game = Game::GameManager::Instance(); game != nullptr) {
                lookedAtLevel_ = game->PlayerLevel();
            }
            // Kept until InShop() sees a new visit, which then tries the video unlock whatever the
            // draw, and clears this.
            lookVisit_ = true;
            break;
        case Kind::Other:
            break;
    }
}

Engine::Button* ShopBot::OnStartScreen() {
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
    // The manager and the screen are used unchecked: Choice() comes here only after finding both,
    // with the screen fully shown.
    Menus::StartMenu* start = manager->MenuList<Menus::MenuList>()->StartMenu();
    Engine::Button* button = start->shopButton.Get();
    if (!GameButtons::Usable(button)) {
        return nullptr;
    }
    const Game::GameManager* game = Game::GameManager::Instance();
    // Without a GameManager the level counts as 0, which is below ShopsFromLevel, so the shop is
    // left alone.
    const int level = game != nullptr ? game->PlayerLevel() : 0;
    if (level < ShopsFromLevel) {
        return nullptr;
    }
    const Engine::SceneObject* badge = start->shopButtonNotif.Get();
    if (badge != nullptr && badge->ActiveSelf()) {
        return button;
    }
    // With LookEveryLevels at 4 this picks levels 2, 6, 10 and so on; at level 7 the remainder is
    // 3, so there is no look. lookedAtLevel_ allows one look per level, or the bot would reopen
    // the shop each time it returned to the start screen.
    if (level % LookEveryLevels == 2 && lookedAtLevel_ != level) {
        kind_ = Kind::Look;
        return button;
    }
    return nullptr;
}

Engine::Button* ShopBot::InShop(Engine::RandomSource& random) {
    Menus::ShopMenu& shop =
        *ZandorTools::Menus::MenuManager::Instance()->MenuList<Menus::MenuList>()->ShopMenu();
    if (shop.Busy()) {
        return nullptr;
    }
    // Runs once per visit, so later calls in the same visit keep to the same plan. Value() stands
    // left of the || below and is therefore drawn even when lookVisit_ already decides: each visit
    // uses two random numbers, which keeps the source's later draws in step.
    if (shop.Visits() != seenVisits_) {
        seenVisits_ = shop.Visits();
        // A visit without a badge is for the free unlock.
        tryVideo_ = random.Value() < VideoUnlockChance || lookVisit_;
        lookVisit_ = false;
        tryVideoItem_ = random.Value() < VideoItemChance;
        videoTried_ = false;
        videoItemTried_ = false;
        videoWaitUntil_ = Engine::Time::UnscaledTime() + VideoWaitSeconds;
    }
    // Coins come first and have no tried flag, so this button is chosen again for as long as it
    // stays usable.
    if (GameButtons::Usable(shop.moneyUnlockButton.Get())) {
        return shop.moneyUnlockButton.Get();
    }
    if (Engine::Button* tab = TabWithBadge(shop); tab != nullptr) {
        return tab;
    }
    if (tryVideo_ && !videoTried_ && GameButtons::Usable(shop.rvUnlockButton.Get())) {
        kind_ = Kind::VideoUnlock;
        return shop.rvUnlockButton.Get();
    }
    if (tryVideoItem_ && !videoItemTried_) {
        if (Engine::Button* cell = VideoItemCell(shop); cell != nullptr) {
            kind_ = Kind::VideoItem;
            return cell;
        }
    }
    // A player who came for a video waits a moment for one to load.
    const bool wantsVideo = (tryVideo_ && !videoTried_) || (tryVideoItem_ && !videoItemTried_);
    // Returning null instead of the close button puts off leaving. A visit first seen at 100 s
    // holds on until 105 s at the latest, then falls through to closing.
    if (wantsVideo && Engine::Time::UnscaledTime() < videoWaitUntil_) {
        return nullptr;
    }
    return shop.closeShopButton.Get();
}

}  // namespace App
