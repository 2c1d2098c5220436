/*
 * Declares a cell view that mirrors an item's equipped state and offers equip actions that do
 * nothing without an item.
 */
#pragma once

#include "engine/core/Ref.h"
#include "zandortools/ItemMaster/IEquippable.h"
#include "zandortools/Shop/TypedUIItem.h"

namespace Engine {
class SceneObject;
}

namespace ZandorTools::Shop {

// Shows whether the cell's item is worn (`equippedFrame`). Follows OnEquipped and OnUnequipped.
class UIEquippable : public TypedUIItem<ItemMaster::IEquippable> {
public:
    Engine::Ref<Engine::SceneObject> equippedFrame;
    // The item Refresh is attached to; StopListening needs it to detach.
    ItemMaster::IEquippable* equippable = nullptr;

    void Refresh(ItemMaster::IEquippable& target);
    void Equip();
    void Unequip();
    bool Equipped() const;
    bool Unequipped() const;

protected:
    using TypedUIItem<ItemMaster::IEquippable>::Init;
    // Runs after the base has set `item`, and only when the cast succeeded.
    void Init(ItemMaster::IEquippable& target) override;
    void OnDestroy() override;

private:
    void StopListening();
};

}  // namespace ZandorTools::Shop
