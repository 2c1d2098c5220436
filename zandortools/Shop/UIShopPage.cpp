#include "zandortools/Shop/UIShopPage.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"
#include "zandortools/Core/Extensions/TransformX.h"
#include "zandortools/ItemMaster/Item.h"
#include "zandortools/Shop/UIShopItem.h"

namespace ZandorTools::Shop {

Engine::AlphaGroup* UIShopPage::CanvasGroup() {
    if (canvasGroup.Get() == nullptr) {
        canvasGroup = Owner().GetComponent<Engine::AlphaGroup>();
    }
    return canvasGroup.Get();
}

void UIShopPage::Start() {
    StartRoutine(MeasureAtEndOfFrame());
}

void UIShopPage::OnDestroy() {
    Engine::Tweens::Kill(this);
}

Engine::Routine UIShopPage::MeasureAtEndOfFrame() {
    co_await Engine::WaitForEndOfFrame{};
    MeasureBounds();
}

void UIShopPage::MeasureBounds() {
    if (viewport.Get() != nullptr) {
        viewportHeight = viewport->Rect().height;
    }
    if (content.Get() != nullptr) {
        contentHeight = content->Rect().height;
    }
    maxY = contentHeight - viewportHeight;
}

void UIShopPage::Setup(const std::vector<ItemMaster::Item*>& pageItems) {
    items.clear();
    Engine::RectTransform* container = content.Get();
    if (container == nullptr || shopItemPrefab == nullptr) {
        Engine::Log::Error("Shop: page \"" + Owner().Name() + "\" has no content or cell template");
        return;
    }
    Core::Extensions::TransformX::SafeDestroyChildren(container->GetTransform(), true);
    for (ItemMaster::Item* item : pageItems) {
        if (item == nullptr) {
            continue;
        }
        Engine::SceneObject& cellObject = shopItemPrefab->Instantiate(&container->GetTransform());
        UIShopItem* cell = cellObject.GetComponent<UIShopItem>();
        if (cell == nullptr) {
            Engine::Log::Error("Shop: the cell template of page \"" + Owner().Name() +
                               "\" has no UIShopItem");
            continue;
        }
        cell->Init(*item);
        items.emplace_back(cell);
    }
}

void UIShopPage::ScrollToPosition(float yPosition, float duration) {
    if (Engine::ScrollRect* scroll = scrollRect.Get(); scroll != nullptr) {
        scroll->StopMovement();
    }
    Engine::RectTransform* container = content.Get();
    if (container == nullptr) {
        return;
    }
    const float y = std::clamp(yPosition, minY, std::max(minY, maxY));
    Engine::Tweens::Kill(container);
    Engine::UiTweens::DOAnchorPosY(*container, y, duration).SetUpdate(true);
}

void UIShopPage::ScrollToItemIndex(int itemIndex, float duration) {
    if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= items.size()) {
        return;
    }
    if (!(viewportHeight < contentHeight)) {
        return;
    }
    UIShopItem* cell = items[static_cast<size_t>(itemIndex)].Get();
    const Engine::RectTransform* rect =
        cell != nullptr ? cell->Owner().GetComponent<Engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    ScrollToPosition(-(viewportHeight / 2.0f) - rect->AnchoredPosition().y, duration);
}

void UIShopPage::Fade(float endValue, float duration, float delay) {
    Engine::AlphaGroup* group = CanvasGroup();
    if (group == nullptr) {
        return;
    }
    Engine::Tweens::Kill(group);
    Engine::UiTweens::DOFade(*group, endValue, duration).SetDelay(delay).SetUpdate(true);
}

void UIShopPage::SetActiveLater(bool active, float delay) {
    Engine::SceneObject& object = Owner();
    // A newer fade decides: an activation still pending from the last one is dropped.
    Engine::Tweens::Kill(this);
    if (delay <= 0.0f) {
        object.SetActive(active);
        return;
    }
    Engine::Tweens::DelayedCall(
        delay, [&object, active] { object.SetActive(active); }, true)
        .SetTarget(this)
        .SetGuard(object);
}

void UIShopPage::FadeIn(float duration, float delay) {
    Fade(1.0f, duration, delay);
    SetActiveLater(true, delay);
}

void UIShopPage::FadeOut(float duration, float delay) {
    Fade(0.0f, duration, delay);
    SetActiveLater(false, duration + delay);
}

}  // namespace ZandorTools::Shop
