#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class ParticleSystem;
class SceneObject;
}  // namespace Engine
namespace ZandorTools::ItemMaster {
class Item;
}

namespace ZandorTools::Shop {

class UIItem;

// One cell of a shop page: its item, the views on the same object that show the item's
// capabilities, a highlight frame and an unlock effect. A click raises OnClicked, then the
// views' OnClick in order.
class UIShopItem : public Engine::Component {
public:
    using ClickEvent = Engine::Event<UIShopItem&>;

    // Found on the same object on first use when not set.
    Engine::Ref<Engine::Button> button;
    // The cell's item (an asset owned elsewhere); null before Init.
    ItemMaster::Item* item = nullptr;
    Engine::Ref<Engine::SceneObject> selectedFrame;
    std::vector<Engine::Ref<UIItem>> uiItems;
    // Found among the children when the cell is created, when not set.
    Engine::Ref<Engine::ParticleSystem> unlockFX;

    ClickEvent& OnClicked() { return onClicked_; }
    Engine::Button* Button();

    void Init(ItemMaster::Item& cellItem);
    void OnClick();
    void PlayUnlockFX();
    // Shows or hides the highlight frame.
    void SetSelected(bool selected);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ClickEvent onClicked_;
    bool listening_ = false;
};

}  // namespace ZandorTools::Shop
