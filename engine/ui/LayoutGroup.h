#pragma once

#include <vector>

#include "engine/ui/ILayoutController.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace Engine {

class RectTransform;

// Base of the layout groups: places and sizes the active children of its object (those without
// a LayoutElement that ignores layout) inside its rectangle less the padding, during the canvas
// update after anything that affects them changed (children coming or going, their layout
// sizes, the group's own size or settings). As a layout element it reports the sizes its
// children need, so a ContentSizeFitter or a parent group can size it.
//
// Children are anchored at the group's upper-left corner (pivots kept) while laid out.
class LayoutGroup : public UIBehaviour, public ILayoutGroupController, public ILayoutElement {
public:
    // Canvas units; default 0 all round.
    const RectOffset& Padding() const { return padding_; }
    void Padding(const RectOffset& value);
    // Where the children sit when they need less room than there is. Default UpperLeft.
    TextAnchor ChildAlignment() const { return alignment_; }
    void ChildAlignment(TextAnchor value);

    bool NeedsLayout() const override { return dirty_; }
    void MarkLayoutDirty() override;
    void ApplyChildLayout() override;

    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    float FlexibleSize(int axis) const override;

protected:
    LayoutGroup() = default;

    void OnUiEnable() override;
    void OnUiDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnChildRectTransformDimensionsChange() override;

    // The children taking part, in sibling order (filled before the calls below).
    const std::vector<RectTransform*>& Children() const { return children_; }
    void CollectChildren() const;
    // Sizes this group needs along an axis: totals of min, preferred and flexible.
    virtual void CalculateLayoutInput(int axis, float& min, float& preferred,
                                      float& flexible) const = 0;
    // Measures the children again for CalculateLayoutInput (after CollectChildren, or after
    // the children changed size). The base does nothing.
    virtual void PrepareLayoutInput(int axis) const { (void)axis; }
    // Places the children (Children() is filled).
    virtual void SetLayout() = 0;

    // Puts a child `position` units from the group's left (axis 0) or top (axis 1) edge, with
    // `size` along that axis, or keeping its size when `size` is negative.
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float size = -1.0f);
    // The offset from the group's edge at which content of `required` size starts, given the
    // padding and the child alignment.
    float GetStartOffset(int axis, float required) const;
    float GroupSize(int axis) const;
    static float AlignmentOnAxis(TextAnchor alignment, int axis);
    void Changed();

private:
    RectOffset padding_{};
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    // The needs reported after the last arrangement (min, preferred, flexible per axis).
    float reported_[2][3] = {{-1.0f, -1.0f, -1.0f}, {-1.0f, -1.0f, -1.0f}};
    bool dirty_ = true;
    bool arranging_ = false;
    mutable std::vector<RectTransform*> children_;
};

}  // namespace Engine
