#include "zandortools/Shop/UIUnlockable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "zandortools/ItemMaster/IUnlockableMethods.h"

namespace ZandorTools::Shop {

namespace {

void Show(Engine::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

Engine::SceneObject* ObjectOf(const Engine::Ref<Engine::Image>& image) {
    return image.Get() != nullptr ? &image->Owner() : nullptr;
}

}  // namespace

void UIUnlockable::Init(ItemMaster::IUnlockable& target) {
    if (itemIcon.Get() != nullptr && lockedItemIcon.Get() != nullptr) {
        lockedItemIcon->Sprite(itemIcon->Sprite());
    }
    StopListening();
    unlockable = &target;
    target.OnLocked().AddListener(this, &UIUnlockable::Refresh);
    target.OnUnlocked().AddListener(this, &UIUnlockable::Refresh);
    Refresh(target);
}

void UIUnlockable::OnDestroy() {
    StopListening();
}

void UIUnlockable::StopListening() {
    if (unlockable != nullptr) {
        unlockable->OnLocked().RemoveListener(this, &UIUnlockable::Refresh);
        unlockable->OnUnlocked().RemoveListener(this, &UIUnlockable::Refresh);
    }
}

void UIUnlockable::Refresh(ItemMaster::IUnlockable& target) {
    const bool unlocked = target.Unlocked();
    Show(lockedFrame.Get(), !unlocked);
    Show(unlockedFrame.Get(), unlocked);
    Show(ObjectOf(itemIcon), unlocked);
    Show(ObjectOf(lockedItemIcon), !unlocked && !hideItemIconIfLocked);
    Show(padlockIcon.Get(), !unlocked && displayPadlockIfLocked);
}

void UIUnlockable::Unlock() {
    if (item != nullptr) {
        ItemMaster::IUnlockableMethods::Unlock(*item);
    }
}

void UIUnlockable::Lock() {
    if (item != nullptr) {
        ItemMaster::IUnlockableMethods::Lock(*item);
    }
}

bool UIUnlockable::Unlocked() const {
    return item != nullptr && item->Unlocked();
}

bool UIUnlockable::Locked() const {
    return item != nullptr && !item->Unlocked();
}

}  // namespace ZandorTools::Shop
