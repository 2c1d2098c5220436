#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

// A value between MinValue() and MaxValue() set by pressing or dragging along it (the handle
// jumps to the pointer). The fill rectangle's anchors span from the start to the value and the
// handle's anchors sit at the value, along the direction. The pointer is measured against the
// handle's parent rectangle (else the fill's parent, else the slider's own).
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;

    // Default 0 and 1. A maximum below the minimum is taken as equal to it.
    float MinValue() const { return min_; }
    void MinValue(float value);
    float MaxValue() const { return max_; }
    void MaxValue(float value);
    // Values snap to integers. Default false.
    bool WholeNumbers() const { return wholeNumbers_; }
    void WholeNumbers(bool value);
    // Clamped to the range (rounded with WholeNumbers); NaN is refused. Default 0.
    float Value() const { return value_; }
    void Value(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range (0 for an empty range).
    float NormalizedValue() const;
    void NormalizedValue(float value);
    Event<float>& OnValueChanged() { return onValueChanged_; }

    // Default LeftToRight.
    Slider::Direction GetDirection() const { return direction_; }
    void SetDirection(Slider::Direction value);
    RectTransform* FillRect() const;
    void FillRect(RectTransform* value);
    RectTransform* HandleRect() const;
    void HandleRect(RectTransform* value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnUiEnable() override;

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    int Axis() const;
    bool Reversed() const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Slider::Direction direction_ = Slider::Direction::LeftToRight;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
    Event<float> onValueChanged_;
};

}  // namespace Engine
