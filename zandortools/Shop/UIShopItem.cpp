#include "zandortools/Shop/UIShopItem.h"

#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "zandortools/ItemMaster/Item.h"
#include "zandortools/Shop/UIItem.h"

namespace ZandorTools::Shop {

void UIShopItem::Awake() {
    if (Engine::Button* own = Button(); own != nullptr && !listening_) {
        own->OnClick().AddListener(this, &UIShopItem::OnClick);
        listening_ = true;
    }
    if (unlockFX.Get() == nullptr) {
        unlockFX = Owner().GetComponentInChildren<Engine::ParticleSystem>(true);
    }
}

void UIShopItem::OnDestroy() {
    if (Engine::Button* own = button.Get(); own != nullptr && listening_) {
        own->OnClick().RemoveListener(this, &UIShopItem::OnClick);
    }
}

Engine::Button* UIShopItem::Button() {
    if (button.Get() == nullptr) {
        button = Owner().GetComponent<Engine::Button>();
    }
    return button.Get();
}

void UIShopItem::Init(ItemMaster::Item& cellItem) {
    item = &cellItem;
    uiItems.clear();
    for (UIItem* view : Owner().GetComponents<UIItem>()) {
        uiItems.emplace_back(view);
    }
    for (auto& view : uiItems) {
        if (UIItem* live = view.Get(); live != nullptr) {
            live->Init(cellItem);
        }
    }
}

void UIShopItem::OnClick() {
    onClicked_.Invoke(*this);
    for (auto& view : uiItems) {
        if (UIItem* live = view.Get(); live != nullptr) {
            live->OnClick();
        }
    }
}

void UIShopItem::PlayUnlockFX() {
    if (Engine::ParticleSystem* fx = unlockFX.Get(); fx != nullptr) {
        fx->Play();
    }
}

void UIShopItem::SetSelected(bool selected) {
    if (Engine::SceneObject* frame = selectedFrame.Get(); frame != nullptr) {
        frame->SetActive(selected);
    }
}

}  // namespace ZandorTools::Shop
