/*
 * Flattens a root canvas's live UI hierarchy into an array and serves layout, hit testing and draw
 * lists from it. Rebuild walks the objects so that a parent always precedes its children, which
 * lets later passes read a parent's result by index in one forward loop. Layout has to run before
 * Raycast and BuildDrawList, since both use the rectangle it copies into each node. Inherited
 * alpha and raycast blocking are cached in parallel arrays and refreshed on demand. Each sorting
 * group lists its graphics in drawing order, and hit tests read that list backwards.
 */
#include "engine/ui/CanvasTree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

// Groups are emptied but not erased, so their graphics vectors keep their storage for the next
// walk. Only the first groupCount_ entries are in use; later ones are leftovers with a null
// canvas.
void CanvasTree::Rebuild(Canvas& root) {
    nodes_.clear();
    children_.clear();
    for (Group& group : groups_) {
        group.canvas = nullptr;
        group.graphics.clear();
        group.raycast = false;
    }
    groupCount_ = 0;
    // The cached alpha and blocking values are indexed by node, so they are void after a rebuild
    // even if the alpha serial has not moved.
    effectiveValid_ = false;
    rootParent_ = root.GetTransform().Parent();
    if (groups_.empty()) {
        groups_.emplace_back();
    }
    groupCount_ = 1;
    groups_[0].canvas = &root;
    root.groupIndex_ = 0;
    Visit(root.Owner(), -1, 0, false);
}

// Appends the object and then its subtree. An early return drops the whole subtree, because the
// children are reached only from the end of this function. group and raycast are passed by value,
// so a nested canvas changes them for its own descendants while its siblings keep the outer
// values.
void CanvasTree::Visit(const SceneObject& object, int32_t parent, uint16_t group, bool raycast) {
    if (!object.ActiveSelf() || object.IsPendingDestroy()) {
        return;
    }
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr || !rect->IsActiveAndEnabled()) {
        return;
    }
    const auto index = static_cast<uint32_t>(nodes_.size());
    Node node;
    node.rect = rect;
    node.transform = &object.GetTransform();
    if (rect->parentSeen_ != object.GetTransform().Parent()) {
        // Reparented since it was last laid out: the layout pass must look at it.
        rect->valid_ = false;
    }
    node.object = &object;
    node.parent = parent;
    Canvas* canvas = nullptr;
    bool hasRaycaster = false;
    for (Component* component : object.Components()) {
        if (!component->IsActiveAndEnabled()) {
            continue;
        }
        if (node.graphic == nullptr) {
            node.graphic = dynamic_cast<Graphic*>(component);
        }
        // A layout controller counts only if its component is also a UIBehaviour. For each role
        // the first enabled component that fits is kept.
        const bool reports = dynamic_cast<UIBehaviour*>(component) != nullptr;
        if (node.selfController == nullptr && reports) {
            node.selfController = dynamic_cast<ILayoutSelfController*>(component);
        }
        if (node.groupController == nullptr && reports) {
            node.groupController = dynamic_cast<ILayoutGroupController*>(component);
        }
        if (node.alphaGroup == nullptr) {
            node.alphaGroup = dynamic_cast<AlphaGroup*>(component);
        }
        if (node.shadow == nullptr) {
            node.shadow = dynamic_cast<const Shadow*>(component);
        }
        if (canvas == nullptr) {
            canvas = dynamic_cast<Canvas*>(component);
        }
        node.mask = node.mask || dynamic_cast<RectMask2D*>(component) != nullptr;
        hasRaycaster = hasRaycaster || dynamic_cast<GraphicRaycaster*>(component) != nullptr;
    }
    if (index == 0) {
        raycast = hasRaycaster;
        groups_[0].raycast = raycast;
    } else if (canvas != nullptr) {
        // A nested canvas learns its root whether or not it sorts by itself. Without
        // OverrideSorting it gets groupIndex_ -1 and its graphics join the enclosing group.
        canvas->root_ = groups_[0].canvas;
        canvas->rootCanvas_ = groups_[0].canvas;
        canvas->rootSequence_ = groups_[0].canvas->sequence_;
        canvas->isRoot_ = false;
        if (canvas->OverrideSorting()) {
            // Groups left from earlier rebuilds are reused before the vector grows. With only the
            // root counted, the new group gets index 1 and groupCount_ becomes 2.
            if (groupCount_ == groups_.size()) {
                groups_.emplace_back();
            }
            group = static_cast<uint16_t>(groupCount_++);
            // The flag is inherited, so a group has it when its own object or an enclosing sorting
            // canvas carries a raycaster.
            raycast = raycast || hasRaycaster;
            groups_[group].canvas = canvas;
            groups_[group].raycast = raycast;
            canvas->groupIndex_ = group;
        } else {
            canvas->groupIndex_ = -1;
        }
    }
    node.group = group;
    node.raycastTarget = node.graphic != nullptr && node.graphic->RaycastTarget();
    // A mask names itself as its clip node, so it clips its own graphic as well as its
    // descendants.
    node.clipNode = node.mask ? static_cast<int32_t>(index)
                              : (parent >= 0 ? nodes_[static_cast<size_t>(parent)].clipNode : -1);
    const std::vector<Transform*>& kids = object.GetTransform().Children();
    // Children that Visit will skip are recorded too, because Matches compares the complete child
    // list. The block is appended before the recursion, which keeps it contiguous.
    node.childBegin = static_cast<uint32_t>(children_.size());
    node.childCount = static_cast<uint32_t>(kids.size());
    children_.insert(children_.end(), kids.begin(), kids.end());
    if (node.graphic != nullptr) {
        groups_[group].graphics.push_back(index);
    }
    if (node.groupController != nullptr) {
        // Children may have come or gone: the group arranges them again.
        node.groupController->MarkLayoutDirty();
    }
    if (node.selfController != nullptr) {
        node.selfController->MarkLayoutDirty();
    }
    nodes_.push_back(node);
    for (const Transform* child : kids) {
        Visit(child->Owner(), static_cast<int32_t>(index), group, raycast);
    }
    // The node is looked up by index again because the recursive visits may have reallocated
    // nodes_. A leaf at index 5 gets end 6; with three descendants it would get 9.
    nodes_[index].end = static_cast<uint32_t>(nodes_.size());
}

// Compares the child lists by pointer and position, so adding, removing or reordering children all
// count as a change. Active and enabled states are not examined. As parents come first, a removed
// child is noticed at its parent before its own stored transform is read.
bool CanvasTree::Matches() const {
    if (nodes_.empty()) {
        return false;
    }
    if (nodes_[0].transform->Parent() != rootParent_) {
        return false;
    }
    for (const Node& node : nodes_) {
        const std::vector<Transform*>& kids = node.transform->Children();
        if (kids.size() != node.childCount) {
            return false;
        }
        const Transform* const* seen = children_.data() + node.childBegin;
        for (size_t i = 0; i < kids.size(); ++i) {
            if (kids[i] != seen[i]) {
                return false;
            }
        }
    }
    return true;
}

// A controller may upset a node that was already passed, which is why the walk repeats. The limit
// of four rounds ends it even when controllers keep marking each other dirty; what is still dirty
// then stays flagged.
void CanvasTree::Layout() {
    for (int round = 0; round < 4; ++round) {
        for (Node& node : nodes_) {
            // The order matters: the node first sizes itself, then its rectangle is brought up to
            // date, and then it arranges its children. Those come later in the array, so they see
            // the result in the same round.
            if (node.selfController != nullptr && node.selfController->NeedsLayout()) {
                node.selfController->ApplySelfLayout();
            }
            if (!node.rect->valid_) {
                (void)node.rect->Rect();
            }
            if (node.groupController != nullptr && node.groupController->NeedsLayout()) {
                node.groupController->ApplyChildLayout();
            }
        }
        bool settled = true;
        // A second pass is needed because a controller late in the first one may have invalidated
        // rectangles computed before it. Only now are they copied for drawing and hit testing.
        for (Node& node : nodes_) {
            const RectTransform& rect = *node.rect;
            if (!rect.valid_) {
                (void)rect.Rect();
            }
            node.localRect = rect.rect_;
            if ((node.selfController != nullptr && node.selfController->NeedsLayout()) ||
                (node.groupController != nullptr && node.groupController->NeedsLayout())) {
                settled = false;
            }
        }
        if (settled) {
            return;
        }
    }
}

// Multiplies alpha down the tree: a group of 0.5 inside another of 0.5 gives 0.25, but 0.5 if the
// inner one ignores its parents. Blocking combines with a logical and in the same way. The work is
// skipped while neither the tree nor the alpha serial has changed.
void CanvasTree::RefreshEffective() {
    const uint64_t serial = UiSystem::AlphaSerial();
    if (effectiveValid_ && alphaSeen_ == serial) {
        return;
    }
    effectiveValid_ = true;
    alphaSeen_ = serial;
    alpha_.resize(nodes_.size());
    blocks_.resize(nodes_.size());
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const Node& node = nodes_[i];
        float alpha = 1.0f;
        bool blocks = true;
        if (node.parent >= 0) {
            alpha = alpha_[static_cast<size_t>(node.parent)];
            blocks = blocks_[static_cast<size_t>(node.parent)] != 0;
        }
        if (const AlphaGroup* group = node.alphaGroup; group != nullptr) {
            if (group->IgnoreParentGroups()) {
                alpha = group->Alpha();
                blocks = group->BlocksRaycasts();
            } else {
                alpha *= group->Alpha();
                blocks = blocks && group->BlocksRaycasts();
            }
        }
        alpha_[i] = alpha;
        blocks_[i] = blocks ? 1 : 0;
    }
}

bool CanvasTree::QuadContains(const glm::mat4& m, const Rect& r, glm::vec2 p) {
    // The world quad is the local rectangle carried by the matrix: a corner and two edges.
    const float ox = m[0][0] * r.x + m[1][0] * r.y + m[3][0];
    const float oy = m[0][1] * r.x + m[1][1] * r.y + m[3][1];
    if (m[0][1] == 0.0f && m[1][0] == 0.0f) {
        // Not rotated (nearly every UI element): an interval test per axis.
        const float x1 = ox + m[0][0] * r.width;
        const float y1 = oy + m[1][1] * r.height;
        // The inequalities reject a rectangle with no width or height, and min and max allow for a
        // negative scale that swaps the edges.
        return ox != x1 && oy != y1 && p.x >= std::min(ox, x1) && p.x <= std::max(ox, x1) &&
               p.y >= std::min(oy, y1) && p.y <= std::max(oy, y1);
    }
    const glm::vec2 u{m[0][0] * r.width, m[0][1] * r.width};
    const glm::vec2 v{m[1][0] * r.height, m[1][1] * r.height};
    const float det = u.x * v.y - u.y * v.x;
    // Parallel or zero-length edges span no area and cannot be divided by. Written as a negation,
    // the test also rejects a NaN determinant.
    if (!(std::fabs(det) > 1e-12f)) {
        return false;
    }
    const glm::vec2 d{p.x - ox, p.y - oy};
    // Solves d = a * u + b * v, so a and b are the fractions of the way along each edge. With u =
    // (0, 2), v = (-2, 0) and d = (-1, 1), det is 4 and both come to 0.5, the centre.
    const float a = (d.x * v.y - d.y * v.x) / det;
    const float b = (u.x * d.y - u.y * d.x) / det;
    return a >= 0.0f && a <= 1.0f && b >= 0.0f && b <= 1.0f;
}

// Gives the axis-aligned box around the four transformed corners. A rotated rectangle therefore
// gets a larger box: a 2 by 2 square turned by 45 degrees yields one about 2.83 wide.
Rect CanvasTree::Bounds(const glm::mat4& m, const Rect& r) {
    const glm::vec2 corners[4] = {
        glm::vec2(m * glm::vec4(r.x, r.y, 0.0f, 1.0f)),
        glm::vec2(m * glm::vec4(r.x, r.y + r.height, 0.0f, 1.0f)),
        glm::vec2(m * glm::vec4(r.x + r.width, r.y + r.height, 0.0f, 1.0f)),
        glm::vec2(m * glm::vec4(r.x + r.width, r.y, 0.0f, 1.0f)),
    };
    glm::vec2 min = corners[0];
    glm::vec2 max = corners[0];
    for (const glm::vec2& c : corners) {
        min = glm::min(min, c);
        max = glm::max(max, c);
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

bool CanvasTree::ClipContains(int32_t clipNode, glm::vec2 point) const {
    while (clipNode >= 0) {
        const Node& mask = nodes_[static_cast<size_t>(clipNode)];
        if (!Bounds(mask.transform->LocalToWorldMatrix(), mask.localRect).Contains(point)) {
            return false;
        }
        // The walk continues from the mask's parent, because the mask's own clipNode is itself and
        // would loop forever.
        clipNode = mask.parent >= 0 ? nodes_[static_cast<size_t>(mask.parent)].clipNode : -1;
    }
    return true;
}

// Intersects the mask's box with those of all masks around it, recursing outwards. Returns false
// and leaves out untouched when nothing clips. Each result is stored under the current clipBuild_,
// so graphics sharing a mask compute it once per draw list.
bool CanvasTree::ClipRect(int32_t clipNode, Rect& out) {
    if (clipNode < 0) {
        return false;
    }
    const auto index = static_cast<size_t>(clipNode);
    if (clipStamp_[index] == clipBuild_) {
        out = clipRects_[index];
        return true;
    }
    const Node& mask = nodes_[index];
    Rect rect = Bounds(mask.transform->LocalToWorldMatrix(), mask.localRect);
    Rect outer;
    const int32_t outerNode =
        mask.parent >= 0 ? nodes_[static_cast<size_t>(mask.parent)].clipNode : -1;
    if (ClipRect(outerNode, outer)) {
        const glm::vec2 min = glm::max(rect.Min(), outer.Min());
        // Keeping max at or above min turns disjoint masks into an empty rectangle instead of a
        // negative one. For spans 0 to 10 and 20 to 30, min is 20 and max is raised from 10 to 20,
        // so the width is 0.
        const glm::vec2 max = glm::max(min, glm::min(rect.Max(), outer.Max()));
        rect = {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    clipRects_[index] = rect;
    clipStamp_[index] = clipBuild_;
    out = rect;
    return true;
}

// Returns the topmost graphic of one group under the point. Alpha is not tested here, so a
// transparent graphic can still be hit unless an alpha group stops blocking.
bool CanvasTree::Raycast(size_t group, glm::vec2 screenPoint, UiRaycastResult& result) {
    if (group >= groupCount_) {
        return false;
    }
    RefreshEffective();
    const std::vector<uint32_t>& graphics = groups_[group].graphics;
    // Reverse drawing order: later siblings and children are on top.
    for (size_t k = graphics.size(); k-- > 0;) {
        const uint32_t i = graphics[k];
        const Node& node = nodes_[i];
        if (!node.raycastTarget || blocks_[i] == 0) {
            continue;
        }
        if (!QuadContains(node.transform->LocalToWorldMatrix(), node.localRect, screenPoint)) {
            continue;
        }
        // The clip walk and the graphic's own test come last, so they run only for graphics whose
        // quad contains the point.
        if (node.object->IsPendingDestroy() || !ClipContains(node.clipNode, screenPoint) ||
            !node.graphic->IsRaycastLocationValid(screenPoint)) {
            continue;
        }
        result.graphic = node.graphic;
        result.object = const_cast<SceneObject*>(node.object);
        result.canvas = groups_[group].canvas;
        result.sortingOrder = groups_[group].canvas->SortingOrder();
        return true;
    }
    return false;
}

void CanvasTree::BuildDrawList(size_t group, std::vector<UiDrawItem>& out) {
    out.clear();
    if (group >= groupCount_) {
        return;
    }
    RefreshEffective();
    // Stamps start at 0 and the counter is raised to 1 before use, so no fresh entry passes for a
    // computed one. If a rebuild leaves the node count unchanged, the increment alone outdates the
    // old stamps.
    if (clipStamp_.size() != nodes_.size()) {
        clipStamp_.assign(nodes_.size(), 0);
        clipRects_.resize(nodes_.size());
        clipBuild_ = 0;
    }
    ++clipBuild_;
    UiDrawContext context;
    context.referencePixelsPerUnit = groups_[0].canvas->ReferencePixelsPerUnit();
    for (const uint32_t i : groups_[group].graphics) {
        const Node& node = nodes_[i];
        // Skips fully transparent graphics, and the negated comparison also skips a NaN alpha.
        if (!(alpha_[i] > 0.0f) || node.object->IsPendingDestroy()) {
            continue;
        }
        context.localToWorld = node.transform->LocalToWorldMatrix();
        context.rect = node.localRect;
        context.alpha = alpha_[i];
        // The length of the matrix's first column is the size of one horizontal unit on screen,
        // whatever the rotation. A scale of 2 turned by 90 degrees has the column (0, 2) and still
        // gives 2.
        context.pixelsPerUnit = glm::length(glm::vec2(context.localToWorld[0]));
        context.clipped = ClipRect(node.clipNode, context.clip);
        context.source = node.graphic->Id();
        UiDrawBuilder builder(out, context);
        // Marks where this graphic's items begin, so that the shadow copies these and not those of
        // earlier graphics.
        const size_t first = out.size();
        node.graphic->PopulateDraw(builder);
        if (node.shadow != nullptr && out.size() > first) {
            AddShadow(*node.shadow, context.localToWorld, first, out);
        }
    }
}

// Appends shifted copies of the items from first onwards, then rotates them in front of the
// originals. With first 2, end 4 and two copies, the copies finally occupy 2 to 5 and the
// originals 6 and 7.
void CanvasTree::AddShadow(const Shadow& shadow, const glm::mat4& m, size_t first,
                           std::vector<UiDrawItem>& out) {
    // Fixed before anything is appended, so copies are made from the original items and never from
    // other copies.
    const size_t end = out.size();
    const Color color = shadow.EffectColor();
    for (int copy = 0; copy < shadow.CopyCount(); ++copy) {
        const glm::vec2 offset = shadow.CopyOffset(copy);
        // The offset is in the graphic's own axes, carried to the screen like its corners.
        const glm::vec2 shift{m[0][0] * offset.x + m[1][0] * offset.y,
                              m[0][1] * offset.x + m[1][1] * offset.y};
        for (size_t i = first; i < end; ++i) {
            UiDrawItem item = out[i];
            for (glm::vec2& p : item.positions) {
                p += shift;
            }
            const float alpha = shadow.UseGraphicAlpha() ? color.a * out[i].color.a : color.a;
            item.color = {color.r, color.g, color.b, alpha};
            out.push_back(item);
        }
    }
    // The copies go behind the graphic.
    std::rotate(out.begin() + static_cast<std::ptrdiff_t>(first),
                out.begin() + static_cast<std::ptrdiff_t>(end), out.end());
}

}  // namespace Engine
