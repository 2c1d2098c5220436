#pragma once

#include "engine/core/Component.h"
#include "zandortools/ItemMaster/IEquippable.h"
#include "zandortools/ItemMaster/Item.h"

namespace Game {

// Keeps a 3D piece (a hat, gloves, a belt) visible exactly while its item is equipped: once
// initialised it shows or hides its own scene object on the item's OnEquipped and OnUnequipped.
//
// Initialised when created (Awake), or earlier by an EquippedItemActivatorsParent above it, so
// that a piece that starts hidden (and so is never created as active) still follows its item.
// Preview pieces (`previewMode`) and save-independent ones never follow the item and are only
// switched by ForceActivate / ForceDeactivate.
//
// The item asset must outlive the component (assets live for the whole run). The listeners are
// removed when the component is destroyed; should it die before it ever woke, the item's events
// skip and drop them, as they belong to a destroyed object.
class EquippedItemActivator : public Engine::Component {
public:
    // The piece does not follow the saved equipment. Default false.
    bool previewMode = false;
    // The item the piece shows (an equippable item asset; not owned). Default none.
    ZandorTools::ItemMaster::Item* equippable = nullptr;
    // Set by Init (also when it finds no equippable item, so it warns once).
    bool initialized = false;

    // `equippable` as an equippable item, or null when it is none or not equippable.
    ZandorTools::ItemMaster::IEquippable* Equippable() const;

    // Starts following the item: listens to its equip events and shows the piece when the item
    // is equipped, hides it otherwise. No effect when already initialised or in preview mode.
    void Init();

    // Listeners of the item's OnEquipped / OnUnequipped: show / hide the piece.
    void Activate(ZandorTools::ItemMaster::IEquippable& item);
    void Deactivate(ZandorTools::ItemMaster::IEquippable& item);

    // Show / hide the piece whatever its item.
    void ForceActivate();
    void ForceDeactivate();

    // Stops following the saved equipment for good and hides the piece (the opponent's fighter
    // wears only what it is given).
    void MakeSaveIndependant();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StopListening();

    // The item listened to, kept apart from `equippable` so that the right one is left even if
    // the field changes afterwards.
    ZandorTools::ItemMaster::IEquippable* listenedItem_ = nullptr;
};

}  // namespace Game
