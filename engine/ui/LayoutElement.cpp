/*
 * Stores layout overrides and marks the layout for rebuild through Changed() when one takes a new
 * value or the component is enabled or disabled.
 */
#include "engine/ui/LayoutElement.h"

#include <cmath>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void LayoutElement::IgnoreLayout(bool value) {
    if (value == ignoreLayout_) {
        return;
    }
    ignoreLayout_ = value;
    Changed();
}

void LayoutElement::LayoutPriority(int value) {
    if (value == priority_) {
        return;
    }
    priority_ = value;
    Changed();
}

// NaN needs its own test: it compares unequal even to itself, so the equality check alone would
// let it through.
void LayoutElement::Set(float& field, float value) {
    if (std::isnan(value) || value == field) {
        return;
    }
    field = value;
    Changed();
}

void LayoutElement::OnUiEnable() {
    Changed();
}

void LayoutElement::OnUiDisable() {
    Changed();
}

void LayoutElement::Changed() {
    if (const RectTransform* rect = GetRectTransform(); rect != nullptr) {
        LayoutUtility::MarkLayoutForRebuild(*rect);
    }
}

}  // namespace Engine
