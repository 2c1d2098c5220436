/*
 * Keeps a cell's worn frame in step with its item: Init attaches Refresh to both equip events and
 * draws the current state once, and later changes arrive through the events. Equip and Unequip
 * change the item, not the frame.
 */
#include "zandortools/Shop/UIEquippable.h"

#include "engine/core/SceneObject.h"
#include "zandortools/ItemMaster/IEquippableMethods.h"

namespace ZandorTools::Shop {

void UIEquippable::Init(ItemMaster::IEquippable& target) {
    // Must run before equippable is overwritten, or the listeners on the previous item could no
    // longer be removed.
    StopListening();
    equippable = &target;
    target.OnEquipped().AddListener(this, &UIEquippable::Refresh);
    target.OnUnequipped().AddListener(this, &UIEquippable::Refresh);
    Refresh(target);
}

void UIEquippable::OnDestroy() {
    StopListening();
}

void UIEquippable::StopListening() {
    if (equippable != nullptr) {
        equippable->OnEquipped().RemoveListener(this, &UIEquippable::Refresh);
        equippable->OnUnequipped().RemoveListener(this, &UIEquippable::Refresh);
    }
}

void UIEquippable::Refresh(ItemMaster::IEquippable& target) {
    if (Engine::SceneObject* frame = equippedFrame.Get(); frame != nullptr) {
        frame->SetActive(target.Equipped());
    }
}

void UIEquippable::Equip() {
    if (item != nullptr) {
        ItemMaster::IEquippableMethods::Equip(*item);
    }
}

void UIEquippable::Unequip() {
    if (item != nullptr) {
        ItemMaster::IEquippableMethods::Unequip(*item);
    }
}

bool UIEquippable::Equipped() const {
    return item != nullptr && item->Equipped();
}

// Not the plain opposite of Equipped: without an item both return false.
bool UIEquippable::Unequipped() const {
    return item != nullptr && !item->Equipped();
}

}  // namespace ZandorTools::Shop
