/*
 * Ties a shop cell's tap to equipping: Init keeps a second, purchasable view of the item, and
 * OnClick needs both views before it equips.
 */
#include "game/Menus/UIEquippableIfPurchased.h"

#include "zandortools/AudioManager/AudioManager.h"
#include "zandortools/ItemMaster/IEquippableMethods.h"

namespace Menus {

void UIEquippableIfPurchased::Init(ZandorTools::ItemMaster::IEquippable& target) {
    UIEquippable::Init(target);
    // Null for an item that can't be bought, which makes OnClick ignore its taps.
    purchasable = dynamic_cast<ZandorTools::ItemMaster::IPurchasable*>(&target);
}

void UIEquippableIfPurchased::OnClick() {
    if (item == nullptr || purchasable == nullptr || !purchasable->Purchased() ||
        item->Equipped()) {
        return;
    }
    ZandorTools::ItemMaster::IEquippableMethods::Equip(*item);
    // Sound is optional; the item is already equipped by now.
    if (auto* audio = ZandorTools::AudioManager::AudioManager::Instance(); audio != nullptr) {
        audio->Play(ZandorTools::AudioManager::SFX::Equip,
                    ZandorTools::AudioManager::AudioData::kOwnValue,
                    ZandorTools::AudioManager::AudioData::kOwnValue);
    }
}

}  // namespace Menus
