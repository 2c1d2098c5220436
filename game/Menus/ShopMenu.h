#pragma once

#include <set>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/Game/SkinTypes.h"
#include "zandortools/ItemMaster/PurchaseMode.h"
#include "zandortools/Menus/Menu.h"

namespace Engine {
class Button;
class SceneObject;
class Text;
}  // namespace Engine
namespace Game {
class SkinData;
}
namespace ZandorTools::PivraManager::Advertisements::RewardedButtons {
class RewardedButton;
}
namespace ZandorTools::Shop {
class ShopItem;
class UIShopController;
class UIShopItem;
class UIShopPage;
class UIShopTab;
}  // namespace ZandorTools::Shop

namespace Menus {

// The cosmetics shop: one tab per garment slot. The coin button unlocks a random unbought item
// of the shown tab for a price that grows with every coin purchase in that slot (75, 575,
// 1075, ...), after a roulette that blinks across the candidates; the video button takes one
// video off a random candidate's cost; items sold for videos are bought from their own cell,
// one video at a time. What is bought is worn at once. Badges on the tabs and on the start
// screen's shop button show where a coin unlock is affordable.
//
// The balance is the game's (GameManager::PlayerCurrency / AddCurrency); every balance change
// calls RefreshNotifications. Input stays blocked from the draw to the end of ValidatePurchase;
// taps while an unlock runs or a video is pending change nothing.
class ShopMenu : public ZandorTools::Menus::Menu {
public:
    using ShopItem = ZandorTools::Shop::ShopItem;
    using UIShopItem = ZandorTools::Shop::UIShopItem;
    using UIShopPage = ZandorTools::Shop::UIShopPage;

    // Price of a slot's first coin unlock, and what each coin purchase in the slot adds.
    static constexpr int FirstUnlockPrice = 75;
    static constexpr int UnlockPriceStep = 500;
    static constexpr const char* UnlockRandomPlacement = "Shop_UnlockRandom";
    static constexpr const char* UnlockItemPlacement = "Shop_UnlockItem";

    // Steps of the roulette (at least 2). Default 10.
    int blinkCount = 10;
    // Seconds of the roulette and of the scroll to the picked cell. Default 2.
    float randomPickDuration = 2.0f;
    Engine::Ref<ZandorTools::Shop::UIShopController> shopController;
    Engine::Ref<Engine::SceneObject> unlockButtons;
    Engine::Ref<Engine::Button> rvUnlockButton;
    // Plays the random unlock's video ("Shop_UnlockRandom"); on the video button's object.
    Engine::Ref<ZandorTools::PivraManager::Advertisements::RewardedButtons::RewardedButton>
        rvUnlockRewarded;
    Engine::Ref<Engine::Button> moneyUnlockButton;
    Engine::Ref<Engine::Text> moneyUnlockPriceText;
    Engine::Ref<Engine::SceneObject> moneyButtonNotif;
    Engine::Ref<Engine::Button> closeShopButton;
    // The skin catalogue (the equipped item of each slot). Not owned.
    const Game::SkinData* skinData = nullptr;

    // --- Run time.
    Engine::Ref<UIShopPage> page;
    std::vector<Engine::Ref<UIShopItem>> unpurchasedItems;
    int nextUnlockPrice = 0;
    ShopItem* clickedItem = nullptr;

    // Builds the tabs and pages once and starts listening to them.
    void InitShopController();
    void RefreshUnlockButtons();
    void RefreshNotifications();
    // 500 × coin purchases in the slot so far + 75, saturated at the largest int.
    int GetNextUnlockPrice(Game::SkinTypes type);
    // The page's cells, in order, whose item is unbought and sold for coins.
    std::vector<Engine::Ref<UIShopItem>> GetUnpurchasedItems(const UIShopPage& shopPage) const;
    void RVUnlockButtonClicked();
    void RVUnlockCallback(bool watched);
    void MoneyUnlockButtonClicked();
    void PurchaseItemWithRV(ShopItem& item);
    void RVPurchaseItemCallback(bool watched);
    void UnlockRandomItem(ZandorTools::ItemMaster::PurchaseMode mode, ShopItem* pickedItem);
    void ValidatePurchase(UIShopItem* equippedItem, UIShopItem* selectedItem, ShopItem* pickedItem);
    void ScrollToItem(const UIShopItem& cell);
    void CloseShopButtonClicked();
    void ShopController_OnTabClicked(ZandorTools::Shop::UIShopTab& tab);

    // An unlock runs (roulette or validation) or a video this screen asked for has not answered.
    bool Busy() const { return unlocking_ || videoPending_; }
    // The roulette's indexes into the candidates, for a pick `a` among `count` (at least 2
    // candidates): `length` entries, the last two `a`, each earlier one drawn until it differs
    // from the one after it.
    static std::vector<int> RouletteSequence(int a, int count, int length);
    // Items bought here this run: with coins, with videos (a random unlock's last video or a
    // video item's), both; and times the shop was opened.
    int CoinUnlocks() const { return coinUnlocks_; }
    int VideoUnlocks() const { return videoUnlocks_; }
    int ItemsBought() const { return coinUnlocks_ + videoUnlocks_; }
    int Visits() const { return visits_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnShowStart() override;
    void OnShowEnd() override;
    void OnHideStart() override;

private:
    void Wire();
    void Unwire();
    // The slot of a page: the skin type of its first cell's item; none for an empty page.
    static bool SlotOf(const UIShopPage& shopPage, Game::SkinTypes& slot);
    UIShopItem* EquippedCell() const;
    void RunRoulette(int pick, UIShopItem* equippedItem, ShopItem* pickedItem);
    void SendEquippedEvents();

    Engine::Sequence badgeLoop_;
    Engine::Tween roulette_;
    bool wired_ = false;
    bool unlocking_ = false;
    bool videoPending_ = false;
    ZandorTools::ItemMaster::PurchaseMode unlockMode_ =
        ZandorTools::ItemMaster::PurchaseMode::Currency;
    int coinUnlocks_ = 0;
    int videoUnlocks_ = 0;
    int visits_ = 0;
    // (slot, stored count) pairs already reported as out of range, so refreshes do not repeat it.
    std::set<std::pair<int, int>> reportedCounts_;
};

}  // namespace Menus
