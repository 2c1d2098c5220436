/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle rectangle.
 * Pointer input is turned into a fraction of the track, then into a value, and joins the plain
 * setters in Set, which clamps, stores, moves the visuals and notifies in that order. The visuals
 * are derived from the value and never read back.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

RectTransform* Slider::FillRect() const {
    return fill_.Get();
}
void Slider::FillRect(RectTransform* value) {
    fill_ = value;
    UpdateVisuals();
}
RectTransform* Slider::HandleRect() const {
    return handle_.Get();
}
void Slider::HandleRect(RectTransform* value) {
    handle_ = value;
    UpdateVisuals();
}

void Slider::SetDirection(Slider::Direction value) {
    direction_ = value;
    UpdateVisuals();
}

int Slider::Axis() const {
    // The result indexes the components of the glm vectors below: 0 is x, 1 is y.
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Slider::MinValue(float value) {
    if (std::isnan(value)) {
        return;
    }
    // The new limit is stored before Set runs, so the current value is clamped to the new range
    // and listeners hear of it if it had to move.
    min_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::MaxValue(float value) {
    if (std::isnan(value)) {
        return;
    }
    max_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::WholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
}

float Slider::Clamp(float value) const {
    // Raises the upper limit to at least the lower one, as std::clamp requires; a range of 5 to 2
    // holds the value at 5.
    const float high = std::max(min_, max_);
    float v = std::clamp(value, min_, high);
    if (wholeNumbers_) {
        v = std::round(v);
        // Rounding can leave the range, so the limits are applied again as integers: with 0 to
        // 3.7, the value 3.7 rounds to 4 and comes back to 3.
        v = std::clamp(v, std::ceil(min_), std::floor(high));
    }
    return v;
}

void Slider::Value(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) {
        return;
    }
    const float clamped = Clamp(value);
    if (clamped == value_) {
        // An unchanged value can still need new anchors: 5 sits at 0.5 in the range 0 to 10 but at
        // 0.25 in 0 to 20.
        UpdateVisuals();
        return;
    }
    value_ = clamped;
    // The anchors move before the event, so listeners see a slider that already matches its value.
    UpdateVisuals();
    if (notify) {
        onValueChanged_.Invoke(value_);
    }
}

float Slider::NormalizedValue() const {
    // Catches an empty or inverted range before InverseLerp would divide by its length.
    if (!(max_ > min_)) {
        return 0.0f;
    }
    return MathUtil::InverseLerp(min_, max_, value_);
}

void Slider::NormalizedValue(float value) {
    if (std::isnan(value)) {
        return;
    }
    Value(MathUtil::Lerp(min_, std::max(min_, max_), value));
}

void Slider::OnUiEnable() {
    Selectable::OnUiEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = fill_.Get(); fill != nullptr) {
        glm::vec2 min = fill->AnchorMin();
        glm::vec2 max = fill->AnchorMax();
        // A reversed fill grows from the far end: a fraction of 0.25 spans 0.75 to 1. The anchors
        // of the other axis are written back as they were.
        min[axis] = Reversed() ? 1.0f - n : 0.0f;
        max[axis] = Reversed() ? 1.0f : n;
        fill->AnchorMin(min);
        fill->AnchorMax(max);
    }
    if (RectTransform* handle = handle_.Get(); handle != nullptr) {
        glm::vec2 min = handle->AnchorMin();
        glm::vec2 max = handle->AnchorMax();
        const float at = Reversed() ? 1.0f - n : n;
        min[axis] = at;
        max[axis] = at;
        handle->AnchorMin(min);
        handle->AnchorMax(max);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    const RectTransform* area = nullptr;
    if (const RectTransform* handle = handle_.Get(); handle != nullptr) {
        area = handle->ParentRectTransform();
    }
    if (area == nullptr) {
        if (const RectTransform* fill = fill_.Get(); fill != nullptr) {
            area = fill->ParentRectTransform();
        }
    }
    if (area == nullptr) {
        area = GetRectTransform();
    }
    if (area == nullptr) {
        return;
    }
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position,
                                                                  local)) {
        return;
    }
    const Rect rect = area->Rect();
    const int axis = Axis();
    const float size = rect.Size()[axis];
    // A track without length gives no fraction, so the value is left alone.
    if (!(std::fabs(size) > 0.0f)) {
        return;
    }
    // Measured from the rectangle's low edge: with a minimum of -50 and a size of 100, local 25
    // gives 0.75, or 0.25 when reversed. Clamping pins a pointer beyond the track to the nearer
    // end.
    float n = MathUtil::Clamp01((local[axis] - rect.Min()[axis]) / size);
    if (Reversed()) {
        n = 1.0f - n;
    }
    NormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base records the press and tints first; the value then jumps to the pointer without
    // waiting for a drag.
    Selectable::OnPointerDown(eventData);
    if (IsActiveAndEnabled() && IsInteractable()) {
        UpdateDrag(eventData);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // Follow the finger from the first pixel.
    eventData.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        UpdateDrag(eventData);
    }
}

}  // namespace Engine
