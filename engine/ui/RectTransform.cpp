/*
 * Turns anchors, pivot, size delta and anchored position into a local rectangle and a Transform
 * position. Setters refuse non-finite input, and a real change to anchors, pivot or size goes
 * through Invalidate, which recomputes at once and walks down to the children as far as rectangles
 * change. Rect() also recomputes on demand when the result is stale or the parent is a different
 * one. The last position written to the Transform is remembered, so that moves made directly on
 * the Transform can be told apart and kept. Size changes are reported to the UI behaviours on this
 * object and on its parent, which is how layout groups hear of them.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {

bool IsFinite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

int Index(RectTransform::Axis axis) {
    return axis == RectTransform::Axis::Horizontal ? 0 : 1;
}

}  // namespace

bool RectTransform::Refuse(glm::vec2 value, const char* what) const {
    if (IsFinite(value)) {
        return false;
    }
    Log::Warning("RectTransform '" + Name() + "': ignored a non-finite " + what);
    return true;
}

void RectTransform::Awake() {
    // The present position becomes the baseline, so SyncFromTransform does not take it for a move.
    // After an earlier layout the baseline is already set and must stay.
    if (!laidOut_) {
        written_ = glm::vec2(Tf().LocalPosition());
        parentSeen_ = Tf().Parent();
    }
}

void RectTransform::OnEnable() {
    Invalidate();
    UiSystem::MarkStructureChanged();
}

void RectTransform::OnDisable() {
    UiSystem::MarkStructureChanged();
}

void RectTransform::AnchorMin(glm::vec2 value) {
    if (Refuse(value, "anchorMin") || value == anchorMin_) {
        return;
    }
    anchorMin_ = value;
    Invalidate();
}

void RectTransform::AnchorMax(glm::vec2 value) {
    if (Refuse(value, "anchorMax") || value == anchorMax_) {
        return;
    }
    anchorMax_ = value;
    Invalidate();
}

void RectTransform::Pivot(glm::vec2 value) {
    if (Refuse(value, "pivot") || value == pivot_) {
        return;
    }
    pivot_ = value;
    Invalidate();
}

// Adds an outside move to the anchored position: if 10 was written and the Transform now stands at
// 15, the anchored position grows by 5. A non-finite move is not added, yet the baseline still
// follows the Transform.
void RectTransform::SyncFromTransform() const {
    const glm::vec2 local(Tf().LocalPosition());
    if (local != written_) {
        // Someone moved the Transform itself (a tween, a world-position write): that move is a
        // change of the anchored position, so a later relayout keeps it instead of undoing it.
        const glm::vec2 moved = local - written_;
        if (IsFinite(moved)) {
            anchoredPosition_ += moved;
        }
        written_ = local;
    }
}

glm::vec2 RectTransform::AnchoredPosition() const {
    SyncFromTransform();
    return anchoredPosition_;
}

void RectTransform::AnchoredPosition(glm::vec2 value) {
    if (Refuse(value, "anchoredPosition")) {
        return;
    }
    // Takes in a pending outside move before the new value replaces it. Otherwise a later sync
    // could add that move on top of the new value.
    SyncFromTransform();
    anchoredPosition_ = value;
    // A move does not change this rectangle or any child's, only where the pivot sits: write it
    // at once instead of marking the subtree for layout.
    if (valid_ && Tf().Parent() == parentSeen_) {
        WritePosition();
    } else {
        Invalidate();
    }
}

void RectTransform::SizeDelta(glm::vec2 value) {
    if (Refuse(value, "sizeDelta") || value == sizeDelta_) {
        return;
    }
    sizeDelta_ = value;
    Invalidate();
}

glm::vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - sizeDelta_ * pivot_;
}

// Moves the lower-left offset while the upper-right one stays put. With pivot 0.5, position 0 and
// size delta 100 the offsets are -50 and 50; setting -30 gives an offset of 20, position 10 and
// size delta 80, so the offsets become -30 and 50.
void RectTransform::OffsetMin(glm::vec2 value) {
    if (Refuse(value, "offsetMin")) {
        return;
    }
    const glm::vec2 offset = value - OffsetMin();
    const glm::vec2 position = AnchoredPosition() + offset * (glm::vec2(1.0f) - pivot_);
    SizeDelta(sizeDelta_ - offset);
    AnchoredPosition(position);
}

glm::vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

// The mirror case, with the lower-left offset fixed. From offsets -50 and 50 with pivot 0.5,
// setting 70 gives position 10 and size delta 120.
void RectTransform::OffsetMax(glm::vec2 value) {
    if (Refuse(value, "offsetMax")) {
        return;
    }
    const glm::vec2 offset = value - OffsetMax();
    const glm::vec2 position = AnchoredPosition() + offset * pivot_;
    SizeDelta(sizeDelta_ + offset);
    AnchoredPosition(position);
}

Engine::Rect RectTransform::Rect() const {
    if (!valid_ || Tf().Parent() != parentSeen_) {
        Recompute();
    }
    return rect_;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    if (!std::isfinite(size)) {
        Log::Warning("RectTransform '" + Name() + "': ignored a non-finite size");
        return;
    }
    const int i = Index(axis);
    const RectTransform* parent = ParentRectTransform();
    const float parentSize = parent != nullptr ? parent->Rect().Size()[i] : 0.0f;
    glm::vec2 delta = sizeDelta_;
    // The anchors already span part of the parent, and the delta makes up the difference. For a
    // parent of 400, anchors 0.25 and 0.75 and a wanted size of 150, the delta is 150 - 200 = -50.
    delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    if (!std::isfinite(inset) || !std::isfinite(size)) {
        Log::Warning("RectTransform '" + Name() + "': ignored a non-finite inset or size");
        return;
    }
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    glm::vec2 min = anchorMin_;
    glm::vec2 max = anchorMax_;
    glm::vec2 delta = sizeDelta_;
    glm::vec2 position = AnchoredPosition();
    min[i] = anchor;
    max[i] = anchor;
    delta[i] = size;
    // The position is that of the pivot, measured from the chosen edge. Inset 10, size 100 and
    // pivot 0.5 give 60 from the left edge and -60 from the right one. The other axis keeps its
    // values.
    position[i] = end ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    AnchorMin(min);
    AnchorMax(max);
    SizeDelta(delta);
    AnchoredPosition(position);
}

void RectTransform::GetLocalCorners(std::array<glm::vec3, 4>& corners) const {
    const Engine::Rect r = Rect();
    corners[0] = {r.x, r.y, 0.0f};
    corners[1] = {r.x, r.y + r.height, 0.0f};
    corners[2] = {r.x + r.width, r.y + r.height, 0.0f};
    corners[3] = {r.x + r.width, r.y, 0.0f};
}

void RectTransform::GetWorldCorners(std::array<glm::vec3, 4>& corners) const {
    // Must come before the matrix is read: it calls Rect(), which may recompute and move the
    // Transform.
    GetLocalCorners(corners);
    const glm::mat4& m = Tf().LocalToWorldMatrix();
    for (glm::vec3& corner : corners) {
        corner = glm::vec3(m * glm::vec4(corner, 1.0f));
    }
}

Engine::Rect RectTransform::ScreenRect() const {
    std::array<glm::vec3, 4> corners{};
    GetWorldCorners(corners);
    glm::vec2 min(corners[0]);
    glm::vec2 max(corners[0]);
    for (const glm::vec3& c : corners) {
        min = glm::min(min, glm::vec2(c));
        max = glm::max(max, glm::vec2(c));
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    const Engine::Rect r = Rect();
    const glm::mat4& m = Tf().LocalToWorldMatrix();
    // The quad is the local rectangle carried by the matrix: origin corner plus two edges.
    const glm::vec2 origin(m * glm::vec4(r.x, r.y, 0.0f, 1.0f));
    const glm::vec2 u = glm::vec2(m[0]) * r.width;
    const glm::vec2 v = glm::vec2(m[1]) * r.height;
    const float det = u.x * v.y - u.y * v.x;
    // Written as a negation so that a NaN determinant is refused too, along with a quad squashed
    // to a line or point.
    if (!(std::fabs(det) > 1e-12f)) {
        return false;
    }
    const glm::vec2 d = screenPoint - origin;
    const float a = (d.x * v.y - d.y * v.x) / det;
    const float b = (u.x * d.y - u.y * d.x) / det;
    return a >= 0.0f && a <= 1.0f && b >= 0.0f && b <= 1.0f;
}

RectTransform* RectTransform::ParentRectTransform() const {
    const Transform* parent = Tf().Parent();
    if (parent == nullptr) {
        return nullptr;
    }
    RectTransform* cached = parentRect_.Get();
    // The cached component counts only while it sits on the current parent, so a change of parent
    // leads to a new lookup.
    if (cached != nullptr && &cached->Tf() == parent) {
        return cached;
    }
    cached = parent->Owner().GetComponent<RectTransform>();
    parentRect_ = cached;
    return cached;
}

void RectTransform::SetDirty() {
    Invalidate();
}

void RectTransform::Invalidate() {
    UiSystem::MarkLayoutChanged();
    valid_ = false;
    Relayout();
}

// Recomputes this rectangle, then the children's, parents first because each child reads its
// parent's rectangle. A child without a RectTransform ends the walk on its branch.
void RectTransform::Relayout() const {
    const Engine::Rect before = rect_;
    const bool laidOut = laidOut_;
    Recompute();
    // The first layout always goes on to the children, even if the rectangle equals its initial
    // value.
    if (laidOut && rect_ == before) {
        // Children are laid out against this rectangle alone (not against where it sits).
        return;
    }
    for (const Transform* child : Tf().Children()) {
        if (RectTransform* rect = child->Owner().GetComponent<RectTransform>(); rect != nullptr) {
            rect->valid_ = false;
            rect->Relayout();
        }
    }
}

void RectTransform::WritePosition() const {
    Transform& transform = Tf();
    const glm::vec3 local = transform.LocalPosition();
    const glm::vec2 target = anchorReference_ + anchoredPosition_;
    if (glm::vec2(local) != target) {
        transform.LocalPosition({target.x, target.y, local.z});
    }
    // Recorded even when nothing had to be written, so that SyncFromTransform sees this position
    // as our own and not as an outside move.
    written_ = target;
}

void RectTransform::Recompute() const {
    SyncFromTransform();
    const Transform* parentTransform = Tf().Parent();
    const RectTransform* parent = ParentRectTransform();
    const Engine::Rect parentRect = parent != nullptr ? parent->Rect() : Engine::Rect{};
    const bool reparented = parentTransform != parentSeen_;

    const glm::vec2 parentMin = parentRect.Min();
    const glm::vec2 parentSize = parentRect.Size();
    const glm::vec2 anchorMinPoint = parentMin + parentSize * anchorMin_;
    const glm::vec2 anchorMaxPoint = parentMin + parentSize * anchorMax_;
    // With a parent rectangle from -200 to 200, anchors 0.25 and 0.75, size delta -50 and pivot
    // 0.5, the anchor points are -100 and 100, the size is 150, the reference point is 0 and the
    // rectangle starts at -75.
    const glm::vec2 size = anchorMaxPoint - anchorMinPoint + sizeDelta_;
    const Engine::Rect previous = rect_;
    anchorReference_ = anchorMinPoint + (anchorMaxPoint - anchorMinPoint) * pivot_;
    if (reparented && laidOut_) {
        // The Transform kept its pose through the new parenting: take the anchored position from
        // where it now sits relative to the new parent.
        anchoredPosition_ = glm::vec2(Tf().LocalPosition()) - anchorReference_;
    }
    parentSeen_ = parentTransform;
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    // Set before the notification below, so a handler that asks for Rect() gets this result
    // instead of starting another computation.
    valid_ = true;
    const bool first = !laidOut_;
    laidOut_ = true;
    WritePosition();

    if (reparented && !(rect_ == previous)) {
        // Children were laid out against this rectangle as it was under the old parent.
        for (const Transform* child : Tf().Children()) {
            if (RectTransform* rect = child->Owner().GetComponent<RectTransform>();
                rect != nullptr) {
                rect->valid_ = false;
            }
        }
    }
    // Only the size counts here: a new pivot shifts the rectangle's corner but notifies nobody.
    // The first layout always notifies.
    if (first || previous.width != rect_.width || previous.height != rect_.height) {
        NotifyDimensionsChanged();
    }
}

void RectTransform::NotifyDimensionsChanged() const {
    UiSystem::MarkLayoutChanged();
    const SceneObject& owner = Owner();
    for (Component* component : owner.Components()) {
        if (auto* behaviour = dynamic_cast<UIBehaviour*>(component);
            behaviour != nullptr && behaviour->IsActiveAndEnabled()) {
            behaviour->OnRectTransformDimensionsChange();
        }
    }
    // Only the direct parent is told. A group there marks itself dirty unless it is the one
    // arranging.
    if (const Transform* parent = Tf().Parent(); parent != nullptr) {
        for (Component* component : parent->Owner().Components()) {
            if (auto* behaviour = dynamic_cast<UIBehaviour*>(component);
                behaviour != nullptr && behaviour->IsActiveAndEnabled()) {
                behaviour->OnChildRectTransformDimensionsChange();
            }
        }
    }
}

}  // namespace Engine
