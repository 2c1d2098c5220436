/*
 * Lays children out in one row or column. PrepareSizes caches each child's min, preferred and
 * flexible size per axis, CalculateLayoutInput sums them up for the group, and
 * SetChildrenAlongAxis shares out the real size and positions the children. Both axes use the same
 * code: along the row sizes add up, while across it the largest child decides.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void HorizontalOrVerticalLayoutGroup::Spacing(float value) {
    // NaN never compares equal, so without this test it would be stored and reach every position.
    if (std::isnan(value) || value == spacing_) {
        return;
    }
    spacing_ = value;
    Changed();
}

// Takes the flag by reference, so one body can serve several flags and call Changed() only on a
// real change.
void HorizontalOrVerticalLayoutGroup::Set(bool& field, bool value) {
    if (field == value) {
        return;
    }
    field = value;
    Changed();
}

// Rebuilds the cache for one axis with one entry per child, in Children() order;
// SetChildrenAlongAxis relies on the matching indices.
void HorizontalOrVerticalLayoutGroup::PrepareSizes(int axis) const {
    std::vector<Sizes>& sizes = sizes_[axis];
    sizes.clear();
    for (const RectTransform* child : Children()) {
        Sizes s;
        if (!controlSize_[axis]) {
            // A child whose size is not controlled counts with its current size as both min and
            // preferred, so a tight group does not shrink its slot.
            s.min = child->Rect().Size()[axis];
            s.preferred = s.min;
        } else {
            LayoutUtility::GetSizes(*child, axis, s.min, s.preferred, s.flexible);
        }
        if (forceExpand_[axis]) {
            // Gives the child a share of spare room even if it asked for none; a larger weight is
            // kept.
            s.flexible = std::max(s.flexible, 1.0f);
        }
        sizes.push_back(s);
    }
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis, float& totalMin,
                                                           float& totalPreferred,
                                                           float& totalFlexible) const {
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    // The axis across the row: the children stand side by side the other way.
    const bool across = vertical_ != (axis == 1);
    totalMin = padding;
    totalPreferred = padding;
    totalFlexible = 0.0f;
    // When SetChildrenAlongAxis calls this it has just filled the cache, so the totals come from
    // the same entries it then hands out.
    if (sizes_[axis].size() != Children().size()) {
        PrepareSizes(axis);
    }
    for (const Sizes& s : sizes_[axis]) {
        const float min = s.min;
        const float preferred = s.preferred;
        const float flexible = s.flexible;
        if (across) {
            totalMin = std::max(totalMin, min + padding);
            totalPreferred = std::max(totalPreferred, preferred + padding);
            totalFlexible = std::max(totalFlexible, flexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    if (!across && !Children().empty()) {
        // The loop added a gap after each child, but three children have only two gaps between
        // them.
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const float size = GroupSize(axis);
    // True for axis 0 of a vertical group and axis 1 of a horizontal one.
    const bool across = vertical_ != (axis == 1);
    const float alignment = AlignmentOnAxis(ChildAlignment(), axis);
    const float innerSize = size - (axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    const std::vector<RectTransform*>& children = Children();
    const size_t count = children.size();
    PrepareSizes(axis);
    const std::vector<Sizes>& sizes = sizes_[axis];
    if (across) {
        for (size_t k = 0; k < count; ++k) {
            RectTransform* child = children[k];
            const float min = sizes[k].min;
            const float preferred = sizes[k].preferred;
            const float flexible = sizes[k].flexible;
            // With size 100, padding 20, min 30 and preferred 50 the child gets 50, or the full
            // inner 80 if it is flexible. The inner max keeps the upper bound from dropping below
            // min, as std::clamp requires.
            const float required =
                std::clamp(innerSize, min, std::max(min, flexible > 0.0f ? size : preferred));
            const float start = GetStartOffset(axis, required);
            if (controlSize_[axis]) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its size and is aligned in its slot: a 50 wide child in an 80
                // slot at alignment 0.5 moves by 15.
                const float offsetInCell = (required - child->Rect().Size()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float totalMin = 0.0f;
    float totalPreferred = 0.0f;
    float totalFlexible = 0.0f;
    CalculateLayoutInput(axis, totalMin, totalPreferred, totalFlexible);
    float position = axis == 0 ? Padding().left : Padding().top;
    float flexibleMultiplier = 0.0f;
    // The totals already contain the padding, so they are compared with the full size.
    const float surplus = size - totalPreferred;
    if (surplus > 0.0f) {
        if (totalFlexible == 0.0f) {
            position = GetStartOffset(
                axis, totalPreferred - (axis == 0 ? Padding().Horizontal() : Padding().Vertical()));
        } else {
            // Spare room is split by weight: a surplus of 60 over weights 1 and 2 gives 20 and 40.
            flexibleMultiplier = surplus / totalFlexible;
        }
    }
    float minMaxLerp = 0.0f;
    // The test avoids dividing by zero. With size 150 between min 100 and preferred 200 the factor
    // is 0.5, so a child of 20 to 60 gets 40. Below the total min it stays 0, and the children
    // overflow the group.
    if (totalMin != totalPreferred) {
        minMaxLerp = MathUtil::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    }
    for (size_t k = 0; k < count; ++k) {
        // Reversing changes only the order of placement; child and sizes are still read with the
        // same index.
        const size_t index = reverse_ ? count - 1 - k : k;
        RectTransform& child = *children[index];
        const float min = sizes[index].min;
        const float preferred = sizes[index].preferred;
        const float flexible = sizes[index].flexible;
        float childSize = MathUtil::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * flexibleMultiplier;
        if (controlSize_[axis]) {
            SetChildAlongAxis(child, axis, position, childSize);
        } else {
            const float offsetInCell = (childSize - child.Rect().Size()[axis]) * alignment;
            SetChildAlongAxis(child, axis, position + offsetInCell);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children keep their
        // shares.
        position += childSize + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    // Widths first: a wrapped text's height depends on the width it was given.
    SetChildrenAlongAxis(0);
    // This call queries the sizes again, so the heights reflect the widths just set.
    SetChildrenAlongAxis(1);
}

}  // namespace Engine
