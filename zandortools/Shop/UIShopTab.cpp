#include "zandortools/Shop/UIShopTab.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace ZandorTools::Shop {

void UIShopTab::Awake() {
    if (Engine::Button* own = Button(); own != nullptr && !listening_) {
        own->OnClick().AddListener(this, static_cast<void (UIShopTab::*)()>(&UIShopTab::Select));
        listening_ = true;
    }
}

void UIShopTab::OnDestroy() {
    if (Engine::Button* own = button.Get(); own != nullptr && listening_) {
        own->OnClick().RemoveListener(this, static_cast<void (UIShopTab::*)()>(&UIShopTab::Select));
    }
    Engine::Tweens::Kill(this);
}

Engine::Button* UIShopTab::Button() {
    if (button.Get() == nullptr) {
        button = Owner().GetComponent<Engine::Button>();
    }
    return button.Get();
}

void UIShopTab::Setup(const Engine::Sprite* iconSprite, const std::string& titleText) {
    if (Engine::Image* image = icon.Get(); image != nullptr) {
        image->Sprite(iconSprite);
    }
    if (Engine::Text* label = title.Get(); label != nullptr) {
        label->SetText(titleText);
    }
}

void UIShopTab::Select() {
    if (selected_) {
        return;
    }
    onClicked_.Invoke(*this);
}

void UIShopTab::SetSelected(bool selected, float animDuration) {
    selected_ = selected;
    const Engine::Color content = selected ? contentSelectedColor : contentUnselectedColor;
    if (Engine::Image* back = background.Get(); back != nullptr) {
        if (Engine::RectTransform* rect = back->GetRectTransform(); rect != nullptr) {
            Engine::Tweens::Kill(rect);
            const glm::vec2 anchorMax{rect->AnchorMax().x, selected ? 1.0f : unselectedHeightRatio};
            Engine::UiTweens::DOAnchorMax(*rect, anchorMax, animDuration).SetUpdate(true);
            Engine::UiTweens::DOAnchorPos(*rect, glm::vec2(0.0f), animDuration).SetUpdate(true);
        }
        Engine::Tweens::Kill(back);
        Engine::UiTweens::DOColor(
            *back, selected ? backgroundSelectedColor : backgroundUnselectedColor, animDuration)
            .SetUpdate(true);
    }
    if (Engine::Image* image = icon.Get(); image != nullptr) {
        Engine::Tweens::Kill(image);
        Engine::UiTweens::DOColor(*image, content, animDuration).SetUpdate(true);
    }
    if (Engine::Text* label = title.Get(); label != nullptr) {
        Engine::Tweens::Kill(label);
        Engine::UiTweens::DOColor(*label, content, animDuration).SetUpdate(true);
    }
    if (Engine::Button* own = Button(); own != nullptr) {
        own->Interactable(!selected);
    }
}

void UIShopTab::ShowNotification() {
    if (Engine::SceneObject* badge = notif.Get(); badge != nullptr) {
        badge->SetActive(true);
    }
}

void UIShopTab::HideNotification() {
    if (Engine::SceneObject* badge = notif.Get(); badge != nullptr) {
        badge->SetActive(false);
    }
}

}  // namespace ZandorTools::Shop
