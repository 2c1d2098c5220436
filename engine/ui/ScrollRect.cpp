/*
 * Scrolls by comparing the content's box with the viewport's, both in viewport space, and moving
 * the content's anchored position. A drag records where pointer and content started, then places
 * the content from the total pointer movement. LateUpdate does the rest each frame: it springs or
 * glides released content, measures velocity while dragging, and raises the change event.
 * CalculateOffset is shared by both paths and gives the correction that would close a gap at an
 * edge.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

namespace {

// How far content dragged past its edge follows the finger: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // Avoids dividing by a zero view size; the negated test also catches NaN.
    if (!(viewSize > 0.0f)) {
        return 0.0f;
    }
    // The result approaches viewSize but keeps the sign of the input. With a view of 200, a pull
    // of 100 shows as about 43.
    return (1.0f - (1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::Content() const {
    return content_.Get();
}
void ScrollRect::Content(RectTransform* value) {
    content_ = value;
}
// Falls back to this object's own rectangle; callers still test the result for null.
RectTransform* ScrollRect::Viewport() const {
    RectTransform* viewport = viewport_.Get();
    return viewport != nullptr ? viewport : GetRectTransform();
}
void ScrollRect::Viewport(RectTransform* value) {
    viewport_ = value;
}

bool ScrollRect::ComputeBounds(Bounds& view, Bounds& content) const {
    const RectTransform* viewport = Viewport();
    const RectTransform* contentRect = content_.Get();
    if (viewport == nullptr || contentRect == nullptr) {
        return false;
    }
    const Rect v = viewport->Rect();
    view.min = v.Min();
    view.max = v.Max();
    std::array<glm::vec3, 4> corners{};
    contentRect->GetWorldCorners(corners);
    // Going through world space takes in rotation and scale between content and viewport. The
    // result is the axis-aligned box around the four corners.
    const glm::mat4 toViewport = glm::inverse(viewport->GetTransform().LocalToWorldMatrix());
    // Starts inverted so that the first corner replaces both limits.
    content.min = glm::vec2(std::numeric_limits<float>::max());
    content.max = glm::vec2(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : corners) {
        const glm::vec2 p(toViewport * glm::vec4(corner, 1.0f));
        content.min = glm::min(content.min, p);
        content.max = glm::max(content.max, p);
    }
    // Content smaller than the viewport counts as the viewport's size, grown about its pivot, so
    // that it stays where its pivot puts it instead of sliding to an edge.
    const glm::vec2 excess = view.Size() - content.Size();
    const glm::vec2 pivot = contentRect->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // With a view of 100, content of 60 and pivot 0.5, the excess of 40 adds 20 to each side.
        if (excess[axis] > 0.0f) {
            content.min[axis] -= excess[axis] * pivot[axis];
            content.max[axis] += excess[axis] * (1.0f - pivot[axis]);
        }
    }
    return std::isfinite(content.min.x) && std::isfinite(content.min.y) &&
           std::isfinite(content.max.x) && std::isfinite(content.max.y);
}

// Returns the correction needed if the content were moved by delta, without moving it. It is zero
// for unrestricted movement, disabled axes and content that still covers the view.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movement_ == MovementType::Unrestricted) {
        return offset;
    }
    Bounds view;
    Bounds content;
    if (!ComputeBounds(view, content)) {
        return offset;
    }
    const bool enabled[2] = {horizontal_, vertical_};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) {
            continue;
        }
        const float min = content.min[axis] + delta[axis];
        const float max = content.max[axis] + delta[axis];
        const float minOffset = view.min[axis] - min;
        const float maxOffset = view.max[axis] - max;
        // Negative means a gap at the left or bottom, positive below a gap at the right or top. As
        // the content is at least as large as the view, both cannot occur at once. The 0.001
        // tolerance ignores rounding.
        if (minOffset < -0.001f) {
            offset[axis] = minOffset;
        } else if (maxOffset > 0.001f) {
            offset[axis] = maxOffset;
        }
    }
    return offset;
}

// A disabled axis keeps its present coordinate, and an unchanged position is not written, so no
// layout is triggered for nothing.
void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* content = content_.Get();
    if (content == nullptr) {
        return;
    }
    const glm::vec2 current = content->AnchoredPosition();
    if (!horizontal_) {
        position.x = current.x;
    }
    if (!vertical_) {
        position.y = current.y;
    }
    if (position != current) {
        content->AnchoredPosition(position);
    }
}

bool ScrollRect::CanDrag() const {
    return IsActiveAndEnabled() && content_.Get() != nullptr;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    (void)eventData;
    // Stops content that is still gliding before the drag begins.
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!CanDrag()) {
        return;
    }
    const RectTransform* viewport = Viewport();
    // From the press, not from where the drag threshold was passed: the content stays under
    // the finger.
    if (viewport == nullptr || !RectTransformUtility::ScreenPointToLocalPointInRectangle(
                                   *viewport, eventData.pressPosition, pointerStart_)) {
        return;
    }
    // Both start values are fixed for the whole drag. OnDrag works from them rather than adding up
    // small steps, so rounding does not accumulate.
    contentStart_ = content_->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    // CanDrag is tested again because the content may have gone since the drag began; content_ is
    // dereferenced below.
    if (!dragging_ || !CanDrag()) {
        return;
    }
    const RectTransform* viewport = Viewport();
    glm::vec2 local;
    if (viewport == nullptr || !RectTransformUtility::ScreenPointToLocalPointInRectangle(
                                   *viewport, eventData.position, local)) {
        return;
    }
    glm::vec2 position = contentStart_ + (local - pointerStart_);
    // Where that would leave the content relative to its bounds.
    const glm::vec2 offset = CalculateOffset(position - content_->AnchoredPosition());
    // Adding the offset puts the content exactly at its edge, which is all clamped movement needs.
    // Elastic movement then gives back a damped part: an offset of -100 in a view of 200 leaves
    // the content about 43 past the edge.
    position += offset;
    if (movement_ == MovementType::Elastic) {
        const Rect view = viewport->Rect();
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) {
                position[axis] -= RubberDelta(offset[axis], view.Size()[axis]);
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    (void)eventData;
    dragging_ = false;
}

void ScrollRect::OnUiDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (content == nullptr) {
        return;
    }
    const float dt = Time::UnscaledDeltaTime();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!dragging_ && dt > 0.0f && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Elastic return comes before the inertia test, so content springs back even with
            // inertia off. The axes are independent: one may spring while the other glides.
            if (movement_ == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                position[axis] = MathUtil::SmoothDamp(position[axis], position[axis] + offset[axis],
                                                      speed, elasticity_, MathUtil::Infinity, dt);
                if (std::fabs(speed) < 1.0f) {
                    speed = 0.0f;
                }
                velocity_[axis] = speed;
            } else if (inertia_) {
                // Raising to dt makes the slowdown independent of frame rate: at a rate of 0.135,
                // a speed of 1000 is 135 after one second. Below 1 it snaps to zero, as decay
                // alone would hardly end.
                velocity_[axis] *= std::pow(decelerationRate_, dt);
                if (std::fabs(velocity_[axis]) < 1.0f) {
                    velocity_[axis] = 0.0f;
                }
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movement_ == MovementType::Clamped) {
            // The offset is measured from where the content is now, so the planned move is passed
            // as the delta.
            position += CalculateOffset(position - content->AnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    const glm::vec2 now = content->AnchoredPosition();
    if (dragging_ && inertia_ && dt > 0.0f && hasPrevious_) {
        // Velocity follows the measured drag speed smoothly, so one uneven frame does not decide
        // the glide after release. At dt = 0.016 it moves 16% of the way; from 0.1 up it takes the
        // new value outright.
        const glm::vec2 measured = (now - previousPosition_) / dt;
        velocity_ = glm::mix(velocity_, measured, std::min(1.0f, dt * 10.0f));
    }
    // Compares with the last frame, so moves made by other code raise the event too. The first run
    // only records the position.
    if (hasPrevious_ && now != previousPosition_) {
        onValueChanged_.Invoke(NormalizedPosition());
    }
    previousPosition_ = now;
    hasPrevious_ = true;
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    Bounds view;
    Bounds content;
    if (!ComputeBounds(view, content)) {
        return glm::vec2(0.0f);
    }
    glm::vec2 result(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = content.Size()[axis] - view.Size()[axis];
        // With nothing hidden the division would be by about zero, so the result is 1 or 0
        // depending on whether the content has moved left of or below the view's edge.
        if (hidden <= 0.001f) {
            result[axis] = view.min[axis] > content.min[axis] + 0.001f ? 1.0f : 0.0f;
        } else {
            result[axis] = (view.min[axis] - content.min[axis]) / hidden;
        }
    }
    return result;
}

void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* contentRect = content_.Get();
    Bounds view;
    Bounds content;
    if (contentRect == nullptr || std::isnan(value) || !ComputeBounds(view, content)) {
        return;
    }
    const float hidden = content.Size()[axis] - view.Size()[axis];
    // With a view of 0 to 100 and content of 0 to 300, 200 is hidden; a value of 0.25 puts the
    // content's minimum at -50.
    const float targetMin = view.min[axis] - value * hidden;
    glm::vec2 position = contentRect->AnchoredPosition();
    const float move = targetMin - content.min[axis];
    if (std::fabs(move) > 0.001f) {
        position[axis] += move;
        // Writes directly instead of through SetContentAnchoredPosition, so an axis disabled for
        // dragging can still be set from code.
        contentRect->AnchoredPosition(position);
    }
}

void ScrollRect::NormalizedPosition(glm::vec2 value) {
    // The second call computes the bounds afresh, after the first has moved the content.
    SetNormalized(value.x, 0);
    SetNormalized(value.y, 1);
}

void ScrollRect::HorizontalNormalizedPosition(float value) {
    SetNormalized(value, 0);
}

void ScrollRect::VerticalNormalizedPosition(float value) {
    SetNormalized(value, 1);
}

}  // namespace Engine
