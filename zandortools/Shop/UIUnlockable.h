#pragma once

#include "engine/core/Ref.h"
#include "zandortools/ItemMaster/IUnlockable.h"
#include "zandortools/Shop/TypedUIItem.h"

namespace Engine {
class Image;
class SceneObject;
}  // namespace Engine

namespace ZandorTools::Shop {

// Shows whether the cell's item is unlocked: frames, the item's icon (or its locked copy) and a
// padlock. Every element is optional. Follows OnLocked and OnUnlocked.
class UIUnlockable : public TypedUIItem<ItemMaster::IUnlockable> {
public:
    Engine::Ref<Engine::SceneObject> lockedFrame;
    Engine::Ref<Engine::SceneObject> unlockedFrame;
    Engine::Ref<Engine::Image> itemIcon;
    bool hideItemIconIfLocked = false;
    Engine::Ref<Engine::Image> lockedItemIcon;
    bool displayPadlockIfLocked = true;
    Engine::Ref<Engine::SceneObject> padlockIcon;
    ItemMaster::IUnlockable* unlockable = nullptr;

    void Refresh(ItemMaster::IUnlockable& target);
    void Unlock();
    void Lock();
    bool Unlocked() const;
    bool Locked() const;

protected:
    using TypedUIItem<ItemMaster::IUnlockable>::Init;
    void Init(ItemMaster::IUnlockable& target) override;
    void OnDestroy() override;

private:
    void StopListening();
};

}  // namespace ZandorTools::Shop
