/*
 * Sells cosmetics for coins or rewarded videos and keeps the shop screen's buttons, price and
 * badges in step with what is left to buy. A tab click sets the shown page, the list of candidates
 * and the price, and the random unlocks draw from that list. Coin taps, random videos and
 * single-item videos meet in UnlockRandomItem, which lowers the item's cost, and end in
 * ValidatePurchase, which equips a bought item, rebuilds the list and gives input back. The
 * unlocking_ and videoPending_ flags keep purchases from overlapping. The roulette merely shows a
 * draw that has already been made.
 */
#include "game/Menus/ShopMenu.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Game/FightCam.h"
#include "game/Game/FightInput.h"
#include "game/Game/Fighter.h"
#include "game/Game/GameManager.h"
#include "game/Game/LevelConfig.h"
#include "game/Game/SkinData.h"
#include "game/Game/SkinDataObject.h"
#include "game/Menus/BadgeAttentionLoop.h"
#include "game/Menus/GameUI.h"
#include "game/Menus/KeysPanelController.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/MenuParts.h"
#include "game/Menus/SettingsMenu.h"
#include "game/Menus/StartMenu.h"
#include "zandortools/AudioManager/AudioManager.h"
#include "zandortools/CameraManager/ManagedCamera.h"
#include "zandortools/ItemMaster/IEquippableMethods.h"
#include "zandortools/ItemMaster/IPurchasableMethods.h"
#include "zandortools/Menus/MenuManager.h"
#include "zandortools/PivraManager/Advertisement.h"
#include "zandortools/PivraManager/ILevel.h"
#include "zandortools/PivraManager/RewardedButton.h"
#include "zandortools/Shop/ShopItem.h"
#include "zandortools/Shop/UIShopController.h"
#include "zandortools/Shop/UIShopItem.h"
#include "zandortools/Shop/UIShopPage.h"
#include "zandortools/Shop/UIShopTab.h"
#include "zandortools/Shop/UIShopTabAndPageSwitcher.h"

namespace Menus {

namespace {

using ZandorTools::ItemMaster::IPurchasableMethods;
using ZandorTools::ItemMaster::PurchaseMode;
using ZandorTools::Shop::ShopItem;
using ZandorTools::Shop::UIShopItem;

// Null when there is no menu manager or it has no list, so callers test the result before asking
// for a single screen.
MenuList* Screens() {
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
    return manager != nullptr ? manager->MenuList<MenuList>() : nullptr;
}

// Without a game manager the event is dropped silently, which lets the screen code send events
// unguarded.
void SendEvent(const std::string& name) {
    if (Game::GameManager* game = Game::GameManager::Instance(); game != nullptr) {
        game->Level().CustomEvent(name);
    }
}

// One null result covers a missing cell, a cell without an item and an item of another type, so
// callers need a single check.
ShopItem* ItemOf(const UIShopItem* cell) {
    return cell != nullptr ? dynamic_cast<ShopItem*>(cell->item) : nullptr;
}

// Null without a fight input or without an enemy in it; showing and hiding the shop then leave the
// fighter step out.
Game::Fighter* Opponent() {
    Game::FightInput* input = Game::FightInput::Instance();
    return input != nullptr ? input->enemyFighter.Get() : nullptr;
}

}  // namespace

void ShopMenu::Awake() {
    Wire();
    // The IsActive test keeps a second loop from being started on the same badge while one is
    // running.
    if (Engine::SceneObject* badge = moneyButtonNotif.Get();
        badge != nullptr && !badgeLoop_.IsActive()) {
        // Grow and turn, shrink and turn back, rest: one cycle every 1.2 s.
        badgeLoop_ = BadgeAttentionLoop::Start(*badge, 1.05f, 0.70586f);
    }
}

void ShopMenu::OnDestroy() {
    ZandorTools::Menus::Menu::OnDestroy();
    // Both animations work on objects outside this class, so they are stopped here rather than
    // left to run on after the screen is gone.
    badgeLoop_.Kill();
    roulette_.Kill();
    Unwire();
}

void ShopMenu::Wire() {
    // Wire is reached from both InitShopController and Awake, in either order. The flag lets the
    // first call add the listeners and turns the second into a no-op, so a single tap is not
    // handled twice.
    if (wired_) {
        return;
    }
    wired_ = true;
    if (auto* controller = shopController.Get(); controller != nullptr) {
        controller->OnTabClicked().AddListener(this, &ShopMenu::ShopController_OnTabClicked);
    }
    if (Engine::Button* button = rvUnlockButton.Get(); button != nullptr) {
        button->OnClick().AddListener(this, &ShopMenu::RVUnlockButtonClicked);
    }
    if (auto* rewarded = rvUnlockRewarded.Get(); rewarded != nullptr) {
        // The placement is set before any click can reach the rewarded button, so its video is
        // requested under the random unlock's name and not the single item's.
        rewarded->rewardedPlacement = UnlockRandomPlacement;
        rewarded->OnClickAfterRewarded.AddListener(this, &ShopMenu::RVUnlockCallback);
    }
    if (Engine::Button* button = moneyUnlockButton.Get(); button != nullptr) {
        button->OnClick().AddListener(this, &ShopMenu::MoneyUnlockButtonClicked);
    }
    if (Engine::Button* button = closeShopButton.Get(); button != nullptr) {
        button->OnClick().AddListener(this, &ShopMenu::CloseShopButtonClicked);
    }
}

void ShopMenu::Unwire() {
    // A screen that was neither prepared nor woken has added no listeners, so there is nothing to
    // take off.
    if (!wired_) {
        return;
    }
    if (auto* controller = shopController.Get(); controller != nullptr) {
        controller->OnTabClicked().RemoveListener(this, &ShopMenu::ShopController_OnTabClicked);
    }
    if (Engine::Button* button = rvUnlockButton.Get(); button != nullptr) {
        button->OnClick().RemoveListener(this, &ShopMenu::RVUnlockButtonClicked);
    }
    if (auto* rewarded = rvUnlockRewarded.Get(); rewarded != nullptr) {
        rewarded->OnClickAfterRewarded.RemoveListener(this, &ShopMenu::RVUnlockCallback);
    }
    if (Engine::Button* button = moneyUnlockButton.Get(); button != nullptr) {
        button->OnClick().RemoveListener(this, &ShopMenu::MoneyUnlockButtonClicked);
    }
    if (Engine::Button* button = closeShopButton.Get(); button != nullptr) {
        button->OnClick().RemoveListener(this, &ShopMenu::CloseShopButtonClicked);
    }
}

void ShopMenu::InitShopController() {
    // The game flow prepares the shop while its screen is still hidden (never woken).
    Wire();
    if (auto* controller = shopController.Get(); controller != nullptr) {
        controller->Init();
    }
}

// Judges the whole page by its first cell, so a page must not mix slots. On false, slot keeps the
// value the caller gave it; callers must test the result before using it.
bool ShopMenu::SlotOf(const UIShopPage& shopPage, Game::SkinTypes& slot) {
    if (shopPage.items.empty()) {
        return false;
    }
    const auto* skin = dynamic_cast<const Game::SkinDataObject*>(
        shopPage.items.front().Get() != nullptr ? shopPage.items.front()->item : nullptr);
    if (skin == nullptr) {
        return false;
    }
    slot = skin->skinType;
    return true;
}

// The count comes from the game manager for each slot separately; without a manager it is taken as
// 0 and the price is 75. A negative count is priced as 0 too.
int ShopMenu::GetNextUnlockPrice(Game::SkinTypes type) {
    const Game::GameManager* game = Game::GameManager::Instance();
    const int stored = game != nullptr ? game->GetShopCurrencyPurchaseCount(type) : 0;
    const bool negative = stored < 0;
    // Worked out in 64 bits because the product can pass the int range. A count of 2 gives 500 × 2
    // + 75 = 1075; a count of 4294967 gives 2147483575, which still fits, and from 4294968 on the
    // result is capped at INT_MAX.
    const long long price =
        static_cast<long long>(UnlockPriceStep) * std::max(stored, 0) + FirstUnlockPrice;
    const bool tooLarge = price > INT_MAX;
    // The pair is inserted only when the count is out of range, because && stops before the insert
    // otherwise. Insert reports true just the first time, so a bad count is logged once per slot
    // and value although every refresh asks for the price again.
    if ((negative || tooLarge) && reportedCounts_.insert({static_cast<int>(type), stored}).second) {
        Engine::Log::Warning("Shop: the coin purchase count " + std::to_string(stored) +
                             " of slot " + std::to_string(static_cast<int>(type)) +
                             (negative ? " is negative; priced as no purchase yet"
                                       : " makes a price beyond any balance; the price is capped"));
    }
    return tooLarge ? INT_MAX : static_cast<int>(price);
}

// Builds a fresh list and leaves the unpurchasedItems member alone, so RefreshNotifications can
// ask about other tabs without disturbing the candidates of the shown one. Items sold for videos
// are left out: they are bought through PurchaseItemWithRV.
std::vector<Engine::Ref<UIShopItem>> ShopMenu::GetUnpurchasedItems(
    const UIShopPage& shopPage) const {
    std::vector<Engine::Ref<UIShopItem>> candidates;
    for (const auto& cell : shopPage.items) {
        const ShopItem* item = ItemOf(cell.Get());
        if (item != nullptr && !item->Purchased() &&
            item->PurchaseMode() == PurchaseMode::Currency) {
            candidates.push_back(cell);
        }
    }
    return candidates;
}

void ShopMenu::ShopController_OnTabClicked(ZandorTools::Shop::UIShopTab& tab) {
    auto* controller = shopController.Get();
    auto* switcher = controller != nullptr ? controller->TabAndPageSwitcher() : nullptr;
    // Page first, then the candidates, then the buttons: RefreshUnlockButtons reads both members.
    // Without a page the list is emptied, so no candidate of the previous tab can still be drawn.
    page = switcher != nullptr ? switcher->PageOf(tab) : nullptr;
    unpurchasedItems =
        page.Get() != nullptr ? GetUnpurchasedItems(*page) : decltype(unpurchasedItems){};
    RefreshUnlockButtons();
}

// Recomputes the price and sets the button states from page and unpurchasedItems. It does not
// filter the list itself, so callers that changed what is bought must rebuild the list first.
void ShopMenu::RefreshUnlockButtons() {
    const UIShopPage* current = page.Get();
    Game::SkinTypes slot = Game::SkinTypes::Skin;
    const bool hasSlot = current != nullptr && SlotOf(*current, slot);
    nextUnlockPrice = hasSlot ? GetNextUnlockPrice(slot) : 0;
    MenuParts::SetActive(unlockButtons, hasSlot && !unpurchasedItems.empty());
    if (Engine::Text* label = moneyUnlockPriceText.Get(); label != nullptr) {
        label->SetText(std::to_string(nextUnlockPrice));
    }
    const Game::GameManager* game = Game::GameManager::Instance();
    // hasSlot is part of the test because the price is 0 without a slot, and any balance of 0 or
    // more would pass the comparison. A balance equal to the price is enough: 575 coins buy at
    // 575.
    const bool affordable = hasSlot && game != nullptr && game->PlayerCurrency() >= nextUnlockPrice;
    if (Engine::Button* button = moneyUnlockButton.Get(); button != nullptr) {
        button->Interactable(affordable);
    }
    MenuParts::SetActive(moneyButtonNotif, affordable);
}

// Goes over every tab, not just the shown one, and then hands the combined answer to the start
// screen's shop badge. Without tabs it returns early and leaves all badges as they were.
void ShopMenu::RefreshNotifications() {
    auto* controller = shopController.Get();
    auto* switcher = controller != nullptr ? controller->TabAndPageSwitcher() : nullptr;
    if (switcher == nullptr || switcher->tabsAndPages.empty()) {
        return;
    }
    const Game::GameManager* game = Game::GameManager::Instance();
    const int balance = game != nullptr ? game->PlayerCurrency() : 0;
    bool any = false;
    for (const ZandorTools::Shop::ShopTabAndPage& pair : switcher->tabsAndPages) {
        ZandorTools::Shop::UIShopTab* tab = pair.tab.Get();
        const UIShopPage* tabPage = pair.page.Get();
        Game::SkinTypes slot = Game::SkinTypes::Skin;
        // The order matters: SlotOf fills slot before the price is asked for, and the list, the
        // costliest part, is built only for a tab that can be paid for. With 600 coins, slots with
        // 0 or 1 coin purchases (75 and 575) are due if something is left in them, while a slot
        // with 2 (1075) is not.
        const bool due = tabPage != nullptr && SlotOf(*tabPage, slot) &&
                         balance >= GetNextUnlockPrice(slot) &&
                         !GetUnpurchasedItems(*tabPage).empty();
        any = any || due;
        if (tab != nullptr) {
            if (due) {
                tab->ShowNotification();
            } else {
                tab->HideNotification();
            }
        }
    }
    if (MenuList* screens = Screens(); screens != nullptr && screens->StartMenu() != nullptr) {
        screens->StartMenu()->SetShopNotification(any);
    }
}

void ShopMenu::MoneyUnlockButtonClicked() {
    if (Busy()) {
        return;
    }
    const Game::GameManager* game = Game::GameManager::Instance();
    if (game == nullptr || page.Get() == nullptr || unpurchasedItems.empty()) {
        return;
    }
    // Brings nextUnlockPrice up to date before it is compared, since UnlockRandomItem later
    // charges exactly this member. The price tested and the price paid are thus the same number.
    RefreshUnlockButtons();
    if (game->PlayerCurrency() < nextUnlockPrice) {
        // The button is off while the balance is short; a tap that still gets here pays nothing.
        Engine::Log::Warning("Shop: a coin unlock of " + std::to_string(nextUnlockPrice) +
                             " with a balance of " + std::to_string(game->PlayerCurrency()) +
                             "; nothing bought");
        return;
    }
    UnlockRandomItem(PurchaseMode::Currency, nullptr);
    MenuParts::Play(ZandorTools::AudioManager::SFX::Coins);
    SendEvent("Shop_UnlockRandomCurrency");
}

void ShopMenu::RVUnlockButtonClicked() {
    if (Busy() || unpurchasedItems.empty()) {
        return;
    }
    auto* rewarded = rvUnlockRewarded.Get();
    if (rewarded == nullptr) {
        return;
    }
    rewarded->OnClick();
    // The flag is read from the rewarded button after the click instead of being set beforehand,
    // so the screen counts as busy only if the button reports a video under way.
    videoPending_ = rewarded->Pending();
}

void ShopMenu::RVUnlockCallback(bool watched) {
    // Cleared before any return, so a video that was broken off does not leave the screen busy.
    videoPending_ = false;
    if (!watched) {
        return;
    }
    if (unlocking_ || page.Get() == nullptr) {
        return;
    }
    // The candidates are filtered again because the draw must go by what the shown page holds now,
    // not by what it held when the video was asked for. If nothing is left, no unlock starts.
    unpurchasedItems = GetUnpurchasedItems(*page);
    if (!unpurchasedItems.empty()) {
        UnlockRandomItem(PurchaseMode::RV, nullptr);
    }
}

void ShopMenu::PurchaseItemWithRV(ShopItem& item) {
    if (Busy() || item.Purchased() || item.PurchaseMode() != PurchaseMode::RV) {
        return;
    }
    auto* ads = ZandorTools::PivraManager::Advertisement::Instance();
    if (ads == nullptr || !ads->IsRewardedVideoAvailable()) {
        return;
    }
    // Item and flag are set before the video is requested, so an answer that arrives inside the
    // call already finds them.
    clickedItem = &item;
    videoPending_ = true;
    // The answer can come after the screen is gone. The lambda holds a reference that it tests,
    // not a bare this pointer.
    Engine::Ref<ShopMenu> self = this;
    ads->ShowRewardedVideo(UnlockItemPlacement, [self](bool watched) {
        if (ShopMenu* menu = self.Get(); menu != nullptr) {
            menu->RVPurchaseItemCallback(watched);
        }
    });
}

void ShopMenu::RVPurchaseItemCallback(bool watched) {
    videoPending_ = false;
    // The remembered item is taken and cleared in one go, before any exit, so a later answer
    // cannot charge the same item twice.
    ShopItem* item = clickedItem;
    clickedItem = nullptr;
    if (!watched || item == nullptr || unlocking_ || item->Purchased()) {
        return;
    }
    UnlockRandomItem(PurchaseMode::RV, item);
}

// Searches the shown page alone. Null means that nothing on this page is worn, and the later steps
// then have no old highlight to remove or restore.
UIShopItem* ShopMenu::EquippedCell() const {
    if (const UIShopPage* current = page.Get(); current != nullptr) {
        for (const auto& cell : current->items) {
            if (const ShopItem* item = ItemOf(cell.Get()); item != nullptr && item->Equipped()) {
                return cell.Get();
            }
        }
    }
    return nullptr;
}

// With a pickedItem that very item gets one video taken off and is validated at once, without a
// roulette. With null, one is drawn from unpurchasedItems. Each path that sets unlocking_ must end
// in ValidatePurchase, which clears it and unblocks the menus.
void ShopMenu::UnlockRandomItem(PurchaseMode mode, ShopItem* pickedItem) {
    if (unlocking_) {
        return;
    }
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
    UIShopItem* equippedItem = EquippedCell();
    // ValidatePurchase reads this later to tell a video unlock from a coin unlock, possibly only
    // after the roulette has ended.
    unlockMode_ = mode;
    if (pickedItem != nullptr) {
        unlocking_ = true;
        if (manager != nullptr) {
            manager->Block();
        }
        IPurchasableMethods::SetRemainingCost(*pickedItem, pickedItem->RemainingCost() - 1);
        // The worn cell stands in for the selected one, since no roulette moved the highlight. It
        // loses its highlight and gets it back if the item is still not bought.
        ValidatePurchase(equippedItem, equippedItem, pickedItem);
        return;
    }
    // Tested before input is blocked, so an empty list leaves nothing to undo.
    if (unpurchasedItems.empty()) {
        return;
    }
    unlocking_ = true;
    if (manager != nullptr) {
        manager->Block();
    }
    const int count = static_cast<int>(unpurchasedItems.size());
    // The draw indexes the list directly, so its upper bound has to be exclusive. The list must
    // also stay unchanged until RunRoulette, which looks up the same index again.
    const int a = Engine::Random::Range(0, count);
    UIShopItem* candidate = unpurchasedItems[static_cast<size_t>(a)].Get();
    ShopItem* picked = ItemOf(candidate);
    // A candidate whose cell or item is gone ends the unlock here, before any cost, count or
    // balance is touched, and input is freed again.
    if (picked == nullptr) {
        ValidatePurchase(equippedItem, equippedItem, nullptr);
        return;
    }
    // One video takes 1 off: a cost of 3 becomes 2 and the item remains a candidate. Coins clear
    // the whole cost at once, whatever was left.
    if (mode == PurchaseMode::RV) {
        IPurchasableMethods::SetRemainingCost(*picked, picked->RemainingCost() - 1);
    } else {
        IPurchasableMethods::SetRemainingCost(*picked, 0);
        if (Game::GameManager* game = Game::GameManager::Instance(); game != nullptr) {
            if (const auto* skin = dynamic_cast<const Game::SkinDataObject*>(picked);
                skin != nullptr) {
                game->IncrementShopCurrencyPurchaseCount(skin->skinType);
            }
            // The charge uses the price from before the count went up; nextUnlockPrice moves on
            // only in RefreshUnlockButtons below. With one earlier purchase this pays 575 and the
            // label then shows 1075. Refreshing before the charge would take 1075.
            game->AddCurrency(-nextUnlockPrice);
        }
        // Counted where it is paid: the item is bought from here on, whether or not the
        // roulette that shows it runs to its end.
        ++coinUnlocks_;
        RefreshUnlockButtons();
        RefreshNotifications();
        ScrollToItem(*candidate);
    }
    // With one candidate there is nothing to blink between, so the result is shown at once.
    if (count == 1) {
        ValidatePurchase(equippedItem, equippedItem, picked);
        return;
    }
    RunRoulette(a, equippedItem, picked);
}

// Filled with the pick, then overwritten from the third-last entry back to the first. For a = 2,
// count = 4, length = 5 a result may be 0, 3, 1, 2, 2. The count > 1 condition is needed because
// with one candidate no differing draw exists and the inner loop would never end.
std::vector<int> ShopMenu::RouletteSequence(int a, int count, int length) {
    length = std::max(length, 2);
    std::vector<int> sequence(static_cast<size_t>(length), a);
    for (int i = length - 3; i >= 0 && count > 1; --i) {
        int drawn = 0;
        do {
            drawn = Engine::Random::Range(0, count);
        } while (drawn == sequence[static_cast<size_t>(i + 1)]);
        sequence[static_cast<size_t>(i)] = drawn;
    }
    return sequence;
}

void ShopMenu::RunRoulette(int pick, UIShopItem* equippedItem, ShopItem* pickedItem) {
    if (blinkCount < 2) {
        Engine::Log::Warning("Shop: blinkCount " + std::to_string(blinkCount) +
                             " is below 2; the roulette runs 2 steps");
    }
    const std::vector<int> sequence =
        RouletteSequence(pick, static_cast<int>(unpurchasedItems.size()), blinkCount);
    // The step function works on its own copy of the candidates, so the indexes in the sequence
    // stay valid even if the member list is rebuilt while the roulette runs.
    const std::vector<Engine::Ref<UIShopItem>> candidates = unpurchasedItems;
    Engine::Ref<UIShopItem> equipped = equippedItem;
    // Shared between the step function and the completion, which must know the cell highlighted
    // last. It begins with the worn cell, so the first step takes that highlight away.
    auto selected = std::make_shared<Engine::Ref<UIShopItem>>(equipped);
    // Starts at -1 so that step 0 counts as a change and is drawn.
    auto step = std::make_shared<int>(-1);
    Engine::Ref<ShopMenu> self = this;
    roulette_.Kill();
    // The value runs from 0 to the last index and its whole part is the step. With 10 entries it
    // reaches 9 only at the very end, so the pick is already lit from 8 on; this is why the
    // sequence ends with the pick twice. The ease slows the steps towards the end.
    roulette_ = Engine::Tweens::Float(
                    0.0f, static_cast<float>(sequence.size() - 1), randomPickDuration,
                    [sequence, candidates, selected, step](float value) {
                        const int k = std::clamp(static_cast<int>(std::floor(value)), 0,
                                                 static_cast<int>(sequence.size()) - 1);
                        // The function runs far more often than the step changes; cells are
                        // touched only on a change.
                        if (k == *step) {
                            return;
                        }
                        *step = k;
                        if (UIShopItem* previous = selected->Get(); previous != nullptr) {
                            previous->SetSelected(false);
                        }
                        *selected =
                            candidates[static_cast<size_t>(sequence[static_cast<size_t>(k)])];
                        if (UIShopItem* next = selected->Get(); next != nullptr) {
                            next->SetSelected(true);
                        }
                    })
                    .SetEase(Engine::Ease::OutSine)
                    .SetUpdate(true)
                    .OnComplete([self, equipped, selected, pickedItem] {
                        if (ShopMenu* menu = self.Get(); menu != nullptr) {
                            menu->ValidatePurchase(equipped.Get(), selected->Get(), pickedItem);
                        }
                    });
}

// The common end of each unlock, bought or not. Whether the item was bought is read from the item
// itself, since one video may have lowered its cost without finishing it.
void ShopMenu::ValidatePurchase(UIShopItem* equippedItem, UIShopItem* selectedItem,
                                ShopItem* pickedItem) {
    if (selectedItem != nullptr) {
        selectedItem->SetSelected(false);
    }
    if (pickedItem != nullptr && pickedItem->Purchased()) {
        // Purchased() already holds here through the lowered cost, so the item is put back to
        // unbought first and Purchase then acts on an item not yet bought. Equip comes last, once
        // the purchase stands.
        IPurchasableMethods::Unpurchase(*pickedItem);
        IPurchasableMethods::Purchase(*pickedItem);
        ZandorTools::ItemMaster::IEquippableMethods::Equip(*pickedItem);
        // Coin unlocks were counted when they were paid; counting them here too would double them
        // in ItemsBought.
        if (unlockMode_ != PurchaseMode::Currency) {
            ++videoUnlocks_;
        }
        if (const UIShopPage* current = page.Get(); current != nullptr) {
            for (const auto& cell : current->items) {
                // The cell is looked up by its item because selectedItem can be the worn cell, not
                // the bought one, when no roulette ran.
                if (UIShopItem* live = cell.Get(); live != nullptr && live->item == pickedItem) {
                    live->PlayUnlockFX();
                }
            }
        }
        MenuParts::Play(ZandorTools::AudioManager::SFX::Menu_Win_Little);
        SendEvent("Shop_Unlocked:" + pickedItem->Name());
    } else {
        if (pickedItem != nullptr) {
            pickedItem->RemainingCost(pickedItem->RemainingCost());
        }
        if (equippedItem != nullptr) {
            equippedItem->SetSelected(true);
        }
    }
    if (page.Get() != nullptr) {
        // Rebuilt before the buttons are refreshed, so a bought item can no longer be drawn and
        // the unlock buttons vanish with the last candidate.
        unpurchasedItems = GetUnpurchasedItems(*page);
    }
    RefreshUnlockButtons();
    // The flag pairs this Unblock with the one Block of UnlockRandomItem; a call without a running
    // unlock must not release a block that is not its own.
    if (unlocking_) {
        unlocking_ = false;
        if (auto* manager = ZandorTools::Menus::MenuManager::Instance(); manager != nullptr) {
            manager->Unblock(false);
        }
    }
}

void ShopMenu::ScrollToItem(const UIShopItem& cell) {
    UIShopPage* current = page.Get();
    if (current == nullptr) {
        return;
    }
    // Cells are compared by address, and the position found is what the page scrolls to. A cell
    // that is not on the shown page causes no scroll.
    for (size_t i = 0; i < current->items.size(); ++i) {
        if (current->items[i].Get() == &cell) {
            current->ScrollToItemIndex(static_cast<int>(i), randomPickDuration);
            return;
        }
    }
}

void ShopMenu::OnShowStart() {
    ++visits_;
    // The page is kept from the last visit, so its candidates and price are brought up to date.
    // Before the first tab click there is no page and nothing to refresh.
    if (page.Get() != nullptr) {
        unpurchasedItems = GetUnpurchasedItems(*page);
        RefreshUnlockButtons();
    }
    KeysPanelController::Hide(true);
    if (MenuList* screens = Screens(); screens != nullptr && screens->SettingsMenu() != nullptr) {
        screens->SettingsMenu()->Hide();
    }
    if (Game::Fighter* opponent = Opponent(); opponent != nullptr) {
        opponent->Hide();
    }
    SendEvent("Shop_Open");
}

void ShopMenu::OnShowEnd() {
    if (auto* ads = ZandorTools::PivraManager::Advertisement::Instance(); ads != nullptr) {
        ads->ProposeRewardedVideo(UnlockItemPlacement);
    }
}

// Undoes what OnShowStart hid: keys panel, settings and opponent. Something newly hidden there
// needs its counterpart here.
void ShopMenu::OnHideStart() {
    KeysPanelController::Show(true);
    if (MenuList* screens = Screens(); screens != nullptr && screens->SettingsMenu() != nullptr) {
        screens->SettingsMenu()->Show();
    }
    if (Game::Fighter* opponent = Opponent(); opponent != nullptr) {
        opponent->Show();
    }
    SendEquippedEvents();
}

// Sends one event per listed slot on each hide, changed or not. An empty slot, or a missing
// catalogue, is reported as for example Shop_EquippedHat:null.
void ShopMenu::SendEquippedEvents() {
    static constexpr std::pair<Game::SkinTypes, const char*> slots[] = {
        {Game::SkinTypes::Hat, "Shop_EquippedHat:"},
        {Game::SkinTypes::Shirt, "Shop_EquippedShirt:"},
        {Game::SkinTypes::Pants, "Shop_EquippedPants:"},
        {Game::SkinTypes::Gloves, "Shop_EquippedGloves:"},
        {Game::SkinTypes::Belt, "Shop_EquippedBelt:"},
        {Game::SkinTypes::Shoes, "Shop_EquippedShoes:"},
    };
    for (const auto& [slot, prefix] : slots) {
        const Game::SkinDataObject* equipped =
            skinData != nullptr ? skinData->GetEquippedItem(slot) : nullptr;
        SendEvent(std::string(prefix) + (equipped != nullptr ? equipped->Name() : "null"));
    }
}

void ShopMenu::CloseShopButtonClicked() {
    // Closing waits until a running unlock or video has ended, so its result still finds the shop
    // open.
    if (Busy()) {
        return;
    }
    if (MenuList* screens = Screens(); screens != nullptr) {
        if (screens->StartMenu() != nullptr) {
            screens->StartMenu()->Show();
        }
        if (screens->GameUI() != nullptr) {
            screens->GameUI()->Show();
        }
    }
    if (Game::FightCam* cam = Game::FightCam::Instance(); cam != nullptr) {
        const Game::FightInput* input = Game::FightInput::Instance();
        const bool boss = input != nullptr && input->config != nullptr && input->config->boss;
        auto* shopCam = cam->shopCam.Get();
        // The boss camera is used only if the level is a boss level and that camera exists;
        // otherwise the gameplay camera takes over, with the shop camera's own transition if it
        // has one.
        if (boss && cam->bossCam.Get() != nullptr) {
            cam->bossCam->Transition();
        } else if (auto* gameplay = cam->gameplayCam.Get(); gameplay != nullptr) {
            if (shopCam != nullptr && shopCam->defaultTransition != nullptr) {
                gameplay->Transition(*shopCam->defaultTransition);
            } else {
                gameplay->Transition();
            }
        }
    }
    MenuParts::Play(ZandorTools::AudioManager::SFX::Menu_Buttons_1);
    Hide();
}

}  // namespace Menus
