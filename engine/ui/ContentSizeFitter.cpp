/*
 * Resizes a rectangle to the minimum or preferred size that LayoutUtility reports, separately for
 * each axis. Setters and enabling only raise a dirty flag and notify UiSystem; the sizing happens
 * when ApplySelfLayout is called.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void ContentSizeFitter::HorizontalFit(FitMode value) {
    fit_[0] = value;
    MarkLayoutDirty();
}

void ContentSizeFitter::VerticalFit(FitMode value) {
    fit_[1] = value;
    MarkLayoutDirty();
}

void ContentSizeFitter::MarkLayoutDirty() {
    dirty_ = true;
    UiSystem::MarkLayoutChanged();
}

void ContentSizeFitter::OnUiEnable() {
    MarkLayoutDirty();
}

void ContentSizeFitter::OnUiDisable() {}

void ContentSizeFitter::ApplySelfLayout() {
    // Cleared before the early return, so a fitter that cannot act does not keep requesting
    // layout, and a change raised during the sizing below is not lost.
    dirty_ = false;
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    for (int axis = 0; axis < 2; ++axis) {
        if (fit_[axis] == FitMode::Unconstrained) {
            continue;
        }
        const float size = fit_[axis] == FitMode::MinSize
                               ? LayoutUtility::GetMinSize(*rect, axis)
                               : LayoutUtility::GetPreferredSize(*rect, axis);
        rect->SetSizeWithCurrentAnchors(
            axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

}  // namespace Engine
