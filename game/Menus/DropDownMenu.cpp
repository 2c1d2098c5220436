/*
 * Opens and closes a list with tweens on an arrow and on the item rectangles. The first enable
 * collects the items and closes the list; after that OnClick picks the direction from whether the
 * container is active. No separate open flag exists: the container goes on before the opening
 * slide and, with an arrow, off when the closing turn completes.
 */
#include "game/Menus/DropDownMenu.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "zandortools/AudioManager/AudioManager.h"

namespace Menus {

namespace {
// Shared by the arrow's turn and the items' slides. The close depends on it, since the container
// is hidden when the turn completes and a longer slide would be cut off.
constexpr float kAnimationSeconds = 0.25f;
constexpr float kOpenAngle = -30.0f;
}  // namespace

void DropDownMenu::OnEnable() {
    // Later enables leave the list as it was and don't pick up children added since.
    if (enabledOnce_) {
        return;
    }
    enabledOnce_ = true;
    CollectItems();
    CloseInstant();
}

void DropDownMenu::CollectItems() {
    items_.clear();
    const Engine::SceneObject* container = itemsContainer.Get();
    if (container == nullptr) {
        return;
    }
    // A child without a RectTransform takes no index, so it leaves no gap in the opened list.
    for (const Engine::Transform* child : container->GetTransform().Children()) {
        if (Engine::RectTransform* rect = child->Owner().GetComponent<Engine::RectTransform>();
            rect != nullptr) {
            items_.emplace_back(rect);
        }
    }
}

bool DropDownMenu::IsOpen() const {
    const Engine::SceneObject* container = itemsContainer.Get();
    return container != nullptr && container->ActiveSelf();
}

bool DropDownMenu::IsAnimating() const {
    if (const Engine::SceneObject* arrow = dropDownBtn.Get(); arrow != nullptr) {
        return Engine::Tweens::IsTweening(&arrow->GetTransform());
    }
    // Without an arrow the items' own slides tell.
    return std::any_of(items_.begin(), items_.end(),
                       [](const Engine::Ref<Engine::RectTransform>& item) {
                           return Engine::Tweens::IsTweening(item.Get());
                       });
}

void DropDownMenu::OnClick() {
    // The container stays active during the closing turn, so IsOpen is still true then; this check
    // keeps a second click from starting the close again.
    if (IsAnimating()) {
        return;
    }
    if (auto* audio = ZandorTools::AudioManager::AudioManager::Instance(); audio != nullptr) {
        audio->Play(ZandorTools::AudioManager::SFX::Menu_Navigation);
    }
    Engine::SceneObject* arrow = dropDownBtn.Get();
    if (IsOpen()) {
        if (arrow != nullptr) {
            const Engine::Ref<Engine::SceneObject> container = itemsContainer;
            Engine::Tweens::DOLocalRotate(arrow->GetTransform(), glm::vec3(0.0f), kAnimationSeconds)
                .SetEase(Engine::Ease::InBack)
                .OnComplete([container] {
                    if (container) {
                        container->SetActive(false);
                    }
                });
        } else if (Engine::SceneObject* container = itemsContainer.Get(); container != nullptr) {
            // There is no turn to wait for, so the container is hidden at once, ahead of the
            // items' slides.
            container->SetActive(false);
        }
        for (const Engine::Ref<Engine::RectTransform>& item : items_) {
            if (Engine::RectTransform* rect = item.Get(); rect != nullptr) {
                Engine::UiTweens::DOAnchorPosY(*rect, 0.0f, kAnimationSeconds)
                    .SetEase(Engine::Ease::InBack);
            }
        }
        return;
    }
    if (Engine::SceneObject* container = itemsContainer.Get(); container != nullptr) {
        container->SetActive(true);
    }
    if (arrow != nullptr) {
        Engine::Tweens::DOLocalRotate(arrow->GetTransform(), {0.0f, 0.0f, kOpenAngle},
                                      kAnimationSeconds)
            .SetEase(Engine::Ease::OutBack);
    }
    for (size_t k = 0; k < items_.size(); ++k) {
        if (Engine::RectTransform* rect = items_[k].Get(); rect != nullptr) {
            // With a spacing of 80, items 0, 1 and 2 open at -80, -160 and -240. The cast comes
            // before the minus because k is unsigned and negating it would wrap.
            const float y = -static_cast<float>(k + 1) * spaceBetweenItems;
            Engine::UiTweens::DOAnchorPosY(*rect, y, kAnimationSeconds)
                .SetEase(Engine::Ease::OutBack);
        }
    }
}

void DropDownMenu::CloseInstant() {
    if (Engine::SceneObject* arrow = dropDownBtn.Get(); arrow != nullptr) {
        // Stopped before the angle is set, as a running tween would write over it; the items below
        // follow the same order.
        Engine::Tweens::Kill(&arrow->GetTransform());
        arrow->GetTransform().LocalEulerAngles(glm::vec3(0.0f));
    }
    if (Engine::SceneObject* container = itemsContainer.Get(); container != nullptr) {
        container->SetActive(false);
    }
    for (const Engine::Ref<Engine::RectTransform>& item : items_) {
        if (Engine::RectTransform* rect = item.Get(); rect != nullptr) {
            Engine::Tweens::Kill(rect);
            rect->AnchoredPosition({0.0f, 0.0f});
        }
    }
}

}  // namespace Menus
