/*
 * Gathers the children that take part in layout, lets the derived group place them, and tells the
 * surrounding layout when the group's own needs have changed. Setting changes, enabling and
 * resizes only mark layout dirty; the placing itself waits for ApplyChildLayout. The size queries
 * and ApplyChildLayout share one child list, so each of them refills it before calling the derived
 * class's hooks.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void LayoutGroup::Padding(const RectOffset& value) {
    if (value == padding_) {
        return;
    }
    padding_ = value;
    Changed();
}

void LayoutGroup::ChildAlignment(TextAnchor value) {
    if (value == alignment_) {
        return;
    }
    alignment_ = value;
    Changed();
}

void LayoutGroup::MarkLayoutDirty() {
    dirty_ = true;
    UiSystem::MarkLayoutChanged();
}

void LayoutGroup::Changed() {
    // The group's own needs changed too: groups and fitters above it look again.
    if (const RectTransform* rect = GetRectTransform(); rect != nullptr) {
        LayoutUtility::MarkLayoutForRebuild(*rect);
    }
    // MarkLayoutForRebuild passes over components that are not active and enabled, and is not
    // called at all without a RectTransform, so the group sets its own flag here as well.
    MarkLayoutDirty();
}

void LayoutGroup::OnUiEnable() {
    Changed();
}

void LayoutGroup::OnUiDisable() {
    if (const RectTransform* rect = GetRectTransform(); rect != nullptr) {
        LayoutUtility::MarkLayoutForRebuild(*rect);
    }
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    if (!arranging_) {
        MarkLayoutDirty();
    }
}

void LayoutGroup::OnChildRectTransformDimensionsChange() {
    // SetLayout resizes children, and each resize calls back into this group. Without this test an
    // arrangement would mark itself dirty again while it runs.
    if (!arranging_) {
        MarkLayoutDirty();
    }
}

void LayoutGroup::CollectChildren() const {
    children_.clear();
    for (const Transform* child : GetTransform().Children()) {
        const SceneObject& object = child->Owner();
        if (!object.ActiveSelf() || object.IsPendingDestroy()) {
            continue;
        }
        RectTransform* rect = object.GetComponent<RectTransform>();
        if (rect == nullptr || LayoutUtility::IgnoresLayout(*rect)) {
            continue;
        }
        children_.push_back(rect);
    }
}

void LayoutGroup::ApplyChildLayout() {
    // Cleared before the active test, so a disabled group stops asking for layout. OnUiEnable
    // marks it again.
    dirty_ = false;
    if (!IsActiveAndEnabled()) {
        return;
    }
    arranging_ = true;
    CollectChildren();
    SetLayout();
    arranging_ = false;
    bool changed = false;
    for (int axis = 0; axis < 2; ++axis) {
        // The children were measured for this arrangement just now.
        float needs[3] = {0.0f, 0.0f, 0.0f};
        CalculateLayoutInput(axis, needs[0], needs[1], needs[2]);
        for (int k = 0; k < 3; ++k) {
            // The new need is stored even after a change was found. The initial -1 entries make a
            // need of zero or more count as a change on the first run.
            changed = changed || needs[k] != reported_[axis][k];
            reported_[axis][k] = needs[k];
        }
    }
    if (changed) {
        if (const RectTransform* rect = GetRectTransform(); rect != nullptr) {
            // A fitter on this object and the group above depend on these needs. Marking this
            // group itself again is harmless: its arrangement does not change on a second run.
            LayoutUtility::MarkLayoutForRebuild(*rect);
            dirty_ = false;
        }
    }
}

float LayoutGroup::MinSize(int axis) const {
    CollectChildren();
    PrepareLayoutInput(axis);
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
    CalculateLayoutInput(axis, min, preferred, flexible);
    return min;
}

float LayoutGroup::PreferredSize(int axis) const {
    CollectChildren();
    PrepareLayoutInput(axis);
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
    CalculateLayoutInput(axis, min, preferred, flexible);
    return preferred;
}

float LayoutGroup::FlexibleSize(int axis) const {
    CollectChildren();
    PrepareLayoutInput(axis);
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
    CalculateLayoutInput(axis, min, preferred, flexible);
    return flexible;
}

float LayoutGroup::GroupSize(int axis) const {
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr ? rect->Rect().Size()[axis] : 0.0f;
}

float LayoutGroup::AlignmentOnAxis(TextAnchor alignment, int axis) {
    return axis == 0 ? HorizontalFraction(alignment) : VerticalFractionFromTop(alignment);
}

// The room left over is shared out by the alignment fraction. With a size of 200, padding 10 on
// both sides, 100 required and a fraction of 0.5, the surplus is 80 and content starts at 10 + 40
// = 50. If 220 is required the surplus is -40 and the start is -10, so the content overhangs both
// sides alike.
float LayoutGroup::GetStartOffset(int axis, float required) const {
    const float padding = axis == 0 ? padding_.Horizontal() : padding_.Vertical();
    const float available = GroupSize(axis) - padding;
    const float surplus = available - required;
    const float start = axis == 0 ? padding_.left : padding_.top;
    return start + surplus * AlignmentOnAxis(alignment_, axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    // The inset call below needs a real size, so a negative one is replaced by the child's current
    // size on that axis.
    const float used = size >= 0.0f ? size : child.Rect().Size()[axis];
    child.SetInsetAndSizeFromParentEdge(
        axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position, used);
}

}  // namespace Engine
