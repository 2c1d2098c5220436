/*
 * Combines the enabled groups on an object and its ancestors into one alpha, one interaction flag
 * and one raycast flag. The three static queries share a single upward walk and cache nothing, so
 * each call sees the current state. Setters drop unchanged values, store new ones and pass through
 * Changed, which tells UiSystem and, where interaction may differ, refreshes the selectables
 * below.
 */
#include "engine/ui/AlphaGroup.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {

// Walks the groups that apply to `object`, nearest first, until `visit` returns false or a
// group ignores its parents.
template <class F>
void VisitGroups(const SceneObject& object, F&& visit) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        for (Component* component : t->Owner().Components()) {
            auto* group = dynamic_cast<AlphaGroup*>(component);
            // A disabled group is skipped whole, so its IgnoreParentGroups flag does not stop the
            // walk either.
            if (group == nullptr || !group->IsActiveAndEnabled()) {
                continue;
            }
            if (!visit(*group)) {
                return;
            }
            // Tested after the visit, so a group that ignores its parents still counts itself.
            if (group->IgnoreParentGroups()) {
                return;
            }
        }
    }
}

}  // namespace

void AlphaGroup::Alpha(float value) {
    if (std::isnan(value)) {
        Log::Warning("AlphaGroup '" + Name() + "': ignored a NaN alpha");
        return;
    }
    value = MathUtil::Clamp01(value);
    // Comparing after the clamp makes 1.5 on a group already at 1 no change at all.
    if (value == alpha_) {
        return;
    }
    alpha_ = value;
    Changed(false);
}

void AlphaGroup::Interactable(bool value) {
    if (value == interactable_) {
        return;
    }
    interactable_ = value;
    Changed(true);
}

void AlphaGroup::BlocksRaycasts(bool value) {
    if (value == blocksRaycasts_) {
        return;
    }
    blocksRaycasts_ = value;
    Changed(false);
}

void AlphaGroup::IgnoreParentGroups(bool value) {
    if (value == ignoreParentGroups_) {
        return;
    }
    ignoreParentGroups_ = value;
    Changed(true);
}

void AlphaGroup::OnUiEnable() {
    Changed(true);
}

void AlphaGroup::OnUiDisable() {
    Changed(true);
}

void AlphaGroup::Changed(bool interaction) {
    UiSystem::MarkAlphaChanged();
    if (interaction) {
        Selectable::RefreshStatesBelow(Owner());
    }
}

float AlphaGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    VisitGroups(object, [&](const AlphaGroup& group) {
        // Factors multiply: two nested groups at 0.5 give 0.25.
        alpha *= group.Alpha();
        return true;
    });
    return alpha;
}

bool AlphaGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    VisitGroups(object, [&](const AlphaGroup& group) {
        // The walk ends at the first refusal, so the last value stored is the answer.
        allowed = group.Interactable();
        return allowed;
    });
    return allowed;
}

bool AlphaGroup::AllowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    VisitGroups(object, [&](const AlphaGroup& group) {
        allowed = group.BlocksRaycasts();
        return allowed;
    });
    return allowed;
}

}  // namespace Engine
