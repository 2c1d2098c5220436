#pragma once

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class RectTransform;

// A scroll view: dragging moves the content rectangle inside the viewport (by its anchored
// position), released content keeps its velocity and slows down (inertia), and content dragged
// past its edge is pulled back (elastic) or held there (clamped). Runs on real time, so it
// scrolls while the game is paused. Put an Image (or another raycast target) on the scroll
// view so that drags between the content's items reach it, and a RectMask2D on the viewport to
// clip the content.
//
// Normalized positions go from 0 (content's left / bottom edge at the viewport's) to 1 (right /
// top edge at the viewport's); content smaller than the viewport reads 0 and does not move.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;

    RectTransform* Content() const;
    void Content(RectTransform* value);
    // Default: this object's own rectangle.
    RectTransform* Viewport() const;
    void Viewport(RectTransform* value);
    // Default true, true.
    bool Horizontal() const { return horizontal_; }
    void Horizontal(bool value) { horizontal_ = value; }
    bool Vertical() const { return vertical_; }
    void Vertical(bool value) { vertical_ = value; }
    // Default Elastic.
    MovementType Movement() const { return movement_; }
    void Movement(MovementType value) { movement_ = value; }
    // Seconds the elastic pull takes to bring the content back, roughly. Default 0.1.
    float Elasticity() const { return elasticity_; }
    void Elasticity(float value) { elasticity_ = value; }
    // Default true.
    bool Inertia() const { return inertia_; }
    void Inertia(bool value) { inertia_ = value; }
    // Fraction of the velocity kept after one second. Default 0.135.
    float DecelerationRate() const { return decelerationRate_; }
    void DecelerationRate(float value) { decelerationRate_ = value; }
    // Canvas units per second.
    glm::vec2 Velocity() const { return velocity_; }
    void Velocity(glm::vec2 value) { velocity_ = value; }
    bool IsDragging() const { return dragging_; }

    glm::vec2 NormalizedPosition() const;
    void NormalizedPosition(glm::vec2 value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void HorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void VerticalNormalizedPosition(float value);
    // Raised when the content moved, with the new normalized position.
    Event<glm::vec2>& OnValueChanged() { return onValueChanged_; }

    // Stops inertia and elastic movement at once.
    void StopMovement() { velocity_ = glm::vec2(0.0f); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void OnUiDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 Size() const { return max - min; }
    };
    // The content's bounds in the viewport's space, grown to at least the viewport's size.
    bool ComputeBounds(Bounds& view, Bounds& content) const;
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 position);
    void SetNormalized(float value, int axis);
    bool CanDrag() const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 previousPosition_{0.0f};
    bool hasPrevious_ = false;
    Event<glm::vec2> onValueChanged_;
};

}  // namespace Engine
