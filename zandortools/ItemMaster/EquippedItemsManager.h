#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "zandortools/ItemMaster/IEquippable.h"
#include "zandortools/ItemMaster/Item.h"

namespace ZandorTools::ItemMaster {

// Keeps groups of overlapping items exclusive: equipping one item of a group unequips the other
// equipped members of every group it belongs to. The new item's flag is stored and its
// OnEquipped raised before the others are unequipped, so listeners briefly see two equipped
// items of a group.
//
// Set `items` before the component is created (Awake parses it); a later change takes effect
// with another ParseOverlappingEquippables(). The item assets must outlive the component (assets
// live for the whole run); the component stops listening to them when it is destroyed.
class EquippedItemsManager : public Engine::Component {
public:
    // One group of items that exclude each other.
    struct OverlappingItems {
        // Item assets, expected to be equippable; other entries (and null ones) are skipped
        // with a warning when the groups are parsed.
        std::vector<Item*> items;
    };

    // Log each equip and each forced unequip. Default off: then nothing is logged.
    bool showDebug = false;
    std::vector<OverlappingItems> items;

    // Builds, for every equippable entry, the list of groups that hold it, and listens to its
    // OnEquipped once per such group. Calling it again starts over (earlier subscriptions are
    // removed first), so the groups may be edited at run time.
    void ParseOverlappingEquippables();

    // Listener of every grouped item's OnEquipped: unequips the other equipped members of the
    // item's groups, in group order and member order.
    void Equippable_OnEquipped(IEquippable& equippable);

    // The groups (indexes into `items`) that hold `equippable`, in `items` order, once per
    // occurrence; empty when it is in none.
    const std::vector<std::size_t>& GroupsOf(const IEquippable& equippable) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StopListening();

    // Equippable item → the groups that contain it.
    std::unordered_map<IEquippable*, std::vector<std::size_t>> overlapByEquippable;
};

}  // namespace ZandorTools::ItemMaster
