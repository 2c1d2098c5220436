#pragma once

#include <vector>

#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Children in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup, top to bottom),
// `Spacing()` apart.
//
// Along the row each child gets its minimum size, then up to its preferred size as room allows,
// then a share of what is left by its flexible size. With ChildControlWidth/Height the group
// sets the children's sizes to that (from their layout elements); without, a child keeps its
// size and is aligned inside the room it was given. ChildForceExpand counts every child as
// flexible (at least 1), so the row fills the group. Across the row each child fills the group
// (force expand) or takes its preferred size, aligned by ChildAlignment().
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    // Canvas units between neighbours. Default 0.
    float Spacing() const { return spacing_; }
    void Spacing(float value);
    // Defaults true, true.
    bool ChildForceExpandWidth() const { return forceExpand_[0]; }
    void ChildForceExpandWidth(bool value) { Set(forceExpand_[0], value); }
    bool ChildForceExpandHeight() const { return forceExpand_[1]; }
    void ChildForceExpandHeight(bool value) { Set(forceExpand_[1], value); }
    // Defaults false, false.
    bool ChildControlWidth() const { return controlSize_[0]; }
    void ChildControlWidth(bool value) { Set(controlSize_[0], value); }
    bool ChildControlHeight() const { return controlSize_[1]; }
    void ChildControlHeight(bool value) { Set(controlSize_[1], value); }
    // Lays the children out last to first. Default false.
    bool ReverseArrangement() const { return reverse_; }
    void ReverseArrangement(bool value) { Set(reverse_, value); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

    void CalculateLayoutInput(int axis, float& min, float& preferred,
                              float& flexible) const override;
    void PrepareLayoutInput(int axis) const override { PrepareSizes(axis); }
    void SetLayout() override;

private:
    struct Sizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };

    void Set(bool& field, bool value);
    // Measures every child along an axis once (Children() must be filled).
    void PrepareSizes(int axis) const;
    void SetChildrenAlongAxis(int axis);

    bool vertical_;
    float spacing_ = 0.0f;
    bool forceExpand_[2] = {true, true};
    bool controlSize_[2] = {false, false};
    bool reverse_ = false;
    mutable std::vector<Sizes> sizes_[2];
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace Engine
