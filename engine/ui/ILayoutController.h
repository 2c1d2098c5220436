#pragma once

namespace Engine {

// The two controller interfaces are taken up by the canvases only on UIBehaviour components
// (whose enabling is always reported to them).

// A component that sizes its own rectangle from its content (ContentSizeFitter). Canvas layout
// calls ApplySelfLayout before the rectangle is computed, top-down.
class ILayoutSelfController {
public:
    virtual ~ILayoutSelfController() = default;
    virtual bool NeedsLayout() const = 0;
    virtual void MarkLayoutDirty() = 0;
    virtual void ApplySelfLayout() = 0;
};

// A component that places and sizes its children (the layout groups). Canvas layout calls
// ApplyChildLayout after its own rectangle is computed and before the children's, top-down.
class ILayoutGroupController {
public:
    virtual ~ILayoutGroupController() = default;
    virtual bool NeedsLayout() const = 0;
    virtual void MarkLayoutDirty() = 0;
    virtual void ApplyChildLayout() = 0;
    // Whether the children's layout sizes change the arrangement (a grid of fixed cells does
    // not look at them). Default true.
    virtual bool DependsOnChildLayoutInput() const { return true; }
};

// A component that reports sizes for layout (LayoutElement, layout groups, Text, Image), in
// canvas units. Negative values mean "no opinion". Axis 0 is horizontal, 1 vertical.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int axis) const = 0;
    // Among the elements of one object, the highest priority with an opinion wins (default 0;
    // LayoutElement has 1).
    virtual int LayoutPriority() const { return 0; }
};

}  // namespace Engine
