/*
 * Places children through anchors, as fractions of the row's width. Enabling the row or marking it
 * raises a flag, and the layout pass clears it.
 */
#include "content/scene/menus/AttackSlotRow.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Content {

void AttackSlotRow::MarkLayoutDirty() {
    dirty_ = true;
    Engine::UiSystem::MarkLayoutChanged();
}

void AttackSlotRow::OnUiEnable() {
    MarkLayoutDirty();
}

void AttackSlotRow::ApplyChildLayout() {
    dirty_ = false;
    const auto& children = GetTransform().Children();
    // At least 1, so the divisions below never divide by zero. With slotCount 4 and two children,
    // the second spans 0.25 to 0.5; with six children each gets a sixth.
    const size_t slots = std::max(static_cast<size_t>(std::max(slotCount, 1)), children.size());
    const float half = spacing * 0.5f;
    for (size_t i = 0; i < children.size(); ++i) {
        Engine::RectTransform* rect = children[i]->Owner().GetComponent<Engine::RectTransform>();
        if (rect == nullptr) {
            continue;
        }
        const glm::vec2 anchorMin{static_cast<float>(i) / static_cast<float>(slots), 0.0f};
        const glm::vec2 anchorMax{static_cast<float>(i + 1) / static_cast<float>(slots), 1.0f};
        // Only what differs is written: every write lays the child out again.
        if (rect->AnchorMin() != anchorMin) {
            rect->AnchorMin(anchorMin);
        }
        if (rect->AnchorMax() != anchorMax) {
            rect->AnchorMax(anchorMax);
        }
        // Half the spacing on each side: 20 gives insets of 10, so neighbours end up 20 apart.
        if (rect->OffsetMin() != glm::vec2{half, 0.0f}) {
            rect->OffsetMin({half, 0.0f});
        }
        if (rect->OffsetMax() != glm::vec2{-half, 0.0f}) {
            rect->OffsetMax({-half, 0.0f});
        }
    }
}

}  // namespace Content
