#pragma once

namespace Engine {

class RectTransform;

// Layout sizes of a UI object from the ILayoutElement components on it (LayoutElement, layout
// groups, Text, Image), in canvas units. Among the elements with an opinion (a value >= 0) the
// highest LayoutPriority() wins; equal priorities take the largest value. Axis 0 is horizontal,
// 1 vertical.
class LayoutUtility {
public:
    LayoutUtility() = delete;

    // 0 without an opinion.
    static float GetMinSize(const RectTransform& rect, int axis);
    // At least the minimum size; 0 without an opinion.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    // 0 without an opinion.
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // The three at once (one look at the object's components).
    static void GetSizes(const RectTransform& rect, int axis, float& min, float& preferred,
                         float& flexible);
    // Whether a LayoutElement on the object asks layout groups to leave it alone.
    static bool IgnoresLayout(const RectTransform& rect);

    // The object's layout input changed (its text, sprite or layout element): marks its own
    // layout controllers and its parent's layout group for the next canvas update. A group
    // whose own needs change when it arranges again passes the news on to its parent, so the
    // work climbs only as far as sizes really change.
    static void MarkLayoutForRebuild(const RectTransform& rect);
};

}  // namespace Engine
