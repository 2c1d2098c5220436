/*
 * Implements the equipped property for item kinds: the flag goes through IEquippableMethods to the
 * store, while the events are raised here.
 */
#include "zandortools/ItemMaster/EquippableCapability.h"

#include "engine/storage/KeyValueStore.h"
#include "zandortools/ItemMaster/IEquippableMethods.h"

namespace ZandorTools::ItemMaster {

EquippableCapability::EquippableCapability(const EquippableCapability& other)
    : IItem(other), IEquippable(other), equippedByDefault(other.equippedByDefault) {}

bool EquippableCapability::Equipped() const {
    return IEquippableMethods::GetEquipped(*this);
}

void EquippableCapability::Equipped(bool value) {
    // Stored before the event is raised, so a listener that reads Equipped() already sees the new
    // value.
    IEquippableMethods::SetEquipped(*this, value);
    (value ? onEquipped_ : onUnequipped_).Invoke(*this);
}

// Raises no event; the next read falls back to equippedByDefault.
void EquippableCapability::DeleteEquippedKey() {
    Engine::KeyValueStore::DeleteKey(IEquippableMethods::GetSaveKey(*this));
}

void EquippableCapability::RemoveEquipListeners() {
    onEquipped_.RemoveAllListeners();
    onUnequipped_.RemoveAllListeners();
}

}  // namespace ZandorTools::ItemMaster
