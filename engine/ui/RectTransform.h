#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

namespace Engine {

class Transform;

// The rectangle of a UI object, laid out inside its parent's rectangle. It lives beside the
// object's Transform: the rectangle decides the Transform's local x and y (the pivot's place in
// the parent), while the Transform's z, rotation and scale stay the caller's and shape the world
// quad. Parenting is the Transform hierarchy; a parent without a RectTransform counts as a
// rectangle of size zero at its origin.
//
// Units are canvas units (reference pixels before the canvas scaler). Anchors and pivot are
// fractions: (0, 0) is the bottom-left corner, (1, 1) the top-right; y points up.
//
//   size             = parent size × (anchorMax − anchorMin) + sizeDelta
//   anchor reference = lerp(parent corner at anchorMin, parent corner at anchorMax, pivot)
//   local position   = anchor reference + anchoredPosition
//   Rect()           = (−pivot × size, size) in this object's local space
//
// Setters lay the rectangle out at once, and its children only where its size changed (a move
// touches nothing beneath it), so a change relays out the changed subtree and never the whole
// canvas. After reparenting, the rectangle is laid out again on its next query (or the next
// canvas update) from where the Transform now sits. Moving the Transform directly (a tween on
// the local position) is read back as a change of AnchoredPosition(). Non-finite values (NaN,
// infinity) are refused with a warning and leave the rectangle unchanged.
class RectTransform final : public Component {
public:
    enum class Axis : uint8_t { Horizontal = 0, Vertical = 1 };
    enum class Edge : uint8_t { Left, Right, Top, Bottom };

    RectTransform() = default;

    // Default (0.5, 0.5) both: a point anchor at the parent's centre.
    glm::vec2 AnchorMin() const { return anchorMin_; }
    void AnchorMin(glm::vec2 value);
    glm::vec2 AnchorMax() const { return anchorMax_; }
    void AnchorMax(glm::vec2 value);
    // The point the rectangle is placed and rotated about, as a fraction of its size.
    // Default (0.5, 0.5). Changing it keeps AnchoredPosition, so the rectangle moves.
    glm::vec2 Pivot() const { return pivot_; }
    void Pivot(glm::vec2 value);
    // The pivot's offset from the anchor reference point. Default (0, 0).
    glm::vec2 AnchoredPosition() const;
    void AnchoredPosition(glm::vec2 value);
    // Size beyond the anchors' span. Default (100, 100).
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SizeDelta(glm::vec2 value);
    // The lower-left and upper-right corners' offsets from their anchors.
    glm::vec2 OffsetMin() const;
    void OffsetMin(glm::vec2 value);
    glm::vec2 OffsetMax() const;
    void OffsetMax(glm::vec2 value);

    // The rectangle in local space (x, y: its lower-left corner relative to the pivot).
    Engine::Rect Rect() const;
    glm::vec2 Size() const { return Rect().Size(); }
    // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one parent edge and places it `inset` units from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in local space and in world space, in the order lower-left, upper-left,
    // upper-right, lower-right. World space is screen pixels for the screen-space canvases.
    void GetLocalCorners(std::array<glm::vec3, 4>& corners) const;
    void GetWorldCorners(std::array<glm::vec3, 4>& corners) const;
    // The screen-pixel bounds of the world corners (origin bottom-left, y up).
    Engine::Rect ScreenRect() const;
    // Whether a screen point lies on the world quad (rotations and scale included). A rectangle
    // of zero width or height contains nothing.
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    // The parent's rectangle, or nullptr.
    RectTransform* ParentRectTransform() const;

    // Lays this rectangle and the affected part of its subtree out again (setters do this).
    void SetDirty();
    // Computes the rectangle now if it is stale (queries do this themselves).
    void ForceUpdateRectTransforms() const { (void)Rect(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Canvas;
    friend class CanvasTree;

    // The owner's Transform, looked up once (it lives as long as this component).
    Transform& Tf() const {
        if (transform_ == nullptr) {
            transform_ = &GetTransform();
        }
        return *transform_;
    }

    bool Refuse(glm::vec2 value, const char* what) const;
    void Invalidate();
    void Relayout() const;
    void Recompute() const;
    // Folds moves made through the Transform into anchoredPosition_.
    void SyncFromTransform() const;
    void WritePosition() const;
    void NotifyDimensionsChanged() const;

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    mutable glm::vec2 anchoredPosition_{0.0f, 0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};

    mutable Engine::Rect rect_{};
    mutable glm::vec2 anchorReference_{0.0f, 0.0f};
    // The local x and y this rectangle last wrote to the Transform.
    mutable glm::vec2 written_{0.0f, 0.0f};
    mutable Transform* transform_ = nullptr;
    mutable const Transform* parentSeen_ = nullptr;
    mutable Ref<RectTransform> parentRect_;
    mutable bool valid_ = false;
    mutable bool laidOut_ = false;
};

}  // namespace Engine
