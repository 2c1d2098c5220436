/*
 * Ties a scene object's active state to the equip events of one item. Init subscribes and sets the
 * first state, the events then switch the object, and StopListening undoes the subscription on
 * destruction or in MakeSaveIndependant.
 */
#include "game/Game/EquippedItemActivator.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Game {

using ZandorTools::ItemMaster::IEquippable;

IEquippable* EquippedItemActivator::Equippable() const {
    return dynamic_cast<IEquippable*>(equippable);
}

void EquippedItemActivator::Awake() {
    Init();
}

void EquippedItemActivator::OnDestroy() {
    StopListening();
}

void EquippedItemActivator::Init() {
    if (initialized || previewMode) {
        return;
    }
    initialized = true;
    IEquippable* item = Equippable();
    if (item == nullptr) {
        Engine::Log::Warning("EquippedItemActivator on " + Name() +
                             ": no equippable item set; the piece does not follow any item.");
        return;
    }
    listenedItem_ = item;
    item->OnEquipped().AddListener(this, &EquippedItemActivator::Activate);
    item->OnUnequipped().AddListener(this, &EquippedItemActivator::Deactivate);
    // The events only report later changes, so the current state has to be read once here.
    Owner().SetActive(item->Equipped());
}

void EquippedItemActivator::Activate(IEquippable& item) {
    (void)item;
    ForceActivate();
}

void EquippedItemActivator::Deactivate(IEquippable& item) {
    (void)item;
    ForceDeactivate();
}

void EquippedItemActivator::ForceActivate() {
    Owner().SetActive(true);
}

void EquippedItemActivator::ForceDeactivate() {
    Owner().SetActive(false);
}

void EquippedItemActivator::MakeSaveIndependant() {
    // Init runs first so that initialized is set; otherwise a later Awake would subscribe the
    // piece again. In preview mode Init returns at once, here and in Awake.
    Init();
    StopListening();
    ForceDeactivate();
}

void EquippedItemActivator::StopListening() {
    if (listenedItem_ == nullptr) {
        return;
    }
    listenedItem_->OnEquipped().RemoveListener(this, &EquippedItemActivator::Activate);
    listenedItem_->OnUnequipped().RemoveListener(this, &EquippedItemActivator::Deactivate);
    listenedItem_ = nullptr;
}

}  // namespace Game
