/*
 * Answers two questions for the layout code: what size an object asks for, and who must lay out
 * again when that changes. Sizes come from polling the active ILayoutElement components of the
 * object and settling disagreements by priority. Change marks go one level up at most; LayoutGroup
 * carries them further by calling MarkLayoutForRebuild once its own needs turn out different.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {

enum class Property { Min, Preferred, Flexible };

// Finds the winning value in a single pass. If priority 0 offers 80 and priority 1 offers 50, the
// result is 50; a second element of priority 1 offering 70 raises it to 70. The fallback is
// returned when no element gives a value of zero or more.
float GetProperty(const RectTransform& rect, int axis, Property property, float fallback) {
    float value = fallback;
    int priority = -1000000;
    for (Component* component : rect.Owner().Components()) {
        auto* element = dynamic_cast<ILayoutElement*>(component);
        if (element == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        const float v = property == Property::Min         ? element->MinSize(axis)
                        : property == Property::Preferred ? element->PreferredSize(axis)
                                                          : element->FlexibleSize(axis);
        // Skipped before the priority is looked at, so an element without an opinion cannot hide
        // the value of one with a lower priority.
        if (v < 0.0f) {
            continue;
        }
        const int p = element->LayoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority) {
            value = std::max(value, v);
        }
    }
    return value;
}

// Marks the controllers of `object`; for a parent only the groups that look at their
// children's sizes.
void MarkControllers(const SceneObject& object, bool asParent) {
    for (Component* component : object.Components()) {
        if (!component->IsActiveAndEnabled()) {
            continue;
        }
        // Groups and self controllers are tested separately, so on the object itself a component
        // that is both gets both calls. The parent's self controllers are left out here.
        if (auto* group = dynamic_cast<ILayoutGroupController*>(component);
            group != nullptr && (!asParent || group->DependsOnChildLayoutInput())) {
            group->MarkLayoutDirty();
        }
        if (auto* self = dynamic_cast<ILayoutSelfController*>(component);
            self != nullptr && !asParent) {
            self->MarkLayoutDirty();
        }
    }
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return GetProperty(rect, axis, Property::Min, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    // A minimum of 100 with a preferred size of 60 gives 100, so callers can rely on preferred not
    // being below minimum.
    return std::max(GetMinSize(rect, axis), GetProperty(rect, axis, Property::Preferred, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return GetProperty(rect, axis, Property::Flexible, 0.0f);
}

// Priorities are kept per value, because one element may decide the minimum while another decides
// the preferred size. The results match the three single getters.
void LayoutUtility::GetSizes(const RectTransform& rect, int axis, float& min, float& preferred,
                             float& flexible) {
    float values[3] = {0.0f, 0.0f, 0.0f};
    int priorities[3] = {-1000000, -1000000, -1000000};
    for (Component* component : rect.Owner().Components()) {
        auto* element = dynamic_cast<ILayoutElement*>(component);
        if (element == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        const int p = element->LayoutPriority();
        const float v[3] = {element->MinSize(axis), element->PreferredSize(axis),
                            element->FlexibleSize(axis)};
        for (int k = 0; k < 3; ++k) {
            if (v[k] < 0.0f) {
                continue;
            }
            if (p > priorities[k]) {
                priorities[k] = p;
                values[k] = v[k];
            } else if (p == priorities[k]) {
                values[k] = std::max(values[k], v[k]);
            }
        }
    }
    min = values[0];
    preferred = std::max(values[0], values[1]);
    flexible = values[2];
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (Component* component : rect.Owner().Components()) {
        // A disabled LayoutElement does not count, so switching it off brings the object back into
        // its parent's layout.
        if (auto* element = dynamic_cast<LayoutElement*>(component);
            element != nullptr && element->IsActiveAndEnabled() && element->IgnoreLayout()) {
            return true;
        }
    }
    return false;
}

void LayoutUtility::MarkLayoutForRebuild(const RectTransform& rect) {
    UiSystem::MarkLayoutChanged();
    MarkControllers(rect.Owner(), false);
    if (const Transform* parent = rect.GetTransform().Parent(); parent != nullptr) {
        MarkControllers(parent->Owner(), true);
    }
}

}  // namespace Engine
