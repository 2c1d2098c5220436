/*
 * Enforces exclusive item groups by reacting to equip events. ParseOverlappingEquippables() turns
 * `items` into a map from each equippable to its group indexes and subscribes to its OnEquipped.
 * When that event arrives, the handler looks up the groups and unequips the other worn members.
 * StopListening() undoes the subscriptions using the same map, both before a new parse and on
 * destruction.
 */
#include "zandortools/ItemMaster/EquippedItemsManager.h"

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "zandortools/ItemMaster/IEquippableMethods.h"

namespace ZandorTools::ItemMaster {

namespace {

// How an item reads in the debug lines: its asset name, or its identifier when it has none.
std::string DisplayText(const IEquippable& item) {
    // IEquippable is not derived from Asset, so this casts across the object and gives null when
    // the item isn't an asset.
    if (const auto* asset = dynamic_cast<const Engine::Asset*>(&item);
        asset != nullptr && !asset->Name().empty()) {
        return asset->Name();
    }
    return item.ItemID();
}

}  // namespace

void EquippedItemsManager::Awake() {
    ParseOverlappingEquippables();
}

void EquippedItemsManager::OnDestroy() {
    StopListening();
}

void EquippedItemsManager::ParseOverlappingEquippables() {
    // Without this, a second parse would append the same groups again and subscribe twice.
    StopListening();
    for (std::size_t group = 0; group < items.size(); ++group) {
        const std::vector<Item*>& members = items[group].items;
        for (std::size_t member = 0; member < members.size(); ++member) {
            // A null entry also casts to null, so it takes the warning path below.
            auto* equippable = dynamic_cast<IEquippable*>(members[member]);
            if (equippable == nullptr) {
                Engine::Log::Warning("EquippedItemsManager: entry " + std::to_string(member) +
                                     " of group " + std::to_string(group) +
                                     " is not an equippable item; it is ignored.");
                continue;
            }
            // An item in groups 0 and 2 ends up with [0, 2] and two subscriptions; one listed
            // twice in group 0 gets [0, 0].
            overlapByEquippable[equippable].push_back(group);
            equippable->OnEquipped().AddListener(this,
                                                 &EquippedItemsManager::Equippable_OnEquipped);
        }
    }
}

// Unequipping raises OnUnequipped, not OnEquipped, so this handler doesn't trigger itself. With
// groups {A, B} and {A, C} all worn, equipping A takes off B, then C. A repeated call for the same
// event finds them already off.
void EquippedItemsManager::Equippable_OnEquipped(IEquippable& equippable) {
    if (showDebug) {
        Engine::Log::Info("Equipping " + DisplayText(equippable));
    }
    const auto found = overlapByEquippable.find(&equippable);
    if (found == overlapByEquippable.end()) {
        return;
    }
    // Unequipping raises other listeners, which may parse the groups again: work on a copy of
    // the group list and re-check every index against the current groups.
    const std::vector<std::size_t> groups = found->second;
    for (const std::size_t group : groups) {
        for (std::size_t member = 0; group < items.size() && member < items[group].items.size();
             ++member) {
            auto* other = dynamic_cast<IEquippable*>(items[group].items[member]);
            // Members already off are skipped because writing false would raise OnUnequipped even
            // without a change.
            if (other == nullptr || other == &equippable || !other->Equipped()) {
                continue;
            }
            if (showDebug) {
                Engine::Log::Info("Unequipping " + DisplayText(*other));
            }
            IEquippableMethods::Unequip(*other);
        }
    }
}

const std::vector<std::size_t>& EquippedItemsManager::GroupsOf(
    const IEquippable& equippable) const {
    // Static, so the reference returned for an unknown item stays valid after the call.
    static const std::vector<std::size_t> none;
    // The key is only compared, never used to change the item.
    const auto found = overlapByEquippable.find(const_cast<IEquippable*>(&equippable));
    return found != overlapByEquippable.end() ? found->second : none;
}

void EquippedItemsManager::StopListening() {
    // Walks the map rather than `items`, which may have been edited since the parse, and removes
    // one subscription per stored group index to match those added.
    for (const auto& [equippable, groups] : overlapByEquippable) {
        for (std::size_t i = 0; i < groups.size(); ++i) {
            equippable->OnEquipped().RemoveListener(this,
                                                    &EquippedItemsManager::Equippable_OnEquipped);
        }
    }
    overlapByEquippable.clear();
}

}  // namespace ZandorTools::ItemMaster
